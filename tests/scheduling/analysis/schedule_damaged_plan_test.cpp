// Plans a damaged file may hold: link loops, links naming no task, blocks
// reaching outside their tables, calendars that do not exist. The analysis
// ends, reports the loops, and schedules everything else as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using Plan = ScheduleTestPlan;

class LoopRecorder final : public ITimeAnalysisServices {
 public:
  void OnLinkLoop(int task, int other, int count) override { loops.push_back({task, other, count}); }
  struct Loop {
    int task, other, count;
  };
  std::vector<Loop> loops;
};

class DamagedPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
    plan.analysis.SetServices(&recorder);
  }
  int D(int month, int day) const { return plan.Date(2024, month, day); }
  Plan plan;
  LoopRecorder recorder;
};

TEST_F(DamagedPlanTest, TwoTaskLoopEndsAndIsReported) {
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3);
  plan.Link(a, b);
  plan.Link(b, a);
  EXPECT_EQ(plan.Run(), 0);
  ASSERT_FALSE(recorder.loops.empty());
  EXPECT_GE(plan.analysis.Data().LoopLinks, 1);
  // One of the two links is passed over; the other still orders the tasks.
  const bool aFirst = plan.Result(b).Start > plan.Result(a).Finish;
  const bool bFirst = plan.Result(a).Start > plan.Result(b).Finish;
  EXPECT_TRUE(aFirst || bFirst);
}

TEST_F(DamagedPlanTest, SelfLinkEnds) {
  const int a = plan.AddTask(2);
  plan.Link(a, a);
  plan.Run();
  EXPECT_EQ(plan.Result(a).Start, D(6, 3));
  EXPECT_EQ(plan.Result(a).Finish, D(6, 4));
  EXPECT_FALSE(recorder.loops.empty());
}

// A loop inside a longer network, through a summary and of every link
// type: the analysis ends and the tasks outside the loop keep their dates.
TEST_F(DamagedPlanTest, LoopsInsideALargerNetwork) {
  const int before = plan.AddTask(2);
  const int s = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(2);
  const int c = plan.AddTask(2);
  const int after = plan.AddTask(1);
  const int apart = plan.AddTask(4);
  plan.Parent(s, a);
  plan.Parent(s, b);
  plan.Link(before, s);
  plan.Link(a, b, kLinkStartToStart, 1);
  plan.Link(b, c, kLinkFinishToFinish);
  plan.Link(c, a, kLinkStartToFinish);
  plan.Link(c, s);  // into its own... a child's successor is its summary
  plan.Link(b, after);
  for (int round = 0; round < 2; ++round) {
    recorder.loops.clear();
    plan.Run();
    EXPECT_FALSE(recorder.loops.empty());
    EXPECT_EQ(plan.Result(before).Start, D(6, 3));
    EXPECT_EQ(plan.Result(apart).Finish, D(6, 6));
    EXPECT_GE(plan.Result(after).Start, plan.Result(b).Finish);
  }
}

// A summary that is its own ancestor (parent entries in a circle).
TEST_F(DamagedPlanTest, SummaryHierarchyLoop) {
  const int s1 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int s2 = plan.AddTask(0, Plan::kStandard, kTaskSummary);
  const int c = plan.AddTask(3);
  plan.Parent(s1, s2);
  plan.Parent(s2, s1);
  plan.Parent(s2, c);
  plan.analysis.Settings().CriticalityMethod = 2;
  plan.Run();
  EXPECT_EQ(plan.Result(c).Finish, D(6, 5));
}

// Links naming no task or with an unknown kind, blocks outside their
// tables, calendar codes without calendars: read safely and passed over.
TEST_F(DamagedPlanTest, IndexesOutsideTheTables) {
  const int a = plan.AddTask(2);
  const int b = plan.AddTask(3, 57);  // no calendar 57: works every day
  const int c = plan.AddTask(2);
  plan.Link(a, b);
  plan.Link(b, c, kLinkFinishToStart, 2, 900);  // lag calendar without a bitmap
  plan.AddSplit(c, D(6, 10), D(6, 12));
  plan.Build();
  // A link naming task 9999 and one with kind 5.
  plan.records.GetLink(plan.records.GetTask(c)->FirstLink)->Kind = 5;
  CLink stray;
  stray.Task = 9999;
  stray.Kind = kLinkFinishToStart;
  plan.records.AppendLinkRecord(stray);
  const int d = plan.records.GetTaskCount();
  CTask broken;
  broken.RemainingDuration = 1;
  broken.FirstLink = plan.records.GetLinkCount() - 1;
  broken.PredecessorCount = 1;
  broken.FirstAssignment = 500;
  broken.AssignmentCount = 3;
  broken.FirstSplit = 70;
  broken.SplitCount = 4;
  plan.records.AppendTask(broken);
  CTask outside;
  outside.FirstLink = 100000;
  outside.PredecessorCount = 2;
  outside.SuccessorCount = -5;
  plan.records.AppendTask(outside);

  EXPECT_EQ(plan.analysis.RunTimeAnalysis(0, 0), 0);
  // B on a calendar that does not exist works every day; A still drives it.
  EXPECT_EQ(plan.Result(b).Start, D(6, 5));
  EXPECT_EQ(plan.Result(b).Finish, D(6, 7));
  // C's link from B has an unknown kind and is passed over.
  EXPECT_EQ(plan.Result(c).Start, D(6, 3));
  EXPECT_EQ(plan.Result(d).Start, D(6, 3));
  EXPECT_EQ(plan.Result(d + 1).Start, D(6, 3));
}

// A task without links whose first-link index lies outside the table (an
// import's placeholder, a damaged file): the analysis never points there.
TEST_F(DamagedPlanTest, TaskWithoutLinksAndAFirstLinkOutsideTheTable) {
  for (const bool withLinks : {false, true}) {
    SCOPED_TRACE(withLinks ? "links in the plan" : "no links in the plan");
    Plan fresh;
    fresh.analysis.Settings().DataDate = fresh.Date(2024, 6, 3);
    const int a = fresh.AddTask(2);
    const int b = fresh.AddTask(1);
    if (withLinks) fresh.Link(a, b);
    fresh.Build();
    for (const std::int32_t firstLink : {kStagedFirstLink, -3}) {
      CTask lone;
      lone.RemainingDuration = 1;
      lone.FirstLink = firstLink;
      fresh.records.AppendTask(lone);
    }
    fresh.analysis.RunTimeAnalysis(0, 0);
    const int count = fresh.records.GetTaskCount();
    for (int t = count - 2; t < count; ++t) {
      EXPECT_GE(fresh.WorkFixed(t).FirstLink, 0);
      EXPECT_LE(fresh.WorkFixed(t).FirstLink, fresh.records.GetLinkCount());
      EXPECT_EQ(fresh.WorkFixed(t).PredecessorCount + fresh.WorkFixed(t).SuccessorCount, 0);
    }
  }
}

}  // namespace

}  // namespace quel
