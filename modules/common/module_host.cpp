#include "modules/common/module_host.h"

namespace quel {
namespace {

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

std::string ChooseModuleOpenFile(const ModuleFileRequest& request) {
  if (currentHost == nullptr || !currentHost->chooseOpenFile) return {};
  return currentHost->chooseOpenFile(request);
}

}  // namespace quel
