#pragma once
// What the register commands need of the program: opening a plan file, the
// open plans, and the register window run over a plan.
#include "document/commands/register_commands.h"

namespace quel {

class CBrenmoApp;

class RiskRegisterHost final : public IRiskRegisterHost {
 public:
  explicit RiskRegisterHost(CBrenmoApp& app) : app_(app) {}

  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path) override;
  std::vector<CBrenmoDoc*> OpenPlans() override;
  void RunRegisterWindow(CBrenmoDoc& plan, int mode) override;
  bool& ModuleCallFlag() override { return moduleCall_; }
  // Impacted risk plans are built by the register's build command, which
  // is not there yet: none is ever reported.
  bool TakeImpactedPlanBuilt(CBrenmoDoc& /*plan*/) override { return false; }

 private:
  CBrenmoApp& app_;
  bool moduleCall_ = false;
};

}  // namespace quel
