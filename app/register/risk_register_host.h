#pragma once
// What the register commands need of the program: opening a plan file, the
// open plans, and the register window run over a plan.
#include "app/register/program_module_port.h"
#include "app/register/risk_plan_build_host.h"
#include "document/commands/register_commands.h"
#include "register/exposure/build_exposure.h"
#include "register/window/register_window_host.h"

namespace quel {

class CBrenmoApp;

class RiskRegisterHost final : public IRiskRegisterHost, public IExposurePlanHost, public IRiskPlanBuildRunner {
 public:
  explicit RiskRegisterHost(CBrenmoApp& app) : app_(app), buildHost_(app) {}

  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path) override;
  std::vector<CBrenmoDoc*> OpenPlans() override;
  void RunRegisterWindow(CBrenmoDoc& plan, int mode) override;
  bool& ModuleCallFlag() override { return moduleCall_; }
  bool TakeImpactedPlanBuilt(CBrenmoDoc& plan) override { return buildHost_.TakeBuilt(plan); }
  // "Build Impacted Risk Plan(s)" over the register window.
  bool RunBuildDialog(CRiskRegisterDlg& dlg) override;
  // The exposure plan the register builds.
  void DiscardPlansAt(const std::filesystem::path& plan) override;
  void GiveWindows(CBrenmoDoc& plan) override;
  void OpenBuiltPlan(const std::filesystem::path& plan) override;

 private:
  CBrenmoApp& app_;
  bool moduleCall_ = false;
  AppRiskPlanBuildHost buildHost_;
  ProgramModulePort modules_;
};

}  // namespace quel
