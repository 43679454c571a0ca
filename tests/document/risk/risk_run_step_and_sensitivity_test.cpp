// Two things around a plan's Monte Carlo run: running it step by step
// (Step, Go/Pause, Complete and Cancel of the progress window, with the
// views, the task details, the status bar and the task outputs refreshed
// after every iteration), and the sensitivity figures, computed after a
// completed run or on demand from the stored results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/files/native/plan_file_parts.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/fields/task_field.h"
#include "risk/run/monte_carlo_state.h"
#include "risk/string_ids.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/risk/risk_run_fixture.h"

namespace quel {

namespace {

using Event = ScriptedRiskProgressHost::Event;

// The mean of one task's calculated durations over the first n iterations
// the host saw.
double MeanDurationSeen(const std::vector<SeenIteration>& seen, int task, std::size_t n) {
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += seen[i].durations[static_cast<std::size_t>(task)];
  return sum / static_cast<double>(n);
}

std::vector<int> Waits(const std::vector<SeenIteration>& seen) {
  std::vector<int> waits;
  for (const SeenIteration& s : seen) waits.push_back(s.waits);
  return waits;
}

// ---- Step through ---------------------------------------------------------------------

// Two tasks in series with Uniform(10;20) durations, a parallel one with
// Uniform(15;35), a progress window the test scripts, no sensitivity.
class StepThroughRun : public RiskRunFixture {
 protected:
  void SetUp() override {
    BuildSeries(2);
    UniformRisk(Add("P", 25), 15, 35);
    doc->RunTimeAnalysis(0, 0);
    host.window = &window;
  }
  std::vector<RecordingPlanView::Update> RecalculatedViews() const {
    return view.DuringIterations(kHintPlanRecalculated);
  }
  ScriptedRiskProgressHost window;
};

TEST_F(StepThroughRun, StartsPausedAndEachStepRunsExactlyOneIteration) {
  window.Idle(1);  // the set-up's own look at the window
  for (int k = 0; k < 3; ++k) window.Idle(1).Then(Event::Step).Idle(1);
  window.Idle(1).Then(Event::Cancel);

  EXPECT_FALSE(Run(10, true));

  EXPECT_TRUE(window.stepButtons);
  ASSERT_EQ(host.iterations.size(), 3u);
  // Each iteration ran only after the run had waited for its Step.
  EXPECT_EQ(Waits(host.iterations), (std::vector<int>{1, 2, 3}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.iterations[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(host.iterations[i].dispatches, static_cast<int>(i) + 1);
    EXPECT_FALSE(host.iterations[i].noViewRefresh);
  }
  EXPECT_EQ(window.EventsLeft(), 0u);
  // The Cancel came before a fourth iteration: three records.
  EXPECT_EQ(StoredIterations(), 3);
}

TEST_F(StepThroughRun, ViewsDetailsStatusBarAndOutputsFollowEveryIteration) {
  window.Then(Event::GoPause);  // run freely from the first iteration on

  EXPECT_TRUE(Run(5, true));

  ASSERT_EQ(host.iterations.size(), 5u);
  EXPECT_EQ(host.detailsUpdatedAfter, (std::vector<int>{1, 2, 3, 4, 5}));
  // Each iteration's finish, then the plan's own once the run is over.
  EXPECT_EQ(host.finishShownAfter, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  const std::vector<RecordingPlanView::Update> updates = RecalculatedViews();
  ASSERT_EQ(updates.size(), 5u);
  for (std::size_t i = 0; i < updates.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(updates[i].iterationsSeen, static_cast<int>(i) + 1);
    EXPECT_FALSE(updates[i].noViewRefresh);
    // The views see the task outputs over the iterations done so far.
    EXPECT_DOUBLE_EQ(updates[i].firstMeanDuration, MeanDurationSeen(host.iterations, 0, i + 1));
  }
  EXPECT_EQ(window.goCaptions, (std::vector<std::string>{LoadResString(kStrGo), LoadResString(kStrPause)}));
  EXPECT_EQ(window.goOrCompleteShown, 1);
  EXPECT_EQ(StoredIterations(), 5);
}

TEST_F(StepThroughRun, PauseLetsOneMoreIterationRunThenWaits) {
  window.Then(Event::GoPause).Idle(2).Then(Event::GoPause).Idle(2).Then(Event::Step).Idle(1).Then(Event::Cancel);

  EXPECT_FALSE(Run(10, true));

  // Go at the first iteration; Pause pressed during the second is acted on
  // at the start of the third, which still runs; the fourth waits for Step.
  ASSERT_EQ(host.iterations.size(), 4u);
  EXPECT_EQ(Waits(host.iterations), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_EQ(window.goCaptions,
            (std::vector<std::string>{LoadResString(kStrGo), LoadResString(kStrPause), LoadResString(kStrGo)}));
  EXPECT_EQ(window.goOrCompleteShown, 1);
  EXPECT_EQ(RecalculatedViews().size(), 4u);
  EXPECT_EQ(StoredIterations(), 4);
}

TEST_F(StepThroughRun, CompleteRunsTheRestWithoutRedrawingOrWaiting) {
  window.Idle(2).Then(Event::Step).Idle(2).Then(Event::Complete);

  EXPECT_TRUE(Run(8, true));

  ASSERT_EQ(host.iterations.size(), 8u);
  EXPECT_EQ(Waits(host.iterations), (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_FALSE(host.iterations[0].noViewRefresh);
  for (std::size_t i = 1; i < 8; ++i) EXPECT_TRUE(host.iterations[i].noViewRefresh) << i;
  EXPECT_EQ(RecalculatedViews().size(), 1u);
  EXPECT_EQ(host.detailsUpdatedAfter, std::vector<int>{1});
  EXPECT_EQ(host.finishShownAfter, (std::vector<int>{1, 8}));
  EXPECT_FALSE(window.stepButtonsEnabled);
  EXPECT_EQ(StoredIterations(), 8);
  // The completed run's outputs cover all eight iterations; views are
  // drawn again at its end.
  EXPECT_DOUBLE_EQ(Task(0).MeanDuration, MeanDurationSeen(host.iterations, 0, 8));
  ASSERT_FALSE(view.updates.empty());
  EXPECT_EQ(view.updates.back().hint, kHintGeneral);
  EXPECT_FALSE(view.updates.back().noViewRefresh);
}

TEST_F(StepThroughRun, WithoutAWindowTheRunCompletesInsteadOfWaiting) {
  host.window = nullptr;
  EXPECT_TRUE(Run(12, true));
  EXPECT_EQ(host.iterations.size(), 12u);
  EXPECT_EQ(StoredIterations(), 12);
  EXPECT_TRUE(RecalculatedViews().empty());
}

TEST_F(StepThroughRun, AnOrdinaryRunKeepsTheViewsStill) {
  EXPECT_TRUE(Run(6, false));

  EXPECT_FALSE(window.stepButtons);
  ASSERT_EQ(host.iterations.size(), 6u);
  for (const SeenIteration& seen : host.iterations) EXPECT_TRUE(seen.noViewRefresh);
  EXPECT_TRUE(RecalculatedViews().empty());
  EXPECT_TRUE(host.detailsUpdatedAfter.empty());
  // Only the plan's own finish, once the run is over.
  EXPECT_EQ(host.finishShownAfter, std::vector<int>{6});
  ASSERT_EQ(host.shownFinishes.size(), 1u);
  EXPECT_EQ(host.shownFinishes.back(), doc->GetTimeAnalysis().GetPlanFinish());
  EXPECT_EQ(window.waits, 0);
  ASSERT_FALSE(view.updates.empty());
  EXPECT_FALSE(view.updates.back().noViewRefresh);
  EXPECT_FALSE(doc->GetRiskRunState().m_bNoViewRefresh);
}

TEST_F(StepThroughRun, ATestRunHasNoStepButtonsAndShowsItsFinish) {
  window.Then(Event::Cancel);

  EXPECT_FALSE(Run(10, true, true));

  EXPECT_FALSE(window.stepButtons);
  EXPECT_FALSE(window.barShown);
  ASSERT_FALSE(window.texts.empty());
  EXPECT_EQ(window.texts.front(), LoadResString(kStrTestRunCancel));
  EXPECT_EQ(host.iterations.size(), 1u);
  // The finish shown is the deterministic one the plan is back at.
  EXPECT_EQ(host.finishShownAfter, std::vector<int>{1});
  ASSERT_EQ(host.shownFinishes.size(), 1u);
  EXPECT_EQ(host.shownFinishes[0], doc->GetTimeAnalysis().GetPlanFinish());
}

TEST_F(StepThroughRun, ACancelledRunShowsTheOutputsOfTheIterationsItCompleted) {
  // Latin hypercube strata depend on the requested count: plain sampling
  // makes the first three iterations of both runs the same.
  doc->Settings().risk.m_bUseLHS = false;
  ASSERT_TRUE(Run(3));
  struct Outputs {
    double criticality, meanDuration, deviation, existed;
    int meanStart, meanFinish;
    bool operator==(const Outputs&) const = default;
  };
  const auto outputs = [&] {
    std::vector<Outputs> all;
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      const CTask& task = Task(t);
      all.push_back({task.CriticalityIndex, task.MeanDuration, task.DurationStdDeviation, task.PercentageTaskExisted,
                     task.MeanStart, task.MeanFinish});
    }
    return all;
  };
  const std::vector<Outputs> completed = outputs();
  for (int t = 0; t < doc->GetTaskCount(); ++t) {
    Task(t).CriticalityIndex = -1.0;
    Task(t).MeanDuration = -1.0;
  }
  host.iterations.clear();

  for (int k = 0; k < 3; ++k) window.Then(Event::Step).Idle(1);
  window.Then(Event::Cancel);
  EXPECT_FALSE(Run(10, true));

  ASSERT_EQ(host.iterations.size(), 3u);
  EXPECT_EQ(StoredIterations(), 3);
  EXPECT_EQ(outputs(), completed);
  // The plan is back at its own durations.
  EXPECT_EQ(Task(0).RemainingDuration, 15);
  EXPECT_EQ(Task(2).RemainingDuration, 25);
}

// ---- Sensitivity --------------------------------------------------------------------------

// Three tasks in series with Uniform(10;20) durations: each task's duration
// correlates with the plan duration by about 1/sqrt(3) (57.7 %). Q runs
// alongside with a fixed duration and never varies.
class SensitivityRun : public RiskRunFixture {
 protected:
  void SetUp() override {
    BuildSeries(3);
    Add("Q", 5);
    doc->RunTimeAnalysis(0, 0);
    doc->Settings().risk.m_nRiskIterations = 400;
  }
  void SetSwitches(bool duration, bool cost, int durationMethod = 0, int costMethod = 0) {
    PlanRiskSettings& risk = doc->Settings().risk;
    risk.m_bCalcCrucialDur = duration;
    risk.m_bCalcCrucialCost = cost;
    risk.m_nCrucDurMethod = durationMethod;
    risk.m_nCrucCostMethod = costMethod;
  }
  // Marks every task's figures with values no calculation gives.
  void SetSentinels() {
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      Task(t).DurationSensitivity = 111.0 + t;
      Task(t).CostSensitivity = 222.0 + t;
      Task(t).DurationCruciality = 333.0 + t;
    }
  }
  void ExpectSentinels() {
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      EXPECT_EQ(Task(t).DurationSensitivity, 111.0 + t) << t;
      EXPECT_EQ(Task(t).CostSensitivity, 222.0 + t) << t;
      EXPECT_EQ(Task(t).DurationCruciality, 333.0 + t) << t;
    }
  }
  std::vector<double> DurationSensitivities() {
    std::vector<double> values;
    for (int t = 0; t < doc->GetTaskCount(); ++t) values.push_back(Task(t).DurationSensitivity);
    return values;
  }
  void ExpectCrucialityFromSensitivity() {
    for (int t = 0; t < doc->GetTaskCount(); ++t) {
      EXPECT_DOUBLE_EQ(Task(t).DurationCruciality, Task(t).CriticalityIndex * Task(t).DurationSensitivity / 100.0)
          << t;
    }
  }
  const RiskRunState& State() { return doc->GetRiskRunState(); }
  int Q() const { return Id("Q"); }
};

TEST_F(SensitivityRun, ACompletedRunComputesTheDurationSensitivityByEitherMethod) {
  for (const int method : {0, 1}) {
    SCOPED_TRACE(method);
    SetSwitches(true, false, method, method);
    SetSentinels();
    ASSERT_TRUE(Run(1000));

    const double expected = 100.0 / std::sqrt(3.0);
    for (int t = 0; t < 3; ++t) {
      EXPECT_NEAR(Task(t).DurationSensitivity, expected, 8.0) << t;
      EXPECT_DOUBLE_EQ(Task(t).CriticalityIndex, 100.0);
    }
    EXPECT_EQ(Task(Q()).DurationSensitivity, 0.0);  // never varies
    ExpectCrucialityFromSensitivity();
    // Costs were not asked for: their figures are untouched.
    for (int t = 0; t < doc->GetTaskCount(); ++t) EXPECT_EQ(Task(t).CostSensitivity, 222.0 + t);
    EXPECT_TRUE(State().durationSensitivityComputed);
    EXPECT_FALSE(State().costSensitivityComputed);
  }
}

TEST_F(SensitivityRun, NothingIsComputedWithoutTheSwitchesOrWhenTheRunIsStopped) {
  SetSwitches(false, false);
  SetSentinels();
  ASSERT_TRUE(Run(200));
  for (int t = 0; t < doc->GetTaskCount(); ++t) {
    EXPECT_EQ(Task(t).DurationSensitivity, 111.0 + t);
    EXPECT_EQ(Task(t).CostSensitivity, 222.0 + t);
  }
  EXPECT_FALSE(State().durationSensitivityComputed);

  SetSwitches(true, true);
  SetSentinels();
  ScriptedRiskProgressHost window;
  window.Idle(5).Then(Event::Cancel);
  host.window = &window;
  EXPECT_FALSE(Run(200));
  host.window = nullptr;
  ExpectSentinels();  // neither sensitivity nor cruciality of a stopped run
  EXPECT_FALSE(State().durationSensitivityComputed);
  EXPECT_FALSE(State().costSensitivityComputed);
}

TEST_F(SensitivityRun, OnDemandGivesWhatTheRunGivesAndPutsTheSwitchesBack) {
  for (const int method : {0, 1}) {
    SCOPED_TRACE(method);
    SetSwitches(true, false, method, method);
    ASSERT_TRUE(Run(300));
    const std::vector<double> byRun = DurationSensitivities();

    SetSwitches(false, false, method, method);
    ASSERT_TRUE(Run(300));  // the same seed: the same results
    SetSentinels();
    EXPECT_TRUE(doc->EnsureSensitivityCalculated(false, 0));

    EXPECT_EQ(DurationSensitivities(), byRun);
    for (int t = 0; t < doc->GetTaskCount(); ++t) EXPECT_EQ(Task(t).CostSensitivity, 0.0) << t;  // no costs
    ExpectCrucialityFromSensitivity();
    EXPECT_FALSE(doc->Settings().risk.m_bCalcCrucialDur);
    EXPECT_FALSE(doc->Settings().risk.m_bCalcCrucialCost);
    EXPECT_TRUE(State().durationSensitivityComputed);
    EXPECT_TRUE(State().costSensitivityComputed);
    EXPECT_TRUE(context.Prompt().Shown().empty());
  }
}

TEST_F(SensitivityRun, StaleResultsAreUsedOrTheRunOffered) {
  SetSwitches(false, false);
  ASSERT_TRUE(Run(200));
  host.fingerprint = 2.0;  // the plan changed since
  ASSERT_EQ(ResultsStatus(), CRiskFile::kStatusStale);

  // Not asking: computed from the stale results.
  SetSentinels();
  EXPECT_TRUE(doc->EnsureSensitivityCalculated(false, 0));
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_NEAR(Task(0).DurationSensitivity, 57.7, 12.0);

  // Asking, and the planner declines: nothing computed, nothing run.
  SetSentinels();
  host.iterations.clear();
  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(doc->EnsureSensitivityCalculated(true, 0));
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, LoadResString(kStrResultsOutOfDate));
  EXPECT_EQ(context.Prompt().Shown()[0].buttons, PromptButtons::YesNo);
  ExpectSentinels();
  EXPECT_TRUE(host.iterations.empty());
  EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusStale);

  // Asking, and the planner agrees: the analysis runs again; the figures
  // wait for the next request.
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(doc->EnsureSensitivityCalculated(true, 0));
  EXPECT_EQ(host.iterations.size(), 200u);
  EXPECT_EQ(ResultsStatus(), CRiskFile::kStatusCurrent);
  EXPECT_FALSE(doc->IsRiskRunning());
  for (int t = 0; t < doc->GetTaskCount(); ++t) {
    EXPECT_EQ(Task(t).DurationSensitivity, 111.0 + t);
    EXPECT_EQ(Task(t).CostSensitivity, 222.0 + t);
  }
}

TEST_F(SensitivityRun, ResultsWithoutIterationsAlwaysOfferTheRun) {
  struct Case {
    bool testRunFirst;  // false: no results file at all
    bool askWhenStale;
  };
  for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(c.testRunFirst * 10 + c.askWhenStale);
    if (c.testRunFirst) {
      EXPECT_FALSE(Run(10, false, true));
      ASSERT_EQ(ResultsStatus(), CRiskFile::kStatusNoIterations);
    } else {
      ASSERT_EQ(ResultsStatus(), CRiskFile::kStatusNoResults);
    }
    SetSentinels();
    const std::size_t shown = context.Prompt().Shown().size();
    context.Prompt().Script(PromptResult::No);
    EXPECT_FALSE(doc->EnsureSensitivityCalculated(c.askWhenStale, 0));
    ASSERT_EQ(context.Prompt().Shown().size(), shown + 1);
    EXPECT_EQ(context.Prompt().Shown().back().text, LoadResString(kStrResultsOutOfDate));
    ExpectSentinels();
  }
}

TEST_F(SensitivityRun, AStoppedCalculationKeepsTheFiguresFromBeforeTheCall) {
  struct Case {
    int durationMethod;
    int costMethod;
    int idleTasks;  // tasks finished before the Stop
  };
  SetSwitches(false, false);
  ASSERT_TRUE(Run(200));
  for (const Case& c : {Case{0, 0, 2}, Case{1, 1, 0}, Case{0, 1, 1}, Case{0, 1, 5}, Case{1, 0, 6}}) {
    SCOPED_TRACE(c.durationMethod * 100 + c.costMethod * 10 + c.idleTasks);
    doc->Settings().risk.m_nCrucDurMethod = c.durationMethod;
    doc->Settings().risk.m_nCrucCostMethod = c.costMethod;
    doc->GetRiskRunState().durationSensitivityComputed = false;
    doc->GetRiskRunState().costSensitivityComputed = false;
    SetSentinels();
    ScriptedRiskProgressHost window;
    window.Idle(c.idleTasks).Then(Event::Cancel);
    host.window = &window;

    EXPECT_FALSE(doc->EnsureSensitivityCalculated(false, 0));

    host.window = nullptr;
    EXPECT_EQ(window.EventsLeft(), 0u);  // the Stop was seen
    ExpectSentinels();
    EXPECT_FALSE(State().durationSensitivityComputed);
    EXPECT_FALSE(State().costSensitivityComputed);
    EXPECT_FALSE(doc->Settings().risk.m_bCalcCrucialDur);
    EXPECT_FALSE(doc->Settings().risk.m_bCalcCrucialCost);
    EXPECT_TRUE(window.closed);
  }
}

TEST_F(SensitivityRun, ModeZeroFollowsTheScopeAndOtherModesTakeEveryTask) {
  SetSwitches(false, false);
  ASSERT_TRUE(Run(400));
  // Against the finish of the last task, for its own "child tasks": only
  // S2 takes part in mode 0.
  doc->Settings().risk.m_eSensCalcTasksForDur = 2;
  doc->Settings().risk.m_eSensCalcRefValue = 2;
  doc->GetFileCompanion().values.durationMeasure = "S2";

  EXPECT_TRUE(doc->EnsureSensitivityCalculated(false, 0));
  EXPECT_EQ(Task(0).DurationSensitivity, 0.0);
  EXPECT_EQ(Task(1).DurationSensitivity, 0.0);
  EXPECT_NEAR(Task(2).DurationSensitivity, 57.7, 12.0);

  EXPECT_TRUE(doc->EnsureSensitivityCalculated(false, 2));
  for (int t = 0; t < 3; ++t) EXPECT_NEAR(Task(t).DurationSensitivity, 57.7, 12.0) << t;
  ExpectCrucialityFromSensitivity();
}

TEST_F(RiskRunFixture, RiskEventModeMeasuresTheOccurrenceOfTheFirstImpact) {
  // E exists in about half of the iterations and lengthens the plan by 10
  // days when it does: its occurrence moves exactly with the plan duration.
  const int before = Add("B", 10);
  const int event = Add("E", 10);
  const int other = Add("O", 3);
  Link(before, event);
  doc->AddExistenceRisk(event)->m_lstTaskExist[0].m_dProbability = 50;
  doc->AddExistenceRisk(other)->m_lstTaskExist[0].m_dProbability = 50;
  doc->SetTaskUserFieldTextByName(Task(event), "RiskTaskType", kFieldTypeText, "RiskImpact", false);
  doc->SetTaskUserFieldTextByName(Task(event), "RiskFirstEvent", kFieldTypeText, "Yes", false);
  doc->SetTaskUserFieldTextByName(Task(other), "RiskTaskType", kFieldTypeText, "RiskImpact", false);
  doc->SetTaskUserFieldTextByName(Task(other), "RiskFirstEvent", kFieldTypeText, "yes", false);  // not "Yes"
  doc->RunTimeAnalysis(0, 0);
  ASSERT_TRUE(Run(200));
  Task(event).DurationSensitivity = 12.0;

  EXPECT_TRUE(doc->EnsureSensitivityCalculated(false, 1));

  EXPECT_DOUBLE_EQ(ParseDoublePrefix(doc->GetTaskUserFieldTextByName(Task(event), "RiskDurationSens")), 100.0);
  const std::string cost = doc->GetTaskUserFieldTextByName(Task(event), "RiskCostSens");
  EXPECT_FALSE(cost.empty());
  EXPECT_EQ(ParseDoublePrefix(cost), 0.0);  // no costs
  EXPECT_EQ(doc->GetTaskUserFieldTextByName(Task(other), "RiskDurationSens"), "");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskDurSensitivityUTD", ""), "1");
  EXPECT_EQ(doc->GetPlanDataValue("RR2BUILTPLAN", "Sensitivity", "RiskCostSensitivityUTD", ""), "1");
  // The task figures are not recomputed in this mode; the cruciality
  // follows them.
  EXPECT_EQ(Task(event).DurationSensitivity, 12.0);
  EXPECT_DOUBLE_EQ(Task(event).DurationCruciality, Task(event).CriticalityIndex * 12.0 / 100.0);
}

}  // namespace

}  // namespace quel
