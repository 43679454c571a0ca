/*
 * Collects import warnings in the module's list and writes them out for the user to read. Clearing
 * or adding marks the list as started, and the count stays 0 until then. Writing and showing are
 * separate steps, so a changed list has to be written again before it is shown.
 */
#include "modules/openplan_bridge/import_warnings.h"

#include <fstream>

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/openplan_bridge/open_plan_module.h"
#include "platform/files/user_folders.h"

namespace quel::openplan {

void ClearImportWarnings(OpenPlanModule& module) {
  module.ImportWarnings.clear();
  module.warningsStarted = true;
}

void AddImportWarning(OpenPlanModule& module, const std::string& text) {
  module.warningsStarted = true;
  module.ImportWarnings.push_back(text);
}

int ImportWarningCount(const OpenPlanModule& module) {
  return module.warningsStarted ? static_cast<int>(module.ImportWarnings.size()) : 0;
}

std::filesystem::path ImportWarningsFile() { return DataHome() / "quellarion" / "QuelarionOpenPlanWarnings.txt"; }

void WriteImportWarningsFile(const OpenPlanModule& module) {
  const std::filesystem::path file = ImportWarningsFile();
  std::error_code ignored;
  // A failure here is left to surface below, where the file cannot be opened and the flush test
  // throws.
  std::filesystem::create_directories(file.parent_path(), ignored);
  // Written beside the target and renamed at the end, so a failed write leaves the earlier file
  // whole.
  std::filesystem::path partial = file;
  partial += ".part";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (const std::string& warning : module.ImportWarnings) out << warning << "\r\n\r\n";
    if (!out.flush()) throw AutomationFailure(E_FAIL, kOpenPlanModuleTitle, "Cannot write " + file.string());
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) throw AutomationFailure(E_FAIL, kOpenPlanModuleTitle, "Cannot write " + file.string() + ": " + error.message());
}

void ShowImportWarningsFile() { OpenModulePage(ImportWarningsFile().string()); }

}  // namespace quel::openplan
