#pragma once
// The module's one public class: the program creates it once and keeps it;
// its six command methods run "edit", "assign", "show", "save", "load" and
// "options", and two more start and stop its listener on the program's
// risk analysis events. Everything it does to a plan goes through the
// program's object model (its own in-process Application object).
#include <cstdint>
#include <memory>
#include <string>

#include "modules/common/module_class.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "modules/risk_factors/risk_factors_listener.h"
#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

class RiskFactorsUi;

inline constexpr const char* kModuleProgId = "RiskFactorsModule.clsRiskFactorsModule";
inline constexpr const char* kModuleClassId = "{8E3B5F21-6C47-4D9A-B1E2-5A7C3D9F0B64}";

struct HostVersion {
  std::int64_t product = 0;
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t build = 0;
};
// Only the risk analysis product (1) counts; its version is compared part
// by part, major first.
bool MeetsHostVersion(const HostVersion& host, std::int32_t major, std::int32_t minor, std::int32_t build);
// The refusal a command shows when the program is older than it needs.
std::string HostVersionMessage(std::int32_t major, std::int32_t minor, std::int32_t build);

class RiskFactorAnalysis;

class clsRiskFactorsModule final : public ModuleClass, public RiskAnalysisHandlers {
 public:
  // Without an application the module creates one on first use.
  explicit clsRiskFactorsModule(Ref<Dispatch> application = nullptr);
  ~clsRiskFactorsModule() override;

  // Tests and callers in this process may give the module its windows; by
  // default they are the Qt library's while the program shows its window.
  void SetUi(std::shared_ptr<RiskFactorsUi> ui) { ui_ = std::move(ui); }

  void RunCommand(const std::string& command);
  void EditCommand();
  void AssignCommand();
  void ShowCommand();
  void SaveCommand();
  void LoadCommand();
  void OptionsCommand();
  bool RequireHostVersion(std::int32_t major, std::int32_t minor, std::int32_t build, bool showMessage);
  void LaunchStartQuellarion();
  void LaunchStopQuellarion();

  // The command word last run ("" for none) and the events heard, for
  // whoever checks what a call did.
  const std::string& LastCommand() const { return lastCommand_; }
  int EventsHeard() const;
  bool IsListening() const { return listener_ != nullptr; }
  RiskFactorsContext& Context() { return context_; }
  bool ShowRiskFactorEditor() const { return showRiskFactorEditor_; }

  Dispatch& Application();
  RiskFactorsUi& Ui();
  // The module's part in the analyses it hears of (null before the first).
  const RiskFactorAnalysis* Analysis() const { return analysis_.get(); }

  // The listener's events.
  void BeforeRiskAnalysis(const Ref<Dispatch>& plan) override;
  void AfterRiskIteration(const Ref<Dispatch>& plan) override;
  void AfterRiskAnalysis(const Ref<Dispatch>& plan) override;
  bool ActsOnIterationsOf(Dispatch& plan) override;

 private:
  // The analysis' new problems go to the run's list of errors.
  void ReportAnalysisProblems(const Ref<Dispatch>& plan);

  Ref<Dispatch> application_;
  std::shared_ptr<RiskFactorsUi> ui_;
  std::shared_ptr<RiskFactorsUi> windows_;
  std::shared_ptr<RiskFactorsUi> headless_;
  Ref<RiskFactorsListener> listener_;
  std::unique_ptr<RiskFactorAnalysis> analysis_;
  std::size_t problemsReported_ = 0;
  int heardByStopped_ = 0;
  RiskFactorsContext context_;
  std::string lastCommand_;
  bool showRiskFactorEditor_ = false;
};

}  // namespace quel::riskfactors
