#include "modules/register_import/cls_register_import.h"

#include "core/app/clock.h"
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/register_plan_host.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/record/record_path.h"

namespace quel::regimport {

clsRegisterImport::clsRegisterImport(Ref<Dispatch> application, ImportUi* ui, ImportUiLoader loader, ImportPaths paths)
    : ModuleClass(kRegisterImportProgId, "_clsRegisterImport", "{2E6A9C40-71D3-4B8F-A5E2-0C4F8B1D7A36}",
                  {{"Launch", [this] { Launch(); }}}),
      application_(std::move(application)),
      ui_(ui, std::move(loader)),
      paths_(std::move(paths)) {
  if (!paths_.direct) paths_.direct = RunDirectBuild;
  if (!paths_.record) paths_.record = RunRecordPath;
}

void clsRegisterImport::Launch() {
  ProgramApplication(application_);
  DispatchRegisterPlanHost host(application_);
  ImportUi& ui = ui_.Choose(host.ProgramVisible(), headless_);
  const UserLocale locale = UserLocale::FromEnvironment();
  WorkbookExcelFactory excel(ui.Shell(), locale);
  const SystemClock clock;
  RegisterImportRun run({host, ui.Prompt(), excel, locale, clock, ui.Shell(), &ui.View()}, paths_);
  run.StartImport();
}

Dispatch* CreateRegisterImport(const char* classId, ImportUiLoader loader) {
  if (classId == nullptr || !EqualsNoCase(classId, kRegisterImportClassId)) return nullptr;
  return HandOverModuleObject(new clsRegisterImport(nullptr, nullptr, std::move(loader)));
}

}  // namespace quel::regimport
