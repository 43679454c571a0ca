// What summaries take from their children: actual dates (one summary,
// upwards, the whole plan level by level) and floats.
#include "model/summaries/summary_rollup.h"

#include <gtest/gtest.h>

#include "model/summaries/outline_levels.h"
#include "tests/model/summaries/summary_test_plan.h"

namespace quel {

namespace {

// S: summary of A, B, C; T: summary of S and H (a hammock).
class SummaryRollupTest : public ::testing::Test, public SummaryTestPlan {
 protected:
  // The tree is T over S and H, and S over A, B and C. RecalcOutlineLevels runs last, once the
  // parents are set, so that the roll-up by levels starts from the finished tree.
  void SetUp() override {
    for (const char* id : {"T", "S", "A", "B", "C"}) AddTask(id);
    AddTask("H", kTaskHammock);
    Child("S", "A");
    Child("S", "B");
    Child("S", "C");
    Child("T", "S");
    Child("T", "H");
    RecalcOutlineLevels(store);
  }
  void Progress(const char* id, std::int32_t start, std::int32_t finish) {
    Task(id).ActualStart = start;
    Task(id).ActualFinish = finish;
  }
};

// C has neither started nor finished at first. S still takes the earliest real start, 3 from B,
// because the 0 of C does not count as a date, but it gets no finish. Once C has 8 to 15, S
// finishes at the latest of 10, 20 and 15.
TEST_F(SummaryRollupTest, ActualFinishOnlyWhenEveryChildFinished) {
  Progress("A", 5, 10);
  Progress("B", 3, 20);
  Progress("C", 0, 0);
  // A value other than 0, so that the 0 expected after the second roll-up shows that finishing S
  // cleared it.
  Task("S").RemainingDuration = 7;
  CalcSummaryDates(store, Index("S"), false, false);
  EXPECT_EQ(Task("S").ActualStart, 3);
  EXPECT_EQ(Task("S").ActualFinish, 0);
  EXPECT_EQ(Task("S").PercentComplete, 0.0);

  Progress("C", 8, 15);
  CalcSummaryDates(store, Index("S"), false, false);
  EXPECT_EQ(Task("S").ActualFinish, 20);
  EXPECT_EQ(Task("S").RemainingDuration, 0);
  EXPECT_EQ(Task("S").PercentComplete, 100.0);
  EXPECT_EQ(Task("S").EnteredPercentComplete, 100.0);
}

TEST_F(SummaryRollupTest, NoStartedChildMeansNoActualStartAndMilestonesFinishOneEarlier) {
  // A leftover start that the roll-up has to clear, since no child has started.
  Task("S").ActualStart = 44;
  CalcSummaryDates(store, Index("S"), false, false);
  EXPECT_EQ(Task("S").ActualStart, 0);

  // C has the latest finish, 30, which counts as 29 for a finish milestone. That is still later
  // than 10 and 12.
  Task("C").TaskType = kTaskFinishMilestone;
  Progress("A", 5, 10);
  Progress("B", 5, 12);
  Progress("C", 30, 30);
  CalcSummaryDates(store, Index("S"), false, false);
  EXPECT_EQ(Task("S").ActualFinish, 29);
}

TEST_F(SummaryRollupTest, HammocksAreLeftOutOnlyWhereAsked) {
  Progress("A", 5, 10);
  Progress("B", 5, 10);
  Progress("C", 5, 10);
  // While H counts, its missing finish leaves T without one. When hammocks are left out, T takes
  // the 10 of S.
  Progress("H", 0, 0);
  RollUpParentDates(store, Index("A"), true);  // S, then T with hammocks
  EXPECT_EQ(Task("S").ActualFinish, 10);
  EXPECT_EQ(Task("T").ActualFinish, 0);
  CalcSummaryDates(store, Index("T"), false, true);
  EXPECT_EQ(Task("T").ActualFinish, 10);
  RollUpParentDates(store, Index("T"), false);  // top level: nothing to do
  EXPECT_EQ(Task("T").ActualFinish, 10);
}

TEST_F(SummaryRollupTest, WholePlanRollUpDoesChildrenBeforeParents) {
  Progress("A", 5, 10);
  Progress("B", 6, 11);
  Progress("C", 7, 12);
  Progress("H", 4, 9);
  // T can reach 12 only through S, so S must have its dates before T is worked out. The start of
  // T, 4, comes from H directly.
  RollUpAllSummaryDates(store, false);
  EXPECT_EQ(Task("S").ActualStart, 5);
  EXPECT_EQ(Task("S").ActualFinish, 12);
  EXPECT_EQ(Task("T").ActualStart, 4);
  EXPECT_EQ(Task("T").ActualFinish, 12);
}

TEST_F(SummaryRollupTest, FloatsComeFromTheChildren) {
  const struct {
    const char* id;
    std::int32_t totalFinish, totalStart, freeStart;
  } floats[] = {{"A", 6, 9, 4}, {"B", 3, 8, 7}, {"C", 1, 2, 5}, {"H", 2, 0, 1}};
  for (const auto& f : floats) {
    Task(f.id).TotalFloat = f.totalFinish;
    Task(f.id).TotalStartFloat = f.totalStart;
    Task(f.id).FreeStartFloat = f.freeStart;
  }
  Progress("C", 1, 5);  // finished: its finish float does not count
  Task("S").Finish = 50;
  // The free float is cut to the total float where it is larger: 10 becomes 3 for S, while the 1
  // of T is already below its 2 and stays.
  Task("S").FreeFloat = 10;
  Task("T").Finish = 60;
  Task("T").FreeFloat = 1;
  RollUpSummaryFloats(store, plan, Index("T"));

  EXPECT_EQ(Task("S").TotalFloat, 3);
  // The finished C still counts for the start float: the least of 9, 8 and 2.
  EXPECT_EQ(Task("S").TotalStartFloat, 2);
  EXPECT_EQ(Task("S").FreeStartFloat, 4);
  EXPECT_EQ(Task("S").LateFinish, 56);  // three working steps of two
  EXPECT_EQ(Task("S").FreeFloat, 3);
  // T: S (done first) and the hammock, which counts for all but start float.
  EXPECT_EQ(Task("T").TotalFloat, 2);
  // The start float of 0 in H is passed over, which leaves the 2 of S.
  EXPECT_EQ(Task("T").TotalStartFloat, 2);
  EXPECT_EQ(Task("T").FreeStartFloat, 1);
  EXPECT_EQ(Task("T").FreeFloat, 1);
}

TEST_F(SummaryRollupTest, AllChildrenFinishedLeavesNoFloat) {
  for (const char* id : {"A", "B", "C"}) {
    Progress(id, 1, 2);
    Task(id).TotalFloat = 5;
  }
  Task("S").Finish = 50;
  Task("S").FreeFloat = 4;
  RollUpSummaryFloats(store, plan, Index("S"));
  // No unfinished child is left to give a finish float, so the 5s are ignored, the late finish
  // equals the finish of 50 and the free float of 4 is cut to 0.
  EXPECT_EQ(Task("S").TotalFloat, 0);
  EXPECT_EQ(Task("S").LateFinish, 50);
  EXPECT_EQ(Task("S").FreeFloat, 0);
  // Not a summary: nothing changes.
  Task("A").TotalFloat = 9;
  RollUpSummaryFloats(store, plan, Index("A"));
  // An index beyond the last task must be ignored too.
  RollUpSummaryFloats(store, plan, 99);
  EXPECT_EQ(Task("A").TotalFloat, 9);
}

}  // namespace

}  // namespace quel
