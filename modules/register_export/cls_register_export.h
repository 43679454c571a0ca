#pragma once
// The export module's public class: `Launch` runs one export of the active
// plan's risk register and returns when it has ended; every outcome is shown
// to the user.
#include "modules/common/module_class.h"
#include "modules/common/register_module_ui.h"
#include "modules/register_export/export_ui.h"
#include "platform/automation/ref.h"

namespace quel::regexport {

inline constexpr const char* kRegisterExportProgId = "RegisterExport.clsRegisterExport";
inline constexpr const char* kRegisterExportClassId = "{5C0E2B7A-94D3-4E1F-8A62-3B7D19C4F0E5}";

using ExportUiLoader = RegisterModuleUi<ExportUi>::Loader;

class clsRegisterExport final : public ModuleClass {
 public:
  // Without an application the class takes the program's on first use.
  // A given user interface serves every run; otherwise the loaded one while
  // the program shows its window, else the headless one.
  explicit clsRegisterExport(Ref<Dispatch> application = nullptr, ExportUi* ui = nullptr, ExportUiLoader loader = {});

  void Launch();

 private:
  Ref<Dispatch> application_;
  RegisterModuleUi<ExportUi> ui_;
  HeadlessExportUi headless_;
};

// The class for the registry's entry of the module library; none for
// another class id.
Dispatch* CreateRegisterExport(const char* classId, ExportUiLoader loader = {});

}  // namespace quel::regexport
