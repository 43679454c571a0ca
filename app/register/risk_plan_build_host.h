#pragma once
// What the impacted risk plan builder needs of the program: built plans
// open in windows of their own, a plan on a replaced file closes unsaved,
// and the plans built while the register window is open are remembered for
// their after-build event.
#include <unordered_set>

#include "register/build/risk_plan_builder.h"

namespace quel {

class CBrenmoApp;

class AppRiskPlanBuildHost final : public IRiskPlanBuildHost {
 public:
  explicit AppRiskPlanBuildHost(CBrenmoApp& app) : app_(app) {}

  CBrenmoDoc* OpenBuiltPlan(const std::filesystem::path& path) override;
  std::vector<CBrenmoDoc*> OpenPlans() override;
  void ClosePlanUnsaved(CBrenmoDoc& plan) override;
  void MarkBuiltPlan(CBrenmoDoc& plan) override { built_.insert(&plan); }

  // Whether the plan was built since last asked; asking clears it.
  bool TakeBuilt(CBrenmoDoc& plan) { return built_.erase(&plan) != 0; }
  void ForgetBuilt() { built_.clear(); }

 private:
  CBrenmoApp& app_;
  std::unordered_set<CBrenmoDoc*> built_;
};

}  // namespace quel
