#pragma once
// The export module's public class: `Launch` runs one export of the active
// plan's risk register and returns when it has ended; every outcome is shown
// to the user.
#include <functional>
#include <memory>

#include "modules/register_export/export_ui.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace quel::regexport {

inline constexpr const char* kRegisterExportProgId = "RegisterExport.clsRegisterExport";
inline constexpr const char* kRegisterExportClassId = "{5C0E2B7A-94D3-4E1F-8A62-3B7D19C4F0E5}";

const InterfaceInfo& RegisterExportInterface();

// Loads the windows library's user interface; none when it is missing.
using ExportUiLoader = std::function<ExportUi*()>;

class clsRegisterExport final : public Dispatch {
 public:
  // Without an application the class creates the program's on first use.
  // A given user interface serves every run; otherwise the loaded one while
  // the program shows its window, else the headless one.
  explicit clsRegisterExport(Ref<Dispatch> application = nullptr, ExportUi* ui = nullptr, ExportUiLoader loader = {});

  const InterfaceInfo& Interface() const override { return RegisterExportInterface(); }
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;

  void Launch();

 private:
  ExportUi& Ui(bool programVisible);

  Ref<Dispatch> application_;
  ExportUi* ui_;
  ExportUiLoader loader_;
  std::unique_ptr<ExportUi> windows_;
  bool windowsTried_ = false;
  HeadlessExportUi headless_;
};

// The class for the registry's entry of the module library; none for
// another class id.
Dispatch* CreateRegisterExport(const char* classId, ExportUiLoader loader = {});

}  // namespace quel::regexport
