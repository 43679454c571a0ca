#include "companions/common/program_connection.h"

#include <optional>
#include <string>

#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/automation_client.h"

namespace quel {

namespace {

constexpr const char* kApplicationProgId = "Quellarion8.Application";

// The program's class as the registration files (read afresh: the program
// writes its registration at every start) name it.
std::optional<ClassEntry> ProgramClass() {
  ClassRegistry registry;
  registry.LoadFolder(UserRegistrationFolder());
  const std::optional<std::string> classId = registry.ResolveClassId(kApplicationProgId);
  const ClassEntry* entry = classId ? registry.FindClass(*classId) : nullptr;
  if (!entry || entry->endpoint.empty()) return std::nullopt;
  return *entry;
}

}  // namespace

std::shared_ptr<AutomationConnection> ConnectToRunningProgram(std::chrono::milliseconds callTimeLimit) {
  const std::optional<ClassEntry> program = ProgramClass();
  if (!program) return nullptr;
  std::shared_ptr<AutomationConnection> connection = AutomationConnection::Connect(program->endpoint);
  if (connection) connection->SetCallTimeLimit(callTimeLimit);
  return connection;
}

HRESULT GetRunningApplication(Ref<Dispatch>& application, std::chrono::milliseconds callTimeLimit) {
  application = nullptr;
  if (!ProgramClass()) return REGDB_E_CLASSNOTREG;
  std::shared_ptr<AutomationConnection> connection = ConnectToRunningProgram(callTimeLimit);
  if (!connection) return RPC_E_DISCONNECTED;
  return connection->CreateObject(kApplicationProgId, application);
}

}  // namespace quel
