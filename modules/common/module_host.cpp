/*
 * Forwards module requests to callbacks of the one host set for the process. A missing host or an
 * empty callback is no error: each function then returns a neutral answer, so modules can also run
 * without the program's windows. The host is read anew on each call, so a change takes effect at
 * once.
 */
#include "modules/common/module_host.h"

namespace quel {
namespace {

// Not owned here: the host must stay alive until another one or null is set.
ModuleHost* currentHost = nullptr;

}  // namespace

void SetModuleHost(ModuleHost* host) { currentHost = host; }

ModuleHost* CurrentModuleHost() { return currentHost; }

void WriteModuleLog(const std::string& line) {
  if (currentHost != nullptr && currentHost->log) currentHost->log(line);
}

void ProcessModuleMessages() {
  if (currentHost != nullptr && currentHost->processMessages) currentHost->processMessages();
}

// Without a host the answer is an empty path.
std::string ChooseModuleOpenFile(const ModuleFileRequest& request) {
  if (currentHost == nullptr || !currentHost->chooseOpenFile) return {};
  return currentHost->chooseOpenFile(request);
}

std::string ChooseModuleFileIn(const ModuleFileRequest& request, const std::string& folder, bool save) {
  if (currentHost == nullptr || !currentHost->chooseFileIn) return {};
  return currentHost->chooseFileIn(request, folder, save);
}

// False covers both a missing callback and a host that reports failure.
bool OpenModulePage(const std::string& path) {
  return currentHost != nullptr && currentHost->openPage && currentHost->openPage(path);
}

std::string ModulePlansFolder() {
  return currentHost != nullptr && currentHost->plansFolder ? currentHost->plansFolder() : std::string();
}

bool ShowModuleHelpTopic(const std::string& topic) {
  return currentHost != nullptr && currentHost->showHelpTopic && currentHost->showHelpTopic(topic);
}

bool RunProgramCommand(int command) {
  if (currentHost == nullptr || !currentHost->runCommand) return false;
  return currentHost->runCommand(command);
}

// Unlike the other yes/no calls this answers true without a host, so a caller doesn't take the
// missing host for a window that failed to close.
bool CloseProgramWindow(const std::string& windowClass, const std::string& caption) {
  if (currentHost == nullptr || !currentHost->closeWindow) return true;
  return currentHost->closeWindow(windowClass, caption);
}

std::string ModuleMallorIniPath() {
  return currentHost != nullptr && currentHost->mallorIniPath ? currentHost->mallorIniPath() : std::string();
}

// Empty text means that no host could answer, or that the host's own answer was empty.
std::string FindModuleMallorBatchProgram() {
  return currentHost != nullptr && currentHost->findMallorBatchProgram ? currentHost->findMallorBatchProgram()
                                                                       : std::string();
}

}  // namespace quel
