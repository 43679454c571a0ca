#pragma once
// The connection point of an object's events: sinks advised in order, each
// with a cookie. Firing calls every sink in connection order with the
// event's dispatch id; what a sink returns is ignored, so one failing sink
// stops neither the others nor the program. A sink may unadvise (itself or
// another) while an event is being fired.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

class ConnectionPoint {
 public:
  explicit ConnectionPoint(const InterfaceInfo& events) : events_(events) {}

  const InterfaceInfo& EventInterface() const { return events_; }
  // E_POINTER for no sink.
  HRESULT Advise(Ref<Dispatch> sink, std::uint32_t& cookie);
  // CONNECT_E_NOCONNECTION for a cookie that is not advised.
  HRESULT Unadvise(std::uint32_t cookie);
  std::size_t ConnectionCount() const { return connections_.size(); }
  bool HasConnections() const { return !connections_.empty(); }
  // Some advised sink hears the event of that id.
  bool AnySinkHears(DispId event) const;
  // Some advised sink satisfies the test.
  bool AnySink(const std::function<bool(Dispatch&)>& test) const;
  // Called after every advise and unadvise (an object may listen for its
  // events only while someone is connected).
  void SetConnectionsChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // `args` first parameter first; a by-reference argument (a Cancel flag)
  // reaches each sink in turn, so each sees what the earlier ones left.
  void Fire(DispId event, std::vector<Variant>& args);

 private:
  struct Connection {
    std::uint32_t cookie = 0;
    Ref<Dispatch> sink;
  };
  const InterfaceInfo& events_;
  std::vector<Connection> connections_;
  std::uint32_t nextCookie_ = 1;
  std::function<void()> changed_;
};

}  // namespace quel
