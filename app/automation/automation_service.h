#pragma once
// The program as automation server: its class registry (the live
// Application class, registered for this process so that in-process callers
// get the live object), the protocol server on the hand-over socket's
// automation connections, one socket watcher per connection, and the
// module's client count that ends a program started for automation after
// its last client.
#include <filesystem>
#include <map>
#include <memory>

#include "automation/plans/plan_event_relay.h"
#include "exchange/openplan/openplan_standin.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_server.h"
#include "platform/files/file_descriptor.h"

class QObject;
class QSocketNotifier;

namespace quel {

class AutomationHost;
class CBrenmoModule;

class AutomationService {
 public:
  AutomationService(AutomationHost& host, CBrenmoModule& module, QObject* eventContext);
  ~AutomationService();

  ClassRegistry& Registry() { return registry_; }
  // A connection from the hand-over socket that opened as automation.
  void AddConnection(FileDescriptor connection);
  // Who runs the main-window commands clients ask for (RunCommand).
  void SetCommandRunner(AutomationServer::CommandRunner run) { server_.SetCommandRunner(std::move(run)); }

 private:
  void FollowConnections();

  AutomationHost& host_;
  // Ahead of every Application object on the event hub.
  PlanEventRelay relay_{host_};
  CBrenmoModule& module_;
  QObject* eventContext_;
  ClassRegistry registry_;
  // Deltek Open Plan, standing in over its database, for the Open Plan
  // exchange module.
  openplan::OpenPlanStandIn openPlan_;
  AutomationServer server_;
  std::map<int, QSocketNotifier*> watchers_;
  std::size_t countedClients_ = 0;
};

// Writes the registration of "Quellarion8.Application" (and its versioned
// ProgID) with this program as its local server at `endpoint`, in the
// user's registration folder; false when it cannot be written.
bool WriteProgramRegistration(const std::filesystem::path& program, const std::filesystem::path& endpoint);

}  // namespace quel
