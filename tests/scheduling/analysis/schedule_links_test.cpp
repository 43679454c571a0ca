// The forward and backward rules of the four link types with lags on the
// lag calendars, on "Standard" (Monday to Friday) in a day plan. Week of
// the examples: Monday 3 June 2024 is the data date.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

struct Day {
  int month;
  int day;
};

struct LinkCase {
  const char* name;
  int kind;
  int lag;
  int lagCalendar;       // record code: -1 none, -2 successor, -3 predecessor, n calendar n-1
  Day predecessorStart;  // the predecessor (5 days) starts no earlier than this
  int duration;          // of the successor
  Day start;             // expected scheduled start and finish of the successor
  Day finish;
};

class LinkRuleTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRuleTest, SuccessorIsPlacedByTheLink) {
  const LinkCase c = GetParam();
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int p = plan.AddTask(5);
  plan.Task(p).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(p).ConstraintDate = plan.Date(2024, c.predecessorStart.month, c.predecessorStart.day);
  const int x = plan.AddTask(c.duration);
  plan.Link(p, x, c.kind, c.lag, c.lagCalendar);
  ASSERT_EQ(plan.Run(), 0);
  EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, c.start.month, c.start.day));
  EXPECT_EQ(plan.Result(x).Finish, plan.Date(2024, c.finish.month, c.finish.day));
  // The link drives its successor: it gets exactly what it asked.
  ASSERT_NE(plan.PredecessorHalf(x, p), nullptr);
  EXPECT_EQ(plan.PredecessorHalf(x, p)->RelativeFloat, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, LinkRuleTest,
    ::testing::Values(
        // A Friday finish gives a Monday start.
        LinkCase{"FsNoLag", kLinkFinishToStart, 0, 0, {6, 3}, 1, {6, 10}, {6, 10}},
        LinkCase{"FsLagOnSuccessorCalendar", kLinkFinishToStart, 2, -2, {6, 3}, 1, {6, 12}, {6, 12}},
        // Elapsed lag: Saturday and Sunday count.
        LinkCase{"FsLagNoCalendar", kLinkFinishToStart, 2, -1, {6, 3}, 1, {6, 10}, {6, 10}},
        LinkCase{"FsLagOnSevenDay", kLinkFinishToStart, 2, 2, {6, 3}, 1, {6, 10}, {6, 10}},
        // Two working periods before the predecessor's Friday finish ends.
        LinkCase{"FsLeadOnSuccessorCalendar", kLinkFinishToStart, -2, -2, {6, 3}, 1, {6, 6}, {6, 6}},
        LinkCase{"FsLeadOnPredecessorCalendar", kLinkFinishToStart, -2, -3, {6, 3}, 1, {6, 6}, {6, 6}},
        LinkCase{"FsLeadNoCalendar", kLinkFinishToStart, -2, -1, {6, 3}, 1, {6, 6}, {6, 6}},
        LinkCase{"SsNoLag", kLinkStartToStart, 0, 0, {6, 5}, 2, {6, 5}, {6, 6}},
        LinkCase{"SsLag", kLinkStartToStart, 2, -3, {6, 5}, 1, {6, 7}, {6, 7}},
        LinkCase{"SsLagOverWeekend", kLinkStartToStart, 3, -3, {6, 5}, 1, {6, 10}, {6, 10}},
        LinkCase{"SsLead", kLinkStartToStart, -1, -3, {6, 5}, 1, {6, 4}, {6, 4}},
        LinkCase{"FfNoLag", kLinkFinishToFinish, 0, 0, {6, 3}, 2, {6, 6}, {6, 7}},
        LinkCase{"FfLag", kLinkFinishToFinish, 1, -2, {6, 3}, 2, {6, 7}, {6, 10}},
        LinkCase{"FfLead", kLinkFinishToFinish, -1, -2, {6, 3}, 2, {6, 5}, {6, 6}},
        LinkCase{"SfNoLag", kLinkStartToFinish, 0, 0, {6, 5}, 2, {6, 3}, {6, 4}},
        LinkCase{"SfLag", kLinkStartToFinish, 2, -3, {6, 5}, 2, {6, 5}, {6, 6}}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// The late dates mirror the early ones: with the successor pinned by a
// finish constraint, the predecessor's late finish is what the link allows.
struct BackwardCase {
  const char* name;
  int kind;
  int lag;
  int lagCalendar;
  Day lateFinish;  // expected late finish of the predecessor (2 days)
  Day lateStart;
};

class BackwardRuleTest : public ::testing::TestWithParam<BackwardCase> {};

TEST_P(BackwardRuleTest, PredecessorLateDatesComeFromTheSuccessor) {
  const BackwardCase c = GetParam();
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int x = plan.AddTask(2);
  // The successor's late dates: Monday 17 to Wednesday 19 June.
  const int s = plan.AddTask(3);
  plan.Task(s).ConstraintType = kConstraintFinishOnOrBefore;
  plan.Task(s).ConstraintDate = plan.Date(2024, 6, 19);
  const int end = plan.AddTask(1);
  plan.Task(end).ConstraintType = kConstraintStartOnOrAfter;
  plan.Task(end).ConstraintDate = plan.Date(2024, 6, 28);
  plan.Link(x, s, c.kind, c.lag, c.lagCalendar);
  ASSERT_EQ(plan.Run(), 0);
  ASSERT_EQ(plan.Result(s).LateFinish, plan.Date(2024, 6, 19));
  ASSERT_EQ(plan.Result(s).LateStart, plan.Date(2024, 6, 17));
  EXPECT_EQ(plan.Result(x).LateFinish, plan.Date(2024, c.lateFinish.month, c.lateFinish.day));
  EXPECT_EQ(plan.Result(x).LateStart, plan.Date(2024, c.lateStart.month, c.lateStart.day));
}

INSTANTIATE_TEST_SUITE_P(Types, BackwardRuleTest,
                         ::testing::Values(BackwardCase{"Fs", kLinkFinishToStart, 0, 0, {6, 14}, {6, 13}},
                                           BackwardCase{"FsLag", kLinkFinishToStart, 2, -2, {6, 12}, {6, 11}},
                                           BackwardCase{"FsLead", kLinkFinishToStart, -2, -2, {6, 18}, {6, 17}},
                                           BackwardCase{"FsLagNoCalendar", kLinkFinishToStart, 3, -1, {6, 13}, {6, 12}},
                                           // Start links bound the late start only; the late
                                           // finish stays at the project end.
                                           BackwardCase{"Ss", kLinkStartToStart, 0, 0, {6, 28}, {6, 17}},
                                           BackwardCase{"SsLag", kLinkStartToStart, 2, -3, {6, 28}, {6, 13}},
                                           BackwardCase{"SsLead", kLinkStartToStart, -1, -3, {6, 28}, {6, 18}},
                                           // A lag without calendar counts every day, the
                                           // weekend too.
                                           BackwardCase{"SsLagNoCalendar", kLinkStartToStart, 2, -1, {6, 28}, {6, 14}},
                                           BackwardCase{"SsLeadNoCalendar", kLinkStartToStart, -2, -1, {6, 28}, {6, 19}},
                                           BackwardCase{"Ff", kLinkFinishToFinish, 0, 0, {6, 19}, {6, 18}},
                                           BackwardCase{"FfLag", kLinkFinishToFinish, 1, -2, {6, 18}, {6, 17}},
                                           BackwardCase{"FfLagOverWeekend", kLinkFinishToFinish, 4, -2, {6, 13}, {6, 12}},
                                           BackwardCase{"FfLagNoCalendar", kLinkFinishToFinish, 4, -1, {6, 14}, {6, 13}},
                                           BackwardCase{"FfLeadNoCalendar", kLinkFinishToFinish, -2, -1, {6, 21}, {6, 20}},
                                           BackwardCase{"Sf", kLinkStartToFinish, 0, 0, {6, 28}, {6, 20}},
                                           BackwardCase{"SfLag", kLinkStartToFinish, 2, -3, {6, 28}, {6, 18}}),
                         [](const ::testing::TestParamInfo<BackwardCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(LinkRuleTest, FinishToFinishDoesNotMoveAMustFinishOnTask) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int p = plan.AddTask(5);  // Monday 3 to Friday 7 June
  const int x = plan.AddTask(2);
  plan.Task(x).ConstraintType = kConstraintMustFinishOn;
  plan.Task(x).ConstraintDate = plan.Date(2024, 6, 5);
  plan.Link(p, x, kLinkFinishToFinish);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 4));
  EXPECT_EQ(plan.Result(x).Finish, plan.Date(2024, 6, 5));
  // The link still records what it asked: its successor finishes two
  // working periods too early.
  ASSERT_NE(plan.PredecessorHalf(x, p), nullptr);
  EXPECT_EQ(plan.PredecessorHalf(x, p)->RelativeFloat, -2);
  EXPECT_EQ(plan.SuccessorHalf(p, x)->RelativeFloat, -2);
}

// MinimiseStretch 0 lets a task pushed at its finish keep its early start
// and stretch; 2 moves its start so that it keeps its duration.
TEST(LinkRuleTest, MinimiseStretchWithAFinishToFinishDriver) {
  for (const int setting : {0, 1, 2}) {
    Plan plan;
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.Settings().MinimiseStretch = setting;
    const int p = plan.AddTask(5);
    const int x = plan.AddTask(2);
    const int after = plan.AddTask(1);
    plan.Link(p, x, kLinkFinishToFinish);
    // A start-to-start successor: under setting 1 the task then stretches too.
    plan.Link(x, after, kLinkStartToStart);
    plan.Run();
    const int start = setting == 2 ? plan.Date(2024, 6, 6) : plan.Date(2024, 6, 3);
    EXPECT_EQ(plan.Result(x).Start, start) << "MinimiseStretch " << setting;
    EXPECT_EQ(plan.Result(x).Finish, plan.Date(2024, 6, 7)) << "MinimiseStretch " << setting;
    EXPECT_EQ(plan.Result(x).CalculatedDuration, setting == 2 ? 2 : 5);
  }
}

// A task's own stretch setting wins over the plan's.
TEST(LinkRuleTest, TaskStretchSettingOverridesThePlan) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  plan.analysis.Settings().MinimiseStretch = 0;
  const int p = plan.AddTask(5);
  const int x = plan.AddTask(2);
  plan.Task(x).CanStretch = 2;
  plan.Link(p, x, kLinkFinishToFinish);
  plan.Run();
  EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 6));
}

// Milestones link through their own end whatever the link type says.
TEST(LinkRuleTest, MilestonesLinkThroughTheirOwnEnd) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int p = plan.AddTask(5);
  const int finishMilestone = plan.AddTask(0, Plan::kStandard, kTaskFinishMilestone);
  const int startMilestone = plan.AddTask(0, Plan::kStandard, kTaskStartMilestone);
  const int after = plan.AddTask(1);
  plan.Link(p, finishMilestone, kLinkFinishToStart);  // acts as FF
  plan.Link(p, startMilestone, kLinkFinishToStart);
  plan.Link(finishMilestone, after, kLinkStartToStart);  // acts as FS
  plan.Run();
  // A finish milestone finishes with the predecessor; its start is the next
  // working period.
  EXPECT_EQ(plan.Result(finishMilestone).Finish, plan.Date(2024, 6, 7));
  EXPECT_EQ(plan.Result(finishMilestone).Start, plan.Date(2024, 6, 10));
  EXPECT_EQ(plan.Result(startMilestone).Start, plan.Date(2024, 6, 10));
  EXPECT_EQ(plan.Result(startMilestone).Finish, plan.Date(2024, 6, 7));
  EXPECT_EQ(plan.Result(after).Start, plan.Date(2024, 6, 10));
  EXPECT_EQ(plan.Result(finishMilestone).CalculatedDuration, 0);
}

// A normal task of zero duration is scheduled as a finish milestone.
TEST(LinkRuleTest, ZeroDurationTaskIsAFinishMilestone) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int p = plan.AddTask(5);
  const int x = plan.AddTask(0);
  plan.Link(p, x, kLinkFinishToStart);
  plan.Run();
  EXPECT_EQ(plan.Work(x).SchedType, kTaskFinishMilestone);
  EXPECT_EQ(plan.Result(x).Finish, plan.Date(2024, 6, 7));
  EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 10));
}

// A link whose successor starts at exactly the date it asks has relative
// float 0 and is driving, on every lag calendar code; a link with slack has
// its slack in working periods.
TEST(LinkFloatTest, DrivingAndSlackLinksOnEveryLagCalendar) {
  for (const int code : {-1, -2, -3, 1, 2}) {
    SCOPED_TRACE(code);
    Plan plan;
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    const int a = plan.AddTask(1);  // Monday: asks Tuesday
    const int b = plan.AddTask(4);  // Monday to Thursday: asks Friday
    const int x = plan.AddTask(1);
    plan.Link(a, x, kLinkFinishToStart, 0, code);
    plan.Link(b, x, kLinkFinishToStart, 0, code);
    plan.Run();
    EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 7));
    const CLink* driving = plan.PredecessorHalf(x, b);
    ASSERT_NE(driving, nullptr);
    EXPECT_EQ(driving->RelativeFloat, 0);
    EXPECT_TRUE(PlanRecords::IsLinkDriving(*driving));
    EXPECT_EQ(plan.SuccessorHalf(b, x)->RelativeFloat, 0);
    // Tuesday, Wednesday and Thursday.
    EXPECT_EQ(plan.PredecessorHalf(x, a)->RelativeFloat, 3);
    EXPECT_EQ(plan.SuccessorHalf(a, x)->RelativeFloat, 3);
    EXPECT_FALSE(PlanRecords::IsLinkDriving(*plan.PredecessorHalf(x, a)));
  }
}

// Over a weekend the float depends on the lag calendar: a Friday finish asks
// for Saturday; the Monday start is two elapsed periods later but no
// working period later on "Standard".
TEST(LinkFloatTest, WeekendBetweenAskedAndActualStart) {
  for (const auto& [code, expected] :
       {std::pair{-1, 2}, std::pair{-2, 0}, std::pair{-3, 0}, std::pair{1, 0}, std::pair{2, 2}}) {
    SCOPED_TRACE(code);
    Plan plan;
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    const int p = plan.AddTask(5);
    const int x = plan.AddTask(1);
    plan.Link(p, x, kLinkFinishToStart, 0, code);
    plan.Run();
    EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 10));
    EXPECT_EQ(plan.PredecessorHalf(x, p)->RelativeFloat, expected);
  }
}

// One successor's predecessors, on "7 Day", where every period works: the
// floats of plain links are the differences of the dates, a lag on the
// predecessor's calendars is counted there, and a switched-off link keeps
// the float its record holds; the plain link after the counted one gets
// its own. Again on the analysis that follows and after an edit.
TEST(LinkFloatTest, EachHalfOfAMixedBlockGetsItsOwnFloat) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int a = plan.AddTask(3, Plan::kSevenDay);
  const int b = plan.AddTask(2, Plan::kSevenDay);
  const int off = plan.AddTask(1, Plan::kSevenDay);
  const int c = plan.AddTask(1, Plan::kSevenDay);
  const int x = plan.AddTask(1, Plan::kSevenDay);
  plan.Link(a, x);
  // Friday is asked, two days after Tuesday's finish.
  plan.Link(b, x, kLinkFinishToStart, 2, -3);
  plan.Link(off, x);
  plan.LastLink().Ignore = 1;
  plan.LastLink().RelativeFloat = 42;
  plan.Link(c, x);
  plan.Build();
  const int heldOff = plan.PredecessorHalf(x, off)->RelativeFloat;
  const int heldOffSuccessor = plan.SuccessorHalf(off, x)->RelativeFloat;
  for (const int cDuration : {1, 1, 2}) {
    SCOPED_TRACE(cDuration);
    plan.records.GetTask(c)->RemainingDuration = cDuration;
    plan.analysis.RunTimeAnalysis(0, 0);
    // Friday 7 June.
    EXPECT_EQ(plan.Result(x).Start, plan.Date(2024, 6, 7));
    for (const auto& [predecessor, expected] :
         {std::pair{a, 1}, std::pair{b, 0}, std::pair{off, heldOff}, std::pair{c, 4 - cDuration}}) {
      SCOPED_TRACE(predecessor);
      EXPECT_EQ(plan.PredecessorHalf(x, predecessor)->RelativeFloat, expected);
      EXPECT_EQ(plan.SuccessorHalf(predecessor, x)->RelativeFloat, predecessor == off ? heldOffSuccessor : expected);
    }
  }
}

}  // namespace

}  // namespace quel
