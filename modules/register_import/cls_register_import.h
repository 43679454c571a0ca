#pragma once
// The import module's public class: `Launch` runs one import of the
// workbook the register window stored into the active plan and returns
// when it has ended; every outcome is shown to the user.
#include "modules/common/module_class.h"
#include "modules/common/register_module_ui.h"
#include "modules/register_import/import_run.h"
#include "modules/register_import/import_ui.h"
#include "platform/automation/ref.h"

namespace quel::regimport {

inline constexpr const char* kRegisterImportProgId = "RegisterImport.clsRegisterImport";
inline constexpr const char* kRegisterImportClassId = "{8D3B1F64-2A7E-4C95-B0E8-5F1C6A9D2E47}";

using ImportUiLoader = RegisterModuleUi<ImportUi>::Loader;

class clsRegisterImport final : public ModuleClass {
 public:
  // Without an application the class takes the program's on first use. A
  // given user interface serves every run; otherwise the loaded one while
  // the program shows its window, else the headless one. The paths default
  // to the module's own.
  explicit clsRegisterImport(Ref<Dispatch> application = nullptr, ImportUi* ui = nullptr, ImportUiLoader loader = {},
                             ImportPaths paths = {});

  void Launch();

 private:
  Ref<Dispatch> application_;
  RegisterModuleUi<ImportUi> ui_;
  ImportPaths paths_;
  HeadlessImportUi headless_;
};

// The class for the registry's entry of the module library; none for
// another class id.
Dispatch* CreateRegisterImport(const char* classId, ImportUiLoader loader = {});

}  // namespace quel::regimport
