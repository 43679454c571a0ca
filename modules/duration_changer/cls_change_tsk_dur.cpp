// The library's entry: "DurationChanger.clsChangeTskDur", whose Launch the
// program's "Change Task Durations..." calls. The dialog is modal and
// exists during the call only.
#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/common/module_host.h"
#include "modules/duration_changer/change_durations_form.h"

namespace quel::durations {
namespace {

constexpr const char* kClassId = "{3F7A9C12-58D4-4E6B-A2C1-9B0E64D7F385}";

void LaunchChangeDurations() {
  Ref<Dispatch> application;
  Dispatch& program = ProgramApplication(application);
  Ref<Dispatch> plan = GetObjectValue(program, "ActivePlan");
  // Without a plan there are no calendars to offer.
  if (!plan) throw AutomationFailure(E_FAIL, "", "There is no active plan.");
  ChangeDurationsForm form(std::move(plan));
  if (ModuleHost* host = CurrentModuleHost(); host != nullptr && host->windows != nullptr) host->windows->ShowModal(form);
}

}  // namespace
}  // namespace quel::durations

extern "C" __attribute__((visibility("default"))) quel::Dispatch* DurationChangerCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::durations::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass("DurationChanger.clsChangeTskDur", "_clsChangeTskDur",
                                                          "{A81C6E2D-4B97-4F30-8D15-C2E7F93B0A46}",
                                                          {{"Launch", quel::durations::LaunchChangeDurations}}));
}
