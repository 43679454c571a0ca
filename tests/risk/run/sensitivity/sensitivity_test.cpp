// Duration and cost sensitivity of tasks and risk events, over results in
// memory and over a real results file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/run/sensitivity/sensitivity_fixtures.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

using Series = std::vector<double>;
using Event = ScriptedRiskProgressHost::Event;

// These values choose the calculation in Calc and are also stored in the plan's settings as the
// method of each kind. A calculation handles the kinds whose stored method is its own.
constexpr int kProductMoment = 0;
constexpr int kRank = 1;

// A negative step gives a falling series: Ramp(5, 100, -3) is 100, 97, 94, 91, 88. Two ramps
// correlate to 1 or -1 by either method, which makes the expected sensitivities exact.
Series Ramp(int n, double start = 0.0, double step = 1.0) {
  Series values(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = start + step * i;
  return values;
}

// Runs one calculation to its end or to a cancel. Without a host a headless one is used; it is
// declared outside the condition so that it outlives the progress object built on it.
SensitivityOutcome Calc(int method, FixtureSensitivityPlan& plan, ISensitivitySeries& results,
                        IRiskProgressHost* host = nullptr) {
  HeadlessRiskProgressHost headless;
  CRiskCancel progress(host != nullptr ? *host : headless, false);
  return method == kProductMoment ? CalcSensitivityProductMoment(plan, results, progress, 0)
                                  : CalcSensitivityRankCorrelation(plan, results, progress, 0);
}

// Turns both kinds on and sets a method for each, so a test can give duration and cost different
// methods.
void Methods(FixtureSensitivityPlan& plan, int duration, int cost) {
  plan.settings.calcDuration = true;
  plan.settings.calcCost = true;
  plan.settings.durationMethod = duration;
  plan.settings.costMethod = cost;
}

// Within the iterations that contain the task its values rise with the plan's, so the rank
// correlation there is 1. It is scaled by the share of those iterations: 100 * 1 * 40/100 = 40.
TEST(SensitivityTest, TaskInFortyOfHundredIterationsIsWeightedByItsShare) {
  FixtureSensitivityPlan plan;
  plan.AddTask("T");
  Methods(plan, kRank, kRank);
  MemorySensitivitySeries results(100);
  results.SetItem("", Ramp(100, 50), Ramp(100, 1000, 10));
  Series durations(100, -1.0);
  Series costs(100, 0.0);
  for (int i = 0; i < 100; ++i) {  // two of every five iterations
    if (i % 5 >= 2) continue;
    // Rises with i and is at least 1, so no present iteration is mistaken for the -1 of an absent
    // one.
    durations[static_cast<std::size_t>(i)] = 3.0 * i + 1;
    costs[static_cast<std::size_t>(i)] = i * i;
  }
  int existed = 0;
  for (const double d : durations) existed += d != -1.0 ? 1 : 0;
  ASSERT_EQ(existed, 40);
  results.SetItem("T", durations, costs);

  EXPECT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).DurationSensitivity, 40.0, 1e-9);
  EXPECT_NEAR(plan.Task(0).CostSensitivity, 40.0, 1e-9);
  EXPECT_TRUE(plan.durationComputed);
  EXPECT_TRUE(plan.costComputed);
}

// The fields start at 55 so that the expected 0 has to be written by the calculation. The bare
// correlation of a single pair is 1, so one iteration needs its own rule to end at 0.
TEST(SensitivityTest, OneIterationOrAConstantTaskGivesZeroByEitherMethod) {
  for (const int method : {kProductMoment, kRank}) {
    FixtureSensitivityPlan plan;
    plan.AddTask("T");
    plan.Task(0).DurationSensitivity = 55.0;
    plan.Task(0).CostSensitivity = 55.0;
    Methods(plan, method, method);
    MemorySensitivitySeries one(1);
    one.SetItem("", {10}, {100});
    one.SetItem("T", {4}, {40});
    EXPECT_EQ(Calc(method, plan, one), SensitivityOutcome::kCompleted);
    EXPECT_EQ(plan.Task(0).DurationSensitivity, 0.0) << method;
    EXPECT_EQ(plan.Task(0).CostSensitivity, 0.0) << method;

    // Ten equal values have no spread, and a correlation with a constant series is 0.
    MemorySensitivitySeries constant(10);
    constant.SetItem("", Ramp(10, 20), Ramp(10, 500));
    constant.SetItem("T", Series(10, 6.0), Series(10, 60.0));
    plan.Task(0).DurationSensitivity = 55.0;
    EXPECT_EQ(Calc(method, plan, constant), SensitivityOutcome::kCompleted);
    EXPECT_EQ(plan.Task(0).DurationSensitivity, 0.0) << method;
    EXPECT_EQ(plan.Task(0).CostSensitivity, 0.0) << method;
  }
}

// Every task gets the same rising series as the plan, so each would reach 100 if no rule applied.
// A 0 in the table below therefore comes from the task's type, its actual finish or its marks.
TEST(SensitivityTest, RankMethodZeroesMilestonesFinishedAndUnmarkedTasks) {
  FixtureSensitivityPlan plan;
  plan.AddTask("N");
  plan.AddTask("SM", kTaskStartMilestone);
  plan.AddTask("FM", kTaskFinishMilestone);
  plan.AddTask("DONE");
  plan.AddTask("NODUR");
  plan.AddTask("NONE");
  plan.Task(3).ActualFinish = 40;
  // The index into marks is the task index: 4 is NODUR, with the cost mark alone, and 5 is NONE.
  plan.marks[4] = {false, true};
  plan.marks[5] = {false, false};
  Methods(plan, kRank, kRank);
  MemorySensitivitySeries results(8);
  results.SetItem("", Ramp(8, 10), Ramp(8, 100));
  for (const char* id : {"N", "SM", "FM", "DONE", "NODUR", "NONE"}) results.SetItem(id, Ramp(8, 1), Ramp(8, 5));
  ASSERT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  struct Expect {
    int task;
    double duration;
    double cost;
  };
  // Milestones lose the duration value but keep the cost value, while a finished task loses both.
  for (const Expect& e : {Expect{0, 100, 100}, Expect{1, 0, 100}, Expect{2, 0, 100}, Expect{3, 0, 0},
                          Expect{4, 0, 100}, Expect{5, 0, 0}}) {
    EXPECT_NEAR(plan.Task(e.task).DurationSensitivity, e.duration, 1e-9) << plan.Task(e.task).ID;
    EXPECT_NEAR(plan.Task(e.task).CostSensitivity, e.cost, 1e-9) << plan.Task(e.task).ID;
  }
}

TEST(SensitivityTest, ProductMomentUsesStoredValuesOfAbsentIterations) {
  FixtureSensitivityPlan plan;
  plan.AddTask("T");
  Methods(plan, kProductMoment, kProductMoment);
  MemorySensitivitySeries results(6);
  const Series planDurations{30, 34, 31, 38, 35, 33};
  const Series planCosts{300, 310, 305, 330, 320, 301};
  // The task is absent at indexes 1 and 4. The product-moment method correlates the stored -1 and
  // the cost of 0 like ordinary values and applies no share of iterations, unlike the rank method.
  const Series durations{5, -1, 6, 9, -1, 7};
  const Series costs{50, 0, 60, 90, 0, 70};
  results.SetItem("", planDurations, planCosts);
  results.SetItem("T", durations, costs);
  ASSERT_EQ(Calc(kProductMoment, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0 * ProductMomentCorrelation(planDurations, durations, 6), 1e-9);
  EXPECT_NEAR(plan.Task(0).CostSensitivity, 100.0 * ProductMomentCorrelation(planCosts, costs, 6), 1e-9);
  EXPECT_TRUE(plan.durationComputed);
}

// Duration is set to product-moment and cost to rank, so each run may write one field and one
// computed flag. The starting values 11 and 22 show which field was left alone.
TEST(SensitivityTest, EachCalculationTouchesOnlyTheFieldsOfItsMethod) {
  FixtureSensitivityPlan plan;
  plan.AddTask("T");
  plan.Task(0).DurationSensitivity = 11.0;
  plan.Task(0).CostSensitivity = 22.0;
  Methods(plan, kProductMoment, kRank);
  MemorySensitivitySeries results(5);
  results.SetItem("", Ramp(5, 10), Ramp(5, 100));
  // Durations rise by 2 and costs fall by 3 while the plan's rise, so the expected results are 100
  // and -100.
  results.SetItem("T", Ramp(5, 1, 2), Ramp(5, 100, -3));

  ASSERT_EQ(Calc(kProductMoment, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9);
  EXPECT_EQ(plan.Task(0).CostSensitivity, 22.0);
  EXPECT_TRUE(plan.durationComputed);
  EXPECT_FALSE(plan.costComputed);

  // Put back to 11 so that a write by the rank run, which would give 100, shows.
  plan.Task(0).DurationSensitivity = 11.0;
  ASSERT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_EQ(plan.Task(0).DurationSensitivity, 11.0);
  EXPECT_NEAR(plan.Task(0).CostSensitivity, -100.0, 1e-9);
  EXPECT_TRUE(plan.costComputed);

  // Neither kind on: nothing is read or changed.
  plan.settings.calcDuration = false;
  plan.settings.calcCost = false;
  // The count is taken before the call and compared after it, since the earlier runs have already
  // read series. Having nothing to calculate still counts as completed.
  const int reads = results.reads;
  EXPECT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_EQ(results.reads, reads);
}

// The chosen finish series is ten times T's durations, so both methods give 100. The plan falls
// steadily and R's own durations rise steadily while T's go up and down, so neither of those would
// give it.
TEST(SensitivityTest, ReferenceTaskSeriesOfTheChosenValue) {
  for (const int method : {kProductMoment, kRank}) {
    FixtureSensitivityPlan plan;
    plan.AddTask("T");
    plan.AddTask("R");
    Methods(plan, method, method);
    plan.settings.durationReferenceTask = "R";
    plan.settings.referenceValue = 2;  // finish
    MemorySensitivitySeries results(6);
    results.SetItem("", Ramp(6, 60, -1), Ramp(6, 600, -1));  // the plan moves against T
    results.SetItem("T", {3, 1, 4, 1.5, 5, 9}, Ramp(6, 1));
    results.SetItem("R", Ramp(6, 7), Ramp(6, 1));
    // Replaces the finishes that SetItem derived from R's durations, so it has to follow that
    // call.
    results.SetSeries("R", kResultFinish, {30, 10, 40, 15, 50, 90});
    ASSERT_EQ(Calc(method, plan, results), SensitivityOutcome::kCompleted);
    EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9) << method;
  }
}

// GONE is neither in the plan nor in the results. The correlation is then taken against the plan's
// own series, and the reference is cleared in the settings for both kinds.
TEST(SensitivityTest, UnknownReferenceTaskFallsBackToThePlan) {
  for (const int method : {kProductMoment, kRank}) {
    FixtureSensitivityPlan plan;
    plan.AddTask("T");
    Methods(plan, method, method);
    plan.settings.durationReferenceTask = "GONE";
    plan.settings.costReferenceTask = "GONE";
    plan.registerValues["DurTask"] = "GONE";
    MemorySensitivitySeries results(5);
    results.SetItem("", Ramp(5, 10), Ramp(5, 100));
    results.SetItem("T", Ramp(5, 1), Ramp(5, 3));
    ASSERT_EQ(Calc(method, plan, results), SensitivityOutcome::kCompleted);
    EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9);
    EXPECT_NEAR(plan.Task(0).CostSensitivity, 100.0, 1e-9);
    EXPECT_EQ(plan.settings.durationReferenceTask, "");
    EXPECT_EQ(plan.settings.costReferenceTask, "");
    // Only the product-moment calculation writes the register's value back.
    EXPECT_EQ(plan.registerValues["DurTask"], method == kProductMoment ? "" : "GONE");
  }
}

// OLD still has results, so looking it up there is not enough; the task must also be in the plan.
// Its costs fall while T's rise, so using them would give -100 instead of 100.
TEST(SensitivityTest, RankCostReferenceGoneFromThePlanUsesThePlanCosts) {
  FixtureSensitivityPlan plan;
  plan.AddTask("T");
  Methods(plan, kRank, kRank);
  plan.settings.costReferenceTask = "OLD";  // in the results, no longer in the plan
  MemorySensitivitySeries results(5);
  results.SetItem("", Ramp(5, 10), Ramp(5, 100));
  results.SetItem("OLD", Ramp(5, 1), Ramp(5, 50, -1));
  results.SetItem("T", Ramp(5, 1), Ramp(5, 3));
  ASSERT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).CostSensitivity, 100.0, 1e-9);
}

// Tasks handled before the cancel have already been given new values, so these must be restored
// and the outcome is kStopped. Each task starts with its own pair of values, which also shows a
// value restored to the wrong task.
TEST(SensitivityTest, CancelPutsBackEveryValueItChanged) {
  for (const int method : {kProductMoment, kRank}) {
    FixtureSensitivityPlan plan;
    MemorySensitivitySeries results(5);
    results.SetItem("", Ramp(5, 10), Ramp(5, 100));
    for (int t = 0; t < 5; ++t) {
      const std::string id = "T" + std::to_string(t);
      plan.AddTask(id);
      plan.Task(t).DurationSensitivity = 10.0 + t;
      plan.Task(t).CostSensitivity = 20.0 + t;
      results.SetItem(id, Ramp(5, 1), Ramp(5, 3));
    }
    Methods(plan, method, method);
    ScriptedRiskProgressHost host;
    host.Idle(2).Then(Event::Cancel);
    EXPECT_EQ(Calc(method, plan, results, &host), SensitivityOutcome::kStopped);
    EXPECT_EQ(host.positions.back(), 2) << "stopped after the third task";
    for (int t = 0; t < 5; ++t) {
      EXPECT_EQ(plan.Task(t).DurationSensitivity, 10.0 + t);
      EXPECT_EQ(plan.Task(t).CostSensitivity, 20.0 + t);
    }
    // A stopped run must not mark the sensitivities as computed, since the restored values are the
    // old ones.
    EXPECT_FALSE(plan.durationComputed);
  }
}

// A task without results is set to 0, which replaces its old 33, and does not fail the run. If the
// results as a whole cannot be read, the outcome is kNoResults and the fields keep their values.
TEST(SensitivityTest, TaskWithoutResultsGetsZeroAndUnreadableResultsChangeNothing) {
  for (const int method : {kProductMoment, kRank}) {
    FixtureSensitivityPlan plan;
    plan.AddTask("OLD");
    plan.AddTask("NEW");  // added after the run
    plan.Task(1).DurationSensitivity = 33.0;
    Methods(plan, method, method);
    MemorySensitivitySeries results(5);
    results.SetItem("", Ramp(5, 10), Ramp(5, 100));
    results.SetItem("OLD", Ramp(5, 1), Ramp(5, 3));
    ASSERT_EQ(Calc(method, plan, results), SensitivityOutcome::kCompleted);
    EXPECT_EQ(plan.Task(1).DurationSensitivity, 0.0);
    EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9);

    // A value that a successful run would turn into 100, so any write during the two failing runs
    // shows.
    plan.Task(0).DurationSensitivity = 7.0;
    results.readable = false;
    EXPECT_EQ(Calc(method, plan, results), SensitivityOutcome::kNoResults);
    results.readable = true;
    // The second way to fail: the results report themselves readable, but each series read returns
    // false.
    results.failReads = true;
    EXPECT_EQ(Calc(method, plan, results), SensitivityOutcome::kNoResults);
    EXPECT_EQ(plan.Task(0).DurationSensitivity, 7.0);
  }
}

TEST(SensitivityTest, ProgressTextAndElapsedTime) {
  FixtureSensitivityPlan plan;
  MemorySensitivitySeries results(3);
  results.SetItem("", Ramp(3, 10), Ramp(3, 100));
  plan.AddTask("A1");
  plan.AddTask("A-VERY-LONG-TASK-ID-0000000000");
  plan.AddTask("A3");
  for (const char* id : {"A1", "A-VERY-LONG-TASK-ID-0000000000", "A3"}) results.SetItem(id, Ramp(3, 1), Ramp(3, 1));
  Methods(plan, kRank, kRank);
  plan.clockStepMs = 1500;
  ScriptedRiskProgressHost host;
  // The texts for A1 and A3 have 49 characters, while the one with the long ID would have 77. For
  // that one the ID is left out and the dots stay.
  host.textWidthLimit = 60;
  ASSERT_EQ(Calc(kRank, plan, results, &host), SensitivityOutcome::kCompleted);
  EXPECT_EQ(host.texts, (std::vector<std::string>{"Running sensitivity analysis....",
                                                  "Calculating cruciality/sensitivity for task A1...",
                                                  "Calculating cruciality/sensitivity for task ...",
                                                  "Calculating cruciality/sensitivity for task A3..."}));
  EXPECT_EQ(host.rangeUpper, 3);
  // The clock moves 1.5 seconds per read, so the elapsed times are 1.5, 3 and 4.5 seconds, and the
  // fraction is cut off, not rounded.
  EXPECT_EQ(plan.statusTexts, (std::vector<std::string>{"Analysis has been running for 00:00:01",
                                                        "Analysis has been running for 00:00:03",
                                                        "Analysis has been running for 00:00:04"}));
  plan.statusTexts.clear();
  plan.clockMs = 0;
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which covers all three parts of the time.
  plan.clockStepMs = 3725000;
  ASSERT_EQ(Calc(kRank, plan, results), SensitivityOutcome::kCompleted);
  EXPECT_EQ(plan.statusTexts.front(), "Analysis has been running for 01:02:05");
}

// A task counts as a risk event when its two user texts match exactly. Its occurrence, 1 where it
// is present and 0 where its duration is -1, is correlated with the plan's durations and costs,
// and the results go to number user fields instead of the sensitivity fields.
TEST(SensitivityTest, RiskEventsCorrelateOccurrenceWithTheReferences) {
  FixtureSensitivityPlan plan;
  plan.AddTask("E1");
  plan.AddTask("E2");
  plan.AddTask("W");
  plan.userTexts[{0, "RiskTaskType"}] = "RiskImpact";
  plan.userTexts[{0, "RiskFirstEvent"}] = "Yes";
  plan.userTexts[{1, "RiskTaskType"}] = "RiskImpact";
  plan.userTexts[{1, "RiskFirstEvent"}] = "yes";  // compared exactly
  // No task has this ID, so the plan's durations serve as the reference and the register value is
  // written back empty.
  plan.registerValues["DurTask"] = " GONE\t";
  const Series planDurations{40, 30, 41, 32, 39, 31, 44, 30};
  const Series planCosts{400, 300, 400, 320, 410, 300, 400, 300};
  MemorySensitivitySeries results(8);
  results.SetItem("", planDurations, planCosts);
  results.SetItem("E1", {2, -1, 3, -1, 2, -1, 4, -1}, {1, 0, 1, 0, 1, 0, 1, 0});
  results.SetItem("E2", {2, -1, 3, -1, 2, -1, 4, -1}, {1, 0, 1, 0, 1, 0, 1, 0});
  ScriptedRiskProgressHost host;
  CRiskCancel progress(host, false);
  ASSERT_EQ(CalcRiskEventSensitivity(plan, results, progress, 0), SensitivityOutcome::kCompleted);
  // The presence of E1 as numbers; its actual durations of 2, 3, 2 and 4 play no part in the
  // expected value.
  const Series occurrence{1, 0, 1, 0, 1, 0, 1, 0};
  EXPECT_NEAR((plan.userNumbers[{0, "RiskDurationSens"}]), 100.0 * ProductMomentCorrelation(planDurations, occurrence, 8),
              1e-9);
  EXPECT_NEAR((plan.userNumbers[{0, "RiskCostSens"}]), 100.0 * ProductMomentCorrelation(planCosts, occurrence, 8),
              1e-9);
  EXPECT_GT((plan.userNumbers[{0, "RiskDurationSens"}]), 90.0);
  // Checked with count because operator[] would create the entry it looks for. E2 fails on the
  // lower-case text and W has no texts at all.
  EXPECT_EQ(plan.userNumbers.count({1, "RiskDurationSens"}), 0u);
  EXPECT_EQ(plan.userNumbers.count({2, "RiskDurationSens"}), 0u);
  EXPECT_EQ(plan.registerValues["DurTask"], "");
  EXPECT_EQ(plan.registerValues["RiskDurSensitivityUTD"], "1");
  EXPECT_EQ(plan.registerValues["RiskCostSensitivityUTD"], "1");
  EXPECT_EQ(host.positions.size(), 4u);

  // One iteration: "0" for each event.
  FixtureSensitivityPlan single;
  single.AddTask("E1");
  single.userTexts = {{{0, "RiskTaskType"}, "RiskImpact"}, {{0, "RiskFirstEvent"}, "Yes"}};
  // The event occurs in the single iteration, yet the expected value is 0, as for tasks.
  MemorySensitivitySeries one(1);
  one.SetItem("", {40}, {400});
  one.SetItem("E1", {2}, {1});
  ASSERT_EQ(CalcRiskEventSensitivity(single, one, progress, 0), SensitivityOutcome::kCompleted);
  EXPECT_EQ((single.userNumbers[{0, "RiskDurationSens"}]), 0.0);
}

// Through a real results file: A's duration follows the plan; B is absent
// in the first 5 of 20 iterations and follows it when present.
TEST(SensitivityTest, FromTheResultsFile) {
  TempDir dir;
  FixtureResultsPlan results(dir.path() / "plan.rsk");
  results.AddTask("A", "Design");
  results.AddTask("B", "Build");
  results.AddTask("C", "Test");
  results.options.iterations = 20;
  {
    // The inner block destroys the writer before the file is opened for reading below. The header
    // comes first, then the iterations, and the iteration count last.
    CRiskFile writer(&results);
    ASSERT_TRUE(writer.OpenForWriting());
    ASSERT_TRUE(writer.WriteHeader());
    for (int i = 0; i < 20; ++i) {
      results.Task(0).RemainingDuration = 10 + i;
      results.Task(0).RemainingCost = 5.0 * i;
      // B is left out of iterations 0 to 4, which leaves 15 of 20.
      results.removed[1] = i < 5;
      results.Task(1).RemainingDuration = 3 * i;
      results.Task(1).RemainingCost = 7.0 * i;
      results.Task(2).RemainingDuration = 4;
      results.Task(2).RemainingCost = 100.0 - i;
      // The third date moves by one per iteration, so the plan's duration rises steadily; further
      // down it is taken as 30 to 49.
      results.dates = {1, 1, 30 + i, 40};
      results.totalCost = 1000.0 + i;
      ASSERT_TRUE(writer.AppendIteration());
    }
    ASSERT_TRUE(writer.WriteConvergedIterations(0, 0));
    ASSERT_TRUE(writer.WriteIterationCount(20));
  }
  // A second plan object that shares nothing but the task IDs with the one that wrote the file;
  // its tasks find their series by those IDs.
  FixtureSensitivityPlan plan;
  plan.AddTask("A");
  plan.AddTask("B");
  plan.AddTask("C");
  CRiskFile file(&results);
  RiskFileSensitivitySeries series(file);

  Methods(plan, kRank, kRank);
  ASSERT_EQ(Calc(kRank, plan, series), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9);
  EXPECT_NEAR(plan.Task(0).CostSensitivity, 100.0, 1e-9);
  // B rises with the plan wherever it is present, so its value is its share of the iterations: 100
  // * 15/20 = 75.
  EXPECT_NEAR(plan.Task(1).DurationSensitivity, 75.0, 1e-9);
  EXPECT_NEAR(plan.Task(1).CostSensitivity, 75.0, 1e-9);
  // C's duration is 4 in every iteration, so there is nothing to correlate, while its cost falls
  // as the plan's total rises.
  EXPECT_EQ(plan.Task(2).DurationSensitivity, 0.0);
  EXPECT_NEAR(plan.Task(2).CostSensitivity, -100.0, 1e-9);

  // The same series object serves a second calculation, so reading it once must not use it up.
  Methods(plan, kProductMoment, kProductMoment);
  ASSERT_EQ(Calc(kProductMoment, plan, series), SensitivityOutcome::kCompleted);
  EXPECT_NEAR(plan.Task(0).DurationSensitivity, 100.0, 1e-9);
  Series planDurations = Ramp(20, 30);
  Series bDurations(20);
  // Rebuilds what the file returns for B: -1 in the five absent iterations, then 15, 18 and so on
  // up to 57. The product-moment method includes the -1 values, so the result is not simply 75.
  for (int i = 0; i < 20; ++i) bDurations[static_cast<std::size_t>(i)] = i < 5 ? -1.0 : 3.0 * i;
  EXPECT_NEAR(plan.Task(1).DurationSensitivity, 100.0 * ProductMomentCorrelation(planDurations, bDurations, 20),
              1e-9);

  // A plan whose results file is missing.
  Methods(plan, kRank, kRank);
  // Nothing was written under this name, so the calculation must end with kNoResults and not with
  // zeros.
  FixtureResultsPlan missing(dir.path() / "none.rsk");
  CRiskFile none(&missing);
  RiskFileSensitivitySeries noSeries(none);
  EXPECT_EQ(Calc(kRank, plan, noSeries), SensitivityOutcome::kNoResults);
}

}  // namespace

}  // namespace quel
