// Risk iterations side by side: a sampler drawing the run's numbers in
// order, workers each scheduling on a copy of the plan of their own, and a
// consumer taking the iterations back in order give, iteration for
// iteration, the plan a run on one thread gives: the same sampled
// durations and quantities, switched-off links and tasks, lost calendar
// time and scheduled dates, whatever the thread count, with and without
// Latin hypercube sampling and pre-drawn (correlated) numbers, and leave the
// run's generator where that run leaves it, also when the run is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "risk/run/ordered_iterations.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/sample_all_risks.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {
namespace {

constexpr int kSideBySideIterations = 60;

struct RunShape {
  bool latinHypercube = false;
  bool preDrawn = false;
};

// One copy of the plan with its own time analysis; every copy is built
// alike, risks included, so they name the same risks by the same positions.
struct PlanCopy {
  explicit PlanCopy(const RunShape& shape) {
    for (const char* id : {"S", "A", "B", "C", "D", "E", "F", "G"}) plan.AddTask(id, 5);
    plan.Child("S", "A");
    plan.Child("S", "B");
    plan.Link("A", "C");
    plan.Link("B", "C");
    plan.Link("C", "D");
    plan.Link("C", "E");
    plan.Link("D", "F");
    plan.Link("E", "F");
    plan.Link("F", "G");
    plan.AddDurationRisk("A", 2, 9);
    CRisk& b = plan.AddDurationRisk("B", 3, 12);
    plan.AddDurationRisk("D", 1, 20);
    plan.AddLinksRisk("C", {{"A", 40.0}, {"B", 60.0}});
    plan.AddBranchRisk("C", {{"D", 30.0}, {"E", 70.0}});
    CRisk& exists = plan.AddExistenceRisk("E", 70.0, false);
    // "Same as": G exists when E does.
    CRisk& follows = plan.AddExistenceRisk("G", 50.0, true);
    follows.m_nCorrelParent = plan.RiskIndex(exists);
    plan.AddCalendarRisk(0, {CRiskCalendar("2025-03-03", "2025-03-28", 0.4, 0, 3),
                             CRiskCalendar("2025-12-20", "2025-12-31", 0.5, 1, 2)});
    plan.runValues.dataDate = plan.Date(2025, 3, 1);
    plan.runValues.deterministicPlanFinish = plan.Date(2026, 6, 1);

    if (shape.preDrawn) {
      b.m_bPreDrawn = true;
      for (int i = 0; i < kSideBySideIterations; ++i) b.m_vecPreDrawn.push_back((i * 37 % kSideBySideIterations + 0.5) / kSideBySideIterations);
    }
    for (CRisk& risk : plan.risks) drawList.push_back(&risk);
    draws.Prepare(drawList.size(), shape.latinHypercube, kSideBySideIterations);
    sameAsDepths.assign(drawList.size(), 0);
    sameAsDepths[static_cast<std::size_t>(plan.RiskIndex(follows))] = 1;
    analysis.Settings().DataDate = plan.runValues.dataDate;
  }

  // What an iteration left in the plan, as text.
  std::string Outcome() {
    std::string text;
    for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
      const CTask& task = *plan.records.GetTask(t);
      text += task.ID + " " + std::to_string(task.RemainingDuration) + " " + std::to_string(task.IgnoreTask) +
              std::to_string(plan.applier.IsTaskRemovedInIteration(t)) + " " + std::to_string(task.Start) + "-" +
              std::to_string(task.Finish) + " f" + std::to_string(task.TotalFloat) + ";";
    }
    for (int l = 0; l < plan.records.GetLinkCount(); ++l) text += std::to_string(plan.records.GetLink(l)->Ignore);
    const CalendarBitmap& bits = *plan.calendars.GetBitmap(0);
    int lost = 0;
    for (int d = plan.Date(2025, 1, 1); d < plan.Date(2027, 1, 1); ++d) lost += bits.IsNonWorking(d) ? 1 : 0;
    return text + " lost " + std::to_string(lost) + " finish " + std::to_string(analysis.GetPlanFinish());
  }

  IterationTestPlan plan;
  TaskSplitTable splits;
  TimeAnalysis analysis{plan.context, plan.records, plan.calendars, splits};
  std::vector<CRisk*> drawList;
  std::vector<int> sameAsDepths;
  RiskDrawState draws;
};

// A run on one thread: every iteration draws into the run's draw state,
// the applier reads it in place and takes the generator.
std::vector<std::string> OneThreadRun(const RunShape& shape, int cancelAfter, std::int64_t& generatorState) {
  PlanCopy copy(shape);
  copy.plan.Prepare();
  RiskRandomGenerator generator(3);
  std::vector<std::string> outcomes;
  for (int i = 0; i < kSideBySideIterations; ++i) {
    copy.plan.applier.ResetIterationState(false);
    SampleAllRisks(copy.drawList, copy.draws, generator, false, copy.sameAsDepths);
    copy.plan.applier.SetSamples(copy.draws.Samples());
    copy.plan.applier.ApplyRiskSamples(i, generator);
    copy.analysis.RunRiskIterationTimeAnalysis(i);
    outcomes.push_back(copy.Outcome());
    if (i == cancelAfter) break;
  }
  generatorState = generator.State();
  return outcomes;
}

class SideBySideRun final : public IOrderedIterations {
 public:
  SideBySideRun(const RunShape& shape, int workers, int slots)
      : master_(shape), slots_(static_cast<std::size_t>(slots)) {
    master_.plan.Prepare();
    sampler_ = std::make_unique<RiskIterationSampler>(master_.drawList, master_.sameAsDepths, false,
                                                      master_.plan.applier.CalendarDrawCount(), master_.draws);
    for (int w = 0; w < workers; ++w) {
      workers_.push_back(std::make_unique<PlanCopy>(shape));
      // The copy applies the master's risks: their prepared tables and
      // pre-drawn numbers are read, never written, by the workers.
      workers_.back()->plan.applier.PrepareRun(master_.plan.list, master_.plan.inputs, master_.plan.runValues);
    }
  }

  bool Draw(int iteration, int slot) override {
    sampler_->Draw(iteration, generator_, slots_[static_cast<std::size_t>(slot)].samples);
    return true;
  }
  void Run(int worker, int slot) override {
    PlanCopy& copy = *workers_[static_cast<std::size_t>(worker)];
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    copy.plan.applier.ResetIterationState(false);
    copy.plan.applier.ApplyRiskSamples(s.samples);
    copy.analysis.RunRiskIterationTimeAnalysis(s.samples.iteration);
    s.outcome = copy.Outcome();
  }
  bool Consume(int iteration, int slot) override {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    outcomes.push_back(s.outcome);
    // A run that ends here leaves the generator after this iteration.
    generatorState = s.samples.after.State();
    return iteration != cancelAfter;
  }

  std::vector<std::string> outcomes;
  std::int64_t generatorState = 0;
  int cancelAfter = -1;

 private:
  struct Slot {
    IterationSamples samples;
    std::string outcome;
  };
  PlanCopy master_;
  std::unique_ptr<RiskIterationSampler> sampler_;
  RiskRandomGenerator generator_{3};
  std::vector<std::unique_ptr<PlanCopy>> workers_;
  std::vector<Slot> slots_;
};

struct SideBySideCase {
  RunShape shape;
  int cancelAfter;  // -1: the whole run
};

TEST(SideBySideIterationsTest, EveryThreadCountSchedulesTheIterationsOfOneThread) {
  const std::vector<SideBySideCase> cases{
      {{false, false}, -1}, {{true, false}, -1},  {{false, true}, -1}, {{true, true}, -1},
      {{true, true}, 0},    {{false, false}, 13}, {{true, false}, 41},
  };
  for (const SideBySideCase& c : cases) {
    std::int64_t expectedState = 0;
    const std::vector<std::string> expected = OneThreadRun(c.shape, c.cancelAfter, expectedState);
    for (const int workers : {1, 2, 8}) {
      SideBySideRun run(c.shape, workers, 2 * workers);
      run.cancelAfter = c.cancelAfter;
      RunOrderedIterations(run, kSideBySideIterations, workers, 2 * workers);
      const std::string what = "LHS " + std::to_string(c.shape.latinHypercube) + ", pre-drawn " +
                               std::to_string(c.shape.preDrawn) + ", cancel after " + std::to_string(c.cancelAfter) +
                               ", " + std::to_string(workers) + " workers";
      EXPECT_EQ(run.outcomes, expected) << what;
      EXPECT_EQ(run.generatorState, expectedState) << what;
    }
  }
}

TEST(SideBySideIterationsTest, TheIterationsDiffer) {
  // Guards the comparison above: the risks do change the plan.
  std::int64_t state = 0;
  const std::vector<std::string> outcomes = OneThreadRun({true, true}, -1, state);
  std::vector<std::string> distinct(outcomes);
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.size(), 20u);
}

TEST(SideBySideIterationsTest, TwoPlansThatShareNothingRunAtOnceAsEachAlone) {
  // Each run prepares its own inputs from its own records: two at once on
  // two threads give what each gives alone.
  const RunShape shapes[] = {{true, true}, {false, false}};
  std::vector<std::string> alone[2];
  std::int64_t aloneState[2] = {};
  for (int p = 0; p < 2; ++p) alone[p] = OneThreadRun(shapes[p], -1, aloneState[p]);
  std::vector<std::string> together[2];
  std::int64_t togetherState[2] = {};
  std::thread first([&] { together[0] = OneThreadRun(shapes[0], -1, togetherState[0]); });
  std::thread second([&] { together[1] = OneThreadRun(shapes[1], -1, togetherState[1]); });
  first.join();
  second.join();
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(together[p], alone[p]) << "plan " << p;
    EXPECT_EQ(togetherState[p], aloneState[p]) << "plan " << p;
  }
  EXPECT_NE(alone[0], alone[1]);
}

}  // namespace
}  // namespace quel
