// The library's entry: "MallorExport.clsMallorExport", whose MallorExport
// the program's File > Mallor > "Export to Mallor Project..." calls. The
// dialog is modal and exists during the call only.
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/mallor_export/mallor_export_form.h"

namespace quel::mallor {
namespace {

constexpr const char* kClassId = "{5B8E2D47-93A1-4C6F-8E02-7D4A1F3C9B68}";

void MallorExport() {
  Ref<Dispatch> application;
  ProgramApplication(application);
  MallorExportForm form(application);
  if (ModuleHost* host = CurrentModuleHost(); host != nullptr && host->windows != nullptr) host->windows->ShowModal(form);
}

}  // namespace
}  // namespace quel::mallor

extern "C" __attribute__((visibility("default"))) quel::Dispatch* MallorExportCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::mallor::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass("MallorExport.clsMallorExport", "_clsMallorExport",
                                                          "{E4C71A93-2F58-4B0D-A6E3-91B5D82C7F14}",
                                                          {{"MallorExport", quel::mallor::MallorExport}}));
}
