// The duration page's checks and settings, and its pass over a plan: which
// tasks take a risk, what overwriting replaces, and the one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/risk/quick/duration_quick_risk.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {
namespace {

// Checks the quick risk for task durations in two parts: the texts typed on its page, and its run
// over a small plan. The first part is a table of three percent texts with the message expected
// back, an empty message meaning they are accepted. The second part builds a fresh plan per test,
// applies settings to a list of task indexes, and then reads back the risk records, the undo count
// and the field texts. The last test goes through the profile instead, where settings are stored
// and read again.
struct DurationCheckCase {
  std::string name;
  QuickRiskPercentTexts texts;
  std::string message;
};

class DurationQuickRiskChecks : public ::testing::TestWithParam<DurationCheckCase> {};

// Some rows hold more than one fault, and only the first message comes back. With 10001, 10002 and
// 10003 the minimum is already over its limit of 10000, so its range message is the one expected.
TEST_P(DurationQuickRiskChecks, RefuseWithTheMessageOfTheFirstFault) {
  DurationQuickRiskSettings settings;
  EXPECT_EQ(CheckDurationQuickRisk(GetParam().texts, settings), GetParam().message);
}

// Equal percents pass, so the order checks refuse only a strictly smaller value. The maximum has
// its own, higher limit: 100000 is accepted and 100001 refused, while the minimum stops at 10000.
// A leading blank, as in " 600", does not make a text invalid. The names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationQuickRiskChecks,
    ::testing::Values(
        DurationCheckCase{"LikelyBelowMinimum", {"80", "70", "125"}, "Most Likely can not be less than Minimum!"},
        DurationCheckCase{"MaximumBelowLikely", {"75", "100", "90"}, "Max can not be less than Most Likely!"},
        DurationCheckCase{"AllEqual", {"100", "100", "100"}, ""},
        DurationCheckCase{"TypedBeyondTheSpins", {" 600", "9000", "100000"}, ""},
        DurationCheckCase{"MinimumTooLarge", {"10001", "10002", "10003"},
                          "Please enter an integer between 0 and 10000."},
        DurationCheckCase{"MaximumTooLarge", {"0", "0", "100001"}, "Please enter an integer between 0 and 100000."},
        DurationCheckCase{"Negative", {"-1", "0", "0"}, "Please enter an integer between 0 and 10000."},
        DurationCheckCase{"NotANumber", {"75", "lots", "125"}, "Please enter an integer."},
        DurationCheckCase{"Empty", {"75", "100", ""}, "Please enter an integer."}),
    [](const auto& tested) { return tested.param.name; });

class DurationQuickRiskPlan : public ::testing::Test {
 protected:
  int Add(const std::string& id, int remaining, int type = kTaskNormal) {
    return AppendTestTask(*plan, id, remaining, type);
  }
  // Compares risks as the task field shows them, so an undo test needs no knowledge of the risk
  // record's parts.
  std::string RiskText(int task) { return plan->GetTaskFieldText(task_field::kDurationFunction, *plan->GetTask(task)); }
  // Looks the risk up through the task's current index on each call. Overwriting, undo and redo
  // can change which risk the task points at, so a pointer taken earlier should not be relied on.
  const CRisk* RiskOf(int task) { return plan->GetRisk(plan->GetTask(task)->DurationRisk); }
  int UndoCount() { return plan->GetUndoHistory().GetUndoCount(); }
  std::vector<int> AllTasks() {
    std::vector<int> tasks;
    for (int t = 0; t < plan->GetTaskCount(); ++t) tasks.push_back(t);
    return tasks;
  }

  // Must stand before the plan, which is made from it in the next initializer; members are
  // destroyed in reverse order, so the plan also goes first.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(DurationQuickRiskPlan, OnlyNormalUnfinishedTasksWithRemainingWorkTakeARisk) {
  const int normal = Add("N", 10);
  const int summary = Add("S", 10, kTaskSummary);
  const int milestone = Add("M", 0, kTaskFinishMilestone);
  const int done = Add("D", 10);
  // The task still has 10 units remaining, so the actual finish is the only thing that keeps it
  // from taking a risk.
  plan->GetTask(done)->ActualFinish = 5;
  // A normal, unfinished task, left out only because nothing remains to be done on it.
  const int empty = Add("Z", 0);
  DurationQuickRiskSettings settings;
  settings.distribution = 2;  // BetaPert
  EXPECT_EQ(ApplyDurationQuickRisk(*plan, AllTasks(), settings), 1);
  ASSERT_NE(RiskOf(normal), nullptr);
  EXPECT_EQ(RiskOf(normal)->m_nType, kRiskTypeBetaPert);
  // The percents are 75, 100 and 125 of the remaining 10: 7.5 becomes 8 and 12.5 becomes 13, so
  // halves round up to whole units.
  EXPECT_DOUBLE_EQ(RiskOf(normal)->Param(kRiskParamMin), 8.0);
  EXPECT_DOUBLE_EQ(RiskOf(normal)->Param(kRiskParamMostLikely), 10.0);
  EXPECT_DOUBLE_EQ(RiskOf(normal)->Param(kRiskParamMax), 13.0);
  // An index of -1 means that the task has no duration risk.
  for (const int skipped : {summary, milestone, done, empty}) EXPECT_EQ(plan->GetTask(skipped)->DurationRisk, -1);
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(plan->OnUpdateUndo().text.find("Quick Risk Durations") != std::string::npos, true)
      << plan->OnUpdateUndo().text;
}

TEST_F(DurationQuickRiskPlan, OverwriteDecidesWhetherAnExistingRiskIsReplaced) {
  const int task = Add("A", 20);
  CRisk& existing = AddDurationRisk(*plan, task, kRiskTypeUniform, 1, 2, 3);
  existing.SetNotes("kept note");
  DurationQuickRiskSettings settings;
  settings.note = "new note";
  // Overwriting is off by default, so the task keeps its risk with its type and values, and the
  // count of changed tasks is 0.
  EXPECT_EQ(ApplyDurationQuickRisk(*plan, {task}, settings), 0);
  EXPECT_EQ(RiskOf(task)->m_nType, kRiskTypeUniform);
  EXPECT_DOUBLE_EQ(RiskOf(task)->Param(kRiskParamMax), 3.0);
  EXPECT_EQ(UndoCount(), 0) << "a run that changes no task records no step";

  settings.overwrite = true;
  // Clearing the note separates the two effects: the type and values are replaced while the old
  // note has to survive. For 20 units remaining, 75 and 125 percent give 15 and 25.
  settings.note.clear();
  EXPECT_EQ(ApplyDurationQuickRisk(*plan, {task}, settings), 1);
  EXPECT_EQ(RiskOf(task)->m_nType, kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(RiskOf(task)->Param(kRiskParamMin), 15.0);
  EXPECT_DOUBLE_EQ(RiskOf(task)->Param(kRiskParamMax), 25.0);
  EXPECT_EQ(RiskOf(task)->GetNotes(), "kept note") << "an empty note never clears one";

  settings.note = "new note";
  // Overwriting is still on from the step before, so this run replaces the triangle. Position 3 in
  // the distribution list gives the enhanced type, as 2 gives BetaPert.
  settings.distribution = 3;
  ApplyDurationQuickRisk(*plan, {task}, settings);
  EXPECT_EQ(RiskOf(task)->m_nType, kRiskTypeEnhanced);
  EXPECT_EQ(RiskOf(task)->GetNotes(), "new note");
}

TEST_F(DurationQuickRiskPlan, UndoPutsBackEveryRiskTextInOneStepAndRedoAppliesItAgain) {
  const int fresh = Add("A", 10);
  // The run turns 40 units into 30, 40 and 50. Minimum and maximum equal those of the uniform risk
  // set next, so the change shows in the type and the middle value.
  const int replaced = Add("B", 40);
  AddDurationRisk(*plan, replaced, kRiskTypeUniform, 30, 35, 50);
  const std::vector<std::string> before{RiskText(fresh), RiskText(replaced)};
  DurationQuickRiskSettings settings;
  settings.overwrite = true;
  ASSERT_EQ(ApplyDurationQuickRisk(*plan, AllTasks(), settings), 2);
  const std::vector<std::string> after{RiskText(fresh), RiskText(replaced)};
  EXPECT_NE(after, before);

  // A single undo has to restore both tasks: the one whose risk was replaced and the one that had
  // none, which goes back to index -1.
  plan->OnUndo();
  EXPECT_EQ((std::vector<std::string>{RiskText(fresh), RiskText(replaced)}), before);
  EXPECT_EQ(plan->GetTask(fresh)->DurationRisk, -1);
  plan->OnRedo();
  EXPECT_EQ((std::vector<std::string>{RiskText(fresh), RiskText(replaced)}), after);
}

TEST_F(DurationQuickRiskPlan, SettingsComeBackFromTheProfileAndTheDistributionNeedsAChoice) {
  // Nothing has been stored yet, so these values are the defaults for a missing entry.
  DurationQuickRiskSettings defaults = ReadDurationQuickRiskSettings(&test.GetProfile());
  EXPECT_EQ(defaults.minimumPercent, 75);
  EXPECT_EQ(defaults.mostLikelyPercent, 100);
  EXPECT_EQ(defaults.maximumPercent, 125);
  EXPECT_EQ(defaults.distribution, 0);
  EXPECT_FALSE(defaults.overwrite);

  DurationQuickRiskSettings chosen{3, 50, 60, 400, true, "wet season"};
  std::string message;
  ASSERT_TRUE(StoreDurationQuickRiskSettings(&test.GetProfile(), chosen, message));
  const DurationQuickRiskSettings read = ReadDurationQuickRiskSettings(&test.GetProfile());
  EXPECT_EQ(read.distribution, 3);
  EXPECT_EQ(read.minimumPercent, 50);
  EXPECT_EQ(read.mostLikelyPercent, 60);
  EXPECT_EQ(read.maximumPercent, 400);
  EXPECT_TRUE(read.overwrite);
  EXPECT_EQ(read.note, "wet season");
  // The fallback of -9 is no valid position, so a missing entry could not pass for a stored one.
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskDistribution", -9), 3) << "the list position";

  // A refused store is not all or nothing: without a distribution it returns false and leaves the
  // stored position at 3, yet the new minimum of 10 is written.
  chosen.distribution = -1;
  chosen.minimumPercent = 10;
  EXPECT_FALSE(StoreDurationQuickRiskSettings(&test.GetProfile(), chosen, message));
  EXPECT_EQ(message, "You have not selected a distribution type.");
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskDistribution", -9), 3);
  EXPECT_EQ(test.GetProfile().GetProfileInt("Risk", "QuickRiskMinPercent", -9), 10);
}

}  // namespace
}  // namespace quel
