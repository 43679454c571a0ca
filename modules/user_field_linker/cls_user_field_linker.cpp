// The library's entry: "UserFieldLinker.clsUserFieldLinker", created by
// the program's module launcher for each menu command. Its window stays
// open beside the program's after the call.
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/user_field_linker/link_user_field_form.h"
#include "modules/user_field_linker/link_colors_form.h"
#include "modules/user_field_linker/set_links_form.h"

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

// The active plan for a dialog; null (after saying so) when there is none,
// since every button would fail.
Ref<Dispatch> DialogPlan(Dispatch& program) {
  Ref<Dispatch> plan(CallMember(program, "ActivePlan", InvokeKind::PropertyGet).value.ObjectValue());
  if (!plan) ShowModuleMessage(kModuleTitle, "There is no active plan.", PromptButtons::Ok, PromptIcon::None);
  return plan;
}

void ShowModalForm(ModuleWindow& form) {
  if (ModuleHost* host = CurrentModuleHost(); host != nullptr && host->windows != nullptr) host->windows->ShowModal(form);
}

// "Ignore/Restore Links" and "Link Colors", modal; nothing while the main
// window is open.
void ShowSetLinks() {
  Ref<Dispatch> application;
  Dispatch& program = ProgramApplication(application);
  if (LinkWindowRunning(program)) return;
  if (const Ref<Dispatch> plan = DialogPlan(program)) {
    SetLinksForm form(application, plan);
    ShowModalForm(form);
  }
}

void ShowLinkColors() {
  Ref<Dispatch> application;
  Dispatch& program = ProgramApplication(application);
  if (LinkWindowRunning(program)) return;
  if (const Ref<Dispatch> plan = DialogPlan(program)) {
    LinkColorsForm form(plan);
    ShowModalForm(form);
  }
}

}  // namespace
}  // namespace quel::userfields

extern "C" __attribute__((visibility("default"))) quel::Dispatch* UserFieldLinkerCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::userfields::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass(
      "UserFieldLinker.clsUserFieldLinker", "_clsUserFieldLinker", "{9A4C2F17-E5B8-4D63-8C0A-61F3B7E2D594}",
      {{"UserFieldLinker", quel::userfields::OpenLinkWindow},
       {"SetLinks", quel::userfields::ShowSetLinks},
       {"SetColors", quel::userfields::ShowLinkColors}}));
}
