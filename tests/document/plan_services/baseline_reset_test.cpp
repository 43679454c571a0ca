// Setting the baseline over a scope of tasks and resetting nudged starts
// through the Reset question, undoable only when something changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {

namespace {

// Calls the plan's baseline and reset functions directly and reads the outcome from the task
// records, the user date fields, the modified flag and the undo count. The fixture runs the time
// analysis first, because the baseline copies Start and Finish and the reset needs LateStart. It
// then clears the modified flag, so that a later check speaks for the tested call and not for the
// setup. Baseline calls take their scope and switches as arguments, while the reset gets its
// options from the scripted prompt.
class BaselineAndReset : public ::testing::Test {
 protected:
  BaselineAndReset() {
    test.Context().SetPrompt(prompt);
    for (const char* id : {"A", "B"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 4;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    plan->RunTimeAnalysis(0, 0);
    plan->SetModifiedFlag(false);
  }
  CTask& Task(int i) { return *plan->GetTask(i); }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(BaselineAndReset, AStartedTaskTakesItsActualStartAndScheduledFinish) {
  Task(0).ActualStart = Task(0).Start;
  // The second argument is the date mode. Mode 0 writes the baseline pair itself, TargetStart and
  // TargetFinish.
  plan->SetTaskBaselineDates(0, 0);
  EXPECT_EQ(Task(0).TargetStart, Task(0).ActualStart);
  EXPECT_EQ(Task(0).TargetFinish, Task(0).Finish);
  Task(1).TargetStart = 0;
  plan->SetTaskBaselineDates(1, 1);
  EXPECT_EQ(Task(1).TargetStart, 0) << "other date modes change no date";
}

// Modes 1 to 15 each write to a pair of user date fields carrying the mode's number, and a pair is
// created when it is first needed.
TEST_F(BaselineAndReset, UserDateModesFillTheirNumberedPairAndLeaveTheBaseline) {
  // The pair's fields by name; -1 when the plan has none.
  const auto fieldNamed = [&](const std::string& name) {
    int id = -1;
    plan->GetTaskFields().FindUserFieldByName(id, name);
    return id;
  };
  // Moved one unit away from Start, so the comparison below can tell that the actual start was
  // copied and not the scheduled one.
  Task(0).ActualStart = Task(0).Start + 1;
  // The first pair, one from the middle and the last one allowed.
  for (const int mode : {1, 6, 15}) {
    plan->SetTaskBaselineDates(0, mode);
    const int start = fieldNamed("User Start Date " + std::to_string(mode));
    const int finish = fieldNamed("User Finish Date " + std::to_string(mode));
    ASSERT_GE(start, 0) << mode;
    ASSERT_GE(finish, 0) << mode;
    EXPECT_EQ(plan->GetTaskDateField(start, Task(0)), Task(0).ActualStart) << mode;
    EXPECT_EQ(plan->GetTaskDateField(finish, Task(0)), Task(0).Finish) << mode;
    EXPECT_EQ(plan->GetTaskDateField(start, Task(1)), 0) << "another task keeps none";
  }
  EXPECT_EQ(Task(0).TargetStart, 0) << "the baseline dates stay";
  EXPECT_EQ(fieldNamed("User Start Date 2"), -1) << "only the chosen pairs are made";
  plan->SetTaskBaselineDates(0, 16);
  EXPECT_EQ(fieldNamed("User Start Date 16"), -1) << "there is no sixteenth pair";
  Task(0).ActualStart = 0;
  Task(0).Start = 0;
  // Mode 1 was already used above, so the field holds a date. With both starts at 0 there is
  // nothing to copy, and the old date must go instead of staying behind.
  plan->SetTaskBaselineDates(0, 1);
  EXPECT_EQ(plan->GetTaskFieldText(fieldNamed("User Start Date 1"), Task(0)), "") << "no date clears the value";
}

TEST_F(BaselineAndReset, AUserFieldOfThePairsNameHoldingTextIsLeftAlone) {
  // The text field occupies the name before the pair is needed. The date must not be written into
  // it, but the finish field of the pair is still created and filled.
  CTaskField text;
  text.LongName = "User Start Date 2";
  text.Type = kFieldTypeText;
  const int id = plan->GetTaskFields().AddUserField(text);
  plan->SetTaskBaselineDates(0, 2);
  EXPECT_EQ(plan->GetTaskFieldText(id, Task(0)), "");
  int finish = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(finish, "User Finish Date 2"));
  EXPECT_EQ(plan->GetTaskDateField(finish, Task(0)), Task(0).Finish) << "its finish partner is still written";
}

TEST_F(BaselineAndReset, BaselineDataIsLookedForOnlyWhereTheOptionsWrite) {
  Task(0).TargetStart = 5;
  // The date switch, the third argument, is off here, so the start of 5 does not count even though
  // another switch is on.
  EXPECT_FALSE(plan->HasBaselineData(-1, 0, false, 0, false, false, true, nullptr, {}));
  EXPECT_TRUE(plan->HasBaselineData(-1, 0, true, 0, false, false, false, nullptr, {}));
  // A first argument of 1 looks at the second task alone, which has no baseline. With -1 the scope
  // in the second argument decides, and the first task is found.
  EXPECT_FALSE(plan->HasBaselineData(1, 0, true, 0, false, false, false, nullptr, {}));
}

TEST_F(BaselineAndReset, SettingTheBaselineCopiesTheScheduleAndFinishesTheChange) {
  // Scope 0 reaches every task of the plan. The third and fifth arguments switch on the dates and
  // the original duration.
  ASSERT_TRUE(plan->SetBaseline(-1, 0, true, 0, true, false, false, nullptr, {}));
  EXPECT_EQ(Task(1).TargetStart, Task(1).Start);
  EXPECT_EQ(Task(1).TargetFinish, Task(1).Finish);
  EXPECT_EQ(Task(1).OriginalDuration, 4);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(BaselineAndReset, AnEmptyRowListChangesNoTaskButFinishesTheChange) {
  // Scope 2 takes its tasks from the row list at the end. An empty list is a valid request, so the
  // call succeeds and marks the plan modified without touching a task.
  EXPECT_TRUE(plan->SetBaseline(-1, 2, true, 0, true, false, true, nullptr, {}));
  EXPECT_EQ(Task(0).TargetStart, 0);
  EXPECT_TRUE(plan->IsModified());
  // The plan has rows 0 and 1 only, so row 3 makes the call fail. The flag is cleared first, since
  // the call above had set it.
  const std::vector<int> badRow = {3};
  plan->SetModifiedFlag(false);
  EXPECT_FALSE(plan->SetBaseline(-1, 2, true, 0, true, false, true, nullptr, badRow));
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(BaselineAndReset, AnEmptyPlanHasNoScope) {
  DocumentTestContext other;
  auto empty = other.MakeNewPlan();
  // Scope 0 without a single task is refused, unlike the empty row list, which succeeds.
  EXPECT_FALSE(empty->SetBaseline(-1, 0, true, 0, false, false, false, nullptr, {}));
}

TEST_F(BaselineAndReset, ResetToLatestThenEarliestIsUndoableOnlyWhenItChanged) {
  const int lateStart = Task(1).LateStart;
  // A nudge date of 0 means none, so a late start of 0 would not show whether the reset wrote
  // anything.
  ASSERT_GT(lateStart, 0);
  const int undoBefore = plan->GetUndoHistory().GetUndoCount();
  // The second number picks the target: 2 moves the nudge date to the late start, and 0 clears it.
  prompt->ScriptChoice({0, 2});
  plan->ResetNudgedStarts(nullptr, {});
  ASSERT_EQ(prompt->Choices().size(), 1U);
  EXPECT_EQ(prompt->Choices()[0].caption, "Reset");
  EXPECT_EQ(Task(1).NudgeDate, lateStart);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), undoBefore + 1);

  prompt->ScriptChoice({0, 0});
  plan->ResetNudgedStarts(nullptr, {});
  EXPECT_EQ(Task(1).NudgeDate, 0);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), undoBefore + 2);

  // The same answer as before finds the nudge dates already at 0, so the count stays two above
  // where it began.
  prompt->ScriptChoice({0, 0});
  plan->ResetNudgedStarts(nullptr, {});
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), undoBefore + 2) << "nothing changed";

  prompt->ScriptCancel();
  // A value the reset would have cleared, so finding it unchanged proves that cancel stops before
  // any task is written.
  Task(0).NudgeDate = 7;
  plan->ResetNudgedStarts(nullptr, {});
  EXPECT_EQ(Task(0).NudgeDate, 7);
}

}  // namespace

}  // namespace quel
