// The library's entry: "OpenPlanBridge.clsOpenPlan", whose methods the
// program's File > Deltek commands call: LoadOpenPlan imports an Open Plan
// project as a new plan, UpdateOpenPlan writes plan values back into Open
// Plan, ShowOPOptions shows the module's options.
#include "core/text.h"
#include "modules/common/module_class.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_import.h"
#include "modules/openplan_bridge/open_plan_module.h"
#include "modules/openplan_bridge/open_plan_update.h"

namespace quel::openplan {
namespace {

constexpr const char* kClassId = "{8E3B5A71-2C64-4D9F-B0A7-6F1E28C4D953}";

// The module's values live until the process ends, after the program that
// made its objects is gone: objects of the program are let go when the call
// that took them ends, and the next call takes them afresh.
class ProgramObjectsOfTheCall {
 public:
  ProgramObjectsOfTheCall() = default;
  ProgramObjectsOfTheCall(const ProgramObjectsOfTheCall&) = delete;
  ProgramObjectsOfTheCall& operator=(const ProgramObjectsOfTheCall&) = delete;
  ~ProgramObjectsOfTheCall() {
    OpenPlanModule& module = TheOpenPlanModule();
    module.ImportedPlan = Ref<Dispatch>();
    module.planCalendars.clear();
    module.programApplication = Ref<Dispatch>();
  }
};

void LoadOpenPlan() {
  const ProgramObjectsOfTheCall call;
  ImportOpenPlanProject(TheOpenPlanModule());
}

void UpdateOpenPlan() {
  const ProgramObjectsOfTheCall call;
  ShowUpdateMappings(TheOpenPlanModule());
}

void ShowOPOptions() {
  const ProgramObjectsOfTheCall call;
  OpenPlanOptionsForm form(TheOpenPlanModule());
  ShowOpenPlanForm(form);
}

}  // namespace
}  // namespace quel::openplan

extern "C" __attribute__((visibility("default"))) quel::Dispatch* OpenPlanBridgeCreate(const char* classId) {
  if (classId == nullptr || !quel::EqualsNoCase(classId, quel::openplan::kClassId)) return nullptr;
  return quel::HandOverModuleObject(new quel::ModuleClass("OpenPlanBridge.clsOpenPlan", "_clsOpenPlan",
                                                          "{C2A94E18-7B35-4F60-9D2E-51B7A3F08C64}",
                                                          {{"LoadOpenPlan", quel::openplan::LoadOpenPlan},
                                                           {"UpdateOpenPlan", quel::openplan::UpdateOpenPlan},
                                                           {"ShowOPOptions", quel::openplan::ShowOPOptions}}));
}
