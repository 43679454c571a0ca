// Plan Options without a window: the rules the controls follow, the checks
// of OK with their messages and pages, what OK stores and what Cancel
// leaves, and "Use as default for all new plans".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/options/plan_options.h"
#include "document/options/plan_options_command.h"
#include "document/plan_settings_profile.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "platform/profile/profile.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Exercises the Plan Options rules through COptionsPlan alone, with a scripted prompt in place of
// message boxes. A test builds the dialog object over a new plan, changes its Edit() copy directly
// or through setters, and asks CheckOk for a verdict that names the page and field at fault.
// Accepted edits reach the plan through CommitPlanOptions, or through OnPlanOptions, which runs a
// callback in the place of the user. The prompt keeps its messages for the whole test, so checks
// made after several refusals look at the last one.
class PlanOptionsTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the plan exists before the prompt is
  // handed over. A question asked while the plan is being made would not reach this prompt.
  PlanOptionsTest() {
    test.Context().SetPrompt(prompt);
    plan->SetDocumentShell(&shell);
  }
  // Members are destroyed in reverse order, so the shell goes before the plan. Detaching it here
  // keeps the plan from holding a pointer to a dead shell while it is torn down.
  ~PlanOptionsTest() override { plan->SetDocumentShell(nullptr); }
  // Returns a fresh copy of the texts on each call, oldest first, so a result taken earlier does
  // not grow with later messages.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt->Messages()) texts.push_back(request.text);
    return texts;
  }

  // Declared first so that it is in place before the context and the plan are built, and is undone
  // only after both are gone.
  ScopedConfigHome config;
  DocumentTestContext test;
  // The test keeps its own handle after giving the prompt to the context, to script answers and to
  // read the messages back.
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  // The initializer uses the context above, so this member has to stay declared after it.
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  FakeDocumentShell shell;
};

// The first argument is the week before the step and the second the week the arrow would give. The
// old value decides the side: from 1 down to 0 becomes -1, from -1 up to 0 becomes 1, and a step
// that misses zero, 3 to 4, is left alone.
TEST_F(PlanOptionsTest, TheStartWeekArrowsJumpOverZero) {
  EXPECT_EQ(COptionsPlan::StepStartWeek(1, 0), -1);
  EXPECT_EQ(COptionsPlan::StepStartWeek(-1, 0), 1);
  EXPECT_EQ(COptionsPlan::StepStartWeek(3, 4), 4);
  COptionsPlan dialog(*plan);
  // Writing to the edit goes round the arrows, so a zero can still be present at OK and CheckOk
  // has to catch it.
  dialog.Edit().startWeek = 0;
  const PlanOptionsVerdict verdict = dialog.CheckOk();
  EXPECT_FALSE(verdict.accepted);
  EXPECT_EQ(verdict.page, PlanOptionsPage::Date);
  EXPECT_EQ(verdict.focus, PlanOptionsField::StartWeek);
  ASSERT_EQ(Shown().size(), 1u);
  // A search from the back that may start only at position 0 is a prefix test, so the rest of the
  // message can change without breaking this.
  EXPECT_EQ(Shown()[0].rfind("The plan start week must be a positive or negative number", 0), 0u);
}

// One row for the default task ID. The fields from shown onwards are compared only when accepted
// is true. The name becomes part of the test's name, so it must be unique and hold only letters
// and digits.
struct DefaultIdCase {
  const char* name;
  const char* typed;
  bool accepted;
  const char* shown;
  const char* prefix;
  int number;
  int digits;
  int increment;
};

class DefaultTaskIdTest : public PlanOptionsTest, public ::testing::WithParamInterface<DefaultIdCase> {};

TEST_P(DefaultTaskIdTest, ReadsTheTemplateOrRefusesIt) {
  const DefaultIdCase& c = GetParam();
  COptionsPlan dialog(*plan);
  // A copy, not a reference, so it still holds the old ID after the call below.
  const PlanDefaultTask before = dialog.Edit().defaultTask;
  std::string shown;
  // The same call serves both outcomes. It is an assertion because the checks that follow depend
  // on which branch was taken.
  ASSERT_EQ(dialog.SetDefaultTaskId(c.typed, &shown), c.accepted);
  const PlanDefaultTask& task = dialog.Edit().defaultTask;
  if (!c.accepted) {
    // A refused text must leave the ID that was there before, not a half-read one.
    EXPECT_EQ(task.ID, before.ID);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "The default task name is invalid.\n\ne.g. AB125+5");
    return;
  }
  EXPECT_EQ(shown, c.shown);
  // The text handed back for the box and the ID kept in the edit are the same, already in its
  // corrected form.
  EXPECT_EQ(task.ID, c.shown);
  EXPECT_EQ(task.IdPrefix, c.prefix);
  EXPECT_EQ(task.IdNumber, c.number);
  EXPECT_EQ(task.IdDigits, c.digits);
  EXPECT_EQ(task.IdIncrement, c.increment);
}

// AB125+5 splits into prefix AB, number 125 with 3 digits, and increment 5. In ab+2 the letters
// are raised to AB and the missing number counts as 0 with 0 digits. The increment is required and
// may not be zero, so AB125 and AB125+0 are both refused.
INSTANTIATE_TEST_SUITE_P(
    Ids, DefaultTaskIdTest,
    ::testing::Values(DefaultIdCase{"PrefixNumberIncrement", "AB125+5", true, "AB125+5", "AB", 125, 3, 5},
                      DefaultIdCase{"LowerCaseWithoutNumber", "ab+2", true, "AB+2", "AB", 0, 0, 2},
                      DefaultIdCase{"NoIncrement", "AB125", false, "", "", 0, 0, 0},
                      DefaultIdCase{"ZeroIncrement", "AB125+0", false, "", "", 0, 0, 0}),
    [](const ::testing::TestParamInfo<DefaultIdCase>& param) { return std::string(param.param.name); });

TEST_F(PlanOptionsTest, MonthTextsAreLettersAndRepeatsAreAskedAbout) {
  COptionsPlan dialog(*plan);
  EXPECT_TRUE(dialog.CheckMonthText("Jan"));
  // The umlaut takes more than one byte in UTF-8, so a test for ASCII letters byte by byte would
  // refuse this name.
  EXPECT_TRUE(dialog.CheckMonthText("Mär"));
  EXPECT_FALSE(dialog.CheckMonthText("Ja1"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Month text must only consist of letters.");
  dialog.Edit().monthTexts[0] = "Jan";
  // Differs from the first month only in case, which already counts as a repeat.
  dialog.Edit().monthTexts[1] = "JAN";
  // Yes: the user checks the values, the dialog stays open.
  prompt->Script(PromptResult::Yes);
  EXPECT_FALSE(dialog.CheckOk().accepted);
  EXPECT_EQ(Shown().back().rfind("Warning - Some of the names you have chosen", 0), 0u);
  // No keeps the repeated names as they are, and OK goes through.
  prompt->Script(PromptResult::No);
  ASSERT_TRUE(dialog.CheckOk().accepted);
  // The accepted edit is written to the plan here. Both spellings are stored as typed, since the
  // repeat was allowed and not corrected.
  CommitPlanOptions(dialog);
  EXPECT_EQ(plan->GetDates().Settings().monthNames[0], "Jan");
  EXPECT_EQ(plan->GetDates().Settings().monthNames[1], "JAN");
}

// The limit set last wins and the other one moves to meet it, so that very critical never ends
// above critical. From 5 and 5, critical 2 pulls very critical down to 2; then very critical 9
// pushes critical up to 9.
TEST_F(PlanOptionsTest, TheFloatLimitsStayInOrder) {
  COptionsPlan dialog(*plan);
  dialog.Edit().criticalFloat = 5;
  dialog.Edit().veryCriticalFloat = 5;
  dialog.SetCriticalFloat(2);
  EXPECT_EQ(dialog.Edit().veryCriticalFloat, 2);
  dialog.SetVeryCriticalFloat(9);
  EXPECT_EQ(dialog.Edit().criticalFloat, 9);
  // The argument is the criticality method. Method 2 switches the limits off and has its own
  // wording, Total Start Float, where method 1 says Total Float.
  EXPECT_FALSE(COptionsPlan::LimitsEnabled(2));
  EXPECT_EQ(COptionsPlan::CriticalLabel(2), "A task is Critical when Total Start Float <= ");
  EXPECT_EQ(COptionsPlan::VeryCriticalLabel(1), "and Very Critical when Total Float < ");
}

TEST_F(PlanOptionsTest, TheStartTimeIsRoundedAndTheFinishKeptWithinTheDay) {
  COptionsPlan dialog(*plan);
  dialog.Edit().hoursPerDay = 8.0;
  // 16:45 goes down to the half hour, 16:30 or 990 minutes. Eight hours more make 1470 minutes,
  // shown as 24 : 30 because the finish is not wrapped past midnight.
  dialog.SetStartTime(16, 45);
  EXPECT_EQ(dialog.Edit().defaultStartMinutes, 16 * 60 + 30);
  EXPECT_EQ(dialog.FinishTimeText(), "24 : 30");
  const PlanOptionsVerdict late = dialog.CheckOk();
  EXPECT_FALSE(late.accepted);
  EXPECT_EQ(late.page, PlanOptionsPage::Time);
  EXPECT_EQ(late.focus, PlanOptionsField::StartTime);
  EXPECT_EQ(Shown().back().rfind("The Default Finish Time can not be later than 24:00.", 0), 0u);
  // 16:00 plus 8 hours is exactly 24:00. The limit itself is allowed, only a later finish is
  // refused.
  dialog.SetStartTime(16, 0);
  EXPECT_EQ(dialog.FinishTimeText(), "24 : 00");
  EXPECT_TRUE(dialog.CheckOk().accepted);
  // A day plan's picker shows whole hours.
  EXPECT_FALSE(dialog.StartTimeShowsMinutes());
}

TEST_F(PlanOptionsTest, AStoredStartTimeBetweenHalfHoursOpensRoundedDown) {
  // Set before the dialog is built, because the rounding is seen as soon as it opens: 530 minutes
  // become 510, which is 8:30.
  plan->GetDates().Settings().DefaultStartTimeMins = 8 * 60 + 50;
  COptionsPlan dialog(*plan);
  EXPECT_EQ(dialog.Edit().defaultStartMinutes, 8 * 60 + 30);
}

TEST_F(PlanOptionsTest, OkChecksInItsOrder) {
  // Each step names one way to spoil a valid edit and the page, field and full message expected
  // for it. The lambdas capture nothing, which is what lets them convert to a plain function
  // pointer.
  struct Step {
    const char* name;
    void (*spoil)(PlanOptionsEdit&);
    PlanOptionsPage page;
    PlanOptionsField focus;
    const char* message;
  };
  // The values lie just outside or below their ranges: 25 hours against 24, half a day against 1,
  // 7 decimals against 6. The separators step copies the decimal symbol, so it holds whatever
  // symbol the plan uses.
  const Step steps[] = {
      {"hours", [](PlanOptionsEdit& e) { e.hoursPerDay = 25; }, PlanOptionsPage::Time, PlanOptionsField::HoursPerDay,
       "Please enter the number of hours per day. Valid values are between 1 and 24."},
      {"days", [](PlanOptionsEdit& e) { e.daysPerWeek = 0.5; }, PlanOptionsPage::Time, PlanOptionsField::DaysPerWeek,
       "Please enter the number of days per week. Valid values are between 1 and 7."},
      {"decimal", [](PlanOptionsEdit& e) { e.decimalSymbol.clear(); }, PlanOptionsPage::Currency,
       PlanOptionsField::DecimalSymbol, "You must have a decimal point character"},
      {"separators", [](PlanOptionsEdit& e) { e.thousandsSeparator = e.decimalSymbol; }, PlanOptionsPage::Currency,
       PlanOptionsField::DecimalSymbol, "Decimal point and thousands seperator cannot be the same"},
      {"currency", [](PlanOptionsEdit& e) { e.currencyDecimals = 7; }, PlanOptionsPage::Currency,
       PlanOptionsField::CurrencyDecimals, "Please enter an integer between 0 and 6."},
  };
  for (const Step& step : steps) {
    // A new dialog for each step starts again from the plan, so one spoiled value does not leak
    // into the next step.
    COptionsPlan dialog(*plan);
    step.spoil(dialog.Edit());
    const PlanOptionsVerdict verdict = dialog.CheckOk();
    EXPECT_FALSE(verdict.accepted) << step.name;
    EXPECT_EQ(verdict.page, step.page) << step.name;
    EXPECT_EQ(verdict.focus, step.focus) << step.name;
    EXPECT_EQ(Shown().back(), step.message) << step.name;
    if (std::string(step.name) == "decimal") {
      // The refusal also puts a point back into the edit, so the user returns to a usable symbol.
      EXPECT_EQ(dialog.Edit().decimalSymbol, ".");
    }
  }
}

TEST_F(PlanOptionsTest, TheDurationExampleFollowsTheDialogsSettings) {
  COptionsPlan dialog(*plan);
  // A reference into the dialog, so each assignment below counts at once for the next example.
  PlanOptionsEdit& e = dialog.Edit();
  e.durFormat = 2;
  e.showLabel = true;
  e.durDecimals = 0;
  // In this plan the example is a duration of 13, built by the plan's own text routine from the
  // format, label, decimals and day lengths in the edit.
  EXPECT_EQ(dialog.DurationExample(), plan->BuildDurationText(13, 2, true, false, 0, e.hoursPerDay, e.daysPerWeek));
  e.durFormat = 3;
  e.durDecimals = 1;
  EXPECT_EQ(dialog.DurationExample(), plan->BuildDurationText(13, 3, true, false, 1, e.hoursPerDay, e.daysPerWeek));
  // Hours outside 1 to 24 give no example text at all.
  e.hoursPerDay = 30;
  EXPECT_EQ(dialog.DurationExample(), "");
  std::string error;
  // With 24 sub-units the example uses a duration of 29 instead of 13. A second dialog is opened
  // so that it reads the restructured plan.
  ASSERT_TRUE(plan->RestructureSubUnits(24, nullptr, error)) << error;
  COptionsPlan hours(*plan);
  EXPECT_EQ(hours.DurationExample(), plan->BuildDurationText(29, hours.Edit().durFormat, hours.Edit().showLabel,
                                                             hours.Edit().showSubUnit, hours.Edit().durDecimals,
                                                             hours.Edit().hoursPerDay, hours.Edit().daysPerWeek));
}

TEST_F(PlanOptionsTest, ResetToDefaultsGivesPrecedingThenSucceedingTask) {
  COptionsPlan dialog(*plan);
  // Starts from a specific calendar, code 1, and from No Calendar, code -1, so the reset has to
  // replace values of both kinds.
  dialog.Edit().lagCalendars = {1, 1, -1, -1};
  dialog.ResetLagCalendars();
  EXPECT_EQ(dialog.Edit().lagCalendars,
            (std::array<int, 4>{kLagCalendarPredecessor, kLagCalendarPredecessor, kLagCalendarSuccessor,
                                kLagCalendarSuccessor}));
  const std::vector<PlanOptionsChoice> choices = dialog.LagCalendarChoices();
  // An assertion, because the lines below index up to the fourth choice.
  ASSERT_GE(choices.size(), 4u);
  EXPECT_EQ(choices[0].text, "No Calendar");
  EXPECT_EQ(choices[0].code, -1);
  EXPECT_EQ(choices[2].text, "Preceding Task");
  // The edit stores codes and not list positions: the third entry carries -3, and the entry after
  // it carries 1.
  EXPECT_EQ(choices[2].code, -3);
  EXPECT_EQ(choices[3].code, 1);
}

TEST_F(PlanOptionsTest, OkStoresAndReschedulesAndCancelLeavesThePlan) {
  // Copies of the values before any edit, to compare with after Cancel.
  const std::string weekText = plan->Settings().display.m_strWeekText;
  const int stretch = plan->Settings().options.MinimiseStretch;
  // A refused OK, then Cancel: nothing of the edit reaches the plan.
  ASSERT_FALSE(OnPlanOptions(*plan, [](COptionsPlan& dialog) {
    dialog.Edit().stretch = 2;
    dialog.Edit().weekText = "Wk";
    // Two equal separators make sure that this OK is refused.
    dialog.Edit().decimalSymbol = dialog.Edit().thousandsSeparator;
    EXPECT_FALSE(dialog.CheckOk().accepted);
    // A false result from the callback is Cancel. OnPlanOptions passes it on and stores none of
    // the changes above.
    return false;
  }));
  EXPECT_EQ(plan->Settings().options.MinimiseStretch, stretch);
  EXPECT_EQ(plan->Settings().display.m_strWeekText, weekText);
  EXPECT_EQ(shell.taskBoxUpdates, 0);
  // Clears the flag so that the later check can only be satisfied by the accepted OK.
  plan->SetModifiedFlag(false);
  ASSERT_TRUE(OnPlanOptions(*plan, [](COptionsPlan& dialog) {
    dialog.Edit().stretch = 2;
    dialog.Edit().weekText = "Wk";
    dialog.Edit().currency = "EUR";
    dialog.Edit().progressOverride = false;
    // Returning the verdict ties storing to the check: a refused edit would end like a Cancel.
    return dialog.CheckOk().accepted;
  }));
  EXPECT_EQ(plan->Settings().options.MinimiseStretch, 2);
  EXPECT_EQ(plan->Settings().display.m_strWeekText, "Wk");
  EXPECT_EQ(plan->GetNumberFormat().Settings().currencySymbol, "EUR");
  // The edit holds the opposite of the stored option, so progressOverride false becomes
  // RetainedLogic true.
  EXPECT_TRUE(plan->Settings().options.RetainedLogic);
  EXPECT_TRUE(plan->IsModified());
  // The count was still 0 after Cancel, so the one update belongs to this OK.
  EXPECT_EQ(shell.taskBoxUpdates, 1);
}

// The missing symbol is filled from the locale although the callback cancels. With a comma for
// decimals and a point for thousands, the plan's format then counts as regional.
TEST_F(PlanOptionsTest, CancelStillGivesAnEmptyDecimalSymbolTheUsersOne) {
  test.Context().locale.decimalSymbol = ",";
  plan->GetNumberFormat().SetDecimalSymbol("");
  plan->GetNumberFormat().SetThousandsSeparator(".");
  EXPECT_FALSE(OnPlanOptions(*plan, [](COptionsPlan&) { return false; }));
  EXPECT_EQ(plan->GetNumberFormat().Settings().decimalSymbol, ",");
  EXPECT_TRUE(plan->GetNumberFormat().IsRegional());
}

TEST_F(PlanOptionsTest, UseAsDefaultWritesTheProfileAndTheApplicationsDefaults) {
  // No lag calendar here is a specific one, as all the codes are negative, so all four can serve
  // as defaults and no warning appears.
  ASSERT_TRUE(OnPlanOptions(*plan, [](COptionsPlan& dialog) {
    dialog.Edit().useAsDefault = true;
    dialog.Edit().hoursPerDay = 7.5;
    dialog.Edit().criticalFloat = 3;
    dialog.Edit().lagCalendars = {-2, -2, -1, -1};
    return dialog.CheckOk().accepted;
  }));
  Profile& profile = test.GetProfile();
  // The profile holds whole numbers, so the hours are written in tenths: 7.5 becomes 75.
  EXPECT_EQ(profile.GetProfileInt(kTimeSection, "m_dHoursPerDay", 0), 75);
  EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "CriticalFloat", 0), 3);
  EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "SSLinkCalType", 0), -2);
  // Month names are written as well, although this edit never touched them.
  EXPECT_EQ(profile.GetProfileString(kShortMonthNamesSection, "Month1", ""), "Jan");
  // The running application's options change along with the profile, so new plans need no restart
  // to see them.
  EXPECT_EQ(test.Context().options.criticalFloat, 3);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PlanOptionsTest, ASpecificLagCalendarIsNotWrittenAsADefault) {
  ASSERT_TRUE(OnPlanOptions(*plan, [](COptionsPlan& dialog) {
    dialog.Edit().useAsDefault = true;
    // One specific calendar, code 1, is enough to hold back the link calendars, even those whose
    // own code is negative.
    dialog.Edit().lagCalendars = {1, -2, -1, -1};
    return dialog.CheckOk().accepted;
  }));
  Profile& profile = test.GetProfile();
  // 99 is the fallback for a key that is absent, so getting it back proves that nothing was
  // written.
  EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "SSLinkCalType", 99), 99);
  EXPECT_EQ(profile.GetProfileInt(kOptionsSection, "FSLinkCalType", 99), 99);
  // The other options are still saved; only the link calendars are left out.
  EXPECT_NE(profile.GetProfileInt(kOptionsSection, "CriticalityMethod", 99), 99);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("One or more of the link type calendars has a specific calendar", 0), 0u);
}

TEST_F(PlanOptionsTest, PriorityAndDurationAreReadOrRefused) {
  COptionsPlan dialog(*plan);
  EXPECT_TRUE(dialog.SetDefaultTaskPriority("70"));
  EXPECT_EQ(dialog.Edit().defaultTask.Priority, 70);
  // 101 is out of range and x is no number. Both get the same message, and the earlier 70 stays.
  EXPECT_FALSE(dialog.SetDefaultTaskPriority("101"));
  EXPECT_FALSE(dialog.SetDefaultTaskPriority("x"));
  EXPECT_EQ(dialog.Edit().defaultTask.Priority, 70);
  EXPECT_EQ(Shown().back(), "Number must be 0 to 100.");
  std::string shown;
  ASSERT_TRUE(dialog.SetDefaultTaskDuration("3", &shown));
  EXPECT_EQ(dialog.Edit().defaultTask.RemainingDuration, 3);
  // The text handed back is the same one the dialog gives for the stored duration.
  EXPECT_EQ(shown, dialog.DefaultTaskDurationText());
  EXPECT_FALSE(dialog.SetDefaultTaskDuration("abc", &shown));
  // A text that cannot be read leaves the last good duration in place.
  EXPECT_EQ(dialog.Edit().defaultTask.RemainingDuration, 3);
}

}  // namespace
}  // namespace quel
