// The plan's service commands run through its command target: the link
// check reports a sound plan, and Organize asks for its fields.
#include <gtest/gtest.h>

#include <memory>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/plan_service_commands.h"
#include "platform/commands/command_target.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

constexpr unsigned int kLinksSoundString = 6641;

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
  EXPECT_EQ(prompt->Messages().front().text, LoadResString(kLinksSoundString));
}

TEST_F(PlanServiceCommandsTest, OrganizeAsksForItsFieldsAndACancelChangesNothing) {
  const int tasks = plan->GetTaskCount();
  prompt->ScriptCancel();
  ASSERT_TRUE(target.RunCommand(kOrganiseCommand));
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices().front().dialogId, kOrganiseDialogId);
  EXPECT_EQ(plan->GetTaskCount(), tasks);
}

}  // namespace
}  // namespace quel
