// The duration changer as the program runs it: its library loaded through
// the class registry from the build's Modules/, Launch showing its modal
// form through the program's port over the active plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/duration_changer/change_durations_window.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {
namespace {

// Answers OK in the form with the last calendar and 200 %.
class DoublingPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    auto& form = static_cast<durations::ChangeDurationsWindow&>(window);
    calendars = form.CalendarNames();
    outcome = form.Ok(calendars.back(), "200");
    return true;
  }
  std::vector<std::string> shown;
  std::vector<std::string> calendars;
  durations::OkOutcome outcome = durations::OkOutcome::FocusCalendar;
};

class DurationChangerModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    moduleHost_.windows = &port_;
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
  }
  void TearDown() override {
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }
  InvokeResult Launch() {
    Ref<Dispatch> module;
    EXPECT_EQ(CreateObject("DurationChanger.clsChangeTskDur", module), S_OK);
    return module ? CallMember(*module, "Launch", InvokeKind::Method) : InvokeResult{E_FAIL, {}, {}, -1};
  }

  DoublingPort port_;
  Ref<Dispatch> application_;
};

TEST_F(DurationChangerModuleTest, LaunchShowsTheFormOverTheActivePlanAndItsOkChangesThatPlan) {
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  const Ref<Dispatch> night(CallMethod(*GetObjectValue(*plan, "Calendars"), "Add", {Variant::Text("Night")}).ObjectValue());
  const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan, "Tasks"), "Add").ObjectValue());
  PutValue(*task, "RemainingDuration", {Variant::I4(4)});
  ASSERT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(night)}).hr, S_OK);
  prompt_->Script(PromptResult::Yes);
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(port_.shown, std::vector<std::string>{"frmChangeDur"});
  EXPECT_EQ(port_.calendars.back(), "Night");
  EXPECT_EQ(port_.outcome, durations::OkOutcome::Close);
  EXPECT_EQ(GetLong(*task, "RemainingDuration"), 8);
}

TEST_F(DurationChangerModuleTest, WithoutAPlanLaunchFailsToItsCallerAndShowsNothing) {
  const InvokeResult launched = Launch();
  EXPECT_NE(launched.hr, S_OK);
  EXPECT_TRUE(launched.error) << "the program's error box names the failure";
  EXPECT_TRUE(port_.shown.empty());
}

}  // namespace
}  // namespace quel
