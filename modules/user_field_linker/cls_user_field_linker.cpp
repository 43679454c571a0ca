// The library's entry: "UserFieldLinker.clsUserFieldLinker", created by
// the program's module launcher for each menu command. Its window stays
// open beside the program's after the call.
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/user_field_linker/link_user_field_form.h"

namespace quel::userfields {
namespace {

constexpr const char* kClassId = "{5B2E8D41-7C93-4A6F-9E15-3D8B0A47C6E2}";

void OpenLinkWindow() {
  Ref<Dispatch> application;
  Dispatch& program = ProgramApplication(application);
  // One window at a time.
  if (LinkWindowRunning(program)) return;
  auto form = std::make_unique<LinkUserFieldForm>(application);
  if (!form->Start()) return;
  SetLinkWindowRunning(program, true);
  ModuleHost* host = CurrentModuleHost();
  const bool shown = host != nullptr && host->windows != nullptr && host->windows->ShowModeless(std::move(form));
  if (!shown) SetLinkWindowRunning(program, false);
}

}  // namespace
}  // namespace quel::userfields

extern "C" __attribute__((visibility("default"))) quel::Dispatch* UserFieldLinkerCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::userfields::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass(
      "UserFieldLinker.clsUserFieldLinker", "_clsUserFieldLinker", "{9A4C2F17-E5B8-4D63-8C0A-61F3B7E2D594}",
      {{"UserFieldLinker", quel::userfields::OpenLinkWindow},
       // The ignore/restore and link colour dialogs are the module's next step.
       {"SetLinks", [] {}},
       {"SetColors", [] {}}}));
}
