// The percentage-lags quick risk over a plan: the three modes on real
// links, its settings in the profile and its one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/link_lag_quick_risk.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {
namespace {

// Runs the percentage-lag quick risk on small plans whose links are added by hand, then checks the
// links, the schedule and the undo history. A link is kept as two halves, one with each task it
// joins, and a run has to change both alike. Most tests therefore read the two halves after
// applying a mode to a list of task indexes, and compare the link texts of a task before the run,
// after it, and after undo or redo. A separate test at the end covers how the settings are stored
// in the profile.
class LinkLagQuickRiskPlan : public ::testing::Test {
 protected:
  // Durations and lags are held in sub-units, so the tests convert from days by the plan's own
  // setting.
  int Days(int days) { return days * plan->GetSubUnitsPerDay(); }
  // Both halves of the only link from `from`: the successor half in its
  // block and the predecessor half in the successor's.
  std::vector<CLink> Halves(int from) {
    // A task's block of links holds its predecessors first and its successors after them, so the
    // first leaving link stands at FirstLink plus PredecessorCount. The task must have a
    // successor, and this link must be the successor's first predecessor, or the halves will not
    // match. The result holds copies, so call again after each change.
    const CTask& task = *plan->GetTask(from);
    const CLink& leaving = *plan->GetLink(task.FirstLink + task.PredecessorCount);
    const CTask& successor = *plan->GetTask(leaving.Task);
    return {leaving, *plan->GetLink(successor.FirstLink)};
  }
  // Takes both lists, because a link shows up in the succeeding text of one task and in the
  // preceding text of the other.
  std::vector<std::string> LinkTexts(int task) {
    const CTask& record = *plan->GetTask(task);
    return {plan->GetTaskFieldText(task_field::kPrecedingTasks, record),
            plan->GetTaskFieldText(task_field::kSucceedingTasks, record)};
  }

  // Declared first because the plan is made from it, and so destroyed after the plan.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(LinkLagQuickRiskPlan, MakeLagXPercentTakesItFromTheSuccessorOfAFinishToStartLink) {
  const int a = AppendTestTask(*plan, "A", Days(5));
  const int b = AppendTestTask(*plan, "B", Days(20));
  ASSERT_TRUE(plan->AddLink(a, b, 0, kLinkFinishToStart, false));
  // Ten percent of B's 20 days is 2 days, while A's 5 days would give half a day, so the lag tells
  // which task was measured. The return value counts the one task in the scope.
  EXPECT_EQ(ApplyLinkLagQuickRisk(*plan, {a}, {10.0, kQuickLagMakePercent}), 1);
  for (const CLink& half : Halves(a)) {
    EXPECT_EQ(half.Lag, Days(2));
    EXPECT_DOUBLE_EQ(half.LagPercent, 10.0);
    EXPECT_EQ(half.LagType, kLagAsPercent);
  }
}

TEST_F(LinkLagQuickRiskPlan, ConvertAndConvertBackKeepTheLag) {
  const int a = AppendTestTask(*plan, "A", Days(5));
  const int b = AppendTestTask(*plan, "B", Days(12));
  ASSERT_TRUE(plan->AddLink(a, b, Days(3), kLinkFinishToStart, false));
  // The scope names the successor this time. Its 12 days make the 3-day lag 25 percent; the 0.0
  // passed in plays no part in this mode.
  ApplyLinkLagQuickRisk(*plan, {b}, {0.0, kQuickLagConvertToPercent});
  for (const CLink& half : Halves(a)) {
    EXPECT_DOUBLE_EQ(half.LagPercent, 25.0);
    EXPECT_EQ(half.LagType, kLagAsPercent);
    EXPECT_EQ(half.Lag, Days(3));
  }
  // Now the scope names the predecessor, so a link is reached from either end. The percent goes
  // back to 0 and the lag in days stays.
  ApplyLinkLagQuickRisk(*plan, {a}, {0.0, kQuickLagConvertToFixed});
  for (const CLink& half : Halves(a)) {
    EXPECT_DOUBLE_EQ(half.LagPercent, 0.0);
    EXPECT_EQ(half.LagType, kLagAsValue);
    EXPECT_EQ(half.Lag, Days(3));
  }
}

TEST_F(LinkLagQuickRiskPlan, ALinkMeasuredOnAMilestoneKeepsItsFixedLag) {
  const int a = AppendTestTask(*plan, "A", Days(5));
  const int m = AppendTestTask(*plan, "M", 0, kTaskFinishMilestone);
  ASSERT_TRUE(plan->AddLink(a, m, Days(1), kLinkFinishToStart, false));
  // The milestone has no duration to take 50 percent of, so the link stays a fixed value of 1 day
  // instead of losing its lag.
  ApplyLinkLagQuickRisk(*plan, {a}, {50.0, kQuickLagMakePercent});
  EXPECT_EQ(Halves(a)[0].LagType, kLagAsValue);
  EXPECT_EQ(Halves(a)[0].Lag, Days(1));
}

TEST_F(LinkLagQuickRiskPlan, EachTaskAddsTwoEditsToOneStepThatUndoAndRedoReplay) {
  const int a = AppendTestTask(*plan, "A", Days(5));
  const int b = AppendTestTask(*plan, "B", Days(20));
  const int lone = AppendTestTask(*plan, "C", Days(4));
  ASSERT_TRUE(plan->AddLink(a, b, Days(1), kLinkFinishToStart, false));
  // Computes the schedule with the old lag first, so that the gap taken below is a true starting
  // point.
  plan->OnPlanDataChanged(0, false);
  // The time from A's finish to B's start, read from the tasks at each call, so it follows a new
  // lag only once the time analysis has run again.
  const auto gap = [&] { return CBrenmoDoc::GetTaskStart(*plan->GetTask(b)) - CBrenmoDoc::GetTaskFinish(*plan->GetTask(a)); };
  const int gapBefore = gap();
  const std::vector<std::string> before = LinkTexts(a);
  // The result is 3 although C has no link: it counts the tasks gone through, not the links
  // changed. B's 20 days turn the lag from 1 day into 2, which widens the gap by one day.
  EXPECT_EQ(ApplyLinkLagQuickRisk(*plan, {a, b, lone}, {10.0, kQuickLagMakePercent}), 3);
  plan->OnPlanDataChanged(0, false);
  ASSERT_EQ(plan->GetUndoHistory().GetUndoCount(), 1);
  EXPECT_NE(plan->OnUpdateUndo().text.find("Quick Risk Links"), std::string::npos) << plan->OnUpdateUndo().text;
  const std::vector<std::string> after = LinkTexts(a);
  EXPECT_NE(after, before);
  // The time analysis moved B by the new lag.
  EXPECT_EQ(gap(), gapBefore + Days(1));

  plan->OnUndo();
  EXPECT_EQ(LinkTexts(a), before);
  EXPECT_EQ(Halves(a)[0].Lag, Days(1));
  EXPECT_EQ(Halves(a)[1].LagType, kLagAsValue);
  // Redo brings back the 2 days in the successor's half too, not only in the texts.
  plan->OnRedo();
  EXPECT_EQ(LinkTexts(a), after);
  EXPECT_EQ(Halves(a)[1].Lag, Days(2));
}

// The successor comes first in the plan: when its turn changes the link,
// the predecessor's texts must still be kept as they were before the run.
TEST_F(LinkLagQuickRiskPlan, UndoRestoresLinksToTasksProcessedLater) {
  // Gives the successor the lower index, and the scope below keeps that order. The link is thus
  // already at 10 days, half of 20, when the predecessor's turn comes.
  const int successor = AppendTestTask(*plan, "B", Days(20));
  const int predecessor = AppendTestTask(*plan, "A", Days(5));
  ASSERT_TRUE(plan->AddLink(predecessor, successor, Days(1), kLinkFinishToStart, false));
  const std::vector<std::string> before = LinkTexts(predecessor);
  ApplyLinkLagQuickRisk(*plan, {successor, predecessor}, {50.0, kQuickLagMakePercent});
  plan->OnPlanDataChanged(0, false);
  plan->OnUndo();
  EXPECT_EQ(LinkTexts(predecessor), before);
  // Equal texts alone would not show that the successor's half was restored, so both records are
  // checked.
  for (const CLink& half : Halves(predecessor)) {
    EXPECT_EQ(half.LagType, kLagAsValue);
    EXPECT_EQ(half.Lag, Days(1));
  }
}

// Undo writes each list text back: a text that only changes lags leaves the
// links where they stand in the other tasks' lists.
TEST_F(LinkLagQuickRiskPlan, UndoKeepsTheOrderOfThePredecessorsSuccessors) {
  const int shared = AppendTestTask(*plan, "P", Days(4));
  const int later = AppendTestTask(*plan, "X", Days(10));
  const int sooner = AppendTestTask(*plan, "Y", Days(10));
  // Y's link is added before X's, though X comes first in the plan, so the order of adding differs
  // from the plan order. Removing and adding Y's link again on undo could move it behind X's.
  ASSERT_TRUE(plan->AddLink(shared, sooner, Days(1), kLinkFinishToStart, false));
  ASSERT_TRUE(plan->AddLink(shared, later, Days(1), kLinkFinishToStart, false));
  const std::vector<std::string> before = LinkTexts(shared);
  // Only Y is in the scope: its lag becomes 2 days, 20 percent of 10, and X's link is left alone.
  ApplyLinkLagQuickRisk(*plan, {sooner}, {20.0, kQuickLagMakePercent});
  plan->OnUndo();
  EXPECT_EQ(LinkTexts(shared), before);
}

TEST_F(LinkLagQuickRiskPlan, AScopeWithoutATaskKeepsNoStep) {
  AppendTestTask(*plan, "A", Days(5));
  // The plan has a task, but an empty scope counts none and must not leave an empty undo step
  // behind.
  EXPECT_EQ(ApplyLinkLagQuickRisk(*plan, {}, {10.0, kQuickLagMakePercent}), 0);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 0);
}

TEST(LinkLagQuickRiskSettingsStore, TheLagIsKeptInHundredthsTruncatedTowardZero) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  // Stored as a whole number of hundredths, so -1050 reads back as -10.5 percent.
  profile.WriteProfileInt("Risk", "QuickLinkLag", -1050);
  profile.WriteProfileInt("Risk", "QuickLinkLagMode", 1);
  const LinkLagQuickRiskSettings read = ReadLinkLagQuickRiskSettings(&profile);
  EXPECT_DOUBLE_EQ(read.percent, -10.5);
  EXPECT_EQ(read.mode, kQuickLagMakePercent);
  // -12.3456 percent is -1234.56 hundredths. Truncating gives -1234, where rounding or rounding
  // down would give -1235.
  StoreLinkLagQuickRiskSettings(&profile, {-12.3456, kQuickLagConvertToFixed});
  EXPECT_EQ(profile.GetProfileInt("Risk", "QuickLinkLag", 0), -1234);
  EXPECT_EQ(profile.GetProfileInt("Risk", "QuickLinkLagMode", 0), 2);
  // This value is far too large for an int, and a plain cast of it would be undefined. The test
  // asks only that the stored number stays positive, not which number it is.
  StoreLinkLagQuickRiskSettings(&profile, {1e300, kQuickLagMakePercent});
  EXPECT_GT(profile.GetProfileInt("Risk", "QuickLinkLag", 0), 0);
}

}  // namespace
}  // namespace quel

