// Building an impacted risk plan from registers of 1,000 and 5,000 risks
// (two impacts and two actions each) on a plan of 50,000 linked tasks, one
// benchmark per phase: the mapping check, the task frames, the mitigation
// tasks, the risk tasks and the finishing step (outline, link ends, time
// analysis). Doubling the risks should at most double each phase.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/archive.h"
#include "register/build/build_selections.h"
#include "register/build/impacted_plan_contents.h"
#include "register/build/impacted_plan_frames.h"
#include "register/build/impacted_plan_mitigation.h"
#include "register/build/impacted_plan_state.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_action.h"
#include "register/risk_pid.h"

namespace quel {
namespace {

// Times the phases of building an impacted risk plan, one phase per benchmark. BuildBenchSource
// makes the source plan and its risks once per risk count and keeps the plan in stored form.
// RunBuildPhases loads a fresh copy for each iteration and runs all phases on it in order, because
// later ones work on what earlier ones left in the build state and the copy. The timer is stopped
// during the phases that are not being measured. The source is shared by all five benchmarks, so a
// phase that changed it would affect the later ones.
constexpr int kBuildBenchTasks = 50000;

// The source plan as stored once, and the register over it.
class BuildBenchSource {
 public:
  explicit BuildBenchSource(int riskCount) {
    plan_->OnNewDocument();
    const int day = plan_->SubUnitsPerDay();
    for (int t = 0; t < kBuildBenchTasks; ++t) {
      CTask task;
      plan_->NewTaskFromDefault(task, "T" + std::to_string(t));
      task.RemainingDuration = 5 * day;
      plan_->AppendTask(task, false);
    }
    // Chains of 50 tasks, written in one pass.
    {
      // The batch lives in its own block, so it is destroyed before the risks are built and before
      // the plan is stored.
      LinkBatch chains(plan_->GetRecords(), plan_->GetNetwork());
      LinkValues values;
      values.kind = kLinkFinishToStart;
      for (int t = 1; t < kBuildBenchTasks; ++t) {
        // Skipping multiples of 50 starts a new chain there: T0 to T49 are linked, T50 has no
        // predecessor. That gives 1,000 chains with 49 links each, 49,000 links in all.
        if (t % 50 == 0) continue;
        // Each link is entered twice, once from either task, with the tasks swapped and the flag
        // reversed. Both calls must carry the same values, or the two ends would describe
        // different links.
        chains.AddLinkHalf(t - 1, t, values, true);
        chains.AddLinkHalf(t, t - 1, values, false);
      }
    }
    for (int r = 0; r < riskCount; ++r) {
      auto risk = std::make_unique<CQualitativeRisk>(context_);
      risk->ID = "R" + std::to_string(r);
      risk->Title = "Risk " + risk->ID;
      // Every fourth risk is an opportunity: risks 0, 1 and 2 are threats and risk 3 is not. A
      // register of 1,000 thus has 250 opportunities, so both types pass through the build.
      risk->Type = r % 4 == 3 ? kRiskOpportunity : kRiskThreat;
      risk->Status = kRiskOpen;
      risk->Quantified = true;
      risk->PreMitigation.ProbabilityPercent = risk->PostMitigation.ProbabilityPercent = 30.0;
      for (RiskAssessment* assessment : {&risk->PreMitigation, &risk->PostMitigation}) {
        for (int i = 0; i < 2; ++i) {
          CTask task;
          task.ID = "T" + std::to_string((r * 7 + i * 13) % kBuildBenchTasks);
          // The reference is used up within this pass, before the next emplace_back could move the
          // impact. The values set through it rise from minimum to likely to maximum: 1, 2 and 4
          // days, and 100, 200 and 400 in cost.
          CRiskImpact& impact = assessment->TaskImpacts.emplace_back(risk.get(), task, kShapeTriangle);
          impact.DurMin = day;
          impact.DurLikely = 2 * day;
          impact.DurMax = 4 * day;
          impact.CostShape = kShapeTriangle;
          impact.CostMin = 100.0;
          impact.CostLikely = 200.0;
          impact.CostMax = 400.0;
          impact.LinkInSeries = true;
        }
      }
      risk->ResponseHasActions = true;
      for (int a = 0; a < 2; ++a) {
        CRiskMitigationAction& action = risk->CreateMitigationAction();
        action.Description = "Action " + std::to_string(a);
        // Action 0 is sanctioned and action 1 proposed, so each risk brings both states to the
        // mitigation phase.
        action.Status = a == 0 ? kActionSanctioned : kActionProposed;
      }
      risks_.push_back(std::move(risk));
    }
    // Stored last, when all tasks and links are in place. Later changes to plan_ would not reach
    // the copies, which are loaded from this buffer.
    CArchive archive = CArchive::ForStoring();
    plan_->Serialize(archive);
    stored_ = archive.TakeBuffer();
  }

  // A fresh copy of the plan, as the build opens it.
  std::unique_ptr<CBrenmoDoc> MakeCopy() {
    // Loading from stored_ gives each build an unchanged plan. The buffer is a member and outlives
    // the archive that reads it.
    auto copy = std::make_unique<CBrenmoDoc>(application_);
    CArchive archive = CArchive::ForLoadingView(stored_);
    copy->Serialize(archive);
    return copy;
  }
  // The pointers are borrowed: the source keeps ownership, and they hold as long as it lives.
  std::vector<CQualitativeRisk*> Risks() const {
    std::vector<CQualitativeRisk*> risks;
    for (const auto& risk : risks_) risks.push_back(risk.get());
    return risks;
  }
  CBrenmoDoc& Plan() { return *plan_; }

 private:
  ApplicationContext application_;
  std::unique_ptr<CBrenmoDoc> plan_ = std::make_unique<CBrenmoDoc>(application_);
  CRiskPID scheme_{plan_.get()};
  RiskRegisterContext context_{*plan_, &scheme_, false};
  std::vector<std::unique_ptr<CQualitativeRisk>> risks_;
  std::string stored_;
};

// Returns the source for a risk count and builds it on first use. The lookup inserts an empty
// pointer for a new count, which is then filled through the reference. Sources stay in memory
// until the program ends, so five benchmarks at 1,000 risks pay for one construction.
BuildBenchSource& BenchSourceFor(int riskCount) {
  static std::map<int, std::unique_ptr<BuildBenchSource>> sources;
  auto& held = sources[riskCount];
  if (!held) held = std::make_unique<BuildBenchSource>(riskCount);
  return *held;
}

// The values are listed in the order in which the phases run.
enum BuildPhase { kPhaseMapping, kPhaseFrames, kPhaseMitigation, kPhaseRiskTasks, kPhaseFinish };

void RunBuildPhases(benchmark::State& state, BuildPhase measured) {
  BuildBenchSource& source = BenchSourceFor(static_cast<int>(state.range(0)));
  const std::vector<CQualitativeRisk*> risks = source.Risks();
  const RR2Options options;
  const UserFieldDefinitions userFields;
  IRiskPlanBuildProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CBrenmoDoc> copy = source.MakeCopy();
    ImpactedPlanState build(source.Plan(), *copy, 1, risks, options, userFields, progress);
    AddImpactedPlanUserFields(*copy, userFields);
    // The calendar is an argument, so it is found or added in the copy before the resources are
    // created. This setup runs with the timer stopped.
    build.resources = AddImpactedPlanResources(*copy, FindOrAddSevenDayCalendar(*copy));
    build.StartWorkingArrays();
    // Runs a phase in any case and starts the timer just for the chosen one. With kPhaseFrames,
    // the mapping check runs untimed, the frames are timed, and the three phases after them run
    // untimed again.
    const auto phase = [&](BuildPhase which, auto&& run) {
      if (which == measured) state.ResumeTiming();
      run();
      if (which == measured) state.PauseTiming();
    };
    phase(kPhaseMapping, [&] { CheckImpactMappings(build); });
    phase(kPhaseFrames, [&] { BuildTaskFrames(build); });
    phase(kPhaseMitigation, [&] { AddMitigationTasks(build); });
    phase(kPhaseRiskTasks, [&] { AddRiskTasks(build); });
    // The time analysis comes last, so that it runs over the tasks added by the earlier phases and
    // after the outline levels and link ends have been updated.
    phase(kPhaseFinish, [&] {
      copy->RecalcOutlineLevels();
      copy->UpdateTaskLinkEnds(-1);
      copy->RebindRiskOwners();
      copy->RunTimeAnalysis(0, 0);
    });
    benchmark::DoNotOptimize(copy->GetTaskCount());
    // Frees the copied plan while the timer is still stopped, so its destruction is not added to
    // the phase.
    copy.reset();
    // The library expects a running timer at the end of an iteration, because the next one begins
    // with PauseTiming and the end of the loop stops the timer as well.
    state.ResumeTiming();
  }
  state.counters["risks"] = static_cast<double>(state.range(0));
}

void BM_ImpactedPlanMapping(benchmark::State& state) { RunBuildPhases(state, kPhaseMapping); }
void BM_ImpactedPlanFrames(benchmark::State& state) { RunBuildPhases(state, kPhaseFrames); }
void BM_ImpactedPlanMitigation(benchmark::State& state) { RunBuildPhases(state, kPhaseMitigation); }
void BM_ImpactedPlanRiskTasks(benchmark::State& state) { RunBuildPhases(state, kPhaseRiskTasks); }
void BM_ImpactedPlanFinish(benchmark::State& state) { RunBuildPhases(state, kPhaseFinish); }

// One iteration is fixed because each one loads a copy and runs all five phases, whichever is
// measured. Left to itself, the library would repeat until enough time was measured, and a short
// phase would then cost many untimed builds.
BENCHMARK(BM_ImpactedPlanMapping)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpactedPlanFrames)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpactedPlanMitigation)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpactedPlanRiskTasks)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImpactedPlanFinish)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
