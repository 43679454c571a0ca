// The partial recalculation after levelled starts changed, against a full
// calculation of a twin plan with the same starts: generated plans with the
// four link types and lags on every lag calendar, three calendars, progress,
// constraints, milestones and always-critical tasks, under both progress
// rules; several rounds of new levelled starts on each, every task's dates,
// floats and durations compared after each round. Plans of a kind the
// partial form does not carry forward are refused and left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct PartialRecalculationCase {
  const char* name;
  unsigned seed;
  int taskCount;
  bool progress;
  bool retainedLogic;
  bool constraints;
  // Nudges far enough to move the project end in most rounds.
  bool longNudges;
};

void GeneratePartialRecalculationPlan(const PartialRecalculationCase& c, ScheduleTestPlan& plan) {
  std::mt19937 random(c.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSevenDay, ScheduleTestPlan::kSixDay};
  const int kinds[] = {kLinkStartToStart, kLinkStartToFinish, kLinkFinishToStart, kLinkFinishToFinish};
  const int lagCalendars[] = {0, -1, -2, -3};
  const int dataDate = plan.Date(2024, 1, 1);
  plan.analysis.Settings().DataDate = dataDate;
  plan.analysis.Settings().RetainedLogic = c.retainedLogic;
  for (int t = 0; t < c.taskCount; ++t) {
    const int roll = below(30);
    const int type = roll == 0 ? kTaskStartMilestone : roll == 1 ? kTaskFinishMilestone : kTaskNormal;
    const int task = plan.AddTask(type == kTaskNormal ? below(12) : 0, calendars[below(3)], type);
    for (int links = below(4); links > 0 && t > 0; --links) {
      const int predecessor = t - 1 - below(std::min(t, 25));
      const int lag = below(4) == 0 ? below(7) - 2 : 0;
      plan.Link(predecessor, task, kinds[below(4)], lag, lagCalendars[below(4)]);
      if (below(30) == 0) plan.LastLink().Ignore = 1;
    }
    CTask& record = plan.Task(task);
    if (c.constraints && below(12) == 0) {
      const int constraints[] = {kConstraintStartOnOrAfter, kConstraintFinishOnOrBefore, kConstraintMustStartOn,
                                 kConstraintStartOn, kConstraintFinishOnOrAfter};
      record.ConstraintType = constraints[below(5)];
      record.ConstraintDate = dataDate + 3 + below(60);
    }
    if (below(40) == 0) record.AlwaysCritical = true;
    if (c.progress && type == kTaskNormal && t < c.taskCount / 3) {
      const int progress = below(8);
      if (progress == 0) {
        record.ActualStart = dataDate - 12 - below(4);
        record.ActualFinish = dataDate - 3;
      } else if (progress <= 2) {
        record.ActualStart = dataDate - 1 - below(5);
      }
    }
  }
}

// The results the partial form keeps current; the late dates and floats
// only of the tasks whose `floatsLater` entry is zero, when it has entries.
void ExpectCarriedResultsLikeWhole(const ScheduleTestPlan& carried, const ScheduleTestPlan& whole, int round,
                                   std::span<const std::uint32_t> floatsLater = {}) {
  EXPECT_EQ(carried.analysis.GetPlanFinish(), whole.analysis.GetPlanFinish()) << "round " << round;
  for (int t = 0; t < whole.records.GetTaskCount(); ++t) {
    const CTask& a = carried.Result(t);
    const CTask& b = whole.Result(t);
    SCOPED_TRACE(testing::Message() << "round " << round << ", task " << t);
    EXPECT_EQ(a.EarlyStart, b.EarlyStart);
    EXPECT_EQ(a.EarlyFinish, b.EarlyFinish);
    EXPECT_EQ(a.Start, b.Start);
    EXPECT_EQ(a.Finish, b.Finish);
    EXPECT_EQ(a.CalculatedDuration, b.CalculatedDuration);
    EXPECT_EQ(a.ElapsedDuration, b.ElapsedDuration);
    if (floatsLater.empty() || floatsLater[static_cast<std::size_t>(t)] == 0) {
      EXPECT_EQ(a.LateStart, b.LateStart);
      EXPECT_EQ(a.LateFinish, b.LateFinish);
      EXPECT_EQ(a.TotalFloat, b.TotalFloat);
      EXPECT_EQ(a.TotalStartFloat, b.TotalStartFloat);
      EXPECT_EQ(a.FreeFloat, b.FreeFloat);
      EXPECT_EQ(a.FreeStartFloat, b.FreeStartFloat);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

class PartialRecalculationTwinTest : public ::testing::TestWithParam<PartialRecalculationCase> {};

// The same generated plan twice, each calculated in full: one to carry
// forward, one to calculate whole after every round.
void CalculateTwinPlans(const PartialRecalculationCase& c, ScheduleTestPlan& carried, ScheduleTestPlan& whole) {
  for (ScheduleTestPlan* plan : {&carried, &whole}) {
    GeneratePartialRecalculationPlan(c, *plan);
    plan->Build();
    plan->analysis.CalculateSchedule(kScheduleFullMode, 0);
  }
}

TEST_P(PartialRecalculationTwinTest, EveryRoundGivesTheFullCalculationsResults) {
  const PartialRecalculationCase& c = GetParam();
  ScheduleTestPlan carried;
  ScheduleTestPlan whole;
  CalculateTwinPlans(c, carried, whole);

  std::mt19937 random(c.seed * 7 + 1);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int tasks = carried.records.GetTaskCount();
  int endMoves = 0;
  for (int round = 1; round <= 12; ++round) {
    // A few tasks get levelled starts at or after their present starts,
    // as the leveller writes them (a task written twice is named twice).
    std::vector<int> nudged;
    for (int k = 1 + below(4); k > 0; --k) {
      const int t = below(tasks);
      const int shift = c.longNudges ? 10 + below(30) : below(4);
      const int start = carried.Result(t).Start + shift;
      carried.records.GetTask(t)->NudgeDate = start;
      // The leveller also writes the dates it tried.
      carried.records.GetTask(t)->Start = start;
      whole.records.GetTask(t)->NudgeDate = start;
      nudged.push_back(t);
    }
    const int finishBefore = carried.analysis.GetPlanFinish();
    std::vector<std::pair<int, int>> datesBefore;
    for (int t = 0; t < tasks; ++t) datesBefore.emplace_back(whole.Result(t).Start, whole.Result(t).Finish);
    ASSERT_TRUE(carried.analysis.RecalculateNudgedTasks(nudged)) << "round " << round;
    whole.analysis.CalculateSchedule(kScheduleFullMode, 0);
    endMoves += carried.analysis.GetPlanFinish() != finishBefore;
    ExpectCarriedResultsLikeWhole(carried, whole, round);
    if (HasFailure()) return;
    // Only the named tasks and those whose results moved are written.
    std::vector<int> written(carried.analysis.RecalculatedTasks().begin(), carried.analysis.RecalculatedTasks().end());
    for (const int t : nudged) EXPECT_NE(std::find(written.begin(), written.end(), t), written.end());
    // Every task whose dates moved is named as such.
    const std::span<const int> dated = carried.analysis.RecalculatedDateTasks();
    for (int t = 0; t < tasks; ++t) {
      const std::pair<int, int> dates{whole.Result(t).Start, whole.Result(t).Finish};
      if (dates != datesBefore[static_cast<std::size_t>(t)]) {
        EXPECT_NE(std::find(dated.begin(), dated.end(), t), dated.end()) << "task " << t << ", round " << round;
      }
    }
  }
  // The rounds reached both forms of the late dates.
  if (c.longNudges) {
    EXPECT_GT(endMoves, 0);
  }
}

// A caller that reads some tasks' floats only later (levelling does not
// read those of placed tasks) lets them and their late dates wait:
// everything else is current after each round, and they come out as the
// whole calculation's once asked for, a part of the tasks at a time or all.
TEST_P(PartialRecalculationTwinTest, FloatsLeftToWaitComeOutLikeTheWholeCalculationsWhenAskedFor) {
  const PartialRecalculationCase& c = GetParam();
  ScheduleTestPlan carried;
  ScheduleTestPlan whole;
  CalculateTwinPlans(c, carried, whole);

  std::mt19937 random(c.seed * 11 + 3);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int tasks = carried.records.GetTaskCount();
  std::vector<std::uint32_t> later(static_cast<std::size_t>(tasks), 0);
  int waited = 0;
  for (int round = 1; round <= 12; ++round) {
    for (std::uint32_t& entry : later) entry = below(3) == 0 ? 0 : 1;
    std::vector<int> nudged;
    for (int k = 1 + below(4); k > 0; --k) {
      const int t = below(tasks);
      const int start = carried.Result(t).Start + (c.longNudges ? 10 + below(30) : below(4));
      carried.records.GetTask(t)->NudgeDate = start;
      carried.records.GetTask(t)->Start = start;
      whole.records.GetTask(t)->NudgeDate = start;
      nudged.push_back(t);
    }
    ASSERT_TRUE(carried.analysis.RecalculateNudgedTasks(nudged, later)) << "round " << round;
    whole.analysis.CalculateSchedule(kScheduleFullMode, 0);
    ExpectCarriedResultsLikeWhole(carried, whole, round, later);
    if (HasFailure()) return;
    for (int t = 0; t < tasks; ++t)
      waited += carried.Result(t).LateStart != whole.Result(t).LateStart;
    if (round % 3 == 0) {
      // Some of the tasks are read now: theirs are completed; what is
      // named as written (their late dates may hang on others') is current.
      for (std::uint32_t& entry : later) entry = entry != 0 && below(2) == 0 ? 1 : 0;
      carried.analysis.CompleteDeferredFloats(later);
      ExpectCarriedResultsLikeWhole(carried, whole, round, later);
      for (const int t : carried.analysis.RecalculatedTasks()) {
        EXPECT_EQ(carried.Result(t).LateStart, whole.Result(t).LateStart) << "task " << t << ", round " << round;
        EXPECT_EQ(carried.Result(t).LateFinish, whole.Result(t).LateFinish) << "task " << t << ", round " << round;
      }
      if (HasFailure()) return;
    }
  }
  carried.analysis.CompleteDeferredFloats();
  ExpectCarriedResultsLikeWhole(carried, whole, 13);
  // With the project end moving, late dates did wait.
  if (c.longNudges) {
    EXPECT_GT(waited, 0);
  }
}

// After a full calculation nothing waits: asking stores nothing.
TEST(PartialRecalculationBaseTest, AFullCalculationLeavesNoFloatsWaiting) {
  const PartialRecalculationCase c{"EndMoves", 9, 120, false, false, false, true};
  ScheduleTestPlan plan;
  GeneratePartialRecalculationPlan(c, plan);
  plan.Build();
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  const std::vector<std::uint32_t> later(static_cast<std::size_t>(plan.records.GetTaskCount()), 1);
  const int finish = plan.analysis.GetPlanFinish();
  for (int round = 0; round < 4 && plan.analysis.GetPlanFinish() == finish; ++round) {
    const int last = plan.records.GetTaskCount() - 1;
    plan.records.GetTask(last)->NudgeDate = plan.Result(last).Start + 20;
    const std::vector<int> nudged{last};
    ASSERT_TRUE(plan.analysis.RecalculateNudgedTasks(nudged, later));
  }
  ASSERT_NE(plan.analysis.GetPlanFinish(), finish);
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  std::vector<int> floats;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) floats.push_back(plan.Result(t).TotalStartFloat);
  plan.analysis.CompleteDeferredFloats();
  EXPECT_TRUE(plan.analysis.RecalculatedTasks().empty());
  for (int t = 0; t < plan.records.GetTaskCount(); ++t)
    EXPECT_EQ(plan.Result(t).TotalStartFloat, floats[static_cast<std::size_t>(t)]) << "task " << t;
}

std::string PartialRecalculationCaseName(const ::testing::TestParamInfo<PartialRecalculationCase>& info) {
  return info.param.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, PartialRecalculationTwinTest,
    ::testing::Values(
        //                        name                 seed tasks progress retained constraints long
        PartialRecalculationCase{"Plain",                 3, 200, false,   false,   false,      false},
        PartialRecalculationCase{"PlainEndMoves",         4, 200, false,   false,   false,      true},
        PartialRecalculationCase{"ProgressOverride",      5, 240, true,    false,   true,       false},
        PartialRecalculationCase{"ProgressRetained",      6, 240, true,    true,    true,       false},
        PartialRecalculationCase{"RetainedEndMoves",      7, 300, true,    true,    true,       true},
        PartialRecalculationCase{"ConstraintsEndMoves",   8, 300, false,   false,   true,       true}),
    PartialRecalculationCaseName);
// clang-format on

// Chains whose late dates follow the project end, and what breaks that:
// long chains side by side whose last tasks are delayed far, so the end
// moves in most rounds; on one calendar or through two, with start-to-start
// and finish-to-finish links, start milestones, lags on the tasks' own
// calendars, on another calendar or in elapsed periods, and constraints.
struct EndChainCase {
  const char* name;
  unsigned seed;
  bool twoCalendars;
  bool startAndFinishLinks;
  bool milestones;
  // Lag calendar codes drawn from: 0 none, 1 the tasks' own (successor or
  // predecessor), 2 another calendar or elapsed periods as well.
  int lags;
  bool constraints;
};

void GenerateEndChainPlan(const EndChainCase& c, ScheduleTestPlan& plan) {
  std::mt19937 random(c.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int dataDate = plan.Date(2024, 1, 1);
  plan.analysis.Settings().DataDate = dataDate;
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish};
  const int ownLagCalendars[] = {-2, -3};
  const int otherLagCalendars[] = {-1, ScheduleTestPlan::kSixDay + 1, ScheduleTestPlan::kSevenDay + 1};
  for (int t = 0; t < 240; ++t) {
    const int calendar = c.twoCalendars && below(6) == 0 ? ScheduleTestPlan::kSixDay : ScheduleTestPlan::kStandard;
    const bool milestone = c.milestones && below(15) == 0;
    const int task = plan.AddTask(milestone ? 0 : 1 + below(8), calendar, milestone ? kTaskStartMilestone : kTaskNormal);
    if (t > 0 && below(10) < 8) {
      const int predecessor = t - 1 - below(std::min(t, 20));
      const int kind = c.startAndFinishLinks ? kinds[below(3)] : kLinkFinishToStart;
      int lag = 0;
      int lagCalendar = ownLagCalendars[below(2)];
      if (c.lags > 0 && below(3) == 0) {
        lag = 1 + below(4);
        if (c.lags > 1 && below(2) == 0) lagCalendar = otherLagCalendars[below(3)];
      }
      plan.Link(predecessor, task, kind, lag, lagCalendar);
    }
    if (c.constraints && below(30) == 0) {
      const int constraints[] = {kConstraintFinishOnOrBefore, kConstraintStartOnOrAfter, kConstraintMustStartOn};
      plan.Task(task).ConstraintType = constraints[below(3)];
      plan.Task(task).ConstraintDate = dataDate + 20 + below(80);
    }
  }
}

class PartialRecalculationEndChainTest : public ::testing::TestWithParam<EndChainCase> {};

TEST_P(PartialRecalculationEndChainTest, LateDatesThatFollowTheEndComeOutLikeTheWholeCalculations) {
  const EndChainCase& c = GetParam();
  for (const bool someLater : {false, true}) {
    SCOPED_TRACE(someLater ? "some read later" : "all read now");
    ScheduleTestPlan carried;
    ScheduleTestPlan whole;
    for (ScheduleTestPlan* plan : {&carried, &whole}) {
      GenerateEndChainPlan(c, *plan);
      plan->Build();
      plan->analysis.CalculateSchedule(kScheduleFullMode, 0);
    }
    std::mt19937 random(c.seed * 13 + 5);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int tasks = carried.records.GetTaskCount();
    std::vector<std::uint32_t> later(someLater ? static_cast<std::size_t>(tasks) : 0U, 0);
    int endMoves = 0;
    for (int round = 1; round <= 24; ++round) {
      for (std::uint32_t& entry : later) entry = below(3) == 0 ? 1 : 0;
      std::vector<int> nudged;
      for (int k = 1 + below(3); k > 0; --k) {
        // Past the plan's finish (the end moves later), back to no levelled
        // start at all (an end may move earlier), or a little later.
        const int t = below(tasks);
        const CTask& result = carried.Result(t);
        const int roll = below(3);
        int start = result.Start + below(6);
        if (roll == 0) start = std::max(result.Start, carried.analysis.GetPlanFinish() - below(4));
        if (roll == 1) start = 0;
        carried.records.GetTask(t)->NudgeDate = start;
        carried.records.GetTask(t)->Start = std::max(start, result.EarlyStart);
        whole.records.GetTask(t)->NudgeDate = start;
        nudged.push_back(t);
      }
      const int finishBefore = carried.analysis.GetPlanFinish();
      ASSERT_TRUE(carried.analysis.RecalculateNudgedTasks(nudged, later)) << "round " << round;
      whole.analysis.CalculateSchedule(kScheduleFullMode, 0);
      endMoves += carried.analysis.GetPlanFinish() != finishBefore;
      ExpectCarriedResultsLikeWhole(carried, whole, round, later);
      if (HasFailure()) return;
      if (round % 4 == 0) {
        carried.analysis.CompleteDeferredFloats();
        ExpectCarriedResultsLikeWhole(carried, whole, round);
        if (HasFailure()) return;
      }
    }
    EXPECT_GT(endMoves, 6);
  }
}

std::string EndChainCaseName(const ::testing::TestParamInfo<EndChainCase>& info) { return info.param.name; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, PartialRecalculationEndChainTest,
    ::testing::Values(
        //           name                      seed two    ss/ff  miles  lags constraints
        EndChainCase{"OneCalendar",             21, false, false, false, 0,   false},
        EndChainCase{"StartAndFinishLinks",     22, false, true,  false, 0,   false},
        EndChainCase{"StartMilestones",         23, false, true,  true,  0,   false},
        EndChainCase{"LagsOnTheirCalendars",    24, false, true,  false, 1,   false},
        EndChainCase{"LagsOnOtherCalendars",    25, false, true,  false, 2,   false},
        EndChainCase{"ThroughTwoCalendars",     26, true,  true,  true,  1,   false},
        EndChainCase{"Constraints",             27, false, true,  false, 1,   true},
        EndChainCase{"Everything",              28, true,  true,  true,  2,   true}),
    EndChainCaseName);
// clang-format on

// Plans the partial form does not carry forward: refused, results as they were.
struct RefusedPlanCase {
  const char* name;
  int secondType;      // type of task 1 (a summary over task 2, a hammock, ...)
  int constraint;      // of task 0
};

class PartialRecalculationRefusalTest : public ::testing::TestWithParam<RefusedPlanCase> {};

TEST_P(PartialRecalculationRefusalTest, RefusesAndLeavesTheResults) {
  const RefusedPlanCase& c = GetParam();
  ScheduleTestPlan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 1, 1);
  const int first = plan.AddTask(3, ScheduleTestPlan::kSevenDay);
  const int second = plan.AddTask(c.secondType == kTaskSummary ? 0 : 2, ScheduleTestPlan::kSevenDay, c.secondType);
  const int third = plan.AddTask(4, ScheduleTestPlan::kSevenDay);
  plan.Task(first).ConstraintType = c.constraint;
  if (c.secondType == kTaskSummary) {
    plan.Parent(second, third);
    plan.Link(first, third);
  } else {
    plan.Link(first, second);
    plan.Link(second, third);
  }
  plan.Build();
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  const int start = plan.Result(first).Start;
  const int thirdStart = plan.Result(third).Start;
  plan.records.GetTask(first)->NudgeDate = start + 5;
  const std::vector<int> nudged{first};
  EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(nudged));
  EXPECT_EQ(plan.Result(first).Start, start);
  EXPECT_EQ(plan.Result(third).Start, thirdStart);
  EXPECT_TRUE(plan.analysis.RecalculatedTasks().empty());
}

std::string RefusedPlanCaseName(const ::testing::TestParamInfo<RefusedPlanCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Plans, PartialRecalculationRefusalTest,
                         ::testing::Values(RefusedPlanCase{"Summary", kTaskSummary, kConstraintNone},
                                           RefusedPlanCase{"Hammock", kTaskHammock, kConstraintNone},
                                           RefusedPlanCase{"AsLateAsPossible", kTaskNormal,
                                                           kConstraintAsLateAsPossible}),
                         RefusedPlanCaseName);

// Without a full calculation of the plan as it stands there is nothing to
// carry forward: before one, after a change of settings, after a risk
// iteration or a full analysis (whose roll-ups may write the records).
TEST(PartialRecalculationBaseTest, NeedsAFullCalculationWithTheSameSettings) {
  ScheduleTestPlan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 1, 1);
  const int first = plan.AddTask(3, ScheduleTestPlan::kSevenDay);
  const int second = plan.AddTask(2, ScheduleTestPlan::kSevenDay);
  plan.Link(first, second);
  plan.Build();
  const std::vector<int> nudged{first};
  EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(nudged));
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  plan.analysis.Settings().RetainedLogic = true;
  EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(nudged));
  plan.analysis.Settings().RetainedLogic = false;
  plan.analysis.RunRiskIterationTimeAnalysis(0);
  EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(nudged));
  plan.analysis.RunTimeAnalysis(0, 0);
  EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(nudged));
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  plan.records.GetTask(first)->NudgeDate = plan.Result(first).Start + 4;
  // A task that is not in the plan: refused, nothing written, and the
  // calculation can still be carried forward.
  const int secondStart = plan.Result(second).Start;
  for (const int wrong : {-1, 2, 1000}) {
    const std::vector<int> named{first, wrong};
    EXPECT_FALSE(plan.analysis.RecalculateNudgedTasks(named)) << wrong;
    EXPECT_EQ(plan.Result(second).Start, secondStart);
  }
  EXPECT_TRUE(plan.analysis.RecalculateNudgedTasks(nudged));
  EXPECT_EQ(plan.Result(second).Start, plan.Result(first).Finish + 1);
  EXPECT_GT(plan.Result(first).Start, plan.Date(2024, 1, 1));
}

}  // namespace

}  // namespace quel
