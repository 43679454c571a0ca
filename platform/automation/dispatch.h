#pragma once
// An automation object: reference-counted, described by its interface's type
// information, called late-bound by dispatch id (found from a name, ignoring
// case) with positional and named arguments. Clients in other processes reach
// it through the protocol's proxies, which are objects of this kind too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/error_record.h"
#include "platform/automation/member_info.h"
#include "platform/automation/variant.h"

namespace quel {

class ConnectionPoint;

struct CallArguments {
  // First parameter first; a put's value last.
  std::vector<Variant> positional;
  // By parameter name, ignoring case.
  std::vector<std::pair<std::string, Variant>> named;
};

struct InvokeResult {
  HRESULT hr = S_OK;
  Variant value;
  std::optional<ErrorRecord> error;
  // The argument a coercion or a missing value failed on: its position among
  // all arguments (positional first, then named), -1 when none.
  int argumentIndex = -1;
};

class Dispatch {
 public:
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;

  void AddRef() const { ++refs_; }
  void Release() const;
  int RefCount() const { return refs_; }

  virtual const InterfaceInfo& Interface() const = 0;
  // DISP_E_UNKNOWNNAME when the interface has no member of that name.
  virtual HRESULT GetIDsOfNames(std::string_view name, DispId& id) const;
  virtual InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) = 0;
  InvokeResult InvokeByName(std::string_view name, InvokeKind kind, CallArguments& args);
  // The connection point of the object's events; null when it has none.
  virtual ConnectionPoint* Events() { return nullptr; }
  // As a sink: whether it hears the event of that id (a client's sink names
  // the events it handles; any other sink is taken to hear all).
  virtual bool HearsEvent(DispId /*event*/) const { return true; }
  // Told by a server when the connection of a client holding the object
  // closed before the client released it (the client died or dropped it);
  // the references go right after.
  virtual void ClientConnectionLost() {}

 protected:
  Dispatch() = default;
  virtual ~Dispatch() = default;

 private:
  mutable int refs_ = 0;
};

// How many calls by name all callers in this process have made so far: a
// benchmark reads it before and after a piece of work to show how many
// object-model calls the work costs.
std::uint64_t CallsByNameSoFar();

// Shorthands for callers holding a reference.
InvokeResult CallMember(Dispatch& object, std::string_view name, InvokeKind kind, std::vector<Variant> args = {});

}  // namespace quel
