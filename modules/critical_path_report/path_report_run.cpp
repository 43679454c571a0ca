/*
 * Shows the options dialog and then the report window through the module host, both over the
 * caller's options object: the dialog writes the choices there and the report reads them.
 */
#include "modules/critical_path_report/path_report_run.h"

#include "modules/common/module_host.h"
#include "modules/critical_path_report/crit_paths_dialog.h"
#include "modules/critical_path_report/path_report_form.h"

namespace quel::critpath {
namespace {

bool ShowPathReportWindow(ModuleWindow& form) {
  ModuleHost* host = CurrentModuleHost();
  if (host != nullptr && host->windows != nullptr && host->windows->ShowModal(form)) return true;
  WriteModuleLog(std::string(kCritPathTitle) + ": the program shows no window " + std::string(form.FormName()));
  return false;
}

}  // namespace

void ShowReportOptions(Dispatch& application, CriticalPathOptions& options) {
  {
    // The inner block destroys the dialog before the report window is made; a dialog not shown or
    // not accepted ends the run.
    CritPathsReportDialog dialog(application, options);
    if (!ShowPathReportWindow(dialog) || !dialog.Accepted()) return;
  }
  PathReportForm report(application, options);
  ShowPathReportWindow(report);
}

}  // namespace quel::critpath
