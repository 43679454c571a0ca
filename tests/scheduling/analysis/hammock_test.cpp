// Hammocks: their dates from the links on either side, the summaries they
// widen, chains of hammocks, actual dates from the data date, and a fresh
// placement after progress was set. Data date Monday 3 June 2024; the
// Standard calendar works Monday to Friday.
#include <gtest/gtest.h>

#include <vector>

#include "tests/scheduling/allocation_counter.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class HammockTest : public ::testing::Test {
 protected:
  void SetUp() override { plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3); }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  // A task that cannot start before the day.
  int TaskFrom(int month, int day, int duration = 1) {
    const int t = plan.AddTask(duration);
    plan.Task(t).ConstraintType = kConstraintStartOnOrAfter;
    plan.Task(t).ConstraintDate = D(month, day);
    return t;
  }
  void ExpectSpan(int h, int start, int finish) {
    const CTask& task = plan.Result(h);
    EXPECT_EQ(task.Start, start);
    EXPECT_EQ(task.EarlyStart, start);
    EXPECT_EQ(task.LateStart, start);
    EXPECT_EQ(task.Finish, finish);
    EXPECT_EQ(task.EarlyFinish, finish);
    EXPECT_EQ(task.LateFinish, finish);
  }
  Plan plan;
};

// FS predecessor A, FS successor B: from the first working period after A's
// finish to the last one before B's start. The successor's start is read on
// its own calendar, the result on the hammock's.
TEST_F(HammockTest, SpansFromPredecessorFinishToSuccessorStart) {
  struct Case {
    int hammockCalendar;
    int successorCalendar;
    int finishDay;  // of June
    int duration;
  };
  const Case cases[] = {
      {Plan::kStandard, Plan::kStandard, 7, 2},
      {Plan::kStandard, Plan::kSevenDay, 7, 2},
      {Plan::kSevenDay, Plan::kSevenDay, 9, 4},
      {Plan::kSevenDay, Plan::kStandard, 7, 2},
      {Plan::kSixDay, Plan::kSevenDay, 8, 3},
  };
  for (const Case& c : cases) {
    Plan p;
    p.analysis.Settings().DataDate = p.Date(2024, 6, 3);
    const int a = p.AddTask(3);  // Monday 3 to Wednesday 5
    const int h = p.AddTask(10, c.hammockCalendar, kTaskHammock);
    const int b = p.AddTask(2, c.successorCalendar);
    p.Task(b).ConstraintType = kConstraintStartOnOrAfter;
    p.Task(b).ConstraintDate = p.Date(2024, 6, 10);
    p.Link(a, h);
    p.Link(h, b);
    p.Run();
    const CTask& task = p.Result(h);
    EXPECT_EQ(task.Start, p.Date(2024, 6, 6)) << c.hammockCalendar << " " << c.successorCalendar;
    EXPECT_EQ(task.Finish, p.Date(2024, 6, c.finishDay)) << c.hammockCalendar << " " << c.successorCalendar;
    EXPECT_EQ(task.CalculatedDuration, c.duration) << c.hammockCalendar << " " << c.successorCalendar;
    // A hammock has no float and is never critical; it moves nobody.
    EXPECT_EQ(task.TotalFloat, 0);
    EXPECT_EQ(task.FreeFloat, 0);
    EXPECT_EQ(task.TotalStartFloat, 0);
    EXPECT_EQ(task.FreeStartFloat, 0);
    EXPECT_EQ(task.Critical, 0);
    EXPECT_EQ(task.ActualStart, 0);
    EXPECT_EQ(p.Result(b).Start, p.Date(2024, 6, 10));
  }
}

// The earliest start-side date and the latest finish-side date win; every
// link type reads its own end of the other task, lags count in working
// periods.
TEST_F(HammockTest, EarliestStartAndLatestFinishOverAllLinks) {
  const int early = plan.AddTask(1);      // Monday 3
  const int late = plan.AddTask(3);       // Monday 3 to Wednesday 5
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int first = TaskFrom(6, 10);      // Monday 10
  const int second = TaskFrom(6, 12, 2);  // Wednesday 12 to Thursday 13
  plan.Link(early, h);                    // start Tuesday 4
  plan.Link(late, h, kLinkFinishToStart, 1);
  plan.Link(h, first);
  plan.Link(h, second, kLinkFinishToFinish, 1);  // one working period before Thursday 13
  plan.Run();
  ExpectSpan(h, D(6, 4), D(6, 12));
  EXPECT_EQ(plan.Result(h).CalculatedDuration, 7);
}

// SS and FF links alone: from the predecessor's start to the successor's
// finish; a start milestone finishes just before it starts.
TEST_F(HammockTest, StartToStartAndFinishToFinish) {
  const int a = TaskFrom(6, 4, 2);  // Tuesday 4 to Wednesday 5
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 10, 3);  // Monday 10 to Wednesday 12
  plan.Link(a, h, kLinkStartToStart);
  plan.Link(h, b, kLinkFinishToFinish);
  const int m = TaskFrom(6, 6, 0);
  plan.Task(m).TaskType = kTaskStartMilestone;  // Thursday 6
  const int g = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(m, g);
  plan.Link(g, b);
  plan.Run();
  ExpectSpan(h, D(6, 4), D(6, 12));
  ExpectSpan(g, D(6, 6), D(6, 7));
}

// Without a finish-side link a hammock runs to the plan finish, or just
// before the data date when MinimiseHammocks is on.
TEST_F(HammockTest, NoFinishLinkEndsAtPlanFinishOrBeforeTheDataDate) {
  const int a = plan.AddTask(2);
  plan.Task(a).ActualStart = D(5, 27);
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(a, h, kLinkStartToStart);
  const int c = plan.AddTask(10);  // to Friday 14 June
  (void)c;
  plan.Run();
  EXPECT_EQ(plan.analysis.GetPlanFinish(), D(6, 14));
  ExpectSpan(h, D(5, 27), D(6, 14));

  plan.analysis.Settings().MinimiseHammocks = true;
  plan.Run();
  ExpectSpan(h, D(5, 27), D(5, 31));
}

// A hammock's own duration field plays no part: it neither lengthens the
// plan nor gives the other tasks float.
TEST_F(HammockTest, OwnDurationDoesNotFixTheProjectEnd) {
  const int a = plan.AddTask(2);  // Monday 3 to Tuesday 4
  const int h = plan.AddTask(30, Plan::kStandard, kTaskHammock);
  plan.Link(h, a, kLinkFinishToFinish);
  plan.Run();
  EXPECT_EQ(plan.analysis.GetPlanFinish(), D(6, 4));
  EXPECT_EQ(plan.Result(a).TotalFloat, 0);
  EXPECT_EQ(plan.Result(a).LateFinish, D(6, 4));
  ExpectSpan(h, D(6, 3), D(6, 4));
  EXPECT_EQ(plan.records.GetTask(h)->RemainingDuration, 30);
}

// Before the data date a hammock takes actual dates: both when it lies
// entirely before it, only the start when it straddles it; a later one
// none. The stored actual dates do not feed the next analysis.
TEST_F(HammockTest, ActualDatesFromTheDataDate) {
  const int done = plan.AddTask(3);
  plan.Task(done).ActualStart = D(5, 20);
  plan.Task(done).ActualFinish = D(5, 22);
  const int c = plan.AddTask(3);  // Monday 3 to Wednesday 5
  const int before = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(done, before, kLinkStartToStart);
  plan.Link(done, before, kLinkFinishToFinish);
  const int straddling = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(done, straddling, kLinkStartToStart);
  plan.Link(c, straddling, kLinkFinishToFinish);
  const int after = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(c, after, kLinkStartToStart);
  plan.Link(c, after, kLinkFinishToFinish);
  for (int run = 0; run < 2; ++run) {
    // The second analysis starts from the records the first one wrote.
    if (run == 0) plan.Run();
    else plan.analysis.RunTimeAnalysis(0, 0);
    EXPECT_EQ(plan.Result(before).ActualStart, D(5, 20)) << run;
    EXPECT_EQ(plan.Result(before).ActualFinish, D(5, 22));
    EXPECT_EQ(plan.Result(before).ElapsedDuration, 3);
    EXPECT_EQ(plan.Result(before).CalculatedDuration, 0);
    EXPECT_EQ(plan.Result(straddling).ActualStart, D(5, 20));
    EXPECT_EQ(plan.Result(straddling).ActualFinish, 0);
    EXPECT_EQ(plan.Result(straddling).ElapsedDuration, 10);  // 20 May to 31 May
    EXPECT_EQ(plan.Result(straddling).CalculatedDuration, 3);
    EXPECT_EQ(plan.Result(after).ActualStart, 0);
    EXPECT_EQ(plan.Result(after).ActualFinish, 0);
    EXPECT_EQ(plan.Result(after).ElapsedDuration, 0);
    ExpectSpan(after, D(6, 3), D(6, 5));
  }
}

// A summary's own progress comes from its children's; a hammock child's
// actual dates are the last placement's, not progress: an analysis after
// the hammock moved off the data date gives what a first analysis of the
// changed plan gives, not a summary still started by the old placement.
TEST_F(HammockTest, SummaryNotStartedByTheLastPlacementOfItsHammock) {
  const auto build = [this](Plan& p, bool started) {
    p.analysis.Settings().DataDate = D(6, 3);
    const int from = p.AddTask(5);
    if (started) p.Task(from).ActualStart = D(5, 27);
    const int s = p.AddTask(0, Plan::kStandard, kTaskSummary);
    const int a = p.AddTask(2);
    const int h = p.AddTask(1, Plan::kStandard, kTaskHammock);
    p.AddTask(15);  // the plan finish, leaving the summary float
    p.Task(a).SummaryLevel = 1;
    p.Task(h).SummaryLevel = 1;
    p.Parent(s, a);
    p.Parent(s, h);
    p.Link(from, h, kLinkStartToStart);
    p.Link(a, h, kLinkFinishToFinish);
    return std::vector<int>{from, s, a, h};
  };
  const std::vector<int> tasks = build(plan, true);
  plan.Run();
  ASSERT_EQ(plan.Result(tasks[3]).ActualStart, D(5, 27));
  ASSERT_EQ(plan.Result(tasks[1]).ActualStart, D(5, 27)) << "the summary takes its hammock's start";
  // The start-side task's progress taken back: the hammock starts at the
  // data date.
  plan.records.GetTask(tasks[0])->ActualStart = 0;
  plan.analysis.RunTimeAnalysis(0, 0);

  Plan fresh;
  build(fresh, false);
  fresh.Run();
  for (const int t : tasks) {
    const CTask& got = plan.Result(t);
    const CTask& want = fresh.Result(t);
    EXPECT_EQ(got.ActualStart, want.ActualStart) << t;
    EXPECT_EQ(got.Start, want.Start) << t;
    EXPECT_EQ(got.EarlyStart, want.EarlyStart) << t;
    EXPECT_EQ(got.LateStart, want.LateStart) << t;
    EXPECT_EQ(got.TotalStartFloat, want.TotalStartFloat) << t;
    EXPECT_EQ(got.TotalFloat, want.TotalFloat) << t;
    EXPECT_EQ(got.FreeStartFloat, want.FreeStartFloat) << t;
    EXPECT_EQ(got.Critical, want.Critical) << t;
  }
}

// A summary whose only child is a hammock (and that has no links) is
// widened to cover it, gets no floats and is never critical, under every
// float method; so is its own summary.
TEST_F(HammockTest, SummaryWithOnlyAHammockChildIsWidened) {
  for (const int method : {0, 1}) {
    Plan p;
    p.analysis.Settings().DataDate = p.Date(2024, 6, 3);
    p.analysis.Settings().CriticalityMethod = method;
    p.analysis.Settings().CriticalFloat = 100;
    const int top = p.AddTask(0, Plan::kStandard, kTaskSummary);
    const int s = p.AddTask(0, Plan::kStandard, kTaskSummary);
    const int h = p.AddTask(1, Plan::kStandard, kTaskHammock);
    const int a = p.AddTask(3);
    const int b = p.AddTask(2);
    p.Task(b).ConstraintType = kConstraintStartOnOrAfter;
    p.Task(b).ConstraintDate = p.Date(2024, 6, 12);
    p.Task(s).SummaryLevel = 1;
    p.Task(h).SummaryLevel = 2;
    p.Parent(top, s);
    p.Parent(s, h);
    p.Link(a, h);
    p.Link(h, b);
    p.Run();
    EXPECT_EQ(p.Result(h).Start, p.Date(2024, 6, 6));
    EXPECT_EQ(p.Result(h).Finish, p.Date(2024, 6, 11));
    for (const int summary : {s, top}) {
      const CTask& task = p.Result(summary);
      EXPECT_TRUE(task.StretchedByHammock) << summary;
      EXPECT_EQ(task.Start, p.Date(2024, 6, 3));
      EXPECT_EQ(task.Finish, p.Date(2024, 6, 11));
      EXPECT_EQ(task.EarlyFinish, p.Date(2024, 6, 11));
      EXPECT_EQ(task.LateFinish, p.Date(2024, 6, 11));
      EXPECT_EQ(task.CalculatedDuration, 7);
      EXPECT_EQ(task.TotalFloat, 0);
      EXPECT_EQ(task.TotalStartFloat, 0);
      EXPECT_EQ(task.FreeFloat, 0);
      EXPECT_EQ(task.FreeStartFloat, 0);
      EXPECT_EQ(task.Critical, 0) << "method " << method;
    }
    EXPECT_FALSE(p.Result(a).StretchedByHammock);
  }
}

// A summary side held by a link is not widened; a hammock without a link
// on that side starts with its summary.
TEST_F(HammockTest, LinkedSummarySideHoldsTheHammock) {
  const int x = plan.AddTask(2);  // Monday 3 to Tuesday 4
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = plan.AddTask(3);
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 12);
  plan.Parent(s, c);
  plan.Parent(s, h);
  plan.Link(x, s);
  plan.Link(h, b);
  plan.Run();
  EXPECT_EQ(plan.Result(c).Start, D(6, 5));
  ExpectSpan(h, D(6, 5), D(6, 11));
  EXPECT_EQ(plan.Result(s).Start, D(6, 5));
  EXPECT_EQ(plan.Result(s).Finish, D(6, 11));
  EXPECT_TRUE(plan.Result(s).StretchedByHammock);
}

// A hammock starting before its summary widens the summary's start when
// nothing links it there; a linked finish side instead cuts the hammock
// back to the summary's finish.
TEST_F(HammockTest, SummaryWidenedAtItsStartAndHoldingItsFinish) {
  const int a = plan.AddTask(1);  // Monday 3
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = TaskFrom(6, 12, 2);  // Wednesday 12 to Thursday 13
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 17);
  const int x = plan.AddTask(1);
  plan.Parent(s, c);
  plan.Parent(s, h);
  plan.Link(a, h, kLinkStartToStart);
  plan.Link(h, b, kLinkFinishToFinish);
  plan.Link(s, x);
  plan.Run();
  ExpectSpan(h, D(6, 3), D(6, 13));
  EXPECT_EQ(plan.Result(s).Start, D(6, 3));
  EXPECT_EQ(plan.Result(s).EarlyStart, D(6, 3));
  EXPECT_EQ(plan.Result(s).LateStart, D(6, 3));
  EXPECT_EQ(plan.Result(s).Finish, D(6, 13));
  EXPECT_TRUE(plan.Result(s).StretchedByHammock);
  EXPECT_EQ(plan.Result(x).Start, D(6, 14));
}

// Ignored links and links to ignored tasks do not move a hammock.
TEST_F(HammockTest, IgnoredLinksAndTasksDoNotCount) {
  const int a = plan.AddTask(1);  // Monday 3
  const int late = plan.AddTask(7);  // to Tuesday 11
  const int ignored = plan.AddTask(5);
  plan.Task(ignored).IgnoreTask = true;
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 10);
  plan.Link(a, h);
  plan.Link(late, h, kLinkFinishToFinish);
  plan.LastLink().Ignore = 1;
  plan.Link(ignored, h, kLinkFinishToFinish, 10);
  plan.Link(h, b);
  plan.Run();
  ExpectSpan(h, D(6, 4), D(6, 7));
}

// Hammocks fed by hammocks are placed after them whatever their order in
// the plan; lags between hammocks count forwards on every link type, and a
// chained hammock that ends last raises the plan finish.
TEST_F(HammockTest, ChainsOfHammocks) {
  const int a = plan.AddTask(2);  // Monday 3 to Tuesday 4
  const int second = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int third = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int fourth = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int first = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 10);
  const int c = TaskFrom(6, 12);
  plan.Link(a, first);
  plan.Link(first, b);             // first: Wednesday 5 to Friday 7
  plan.Link(first, second);        // second starts Monday 10
  plan.Link(second, c);            // and finishes Tuesday 11
  plan.Link(a, third, kLinkStartToStart);
  plan.Link(second, third, kLinkFinishToFinish, 2);  // two periods after Tuesday 11
  plan.Link(first, fourth, kLinkStartToStart, 1);
  plan.Link(first, fourth, kLinkStartToFinish, 3);  // start Wednesday 5 + 3 - 1 periods
  plan.Run();
  ExpectSpan(first, D(6, 5), D(6, 7));
  ExpectSpan(second, D(6, 10), D(6, 11));
  ExpectSpan(third, D(6, 3), D(6, 13));
  ExpectSpan(fourth, D(6, 6), D(6, 7));
  EXPECT_EQ(plan.Result(third).CalculatedDuration, 9);
  EXPECT_EQ(plan.analysis.GetPlanFinish(), D(6, 13));
}

// Hammocks whose links loop (a damaged plan) are still placed on the axis;
// the loop is counted.
TEST_F(HammockTest, LoopingHammocksEndOnTheAxis) {
  const int a = plan.AddTask(2);
  const int h1 = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int h2 = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  plan.Link(h1, h2);
  plan.Link(h2, h1);
  plan.Link(a, h2, kLinkFinishToFinish);
  plan.Run();
  EXPECT_GT(plan.analysis.Data().LoopLinks, 0);
  const int end = plan.calendars.GetTimeAxisLength();
  for (const int h : {h1, h2}) {
    EXPECT_GT(plan.Result(h).Start, 0) << h;
    EXPECT_LT(plan.Result(h).Start, end) << h;
    EXPECT_GE(plan.Result(h).Finish, plan.Result(h).Start - 1) << h;
    EXPECT_LT(plan.Result(h).Finish, end) << h;
  }
}

// Placing the hammocks again after progress was set, without a full
// analysis, follows the new actual dates.
TEST_F(HammockTest, PlacedAgainAfterProgress) {
  const int a = plan.AddTask(3);
  const int h = plan.AddTask(1, Plan::kStandard, kTaskHammock);
  const int b = TaskFrom(6, 10);
  plan.Link(a, h, kLinkStartToStart);
  plan.Link(h, b);
  plan.Run();
  ExpectSpan(h, D(6, 3), D(6, 7));
  plan.records.GetTask(a)->ActualStart = D(5, 29);
  EXPECT_EQ(plan.analysis.CalculateHammocks(), 1);
  ExpectSpan(h, D(5, 29), D(6, 7));
  EXPECT_EQ(plan.Result(h).ActualStart, D(5, 29));
  EXPECT_EQ(plan.Result(h).ElapsedDuration, 3);
  // Nothing else moved.
  EXPECT_EQ(plan.Result(a).Start, D(6, 3));
  EXPECT_EQ(plan.Result(b).Start, D(6, 10));
}

// A task made a hammock between two analyses of the same plan: its links
// lose their floats as in a plan that had the hammock from the start, and a
// plan that loses its only hammock gets them back.
TEST_F(HammockTest, LinkFloatsFollowATaskTurnedHammockAndBack) {
  const int a = plan.AddTask(3);
  const int x = plan.AddTask(1);
  const int b = TaskFrom(6, 17);
  plan.Link(a, x);
  plan.Link(x, b);
  const auto floats = [&] {
    return std::vector<std::int32_t>{plan.PredecessorHalf(x, a)->RelativeFloat,
                                     plan.SuccessorHalf(a, x)->RelativeFloat,
                                     plan.PredecessorHalf(b, x)->RelativeFloat,
                                     plan.SuccessorHalf(x, b)->RelativeFloat};
  };
  plan.Run();
  const std::vector<std::int32_t> plain = floats();
  EXPECT_GT(plain[2], 0);
  EXPECT_EQ(plain[2], plain[3]);
  plan.Task(x).TaskType = kTaskHammock;
  plan.Run();
  EXPECT_EQ(floats(), (std::vector<std::int32_t>{0, 0, 0, 0}));
  plan.Task(x).TaskType = kTaskNormal;
  plan.Run();
  EXPECT_EQ(floats(), plain);
}

// Hammocks in chains, under summaries, with progress: analysed again and in
// risk iterations nothing is allocated and the results stay the same.
TEST(HammockAllocationTest, NoAllocationOnceWarm) {
  Plan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  std::vector<int> work;
  std::vector<int> hammocks;
  for (int i = 0; i < 12; ++i) {
    const int t = plan.AddTask(1 + i % 4);
    if (i == 2) plan.Task(t).ActualStart = plan.Date(2024, 5, 28);
    if (i > 0) plan.Link(work.back(), t);
    work.push_back(t);
    const int h = plan.AddTask(1, i % 2 == 0 ? Plan::kStandard : Plan::kSixDay, kTaskHammock);
    plan.Task(h).SummaryLevel = 1;
    plan.Parent(s, h);
    plan.Link(t, h, kLinkStartToStart);
    if (!hammocks.empty()) plan.Link(hammocks.back(), h, kLinkFinishToFinish, 1);
    hammocks.push_back(h);
  }
  plan.Run();
  const int growth = plan.analysis.GrowthCount();
  std::vector<std::int32_t> first;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& task = plan.Result(t);
    for (const std::int32_t value : {task.Start, task.Finish, task.ActualStart, task.TotalFloat,
                                     task.CalculatedDuration, std::int32_t{task.StretchedByHammock}})
      first.push_back(value);
  }
  const long before = AllocationCount();
  plan.analysis.RunTimeAnalysis(0, 1);
  for (int n = 0; n < 3; ++n) plan.analysis.RunRiskIterationTimeAnalysis(n);
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_EQ(plan.analysis.GrowthCount(), growth);
  std::size_t i = 0;
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    const CTask& task = plan.Result(t);
    for (const std::int32_t value : {task.Start, task.Finish, task.ActualStart, task.TotalFloat,
                                     task.CalculatedDuration, std::int32_t{task.StretchedByHammock}})
      ASSERT_EQ(value, first[i++]) << "task " << t;
  }
}

}  // namespace

}  // namespace quel
