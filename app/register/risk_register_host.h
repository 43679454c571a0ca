#pragma once
// What the register commands need of the program: opening a plan file, the
// open plans, and the register window run over a plan.
#include "document/commands/register_commands.h"
#include "register/exposure/build_exposure.h"

namespace quel {

class CBrenmoApp;

class RiskRegisterHost final : public IRiskRegisterHost, public IExposurePlanHost {
 public:
  explicit RiskRegisterHost(CBrenmoApp& app) : app_(app) {}

  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path) override;
  std::vector<CBrenmoDoc*> OpenPlans() override;
  void RunRegisterWindow(CBrenmoDoc& plan, int mode) override;
  bool& ModuleCallFlag() override { return moduleCall_; }
  // Impacted risk plans are built by the register's build command, which
  // is not there yet: none is ever reported.
  bool TakeImpactedPlanBuilt(CBrenmoDoc& /*plan*/) override { return false; }
  // The plans the register builds.
  void DiscardPlansAt(const std::filesystem::path& plan) override;
  void OpenBuiltPlan(const std::filesystem::path& plan) override;

 private:
  CBrenmoApp& app_;
  bool moduleCall_ = false;
};

}  // namespace quel
