// The duration changer as the program runs it: Plan > "Change Task
// Durations..." (command 36029) creates its class through the class
// registry from the build's Modules/ and calls Launch, which shows its
// modal form through the program's port over the active plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/duration_changer/change_durations_window.h"
#include "platform/commands/command_target.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {
namespace {

// Answers OK in the form with the last calendar and 200 %.
class DoublingPort final : public IModuleWindowPort {
 public:
  // Stands in for the user: it presses OK while the command is still inside its modal call, so the
  // whole change is done by the time RunCommand returns.
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    // The cast is unchecked and holds only because the duration changer's form is the one window
    // these tests open.
    auto& form = static_cast<durations::ChangeDurationsWindow&>(window);
    calendars = form.CalendarNames();
    outcome = form.Ok(calendars.back(), "200");
    return true;
  }
  std::vector<std::string> shown;
  std::vector<std::string> calendars;
  // Starts as a refusal, so Close can only come from an Ok that ran.
  durations::OkOutcome outcome = durations::OkOutcome::FocusCalendar;
};

class DurationChangerModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    // The port goes into the module host after the base SetUp and before any command runs, since
    // the form is shown through it.
    moduleHost_.windows = &port_;
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    // The handlers are collected in handlers_ and then bound to target_, the object the test sends
    // its command to.
    AddModuleCallCommandHandlers(handlers_, context_, moduleCallFlag_);
    BindDocumentCommandHandlers(target_, handlers_);
  }
  void TearDown() override {
    // The application was created over host_, so its reference is dropped before the base fixture
    // tears down.
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  DoublingPort port_;
  Ref<Dispatch> application_;
  bool moduleCallFlag_ = false;
  DocumentCommandHandlers handlers_;
  CommandTarget target_;
};

TEST_F(DurationChangerModuleTest, TheCommandShowsTheFormOverTheActivePlanAndItsOkChangesThatPlan) {
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  const Ref<Dispatch> night(CallMethod(*GetObjectValue(*plan, "Calendars"), "Add", {Variant::Text("Night")}).ObjectValue());
  const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan, "Tasks"), "Add").ObjectValue());
  PutValue(*task, "RemainingDuration", {Variant::I4(4)});
  ASSERT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(night)}).hr, S_OK);
  // Queued before the command, because the question comes up while RunCommand is still running.
  prompt_->Script(PromptResult::Yes);
  // An ASSERT, because calendars.back() below needs a form that was really shown.
  ASSERT_TRUE(target_.RunCommand(36029));
  EXPECT_EQ(port_.shown, std::vector<std::string>{"frmChangeDur"});
  EXPECT_EQ(port_.calendars.back(), "Night");
  EXPECT_EQ(port_.outcome, durations::OkOutcome::Close);
  // 200 % of 4 is 8, read through the task reference taken before the command.
  EXPECT_EQ(GetLong(*task, "RemainingDuration"), 8);
  EXPECT_EQ(Messages().size(), 1u) << "the question only";
}

TEST_F(DurationChangerModuleTest, WithoutAPlanTheCallFailsIntoTheProgramsErrorBoxAndShowsNothing) {
  Ref<Dispatch> module;
  // The class is created directly and not through the command, so that the result of Launch can be
  // examined. No plan has been added at this point.
  ASSERT_EQ(CreateObject("DurationChanger.clsChangeTskDur", module), S_OK);
  const InvokeResult launched = CallMember(*module, "Launch", InvokeKind::Method);
  EXPECT_NE(launched.hr, S_OK);
  // Besides the failing code the result carries error details, and the port has seen no window.
  EXPECT_TRUE(launched.error);
  EXPECT_TRUE(port_.shown.empty());
}

}  // namespace
}  // namespace quel
