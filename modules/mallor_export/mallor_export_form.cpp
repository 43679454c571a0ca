#include "modules/mallor_export/mallor_export_form.h"

#include <exception>
#include <filesystem>

#include "modules/common/module_host.h"
#include "modules/mallor_export/mallor_export_run.h"
#include "platform/files/user_folders.h"
#include "platform/profile/ini_file.h"

namespace quel::mallor {
namespace {

constexpr const char* kDirectoriesSection = "Directories";

std::string MallorIniDirectory(const char* key) {
  const std::string ini = ModuleMallorIniPath();
  return ini.empty() ? std::string() : ReadIniValue(true, ini, kDirectoriesSection, key, "");
}

// Where the message sends the user when no batch program was found: its
// name in the planner's program folder, when mallor.ini names one.
std::filesystem::path ExpectedBatchProgram() {
  const std::string folder = MallorIniDirectory("PROGLOC");
  return folder.empty() ? std::filesystem::path("TRVBATCH.exe") : std::filesystem::path(folder) / "TRVBATCH.exe";
}

}  // namespace

MallorExportInputs MallorExportForm::Activate() {
  projectFolder_ = MallorProjectFolder(MallorIniDirectory("PROJ"), HomeFolder().string());
  // Names that cannot be read leave the boxes empty; Save checks them.
  try {
    return RememberedMallorInputs(*application_);
  } catch (const std::exception&) {
    return {};
  }
}

MallorExportOutcome MallorExportForm::Save(const MallorExportInputs& inputs, const MallorExportDialogHooks& hooks) {
  if (projectFolder_.empty()) Activate();
  MallorExportSetup setup;
  setup.projectFolder = projectFolder_;
  const std::string found = FindModuleMallorBatchProgram();
  setup.batchProgram = found.empty() ? ExpectedBatchProgram() : std::filesystem::path(found);
  setup.pumpEvents = [] { ProcessModuleMessages(); };
  setup.dialog = hooks;
  return RunMallorExport(*application_, inputs, setup);
}

}  // namespace quel::mallor
