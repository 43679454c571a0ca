// "Change Task Durations" over a real plan: the calendars offered, the
// refusals, the question and the change it guards, and the analysis after.
#include <gtest/gtest.h>

#include "modules/duration_changer/change_durations_form.h"
#include "tests/modules/duration_changer/duration_plan_fixture.h"

namespace quel::durations {
namespace {

// Two tasks sit on "Night" and one on the plan's default calendar, so a test can see both what a
// change reaches and what it must leave. The base SetUp has to run first because AddTask works on
// plan_ and night_.
class ChangeDurationsFormTest : public DurationPlanTest {
 protected:
  void SetUp() override {
    DurationPlanTest::SetUp();
    AddTask("N10", 10, night_);
    AddTask("N5", 5, night_);
    AddTask("D10", 10, Ref<Dispatch>());
  }
};

TEST_F(ChangeDurationsFormTest, TheCalendarsAreOfferedInThePlansOrderWithTheFactor120) {
  ChangeDurationsForm form(plan_);
  // The plan brings at least one calendar of its own; "Night" was added after it and therefore
  // comes last.
  ASSERT_GE(form.CalendarNames().size(), 2u);
  EXPECT_EQ(form.CalendarNames().back(), "Night");
  EXPECT_EQ(form.InitialFactor(), "120");
}

TEST_F(ChangeDurationsFormTest, YesScalesTheNormalTasksOnTheCalendarOnly) {
  // The answer is queued before Ok, because Ok asks its question and acts on the reply within the
  // one call.
  prompt_.Script(PromptResult::Yes);
  ChangeDurationsForm form(plan_);
  EXPECT_EQ(form.Ok("Night", "120"), OkOutcome::Close);
  EXPECT_EQ(Texts(), std::vector<std::string>{kQuestion});
  EXPECT_EQ(prompt_.Shown().front().caption, "Change Task Durations");
  EXPECT_EQ(prompt_.Shown().front().buttons, PromptButtons::YesNo);
  // 120 % gives 10 x 1.2 = 12 and 5 x 1.2 = 6, while D10 keeps 10 because its calendar is not the
  // chosen one.
  EXPECT_EQ(Remaining("N10"), 12);
  EXPECT_EQ(Remaining("N5"), 6);
  EXPECT_EQ(Remaining("D10"), 10);
  // A second Ok asks again and needs its own answer. It works on the durations already changed, so
  // N10 goes from 12 to 6 and not from 10 to 5.
  prompt_.Script(PromptResult::Yes);
  EXPECT_EQ(form.Ok("Night", "50"), OkOutcome::Close);
  EXPECT_EQ(Remaining("N10"), 6);
  EXPECT_EQ(Remaining("N5"), 3) << "3 x 0.5 + 0.001 rounds up";
}

TEST_F(ChangeDurationsFormTest, TheRefusalsKeepTheDialogAndChangeNothing) {
  ChangeDurationsForm form(plan_);
  EXPECT_EQ(form.Ok("", "120"), OkOutcome::FocusCalendar);
  // Zero and negative factors are refused like texts that are no number. The outcome names the
  // field that should get the focus.
  for (const char* factor : {"0", "-20", "abc", ""}) EXPECT_EQ(form.Ok("Night", factor), OkOutcome::FocusFactor) << factor;
  // One message per refused call, in call order, and no question among them: the input is checked
  // before the user is asked.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Please select a calendar from the list.", "Please enter a factor.",
                                                "Please enter a factor.", "Please enter a factor.",
                                                "Please enter a factor."}));
  prompt_.Script(PromptResult::No);
  // Automatic analysis is switched off first so that the check after No means something; an
  // accepted change leaves it on.
  PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  EXPECT_EQ(form.Ok("Night", "120"), OkOutcome::Close) << "No closes the dialog";
  EXPECT_EQ(Remaining("N10"), 10);
  EXPECT_FALSE(GetBool(*plan_, "AutoTimeAnalyse")) << "No leaves the plan as it was";
}

TEST_F(ChangeDurationsFormTest, Factor100ChangesNothingButAnalysesThePlanWithAutomaticAnalysisOn) {
  PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text("N10")});
  // A duration of 20 set here, unlike the fixture's 10, shows that the value survives as it
  // stands: 20 x 1.0 = 20.
  PutValue(*task, "RemainingDuration", {Variant::I4(20)});
  prompt_.Script(PromptResult::Yes);
  ChangeDurationsForm form(plan_);
  EXPECT_EQ(form.Ok("Night", "100"), OkOutcome::Close);
  EXPECT_EQ(Remaining("N10"), 20);
  EXPECT_TRUE(GetBool(*plan_, "AutoTimeAnalyse"));
}

TEST_F(ChangeDurationsFormTest, SummariesMilestonesOtherNamesAndTasksWithoutCalendarAreLeft) {
  // "Site" carries only tasks of types 2 and 5, so choosing it matches a calendar but no normal
  // task.
  const Ref<Dispatch> site(CallMethod(*GetObjectValue(*plan_, "Calendars"), "Add", {Variant::Text("Site")}).ObjectValue());
  AddTask("M", 0, site, 2);
  AddTask("F", 0, site, 5);
  const Ref<Dispatch> bare = AddTask("B", 8, Ref<Dispatch>());
  // Putting a null object takes away the calendar AddTask left in place, so the pass over the
  // tasks meets one that has none.
  ASSERT_EQ(CallMember(*bare, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(Ref<Dispatch>())}).hr, S_OK);
  prompt_.Script(PromptResult::Yes);
  prompt_.Script(PromptResult::Yes);
  ChangeDurationsForm form(plan_);
  EXPECT_EQ(form.Ok("Site", "150"), OkOutcome::Close);
  // A name that matches no calendar is no refusal: the question is still asked, the dialog closes
  // and N10 on "Night" keeps 10.
  EXPECT_EQ(form.Ok("night", "150"), OkOutcome::Close) << "names compare exactly";
  EXPECT_EQ(Texts(), (std::vector<std::string>{kQuestion, kQuestion}));
  for (const char* id : {"N10", "D10"}) EXPECT_EQ(Remaining(id), 10) << id;
  EXPECT_EQ(Remaining("B"), 8);
  EXPECT_EQ(Remaining("M"), 0);
  EXPECT_TRUE(GetBool(*plan_, "AutoTimeAnalyse"));
}

TEST_F(ChangeDurationsFormTest, TheFactorIsReadWithTheUsersDecimalSymbol) {
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  prompt_.Script(PromptResult::Yes);
  ChangeDurationsForm form(plan_);
  // With the comma as decimal symbol the factor is 125.5 %, and 10 x 1.255 = 12.55 rounds to 13. A
  // text that did not read as a number would come back as FocusFactor. The fixture's TearDown
  // restores the point.
  EXPECT_EQ(form.Ok("Night", "125,5"), OkOutcome::Close);
  EXPECT_EQ(Remaining("N10"), 13);
}

}  // namespace
}  // namespace quel::durations
