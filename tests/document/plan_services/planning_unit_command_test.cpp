// The Planning Unit command: the dialog opening on the plan's unit, the
// question before a plan with tasks is converted (No shows the dialog
// again), and the follow-ups after OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/plan_service_commands.h"
#include "document/plan_services/planning_unit_command.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

// Changes a plan's planning unit through the registered command and by direct call, with scripted
// answers in place of a user. The dialog works with an option index, while the plan stores units
// per day: options 0, 1 and 2 stand for 1, 24 and 96. The fixture installs the prompt and the
// shell and then registers the commands on the target. Tests queue answers in the order the dialog
// and the question ask for them, then check the unit, the prompts shown and the follow-ups.
constexpr int kDayUnit = 0;
constexpr int kHourUnit = 1;
constexpr int kQuarterHourUnit = 2;

class PlanningUnitCommandTest : public ::testing::Test {
 protected:
  PlanningUnitCommandTest() {
    test.Context().SetPrompt(prompt);
    plan->SetDocumentShell(&shell);
    RegisterPlanServiceCommands(target, *plan);
  }
  // The shell is declared after the plan and so is destroyed before it; clearing the pointer here
  // keeps the plan from holding a dead shell while it is torn down.
  ~PlanningUnitCommandTest() override { plan->SetDocumentShell(nullptr); }
  void AddTask() {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "A";
    task.Calendar = plan->GetStandardCalendar();
    // The plan counts one unit per day at this point, so 3 means three days.
    task.RemainingDuration = 3;
    ASSERT_TRUE(plan->AppendTask(task, false));
    plan->RunTimeAnalysis(0, 0);
  }
  int Units() const { return plan->GetDates().GetUnitsPerDay(); }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  FakeDocumentShell shell;
  CommandTarget target;
};

TEST_F(PlanningUnitCommandTest, TheDialogOpensOnThePlansUnit) {
  for (const auto& [units, index] : {std::pair{1, kDayUnit}, std::pair{24, kHourUnit}, std::pair{96, kQuarterHourUnit}}) {
    const ChoicePromptRequest request = MakePlanningUnitRequest(units);
    EXPECT_EQ(request.dialogId, kPlanningUnitDialog);
    ASSERT_EQ(request.groups.size(), 1u);
    EXPECT_EQ(request.groups[0].options, (std::vector<std::string>{"Day", "Hour", "Quarter hour"}));
    EXPECT_EQ(request.groups[0].selected, index) << units;
  }
}

TEST_F(PlanningUnitCommandTest, TheSameUnitConvertsNothingButRunsTheFollowUps) {
  AddTask();
  ASSERT_EQ(Units(), 1);
  // Setting a baseline leaves an undo step, so the empty history at the end shows that the command
  // cleared it.
  ASSERT_TRUE(SetBaselineWithDialog(*plan, nullptr, {}));
  ASSERT_TRUE(plan->GetUndoHistory().CanUndo());
  // Reset so that the modified flag found below can only come from the command.
  plan->SetModifiedFlag(false);
  ASSERT_TRUE(target.RunCommand(kPlanningUnitCommand));
  // The baseline dialog is one of the two choices and the planning unit dialog the other. No
  // message appears, as an unchanged unit needs no question even with a task in the plan.
  EXPECT_EQ(prompt->Choices().size(), 2u);
  EXPECT_TRUE(prompt->Messages().empty());
  EXPECT_EQ(Units(), 1);
  EXPECT_EQ(shell.taskBoxUpdates, 1);
  EXPECT_TRUE(plan->IsModified());
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
}

TEST_F(PlanningUnitCommandTest, APlanWithoutTasksChangesWithoutAQuestion) {
  prompt->ScriptChoice({kHourUnit});
  ASSERT_TRUE(OnPlanningUnit(*plan));
  EXPECT_TRUE(prompt->Messages().empty());
  EXPECT_EQ(Units(), 24);
}

TEST_F(PlanningUnitCommandTest, NoShowsTheDialogAgainAsLeftAndYesConverts) {
  AddTask();
  // Answers are used in turn: Hour, then No to the question, then Hour in the reopened dialog,
  // then Yes.
  prompt->ScriptChoice({kHourUnit});
  prompt->Script(PromptResult::No);
  prompt->ScriptChoice({kHourUnit});
  prompt->Script(PromptResult::Yes);
  ASSERT_TRUE(OnPlanningUnit(*plan));
  ASSERT_EQ(prompt->Choices().size(), 2u);
  EXPECT_EQ(prompt->Choices()[1].groups[0].selected, kHourUnit) << "the dialog stays as the user left it";
  ASSERT_EQ(prompt->Messages().size(), 2u);
  EXPECT_EQ(prompt->Messages()[0].text, Format(LoadResString(kStrUnitsDaysToHours), 8.0, 8.0, "09:00"));
  EXPECT_EQ(Units(), 24);
  // Durations count working time: 3 days of 8 hours make 24 hours, not 3 * 24 = 72. That this
  // equals the 24 units per day is a coincidence.
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 24) << "3 days of 8 hours";
}

TEST_F(PlanningUnitCommandTest, WithoutAUserARefusedChangeEndsInCancel) {
  AddTask();
  prompt->ScriptChoice({kQuarterHourUnit});
  // The question takes its default, No; the dialog shown again is
  // cancelled, as OK was just refused.
  EXPECT_FALSE(OnPlanningUnit(*plan));
  EXPECT_EQ(prompt->Choices().size(), 2u);
  // Cancel as the default of the reopened dialog ends the loop when nobody answers; with OK as
  // default the same change would be offered and refused again and again.
  EXPECT_EQ(prompt->Choices()[1].defaultResult, kChoicePromptCancel);
  EXPECT_EQ(Units(), 1);
  EXPECT_EQ(shell.taskBoxUpdates, 0);
}

// Edits in the top edit bar turn the plan's dialog commands off; a change
// of unit also waits for a running analysis, and refuses when it arrives.
TEST_F(PlanningUnitCommandTest, TheCommandsAreOffWhileEditingAndTheUnitWhileAnAnalysisRuns) {
  for (const int id : {kPlanningUnitCommand, kBaselineCommand, kOrganiseCommand}) {
    CommandState idle(id);
    ASSERT_TRUE(target.RunUpdate(idle)) << id;
    EXPECT_TRUE(idle.enabled) << id;
    // The true marks an edit in progress. RunUpdate still returns true, since the command is
    // handled and merely disabled.
    CommandState editing(id, true);
    ASSERT_TRUE(target.RunUpdate(editing)) << id;
    EXPECT_FALSE(editing.enabled) << id;
  }
  plan->SetRiskRunning(true);
  CommandState running(kPlanningUnitCommand);
  ASSERT_TRUE(target.RunUpdate(running));
  EXPECT_FALSE(running.enabled);
  // This choice stays unused: the running analysis is checked before the dialog opens, so no
  // choice is recorded.
  prompt->ScriptChoice({kHourUnit});
  EXPECT_FALSE(OnPlanningUnit(*plan));
  EXPECT_TRUE(prompt->Choices().empty());
  EXPECT_EQ(Units(), 1);
  plan->SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
