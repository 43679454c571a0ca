// The module's one creatable class, clsPlanComparer, and the library's entry
// that makes it. Launch runs one comparison; a failing automation call
// fails Launch with the program's code and description.
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/plan_comparer/comparer_run.h"

namespace {

// The run's shared values live as long as the library is loaded.
quel::comparer::ComparisonRequest& ModuleRequest() {
  static quel::comparer::ComparisonRequest request;
  return request;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) quel::Dispatch* PlanComparerCreate(const char*) {
  auto application = std::make_shared<quel::Ref<quel::Dispatch>>();
  return quel::HandOverModuleObject(new quel::ModuleClass(
      "PlanComparer.clsPlanComparer", "_clsPlanComparer", "{5C9E2B71-4A3D-4F86-9B10-7E2D3C8A6F45}",
      {{"Launch", [application] {
          quel::comparer::RunPlanComparison(quel::ProgramApplication(*application), ModuleRequest());
        }}}));
}
