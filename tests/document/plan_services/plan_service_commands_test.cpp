// The plan's service commands run through its command target: the link
// check reports a sound plan, and Organize asks for its fields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/plan_information.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/plan_service_commands.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

class PlanServiceCommandsTest : public ::testing::Test {
 protected:
  PlanServiceCommandsTest() {
    test.Context().SetPrompt(prompt);
    RegisterPlanServiceCommands(target, *plan);
  }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CommandTarget target;
};

TEST_F(PlanServiceCommandsTest, TheLinkCheckReportsASoundPlan) {
  ASSERT_TRUE(target.RunCommand(kCheckLinkIntegrityCommand));
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_EQ(prompt->Messages().front().text, LoadResString(kStrIntegrityNoErrors));
}

TEST_F(PlanServiceCommandsTest, OrganizeAsksForItsFieldsAndACancelChangesNothing) {
  const int tasks = plan->GetTaskCount();
  // The cancel is queued first because the prompt is answered while RunCommand is still running.
  // The command still returns true, so the unchanged task count is what shows the cancel.
  prompt->ScriptCancel();
  ASSERT_TRUE(target.RunCommand(kOrganiseCommand));
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices().front().dialogId, kOrganiseDialogId);
  EXPECT_EQ(plan->GetTaskCount(), tasks);
}

// A scripted Plan Information dialog: each showing logs its page and the
// data date it was given, then applies the next scripted answer (the
// user's entries, OK or Cancel).
struct ScriptedPlanInformation {
  struct Answer {
    std::function<void(PlanInformationEdit&)> entries;
    bool ok = true;
  };
  std::vector<Answer> answers;
  std::vector<PlanInformationTab> pages;
  std::vector<int> dataDates;

  // The returned callback holds a pointer to this object, so the object must stay in place for as
  // long as the command target may call it.
  PlanInformationDialog Dialog() {
    return [this](PlanInformationEdit& edit, PlanInformationTab tab) {
      pages.push_back(tab);
      dataDates.push_back(edit.dataDate);
      // The page is logged before this test, so the size counts the current showing. With two
      // answers, a third showing gives 3 > 2 and returns Cancel, which also stops a command that
      // keeps reopening the dialog.
      if (pages.size() > answers.size()) return false;
      const Answer& answer = answers[pages.size() - 1];
      if (answer.entries) answer.entries(edit);
      return answer.ok;
    };
  }
};

class PlanInformationCommandsTest : public PlanServiceCommandsTest {
 protected:
  PlanInformationCommandsTest() {
    // The base constructor has already registered the commands without the scripted dialog, so a
    // new target replaces that registration.
    target = CommandTarget();
    RegisterPlanServiceCommands(target, *plan, dialog.Dialog());
  }
  int Start() const { return plan->PlanInfo().StartDate; }

  ScriptedPlanInformation dialog;
};

TEST_F(PlanInformationCommandsTest, EachCommandOpensItsPage) {
  const struct {
    int command;
    PlanInformationTab page;
  } cases[] = {{kPlanInformationCommand, PlanInformationTab::General},
               {kPlanStatisticsCommand, PlanInformationTab::Statistics},
               {kPlanUserFieldsCommand, PlanInformationTab::PlanUserFields},
               {kPlanCashFlowCommand, PlanInformationTab::CashFlow}};
  plan->SetModifiedFlag(false);
  for (const auto& c : cases) {
    // No answers are queued, so each showing is a Cancel. Clearing the log makes the size check
    // count one command only.
    dialog.pages.clear();
    ASSERT_TRUE(target.RunCommand(c.command)) << c.command;
    ASSERT_EQ(dialog.pages.size(), 1u) << c.command;
    EXPECT_EQ(dialog.pages.front(), c.page) << c.command;
  }
  EXPECT_FALSE(plan->IsModified()) << "Cancel changes nothing";
}

TEST_F(PlanInformationCommandsTest, ARefusedOkShowsTheDatesPageAgainWithTheEntriesThenCommits) {
  FakeDocumentShell shell;
  plan->SetDocumentShell(&shell);
  const int refused = Start() - 1;
  dialog.answers = {{[refused](PlanInformationEdit& edit) {
                       edit.title = "Bridge";
                       // The second answer sets only the date, so finding "Bridge" in the plan
                       // proves that the first showing's entries were carried over.
                       edit.dataDate = refused;
                     }},
                    {[this](PlanInformationEdit& edit) { edit.dataDate = Start() + 2; }}};
  ASSERT_TRUE(target.RunCommand(kPlanInformationCommand));
  ASSERT_EQ(dialog.pages.size(), 2u);
  EXPECT_EQ(dialog.pages[1], PlanInformationTab::Dates);
  EXPECT_EQ(dialog.dataDates[1], refused) << "the user's entry is kept";
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_EQ(prompt->Messages().front().text, "Plan Data Date is before the Plan Start");
  EXPECT_EQ(plan->PlanInfo().Title, "Bridge");
  EXPECT_EQ(shell.taskBoxUpdates, 1) << "the follow-ups ran";
  // The shell is a local that dies before the fixture's plan, so the plan must let go of its
  // pointer here.
  plan->SetDocumentShell(nullptr);
}

}  // namespace
}  // namespace quel
