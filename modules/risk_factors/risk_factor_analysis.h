#pragma once
// The module's part in a risk analysis of a plan with risk factors. Before
// the run each factor's two ranges become triangular amounts on
// sub-resources of two resources the module makes ("RISKFACTORTASKS",
// "RISKFACTORCOST"), which the program's engine samples; each iteration the
// module decides with the run's own random numbers which factors occur,
// scales their tasks' durations and assignment amounts and reschedules;
// after the run each factor's values are correlated with the finishes and
// costs, and those sensitivities are stored in the plan's data.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/risk_factors/bound_member.h"
#include "modules/risk_factors/factor_combination.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

// Where the iterations' time went (benchmarks): the handler's whole time
// and, within it, the rescheduling it asks of the program.
struct RiskFactorIterationCosts {
  std::uint64_t iterations = 0;
  double handlerSeconds = 0;
  double rescheduleSeconds = 0;
};

class RiskFactorAnalysis {
 public:
  RiskFactorAnalysis(RiskFactorsContext& context, Dispatch& application)
      : context_(context), application_(application) {}

  // PlanBeforeRiskAnalysis: whether the plan takes part, and if so its
  // preparation. `showIterations` writes each iteration's explanation.
  bool IsRiskFactorPlan(const Ref<Dispatch>& plan, bool showIterations);
  void PrepareRiskFactorAnalysis();
  // PlanAfterRiskIteration.
  void ApplyRiskFactorsToIteration();
  // PlanAfterRiskAnalysis.
  void FinishRiskFactorAnalysis();

  bool RiskFactorsOn() const { return on_; }
  // The preparation ran: the end of the run has work to do.
  bool Prepared() const { return prepared_; }
  // The plan of the analysis under way (null before the first).
  Dispatch* AnalysedPlan() const { return plan_.Get(); }
  // What the preparation and the iterations could not use, one line each.
  const std::vector<std::string>& Problems() const { return problems_; }
  const std::vector<double>& IterationFinishDates() const { return finishDates_; }
  const std::vector<double>& IterationCosts() const { return costs_; }
  const RiskFactorIterationCosts& Costs() const { return timing_; }

 private:
  // One resource assignment of a factor task: its amount when the run
  // began, whether the engine samples it, and what the module last wrote.
  struct FactorAssignment {
    BoundMember amount;
    double original = 0;
    bool sampled = false;
    double written = 0;
  };
  // A task the factors act on, with its handles taken at the preparation.
  struct FactorTask {
    std::string id;
    bool normal = true;
    bool failed = false;
    bool durationSampled = false;
    std::int32_t originalDuration = 0;
    std::int32_t written = 0;
    BoundMember remainingDuration;
    BoundMember iterationsText;
    std::vector<std::int32_t> series;
    std::vector<std::int32_t> parallel;
    std::vector<FactorAssignment> assignments;
  };
  // A factor's two sub-resources, whose amounts the engine samples.
  struct FactorAmounts {
    BoundMember duration;
    BoundMember cost;
    // What the factor does in this iteration, once its samples are read.
    AppliedFactor applied;
    bool read = false;
  };

  void RemoveRiskFactorResources();
  void LoadAnalysisRiskFactors();
  void CreateRiskFactorResources();
  void CollectRiskFactorTasks();
  void ApplyToTask(FactorTask& task);
  const AppliedFactor& ApplyFactor(std::int32_t number);
  void CalculateRiskFactorSensitivities();
  void SetAutoTimeAnalyse(bool on);
  void Problem(std::string text);

  RiskFactorsContext& context_;
  Dispatch& application_;
  bool on_ = false;
  bool prepared_ = false;
  bool showIterationTexts_ = false;
  bool autoTimeAnalyseFound_ = true;
  bool levelEachIteration_ = false;
  Ref<Dispatch> plan_;
  BoundMember autoTimeAnalyse_;
  BoundMember timeAnalyse_;
  BoundMember random_;
  BoundMember finishDate_;
  BoundMember costRemaining_;
  std::vector<FactorTask> tasks_;
  std::vector<FactorAmounts> amounts_;
  std::vector<std::int32_t> correlatedTo_;
  std::vector<bool> usable_;
  std::vector<double> finishDates_;
  std::vector<double> costs_;
  std::vector<std::string> problems_;
  // Room the iterations reuse.
  std::vector<AppliedFactor> series_;
  std::vector<AppliedFactor> parallel_;
  CombinedFactors combined_;
  std::string text_;
  RiskFactorIterationCosts timing_;
};

}  // namespace quel::riskfactors
