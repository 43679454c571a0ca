// Percent complete by task type and method, the summary chain above a task,
// the original duration from baseline dates, and the task type changes.
#include "model/summaries/percent_complete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/summaries/outline_levels.h"
#include "model/task_type_change.h"
#include "tests/model/summaries/summary_test_plan.h"

namespace quel {

namespace {

// T: summary of S and N; S: summary of A and B.
class PercentCompleteTest : public ::testing::Test, public SummaryTestPlan {
 protected:
  // Children are attached by ID, so every task exists first; outline levels come last because they
  // are worked out from the finished tree.
  void SetUp() override {
    for (const char* id : {"T", "S", "A", "B", "N"}) AddTask(id);
    Child("T", "S");
    Child("T", "N");
    Child("S", "A");
    Child("S", "B");
    RecalcOutlineLevels(store);
  }
  // Passes the monitor table, so a monitor is recomputed too; the call with a null table is tested
  // on its own further down.
  void Update(const char* id) { UpdatePercentComplete(store, plan, &monitors, Index(id)); }
};

TEST_F(PercentCompleteTest, NormalTasksByProgress) {
  // The calculated methods write their result to both percentages. Method 0 reads the entered one
  // and leaves it as typed, so an entry of 120 gives a PercentComplete of 100 while
  // EnteredPercentComplete stays 120.
  struct Case {
    int method;
    std::int32_t actualStart, actualFinish, original, remaining;
    double entered, want, wantEntered;
  };
  // The first row is (10 - 4) x 100 / 10 = 60. In the overrun row 10 - 15 is negative, so the
  // result stops at 0. An actual finish gives 100 whatever duration remains.
  const Case cases[] = {
      {1, 50, 0, 10, 4, 0.0, 60.0, 60.0},    // started, not finished
      {1, 0, 0, 10, 4, 30.0, 0.0, 0.0},      // not started
      {4, 50, 70, 10, 4, 30.0, 100.0, 100.0},  // finished
      {1, 50, 0, 0, 4, 30.0, 0.0, 0.0},      // no original duration
      {1, 50, 0, 10, 15, 30.0, 0.0, 0.0},    // overrun: clamped
      {0, 50, 0, 10, 4, 45.0, 45.0, 45.0},   // entered
      {0, 0, 0, 10, 4, 120.0, 100.0, 120.0},  // entered, clamped
  };
  // All rows run on the same task, so each row sets every input. PercentComplete is left over from
  // the row before: the second row must bring it down from 60 to 0.
  for (const Case& c : cases) {
    CTask& task = Task("N");
    task.PercentCompleteDefinition = c.method;
    task.ActualStart = c.actualStart;
    task.ActualFinish = c.actualFinish;
    task.OriginalDuration = c.original;
    task.RemainingDuration = c.remaining;
    task.EnteredPercentComplete = c.entered;
    Update("N");
    EXPECT_EQ(task.PercentComplete, c.want);
    EXPECT_EQ(task.EnteredPercentComplete, c.wantEntered);
  }
}

// The steps build on each other. With only an actual start the 30 stays, although method 4 would
// calculate for a normal task; an actual finish gives 100, and clearing both dates gives 0.
TEST_F(PercentCompleteTest, MilestonesMoveOnlyAtTheirActualDates) {
  CTask& task = Task("N");
  task.TaskType = kTaskFinishMilestone;
  task.PercentCompleteDefinition = 4;
  task.PercentComplete = 30.0;
  task.ActualStart = 50;
  Update("N");
  EXPECT_EQ(task.PercentComplete, 30.0);
  task.ActualFinish = 50;
  Update("N");
  EXPECT_EQ(task.PercentComplete, 100.0);
  task.ActualStart = 0;
  task.ActualFinish = 0;
  Update("N");
  EXPECT_EQ(task.PercentComplete, 0.0);
}

// A hammock's actual dates are derived from Start and Finish on each update, so the three steps
// change only those two and check that earlier actual dates are overwritten or cleared.
TEST_F(PercentCompleteTest, HammocksTakeActualDatesFromTheDataDate) {
  AddTask("H", kTaskHammock);
  CTask& h = Task("H");
  h.PercentCompleteDefinition = 4;
  h.OriginalDuration = 40;
  h.CalculatedDuration = 10;
  // Starts before the data date (100), finishes after it.
  h.Start = 80;
  h.Finish = 130;
  // The start at 80 is before 100 and becomes the actual start; the finish at 130 is not, so the
  // actual finish stays 0. The percentage is (40 - 10) x 100 / 40 = 75.
  Update("H");
  EXPECT_EQ(h.ActualStart, 80);
  EXPECT_EQ(h.ActualFinish, 0);
  EXPECT_EQ(h.PercentComplete, 75.0);
  // Both before.
  h.Finish = 95;
  // With an actual finish the durations no longer count: 10 of 40 still remain, yet both
  // percentages become 100.
  Update("H");
  EXPECT_EQ(h.ActualFinish, 95);
  EXPECT_EQ(h.PercentComplete, 100.0);
  EXPECT_EQ(h.EnteredPercentComplete, 100.0);
  // Not started by the data date.
  h.Start = 100;
  h.Finish = 130;
  Update("H");
  EXPECT_EQ(h.ActualStart, 0);
  EXPECT_EQ(h.ActualFinish, 0);
  EXPECT_EQ(h.PercentComplete, 0.0);
  EXPECT_EQ(h.EnteredPercentComplete, 0.0);
}

// Method 2 works from the children's summed durations and method 3 from the plain mean of their
// percentages. The numbers keep them apart: 50 against 17.5, while a mean weighted by original
// duration would give 21.25.
TEST_F(PercentCompleteTest, SummariesByMethodAndTheChainAbove) {
  Task("A").OriginalDuration = 10;
  Task("A").CalculatedDuration = 5;
  Task("B").OriginalDuration = 30;
  Task("B").CalculatedDuration = 15;
  Task("A").PercentComplete = 10.0;
  Task("B").PercentComplete = 25.0;
  Task("N").PercentComplete = 80.0;
  struct Case {
    int method;
    std::int32_t original, calculated, actualFinish;
    double entered, want;
  };
  // The last row repeats method 2 with an actual finish, which overrides the 50 the children would
  // give. In the third row (8 - 2) x 100 / 8 = 75 comes from S's own durations, not those of A and
  // B.
  const Case cases[] = {
      {2, 0, 0, 0, 0.0, 50.0},      // (40 - 20) x 100 / 40
      {3, 0, 0, 0, 0.0, 17.5},      // mean of 10 and 25
      {1, 8, 2, 0, 0.0, 75.0},      // own durations
      {4, 0, 2, 0, 0.0, 0.0},       // zero original duration
      {0, 0, 0, 0, 140.0, 100.0},   // entered, clamped
      {2, 0, 0, 70, 0.0, 100.0},    // finished
  };
  // T takes the mean of its children, so any change in S shows in T, with N fixed at 80.
  Task("T").PercentCompleteDefinition = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    CTask& s = Task("S");
    s.PercentCompleteDefinition = c.method;
    s.OriginalDuration = c.original;
    s.CalculatedDuration = c.calculated;
    s.ActualFinish = c.actualFinish;
    s.EnteredPercentComplete = c.entered;
    // Only S is passed, so T can change only if the update climbs the parent chain. In the first
    // row T becomes (50 + 80) / 2 = 65.
    UpdateSummaryPercentComplete(store, Index("S"));
    EXPECT_EQ(s.PercentComplete, c.want);
    // T, above, is the mean of S and N.
    EXPECT_EQ(Task("T").PercentComplete, (c.want + 80.0) / 2);
  }
}

// Here the update starts at a leaf, so S must be computed before T, which reads S's new value.
TEST_F(PercentCompleteTest, AChildsUpdateReachesTheTop) {
  Task("S").PercentCompleteDefinition = 3;
  Task("T").PercentCompleteDefinition = 3;
  Task("N").PercentComplete = 40.0;
  Task("B").PercentComplete = 20.0;
  CTask& a = Task("A");
  a.PercentCompleteDefinition = 1;
  a.ActualStart = 5;
  a.OriginalDuration = 10;
  a.RemainingDuration = 4;
  // A becomes (10 - 4) x 100 / 10 = 60 first; the two summaries above then follow from it.
  Update("A");
  EXPECT_EQ(Task("S").PercentComplete, 40.0);  // (60 + 20) / 2
  EXPECT_EQ(Task("T").PercentComplete, 40.0);  // (40 + 40) / 2
  // A summary with a calculated method is computed from its children.
  Task("S").PercentComplete = 0.0;
  // The general update has to recognise a summary by itself. S was set to 0 so that the 40 can
  // only come from a new computation.
  Update("S");
  EXPECT_EQ(Task("S").PercentComplete, 40.0);
}

TEST_F(PercentCompleteTest, AMonitorIsRecomputedByTheMonitorTable) {
  AddTask("Q");
  // An assertion, because the checks below mean nothing if Q did not become a monitor.
  ASSERT_EQ(monitors.MakeMonitorTask(Index("Q"), false), kMonitorDone);
  Task("Q").PercentCompleteDefinition = 0;
  Task("Q").EnteredPercentComplete = 64.0;
  Update("Q");
  EXPECT_EQ(Task("Q").Start, plan.dataDate);  // the new filter selects nothing
  EXPECT_EQ(Task("Q").PercentComplete, 64.0);
  // Without a monitor table nothing happens to a monitor.
  Task("Q").EnteredPercentComplete = 12.0;
  // The entered value is now 12, so a PercentComplete still at 64 shows that the entry was not
  // taken over.
  UpdatePercentComplete(store, plan, nullptr, Index("Q"));
  EXPECT_EQ(Task("Q").PercentComplete, 64.0);
}

// Each step starts from the field values the one before left, so the order of the steps matters
// when adding a case.
TEST_F(PercentCompleteTest, OriginalDurationFromBaselineDates) {
  CTask& a = Task("A");
  a.TargetStart = 10;
  a.TargetFinish = 19;
  a.ActualStart = 10;
  a.RemainingDuration = 5;
  a.PercentCompleteDefinition = 1;
  // Both baseline dates count as worked: 19 - 10 + 1 = 10. The percentage is updated from the new
  // duration in the same call, (10 - 5) x 100 / 10 = 50.
  UpdateOriginalDurationFromTargets(store, plan, &monitors, Index("A"));
  EXPECT_EQ(a.OriginalDuration, 10);
  EXPECT_EQ(a.PercentComplete, 50.0);

  // With the option off the longer baseline, which would give 20, leaves the duration at 10.
  plan.updateOdurFromTargets = false;
  a.TargetFinish = 29;
  UpdateOriginalDurationFromTargets(store, plan, &monitors, Index("A"));
  EXPECT_EQ(a.OriginalDuration, 10);

  plan.updateOdurFromTargets = true;
  // One baseline date gives the other: a single sub-unit.
  a.TargetStart = 0;
  UpdateOriginalDurationFromTargets(store, plan, &monitors, Index("A"));
  EXPECT_EQ(a.OriginalDuration, 1);
  // With neither baseline date there is nothing to derive from, so the duration is kept. It is set
  // back to 10 first because the step before left 1.
  a.TargetFinish = 0;
  a.OriginalDuration = 10;
  UpdateOriginalDurationFromTargets(store, plan, &monitors, Index("A"));
  EXPECT_EQ(a.OriginalDuration, 10);

  a.TargetStart = 10;
  a.TargetFinish = 29;
  // A milestone keeps its duration too; dates 10 to 29 would give a normal task 20.
  a.TaskType = kTaskStartMilestone;
  UpdateOriginalDurationFromTargets(store, plan, &monitors, Index("A"));
  EXPECT_EQ(a.OriginalDuration, 10);
}

TEST_F(PercentCompleteTest, TypeChangesResetProgressAndTakeTheirDefaults) {
  CTask& n = Task("N");
  // Sets every field a type change may touch to a value other than its reset value, so a field
  // that was skipped shows. It runs again before later changes because each successful one clears
  // most of them.
  const auto progress = [&] {
    n.RemainingDuration = 5;
    n.OriginalDuration = 6;
    n.PercentComplete = 30.0;
    n.EnteredPercentComplete = 30.0;
    n.DurationRisk = 1;
    n.ConstraintType = kConstraintStartOn;
    n.ConstraintDate = 77;
    n.ShapeStyles[0].Value(9) = 4;
  };
  // Covers only the four fields that all three type changes clear. Risk, constraint and method
  // differ by type and are checked separately.
  const auto reset = [&] {
    return n.RemainingDuration == 0 && n.OriginalDuration == 0 && n.PercentComplete == 0.0 &&
           n.EnteredPercentComplete == 0.0;
  };

  progress();
  // Becoming a milestone drops the duration risk and the shape value but keeps the constraint. The
  // flag passed here comes back as the second half of the recorded percent lag entry.
  EXPECT_EQ(MakeMilestoneTask(store, plan, Index("N"), true, kTaskFinishMilestone), 0);
  EXPECT_EQ(n.TaskType, kTaskFinishMilestone);
  EXPECT_TRUE(reset());
  EXPECT_EQ(n.PercentCompleteDefinition, plan.milestoneMethod);
  EXPECT_EQ(n.ShapeStyles[0].Value(9), -1);
  EXPECT_EQ(n.DurationRisk, -1);
  EXPECT_EQ(n.ConstraintType, kConstraintStartOn);
  EXPECT_EQ(plan.percentLags.back(), std::make_pair(Index("N"), true));

  progress();
  // The refusal also returns 0, so the return value does not tell it from success; the unchanged
  // type and duration do.
  EXPECT_EQ(MakeMilestoneTask(store, plan, Index("N"), false, kTaskHammock), 0);  // not a milestone type
  EXPECT_EQ(n.TaskType, kTaskFinishMilestone);
  EXPECT_EQ(n.RemainingDuration, 5);

  // Unlike a milestone, a hammock loses its constraint type and date.
  EXPECT_EQ(MakeHammockTask(store, plan, Index("N"), false), 0);
  EXPECT_EQ(n.TaskType, kTaskHammock);
  EXPECT_TRUE(reset());
  EXPECT_EQ(n.PercentCompleteDefinition, plan.normalMethod);
  EXPECT_EQ(n.ConstraintType, kConstraintNone);
  EXPECT_EQ(n.ConstraintDate, 0);
  EXPECT_EQ(n.DurationRisk, -1);
  EXPECT_EQ(plan.percentLags.back(), std::make_pair(Index("N"), false));
  // Two entries, one from the milestone and one from the hammock; the refused call between them
  // deleted no risk.
  EXPECT_EQ(plan.deletedRisks, (std::vector<int>{1, 1}));

  progress();
  // The hammock change left the normal method in place, so another one is set to show that
  // MakeNormalTask assigns it itself.
  n.PercentCompleteDefinition = 0;
  EXPECT_EQ(MakeNormalTask(plan, n), 0);
  EXPECT_EQ(n.TaskType, kTaskNormal);
  EXPECT_TRUE(reset());
  EXPECT_EQ(n.PercentCompleteDefinition, plan.normalMethod);
  EXPECT_EQ(n.DurationRisk, 1);  // kept
}

// The end of a time analysis updates every task at once; it must end where
// updating each task in table order ends, whatever the order of summaries
// and children in the table.
struct ProgressFields {
  std::int32_t method, actualStart, actualFinish, original, remaining, calculated;
  double percent, entered;
};

ProgressFields ReadProgress(const CTask& t) {
  // The values are matched to the fields by position, and six of them share one type, so a changed
  // order would compile and mix them up. Keep it in step with ProgressFields.
  return {t.PercentCompleteDefinition, t.ActualStart, t.ActualFinish, t.OriginalDuration,
          t.RemainingDuration, t.CalculatedDuration, t.PercentComplete, t.EnteredPercentComplete};
}

void WriteProgress(CTask& t, const ProgressFields& p) {
  t.PercentCompleteDefinition = p.method;
  t.ActualStart = p.actualStart;
  t.ActualFinish = p.actualFinish;
  t.OriginalDuration = p.original;
  t.RemainingDuration = p.remaining;
  t.CalculatedDuration = p.calculated;
  t.PercentComplete = p.percent;
  t.EnteredPercentComplete = p.entered;
}

// A random tree over a shuffled order, so summaries stand before and after
// their children in the table; up to six levels; random progress.
void BuildRandomTree(SummaryTestPlan& tree, std::mt19937& random) {
  const int count = 40 + static_cast<int>(random() % 60);
  for (int t = 0; t < count; ++t) tree.AddTask("T" + std::to_string(t));
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int t = 0; t < count; ++t) order[static_cast<std::size_t>(t)] = t;
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> depth(static_cast<std::size_t>(count), 0);
  // A parent is taken only from earlier places in the shuffled order and each task is attached at
  // most once, so no loop can form.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const int parent = order[random() % i];
    // A parent at depth 5 takes no children, which limits the tree to levels 0 to 5. One in five
    // of the others stays top-level and can still become a parent later.
    if (depth[static_cast<std::size_t>(parent)] >= 5 || random() % 5 == 0) continue;
    depth[static_cast<std::size_t>(order[i])] = depth[static_cast<std::size_t>(parent)] + 1;
    tree.Child("T" + std::to_string(parent), "T" + std::to_string(order[i]));
  }
  for (int t = 0; t < count; ++t) {
    CTask& task = *tree.store.GetTask(t);
    // Read only after all children are attached, since a task becomes a summary by receiving one.
    const bool summary = task.TaskType == kTaskSummary;
    task.PercentCompleteDefinition = static_cast<std::int32_t>(random() % 5);
    // The ranges reach the edge cases: original durations of 0, remaining durations above the
    // original, and entered percentages up to 129.
    task.OriginalDuration = static_cast<std::int32_t>(random() % 20);
    task.RemainingDuration = static_cast<std::int32_t>(random() % 25);
    task.CalculatedDuration = static_cast<std::int32_t>(random() % 20);
    task.ActualStart = random() % 3 == 0 ? 0 : 10;
    // A summary whose percentage is entered keeps it only while unfinished.
    const bool entered = task.PercentCompleteDefinition == kPercentCompleteEntered;
    task.ActualFinish = task.ActualStart != 0 && random() % 3 == 0 && !(summary && entered) ? 20 : 0;
    task.PercentComplete = static_cast<double>(random() % 100);
    task.EnteredPercentComplete = static_cast<double>(random() % 130);
  }
  RecalcOutlineLevels(tree.store);
}

TEST(WholePlanPercentComplete, EndsWhereTaskByTaskUpdatesEnd) {
  // The seed fixes the whole tree, so the traced seed is enough to repeat a failure.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    SummaryTestPlan tree;
    std::mt19937 random(seed);
    BuildRandomTree(tree, random);
    const int count = tree.store.GetTaskCount();
    std::vector<ProgressFields> before;
    for (int t = 0; t < count; ++t) before.push_back(ReadProgress(*tree.store.GetTask(t)));
    // The reference result. Each update also carries its change to the summaries above, in table
    // order.
    for (int t = 0; t < count; ++t) UpdatePercentComplete(tree.store, tree.plan, nullptr, t);
    std::vector<ProgressFields> taskByTask;
    for (int t = 0; t < count; ++t) taskByTask.push_back(ReadProgress(*tree.store.GetTask(t)));
    // Both runs must start from the same values; without this the second would start from the
    // first one's results and could pass by changing nothing.
    for (int t = 0; t < count; ++t) WriteProgress(*tree.store.GetTask(t), before[static_cast<std::size_t>(t)]);
    UpdateAllPercentComplete(tree.store, tree.plan);
    for (int t = 0; t < count; ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(tree.store.GetTask(t)->PercentComplete, taskByTask[static_cast<std::size_t>(t)].percent);
      EXPECT_EQ(tree.store.GetTask(t)->EnteredPercentComplete, taskByTask[static_cast<std::size_t>(t)].entered);
    }
  }
}

// Has no tree of its own: each test adds its tasks in the table order it needs.
class WholePlanPercentTest : public ::testing::Test, public SummaryTestPlan {};

TEST_F(WholePlanPercentTest, ASummaryReadsItsHammocksNewPercentage) {
  // Updated one by one, S would read H before H is updated (H follows A).
  AddTask("S");
  AddTask("A");
  AddTask("H", kTaskHammock);
  Child("S", "A");
  Child("S", "H");
  RecalcOutlineLevels(store);
  Task("S").PercentCompleteDefinition = kPercentCompleteChildMean;
  Task("A").PercentCompleteDefinition = kPercentCompleteEntered;
  Task("A").EnteredPercentComplete = 40.0;
  CTask& h = Task("H");
  h.PercentComplete = 90.0;
  h.Start = plan.dataDate + 5;  // not started at the data date
  h.Finish = plan.dataDate + 10;
  // H has to be settled before S reads it. S is then (40 + 0) / 2 = 20; with H's old 90 it would
  // be 65.
  UpdateAllPercentComplete(store, plan);
  EXPECT_EQ(h.PercentComplete, 0.0);
  EXPECT_EQ(Task("S").PercentComplete, 20.0);
}

TEST_F(WholePlanPercentTest, ATreeThatLoopsEnds) {
  AddTask("S");
  AddTask("R");
  AddTask("A");
  Child("S", "R");
  Child("R", "A");
  // Damaged: R's child entry names S, so S is under R under S.
  const CTask& r = Task("R");
  // A task's links lie together, predecessors first, so the successor entries begin after
  // PredecessorCount. Only R's entry is redirected; A's own link to R stays as it was.
  for (int i = r.FirstLink + r.PredecessorCount; i < r.FirstLink + r.PredecessorCount + r.SuccessorCount; ++i)
    if (store.GetLink(i)->Kind == kLinkParentEntry) store.GetLink(i)->Task = Index("S");
  Task("A").PercentCompleteDefinition = kPercentCompleteEntered;
  Task("A").EnteredPercentComplete = 30.0;
  Task("S").PercentCompleteDefinition = kPercentCompleteChildMean;
  Task("R").PercentCompleteDefinition = kPercentCompleteChildMean;
  // The first thing tested is that this call returns at all. A still gets its entered 30, and S
  // and R, each the other's only child, must agree.
  UpdateAllPercentComplete(store, plan);
  EXPECT_EQ(Task("A").PercentComplete, 30.0);
  EXPECT_EQ(Task("S").PercentComplete, Task("R").PercentComplete);
}

}  // namespace


}  // namespace quel
