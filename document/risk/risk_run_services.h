#pragma once
// The plan document as its risk run's parts see it: the results file's plan
// (IRiskResultsPlan), the services of applying samples
// (IRiskIterationServices) and the per-task values of the accumulation
// (ITaskIterationValues). One object serves one document; during a run it
// also knows the run's sample applier, which says which tasks the current
// iteration removed, and the plan that scheduled the current iteration: the
// document itself, or a copy of it that a worker thread scheduled. The
// iteration's schedule is read from that plan; settings, formats, the
// fingerprint and the run's errors stay the document's.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "risk/sampling/apply_samples.h"
#include "risk/run/monte_carlo_accumulators.h"
#include "risk/results/risk_results_plan.h"

namespace quel {

class CBrenmoDoc;

// An iteration's net present value and rate of return (a fraction), with
// the code of the rate's calculation (0 when it succeeded).
struct RiskIterationCashFlow {
  double npv = 0.0;
  double irr = 0.0;
  int code = 0;
};

class DocumentRiskRunServices final : public IRiskResultsPlan,
                                      public IRiskIterationServices,
                                      public ITaskIterationValues {
 public:
  explicit DocumentRiskRunServices(CBrenmoDoc& document) : document_(document), plan_(&document) {}
  DocumentRiskRunServices(const DocumentRiskRunServices&) = delete;
  DocumentRiskRunServices& operator=(const DocumentRiskRunServices&) = delete;

  // The applier of the run in progress; null outside a run.
  void SetApplier(const RiskSampleApplier* applier) { applier_ = applier; }
  // The plan the current iteration was scheduled on and its applier; null
  // plan: the document.
  void SetIterationPlan(CBrenmoDoc* plan, const RiskSampleApplier* applier) {
    plan_ = plan != nullptr ? plan : &document_;
    applier_ = applier;
  }
  // The current iteration's net present value as a worker computed it on
  // its copy, so that writing the iteration reads no plan; null: computed
  // from the iteration's plan.
  void SetIterationCashFlow(const RiskIterationCashFlow* values) { iterationCashFlow_ = values; }
  // The requested iterations the results file's header announces.
  void SetRequestedIterations(int iterations) { requestedIterations_ = iterations; }

  // ---- IRiskResultsPlan ----
  const PlanRecords& GetRecords() const override;
  std::filesystem::path GetRiskFilePath() const override;
  std::string GetPlanTitle() const override;
  RiskResultsOptions GetRiskResultsOptions() const override;
  RiskPlanConstants GetPlanConstants() const override;
  double GetRiskFingerprint() const override;
  PendingNumber BeginRiskFingerprint() const override;
  RiskDocumentSettings GetDocumentSettings() const override;
  bool IsTaskRemovedInIteration(int task) const override;
  // The iteration plan's analysis' (the records are written at the end of
  // the run).
  const ScheduleData* GetKeptResults() const override;
  RiskPlanDates GetPlanDates() const override;
  double GetPlanTotalCost() const override;
  double GetTaskCost(char kind, int task) const override;
  void GetResourceTotals(std::span<double> totals) const override;
  int ComputeCashFlow(double& npv, double& irr) const override;
  std::string GetIrrFailureReason(int code) const override;
  void AddRunError(const std::string& text) override;
  void ShowFileError(const CFileException& error) override;
  int GetWorkingDuration(int task, int from, int to) const override;
  bool IsTaskInPlanCostSums(int task) const override;
  bool GetResourceQuantities(int resource, double& remaining, double& budget, double& actual) const override;
  double GetNpvTarget() const override { return 0.0; }
  double GetIrrTarget() const override { return 0.0; }
  std::string FormatMagnitudeNumber(double value) const override;
  std::string FormatDuration(int subUnits, bool elapsed, int task) const override;
  std::string FormatDate(int planTime, bool finishSense) const override;
  std::string FormatDateXml(int planTime, bool withTime, bool finishSense) const override;
  std::string FormatCurrency(double value) const override;
  std::string FormatPercent(double value, int decimals) const override;
  int GetCurrencyDecimals() const override { return 2; }

  // ---- IRiskIterationServices ----
  bool ParseRiskDate(std::string_view text, int& date) const override;
  void RollUpSubResourceQuantities() override;

  // ---- ITaskIterationValues ----
  double GetRemainingCost(int task) const override { return GetTaskCost('r', task); }

 private:
  // The task takes part in the current schedule: not ignored, not removed.
  bool TakesPart(int task) const;

  CBrenmoDoc& document_;
  CBrenmoDoc* plan_;
  const RiskSampleApplier* applier_ = nullptr;
  const RiskIterationCashFlow* iterationCashFlow_ = nullptr;
  int requestedIterations_ = 0;
};

}  // namespace quel
