#pragma once
// The broker's class as the program uses it: created by its ProgID through
// a class registry and called late-bound with its by-reference arguments,
// so the program works with whatever module registers the class.
#include <string>
#include <string_view>

#include "document/commands/module_call.h"
#include "exchange/projectserver/broker/msp_server_broker.h"
#include "platform/automation/dispatch.h"

namespace quel {

class ClassRegistry;

inline constexpr std::string_view kMspBrokerProgId = "ProjectServerBroker.MSPServer";
// The module library that provides the class, in the program's modules folder.
inline constexpr std::string_view kMspBrokerLibrary = "libProjectServerBroker.so";

class MspBrokerCalls {
 public:
  MspBrokerCalls() = default;
  explicit MspBrokerCalls(Ref<Dispatch> object) : object_(std::move(object)) {}

  // A new object of the class; false with the failure (its code and the
  // registry's reason) when it cannot be made.
  bool Create(const ClassRegistry& registry, ModuleCallResult& failure);
  bool IsValid() const { return static_cast<bool>(object_); }
  const Ref<Dispatch>& Object() const { return object_; }

  // Each is false, with the failure, when the call itself fails; the
  // broker's own outcome is in its out values.
  bool Connect(const std::string& server, const std::string& user, const std::string& password,
               std::string& connectString, std::string& error, ModuleCallResult& failure);
  bool GetNextProject(bool first, MspServerProject& project, std::string& error, ModuleCallResult& failure);
  bool AccessProject(long projectId, long mode, std::string& error, ModuleCallResult& failure);
  bool AccessProjectComplete(long projectId, long mode, std::string& error, ModuleCallResult& failure);

 private:
  bool Call(std::string_view method, CallArguments& arguments, ModuleCallResult& failure);
  bool Access(std::string_view method, long projectId, long mode, std::string& error, ModuleCallResult& failure);

  Ref<Dispatch> object_;
};

}  // namespace quel
