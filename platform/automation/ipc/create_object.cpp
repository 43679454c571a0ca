#include "platform/automation/ipc/create_object.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/automation/ipc/path_appearance_watch.h"
#include "platform/outside_program.h"

namespace quel {

namespace {

ClassRegistry* processRegistry = nullptr;

constexpr std::chrono::milliseconds kServerEndLookInterval{50};

ClassRegistry& UserRegistry() {
  static ClassRegistry registry = [] {
    ClassRegistry read;
    read.LoadFolder(UserRegistrationFolder());
    return read;
  }();
  return registry;
}

std::map<std::filesystem::path, std::weak_ptr<AutomationConnection>>& OpenConnections() {
  static std::map<std::filesystem::path, std::weak_ptr<AutomationConnection>> connections;
  return connections;
}

std::shared_ptr<AutomationConnection> OpenConnectionTo(const std::filesystem::path& endpoint) {
  auto& connections = OpenConnections();
  if (const auto found = connections.find(endpoint); found != connections.end()) {
    if (std::shared_ptr<AutomationConnection> open = found->second.lock(); open && open->IsConnected()) return open;
  }
  std::shared_ptr<AutomationConnection> connection = AutomationConnection::Connect(endpoint);
  if (connection) connections[endpoint] = connection;
  return connection;
}

}  // namespace

void SetProcessClassRegistry(ClassRegistry* registry) { processRegistry = registry; }

ClassRegistry& ProcessClassRegistry() { return processRegistry ? *processRegistry : UserRegistry(); }

std::shared_ptr<AutomationConnection> ReachLocalServer(const ClassEntry& entry, std::chrono::milliseconds patience,
                                                       std::string& problem) {
  if (std::shared_ptr<AutomationConnection> open = OpenConnectionTo(entry.endpoint)) return open;
  // Watched before the start, so the socket's arrival wakes the wait at once
  // however soon it comes: every wait here is part of the caller's start.
  PathAppearanceWatch appearance(entry.endpoint);
  OutsideProgram server;
  if (!server.Start(entry.executable, entry.arguments, problem)) {
    problem = entry.executable.string() + " could not be started: " + problem;
    return nullptr;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::shared_ptr<AutomationConnection> open = OpenConnectionTo(entry.endpoint)) return open;
    // A server that ended at once (another instance took over) may still
    // have left one serving; one that failed will not start serving.
    OutsideProgramResult ended;
    if (server.HasEnded(ended) && ended.exitCode != 0) {
      problem = entry.executable.string() + " ended with exit code " + std::to_string(ended.exitCode) +
                " before it served " + entry.endpoint.string();
      return nullptr;
    }
    // Woken early by a new entry; the server's end is looked at again
    // after this at the latest.
    appearance.Wait(kServerEndLookInterval);
  }
  problem = entry.executable.string() + " did not serve " + entry.endpoint.string() + " within " +
            std::to_string(patience.count() / 1000) + " s";
  return nullptr;
}

HRESULT CreateObject(std::string_view progId, Ref<Dispatch>& object, std::string* problem) {
  object = nullptr;
  ClassRegistry& registry = ProcessClassRegistry();
  std::string why;
  const HRESULT inProcess = registry.CreateInProcess(progId, object, &why);
  if (inProcess != CO_E_SERVER_EXEC_FAILURE) return inProcess;
  const ClassEntry* entry = registry.FindClass(*registry.ResolveClassId(progId));
  if (entry->endpoint.empty()) {
    if (why.empty()) why = std::string(progId) + " has neither a module nor a server";
  } else if (std::shared_ptr<AutomationConnection> connection = ReachLocalServer(*entry, kLocalServerStartPatience, why)) {
    return connection->CreateObject(std::string(progId), object);
  }
  if (problem) *problem = why;
  return CO_E_SERVER_EXEC_FAILURE;
}

}  // namespace quel
