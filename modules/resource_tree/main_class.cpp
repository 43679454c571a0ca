// The library's entry: "ResourceTree.MainClass", whose Main the program's
// "Resource Tree..." calls. The dialog is modal and exists during the call
// only; a failing call into the program ends Main with its error.
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/resource_tree/resource_tree_form.h"

namespace quel::restree {
namespace {

constexpr const char* kClassId = "{C4D21B7E-93A5-4F08-B6E3-1A59D0C8E742}";

void ShowResourceTree() {
  Ref<Dispatch> application;
  Dispatch& program = ProgramApplication(application);
  const Ref<Dispatch> plan = GetObjectValue(program, "ActivePlan");
  if (!plan) throw AutomationFailure(E_FAIL, "", "There is no active plan.");
  ResourceTreeForm form(program, *plan);
  if (ModuleHost* host = CurrentModuleHost(); host != nullptr && host->windows != nullptr) host->windows->ShowModal(form);
}

}  // namespace
}  // namespace quel::restree

extern "C" __attribute__((visibility("default"))) quel::Dispatch* ResourceTreeCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::restree::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass("ResourceTree.MainClass", "_MainClass",
                                                          "{6E0B3D94-2A7C-4C51-9F86-D3B1E5A7C029}",
                                                          {{"Main", quel::restree::ShowResourceTree}}));
}
