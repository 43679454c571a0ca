#include "modules/register_export/cls_register_export.h"

#include <stdexcept>

#include "core/text.h"
#include "modules/register_export/dispatch_export_host.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {
namespace {

enum : DispId { kLaunch = 1 };

}  // namespace

const InterfaceInfo& RegisterExportInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "_clsRegisterExport";
    made.iid = "{A1F4C6E2-3B58-4D07-9E1A-6C2D8B4F7E93}";
    made.errorSource = kRegisterExportProgId;
    MemberInfo launch;
    launch.id = kLaunch;
    launch.name = "Launch";
    made.members = {launch};
    return made;
  }();
  return info;
}

clsRegisterExport::clsRegisterExport(Ref<Dispatch> application, ExportUi* ui, ExportUiLoader loader)
    : application_(std::move(application)), ui_(ui), loader_(std::move(loader)) {}

InvokeResult clsRegisterExport::Invoke(DispId id, InvokeKind kind, CallArguments& /*args*/) {
  InvokeResult result;
  if (id != kLaunch || kind != InvokeKind::Method) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  try {
    Launch();
  } catch (const std::exception& error) {
    result.hr = E_FAIL;
    result.error = ErrorRecord{Interface().iid, kRegisterExportProgId, error.what()};
  }
  return result;
}

ExportUi& clsRegisterExport::Ui(bool programVisible) {
  if (ui_ != nullptr) return *ui_;
  if (programVisible && !windowsTried_ && loader_) {
    windowsTried_ = true;
    windows_.reset(loader_());
  }
  if (programVisible && windows_) return *windows_;
  return headless_;
}

void clsRegisterExport::Launch() {
  if (!application_) {
    Ref<Dispatch> made;
    std::string problem;
    if (Failed(CreateObject("Quellarion8.Application", made, &problem)) || !made)
      throw std::runtime_error("The program's Application object could not be created: " + problem);
    application_ = made;
  }
  DispatchExportHost host(application_);
  ExportUi& ui = Ui(host.ProgramVisible());
  WorkbookExcelFactory excel(ui.Shell(), UserLocale{});
  RegisterExportRun run({host, ui.Prompt(), excel, ui.View()});
  run.StartExport();
}

Dispatch* CreateRegisterExport(const char* classId, ExportUiLoader loader) {
  if (classId == nullptr || !EqualsNoCase(classId, kRegisterExportClassId)) return nullptr;
  auto* made = new clsRegisterExport(nullptr, nullptr, std::move(loader));
  made->AddRef();
  return made;
}

}  // namespace quel::regexport
