// The Baseline command: its dialog, the question before baseline data is
// replaced, the offer of the baseline bars to a barchart that hides them,
// and its one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_services/baseline_command.h"
#include "document/plan_services/baseline_undo.h"
#include "document/plan_services/plan_service_commands.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

// A barchart as the command sees it: a plan view that may draw baseline bars.
class FakeBarchart final : public IDocumentView, public IBaselineBarsView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
  bool GetShowBaselineBars() const override { return bars; }
  void SetShowBaselineBars(bool show) override { bars = show; }
  bool bars = false;
};

// A view that is not a barchart, such as the network or a resource view.
class FakeNetworkView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int, const CUpdateHintObject*) override {}
};

// Puts a scripted prompt and a plan of two analysed tasks under the command. The barchart is
// registered as a view of the plan, so undo can find it again when it gives the bars back.
class BaselineCommandTest : public ::testing::Test {
 protected:
  BaselineCommandTest() {
    test.Context().SetPrompt(prompt);
    for (const char* id : {"A", "B"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 4;
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    // The baseline copies Start and Finish, so the analysis has to fill them before a test runs
    // the command.
    plan->RunTimeAnalysis(0, 0);
    plan->AddView(&barchart);
  }
  // The body of the destructor runs while all members still exist. The barchart is destroyed
  // before the plan, so without this call the plan would hold a pointer to a dead view.
  ~BaselineCommandTest() override { plan->RemoveView(&barchart); }
  CTask& Task(int i) { return *plan->GetTask(i); }
  int UndoCount() const { return plan->GetUndoHistory().GetUndoCount(); }
  // The prompt records plain questions in Messages and dialogs in Choices, so this list holds the
  // questions without the Baseline dialog itself.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& message : prompt->Messages()) texts.push_back(message.text);
    return texts;
  }

  // Declared first because the plan is made from this context. Members are destroyed in reverse
  // order, so the plan is gone before the context is.
  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  FakeBarchart barchart;
};

// No answer is scripted here. The expectations count on the dialog being accepted as it was
// offered, with its four checks on and the first scope option covering both tasks.
TEST_F(BaselineCommandTest, ThePlanCommandSetsTheBaselineAsOneUndoStep) {
  CommandTarget target;
  RegisterPlanServiceCommands(target, *plan);
  ASSERT_TRUE(target.RunCommand(kBaselineCommand));
  ASSERT_EQ(prompt->Choices().size(), 1u);
  const ChoicePromptRequest& dialog = prompt->Choices().front();
  EXPECT_EQ(dialog.dialogId, kBaselineDialogId);
  ASSERT_EQ(dialog.checks.size(), 4u);
  for (const ChoiceCheck& check : dialog.checks) EXPECT_TRUE(check.checked) << check.label;
  ASSERT_EQ(dialog.groups.size(), 1u);
  EXPECT_TRUE(dialog.groups[0].enabled);
  EXPECT_EQ(dialog.groups[0].optionEnabled, (std::vector<bool>{true, true, true}))
      << "the plan's own command offers the selected tasks";
  EXPECT_TRUE(prompt->Messages().empty()) << "no baseline data yet, no question";
  EXPECT_EQ(Task(1).TargetStart, Task(1).Start);
  EXPECT_EQ(Task(1).TargetFinish, Task(1).Finish);
  EXPECT_EQ(Task(1).OriginalDuration, 4);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions().front(), "baseline");

  // The tasks had no baseline before the command, so one undo takes both dates and the original
  // duration back to 0, and redo writes the same values again.
  plan->OnUndo();
  EXPECT_EQ(Task(1).TargetStart, 0);
  EXPECT_EQ(Task(1).TargetFinish, 0);
  EXPECT_EQ(Task(1).OriginalDuration, 0);
  plan->OnRedo();
  EXPECT_EQ(Task(1).TargetFinish, Task(1).Finish);
  EXPECT_EQ(Task(1).OriginalDuration, 4);
}

TEST_F(BaselineCommandTest, ExistingBaselineDataIsKeptWhenTheAnswerIsNo) {
  // One filled baseline date on one task is enough to make the command ask before it replaces
  // anything.
  Task(0).TargetStart = 3;
  prompt->Script(PromptResult::No);
  // The result is false because the user declined, and no undo step may be left behind for a
  // command that wrote nothing.
  EXPECT_FALSE(SetBaselineWithDialog(*plan, nullptr, {}));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{LoadResString(kStrReplaceBaseline)});
  EXPECT_EQ(Task(0).TargetStart, 3);
  EXPECT_EQ(Task(1).OriginalDuration, 0);
  EXPECT_EQ(UndoCount(), 0);

  // Only the switches chosen count: without dates the old start is no reason to ask.
  prompt->ScriptChoice({0}, {false, false, true, true});
  // The four switches answer the dialog's four checks in order. With the first two off, the start
  // of 3 is neither asked about nor overwritten, while the original duration still becomes 4.
  EXPECT_TRUE(SetBaselineWithDialog(*plan, nullptr, {}));
  // The single message is the one from the declined call above, so the second call asked nothing.
  EXPECT_EQ(prompt->Messages().size(), 1u);
  EXPECT_EQ(Task(0).TargetStart, 3);
  EXPECT_EQ(Task(0).OriginalDuration, 4);
}

// The view passed in decides whether the third scope option, the selected tasks, can be chosen. A
// null view stands for the plan's own command, as in the first test.
TEST_F(BaselineCommandTest, OnlyTheBarchartAndThePlanOfferTheSelectedTasks) {
  FakeNetworkView network;
  const struct {
    IDocumentView* view;
    bool selectionOffered;
  } cases[] = {{nullptr, true}, {&barchart, true}, {&network, false}};
  for (const auto& c : cases) {
    // Every case is cancelled, so the plan stays the same from one case to the next and only the
    // offered dialog is compared.
    prompt->ScriptCancel();
    EXPECT_FALSE(SetBaselineWithDialog(*plan, c.view, {}));
    // The prompt keeps all dialogs it has shown, so the last one belongs to the current case.
    const ChoiceGroup& scope = prompt->Choices().back().groups.at(0);
    EXPECT_TRUE(scope.enabled);
    EXPECT_EQ(scope.optionEnabled, (std::vector<bool>{true, true, c.selectionOffered}));
  }
}

TEST_F(BaselineCommandTest, CancelChangesNothing) {
  prompt->ScriptCancel();
  // The barchart hides its bars here, so the empty message list also shows that a cancelled dialog
  // is not followed by the offer to show them.
  EXPECT_FALSE(SetBaselineWithDialog(*plan, &barchart, {}));
  EXPECT_EQ(Task(0).TargetStart, 0);
  EXPECT_TRUE(prompt->Messages().empty());
  EXPECT_EQ(UndoCount(), 0);
}

// One barchart state and one answer, with what must follow: whether the question comes up at all,
// and whether the bars are visible once the command is done.
struct BarsCase {
  const char* name;
  bool shownBefore;
  PromptResult answer;
  bool asked;
  bool shownAfter;
};

class BaselineBarsTest : public BaselineCommandTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(BaselineBarsTest, TheBarsAreOfferedOnlyToABarchartThatHidesThem) {
  const BarsCase& c = GetParam();
  barchart.bars = c.shownBefore;
  // The plan has no baseline data, so the replace question does not come up and this answer is
  // left for the question about the bars.
  prompt->Script(c.answer);
  ASSERT_TRUE(SetBaselineWithDialog(*plan, &barchart, {}));
  const std::vector<std::string> expected =
      c.asked ? std::vector<std::string>{LoadResString(kStrShowBaselineBars)} : std::vector<std::string>{};
  EXPECT_EQ(MessageTexts(), expected);
  EXPECT_EQ(barchart.bars, c.shownAfter);
  // The task values and the bars belong to the same step. For HiddenYes the bars go from hidden to
  // shown, back to hidden on undo and to shown again on redo.
  plan->OnUndo();
  EXPECT_EQ(barchart.bars, c.shownBefore) << "undo gives the bars back as they were";
  EXPECT_EQ(Task(0).TargetStart, 0);
  plan->OnRedo();
  EXPECT_EQ(barchart.bars, c.shownAfter);
}

// AlreadyShown scripts a No that must stay unused: with the bars visible there is no question, and
// they remain visible.
INSTANTIATE_TEST_SUITE_P(Offer, BaselineBarsTest,
                         ::testing::Values(BarsCase{"HiddenYes", false, PromptResult::Yes, true, true},
                                           BarsCase{"HiddenNo", false, PromptResult::No, true, false},
                                           BarsCase{"AlreadyShown", true, PromptResult::No, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BaselineCommandTest, UndoOfABarchartClosedSinceStillGivesTheTaskValuesBack) {
  prompt->Script(PromptResult::Yes);
  ASSERT_TRUE(SetBaselineWithDialog(*plan, &barchart, {}));
  // The view leaves the plan between the command and the undo, as when its window is closed. Undo
  // must then skip the bars but still restore the tasks.
  plan->RemoveView(&barchart);
  plan->OnUndo();
  EXPECT_EQ(Task(0).TargetStart, 0);
  EXPECT_TRUE(barchart.bars) << "a closed view is not touched";
  // Registered again so that the fixture's destructor removes a view the plan knows.
  plan->AddView(&barchart);
}

}  // namespace
}  // namespace quel
