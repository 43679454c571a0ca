/*
 * Creates the export class for a matching class id and gives each Launch a fresh host, Excel
 * factory and run. Only the application and the user interface choice are kept between launches.
 */
#include "modules/register_export/cls_register_export.h"

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/register_plan_host.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {

clsRegisterExport::clsRegisterExport(Ref<Dispatch> application, ExportUi* ui, ExportUiLoader loader)
    : ModuleClass(kRegisterExportProgId, "_clsRegisterExport", "{A1F4C6E2-3B58-4D07-9E1A-6C2D8B4F7E93}",
                  {{"Launch", [this] { Launch(); }}}),
      application_(std::move(application)),
      ui_(ui, std::move(loader)) {}

void clsRegisterExport::Launch() {
  ProgramApplication(application_);
  DispatchRegisterPlanHost host(application_);
  // The host must exist by now, because the program's visibility decides between the loaded and
  // the headless interface.
  ExportUi& ui = ui_.Choose(host.ProgramVisible(), headless_);
  WorkbookExcelFactory excel(ui.Shell(), UserLocale{});
  RegisterExportRun run({host, ui.Prompt(), excel, ui.View()});
  run.StartExport();
}

Dispatch* CreateRegisterExport(const char* classId, ExportUiLoader loader) {
  // Class ids are compared without regard to case; a null or different id creates nothing.
  if (classId == nullptr || !EqualsNoCase(classId, kRegisterExportClassId)) return nullptr;
  return HandOverModuleObject(new clsRegisterExport(nullptr, nullptr, std::move(loader)));
}

}  // namespace quel::regexport
