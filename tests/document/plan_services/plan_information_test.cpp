// The Plan Information dialog's engine half and the Set Data Date dialog's:
// the data date rules shared by both, committing an edit, the Cash Flow
// page's figures and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/discounting.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "document/plan_services/npv_page.h"
#include "document/plan_services/plan_information.h"
#include "document/plan_services/plan_organise.h"
#include "document/plan_services/data_date/progress_update.h"
#include "document/plan_services/data_date/set_data_date.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/field_name.h"
#include "tests/document/document_shell_fake.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"

namespace quel {
namespace {

// The fixture swaps the context's prompt for a scripted one and keeps a shared pointer to it, so a
// test can line up answers beforehand and read the messages and choices afterwards. The prompt and
// plan are initialised before the constructor body runs, so the prompt exists when it is handed
// over.
class PlanInformationTest : public ::testing::Test {
 protected:
  PlanInformationTest() { test.Context().SetPrompt(prompt); }

  int Add(const std::string& id) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    EXPECT_TRUE(plan->AppendTask(task, false));
    return plan->GetTaskCount() - 1;
  }
  int Start() const { return plan->PlanInfo().StartDate; }
  // An empty string stands for no message, so a test expecting text fails cleanly when nothing was
  // shown.
  std::string LastMessage() const { return prompt->Messages().empty() ? "" : prompt->Messages().back().text; }

  DocumentTestContext test;
  std::shared_ptr<ScriptedChoicePrompt> prompt = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

// ---- The data date rules, one for both dialogs ----

struct DataDateCase {
  // The name becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int startOffset;   // data date - plan start
  int actualOffset;  // an actual start at plan start + this; -1 none
  int expected;
};

class DataDateRules : public PlanInformationTest, public ::testing::WithParamInterface<DataDateCase> {};

TEST_P(DataDateRules, AreTheSameInBothDialogs) {
  const DataDateCase& c = GetParam();
  // With -1 no task is added at all, and the plan start is the one limit left to test.
  if (c.actualOffset >= 0) plan->GetTask(Add("T"))->ActualStart = Start() + c.actualOffset;
  const int dataDate = Start() + c.startOffset;
  // The bare rule is asked first, since it answers without storing anything. The two dialogs below
  // must then reach the same code for the same date.
  EXPECT_EQ(CheckDataDate(*plan, Start(), dataDate), c.expected);

  CTimeNow dialog(*plan);
  // With automatic progress off, OK ends after the date rules and does not go on to the progress
  // update, which could ask a question of its own.
  dialog.SetUseAutoProgress(false);
  EXPECT_EQ(dialog.OnOk(plan->FormatDate(dataDate, false)), c.expected == kDataDateAccepted);
  EXPECT_EQ(dialog.GetLastMessage(), c.expected);

  // This is read after the first dialog, which has already stored the date if it was accepted. In
  // the refused cases it is still the plan's first data date, and the commit below must not move
  // it.
  const int before = plan->PlanInfo().TimeNow;
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  edit.dataDate = dataDate;
  const PlanInformationResult result = CommitPlanInformation(*plan, edit);
  EXPECT_EQ(result.committed, c.expected == kDataDateAccepted);
  EXPECT_EQ(result.message, c.expected);
  if (!result.committed) {
    // A refusal names the page to return to, which is the one holding the dates.
    EXPECT_EQ(result.tab, PlanInformationTab::Dates);
    EXPECT_EQ(plan->PlanInfo().TimeNow, before);
  }
}

// With an actual start 4 periods after the plan start, data dates at 4 and 5 pass and 3 is
// refused. The plan start itself passes, and one period earlier is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDateRules,
    ::testing::Values(DataDateCase{"EqualToThePlanStart", 0, -1, kDataDateAccepted},
                      DataDateCase{"OnePeriodBeforeTheStart", -1, -1, kDataDateBeforeStart},
                      // Work recorded up to the status date: an actual date equal to the data date is accepted.
                      DataDateCase{"EqualToAnActualStart", 4, 4, kDataDateAccepted},
                      DataDateCase{"OnePeriodAfterAnActualStart", 5, 4, kDataDateAccepted},
                      DataDateCase{"BeforeAnActualStart", 3, 4, kDataDateBeforeActuals}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlanInformationTest, ABrokenRuleShowsItsMessage) {
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  edit.dataDate = Start() - 1;
  // The title is valid in itself, so its absence from the plan afterwards shows that the rules are
  // checked before any field is written.
  edit.title = "not stored";
  EXPECT_FALSE(CommitPlanInformation(*plan, edit).committed);
  EXPECT_EQ(LastMessage(), "Plan Data Date is before the Plan Start");
  EXPECT_NE(plan->PlanInfo().Title, "not stored") << "nothing of any page is stored";
  // An actual finish limits the data date just as an actual start does. The finish is at 9 and the
  // date at 8, which is after the plan start, so the first rule passes and the second one answers.
  plan->GetTask(Add("T"))->ActualFinish = Start() + 9;
  edit.dataDate = Start() + 8;
  EXPECT_FALSE(CommitPlanInformation(*plan, edit).committed);
  EXPECT_EQ(LastMessage(), "Data Date cannot be set before any \"Actual Dates\".");
}

// ---- Committing the pages ----

TEST_F(PlanInformationTest, OkStoresEveryPageAndMarksThePlanChanged) {
  // The flag is cleared first, so finding it set afterwards is the doing of the commit.
  plan->SetModifiedFlag(false);
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  edit.title = "Bridge";
  edit.planner = "Ann";
  edit.password = "secret";
  edit.readOnlyPermission = true;
  edit.dataDate = Start() + 2;
  // The rate is entered in percent and kept in two other scales: 7.5 becomes the fraction 0.075 in
  // the plan and the whole number 75, tenths of a percent, in the profile.
  edit.cashFlow.ratePercent = 7.5;
  edit.cashFlow.periodKind = 3;
  edit.cashFlow.direction = 1;
  edit.cashFlow.discountStartText = plan->FormatDate(Start() - 10, false);
  // This makes the commit write the cash flow settings to the profile as well as to the plan.
  edit.useAsDefault = true;
  // All plan user fields share one flat list, so the indices used below depend on this size and on
  // the order of the kinds within it.
  ASSERT_EQ(edit.userFields.size(), 120u);
  edit.userFields[0].value = "first text";
  edit.userFields[0].comment = "a comment";
  edit.userFields[30].value = "42";   // the first integer
  edit.userFields[60].value = "Yes";  // the first yes/no value
  ASSERT_EQ(edit.userFields[60].kind, 5);

  ASSERT_TRUE(CommitPlanInformation(*plan, edit).committed);
  EXPECT_TRUE(plan->IsModified());
  EXPECT_EQ(plan->PlanInfo().Title, "Bridge");
  EXPECT_EQ(plan->PlanInfo().Planner, "Ann");
  EXPECT_EQ(plan->PlanInfo().TimeNow, Start() + 2);
  EXPECT_EQ(plan->GetFileCompanion().values.password, "secret");
  // The yes/no permission is kept as a number, 1 for set.
  EXPECT_EQ(plan->GetFileCompanion().values.readOnlyPermission, 1);
  EXPECT_DOUBLE_EQ(plan->Settings().npv.DiscountRate, 0.075);
  EXPECT_EQ(plan->Settings().npv.DiscountPeriod, 3);
  EXPECT_EQ(plan->PlanInfo().DCFStartDate, Start()) << "a discount start before the plan start is raised to it";
  const Profile& profile = test.GetProfile();
  EXPECT_EQ(profile.GetProfileInt("NPVSettings", "DiscountRate", -1), 75);
  EXPECT_EQ(profile.GetProfileInt("NPVSettings", "DiscountPeriod", -1), 3);
  EXPECT_EQ(profile.GetProfileInt("NPVSettings", "Direction", -1), 1);
  EXPECT_EQ(plan->GetPlanUserText(0), "first text");
  std::string comment;
  ASSERT_TRUE(plan->GetPlanUserComment(0, 0, comment));
  EXPECT_EQ(comment, "a comment");
  // The getters count from zero within their own kind, so entry 30 of the flat list is integer 0
  // and entry 60 is flag 0. The texts "42" and "Yes" have been converted to 42 and 1.
  EXPECT_EQ(plan->GetPlanUserInt(0), 42);
  EXPECT_EQ(plan->GetPlanUserFlag(0), 1);
}

TEST_F(PlanInformationTest, WithoutUseAsDefaultTheProfileIsLeftAlone) {
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  edit.cashFlow.ratePercent = 12.0;
  ASSERT_TRUE(CommitPlanInformation(*plan, edit).committed);
  // The result -1 is the fallback passed in, so the entry was not written.
  EXPECT_EQ(test.GetProfile().GetProfileInt("NPVSettings", "DiscountRate", -1), -1);
}

TEST_F(PlanInformationTest, TheLetterChoosesTheFirstPage) {
  EXPECT_EQ(PlanInformationTabForLetter('s'), PlanInformationTab::Statistics);
  EXPECT_EQ(PlanInformationTabForLetter('f'), PlanInformationTab::PlanUserFields);
  EXPECT_EQ(PlanInformationTabForLetter('d'), PlanInformationTab::CashFlow);
  EXPECT_EQ(PlanInformationTabForLetter('u'), PlanInformationTab::CashFlow);
  // Letters are matched by case, so 'S' does not open the statistics as 's' does. Anything not
  // recognised, the null character included, opens the general page.
  for (const char letter : {'p', 'x', 'S', '\0'}) EXPECT_EQ(PlanInformationTabForLetter(letter), PlanInformationTab::General);
}

TEST_F(PlanInformationTest, TheFollowUpsRefreshTheTaskBoxAndClearTheUndoList) {
  FakeDocumentShell shell;
  plan->SetDocumentShell(&shell);
  plan->SetModifiedFlag(false);
  PlanInformationEdit edit = LoadPlanInformation(*plan);
  edit.title = "T";
  ASSERT_TRUE(CommitPlanInformation(*plan, edit).committed);
  // Something to undo.
  plan->GetFileCompanion().values.organiseFields = {CFieldName(plan->GetTaskFields(), 3)};
  // Organising leaves an undo step. The check after it matters, because an undo list that was
  // empty from the start would let the later expectation pass for nothing.
  ASSERT_TRUE(OrganisePlan(*plan, OrganiseMode::Build));
  ASSERT_TRUE(plan->GetUndoHistory().CanUndo());
  // The follow-ups run after a successful commit. They clear the undo list but leave the modified
  // flag set, so the user is still known to have unsaved changes.
  RunPlanDialogFollowUps(*plan);
  EXPECT_EQ(shell.taskBoxUpdates, 1);
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
  EXPECT_TRUE(plan->IsModified());
  // The shell is a local of this test and is destroyed before the fixture's plan, so the plan must
  // let go of its pointer here.
  plan->SetDocumentShell(nullptr);
}

// ---- Set Data Date ----

TEST_F(PlanInformationTest, TodayOutsideTheAxisDisablesSetToToday) {
  CTimeNow inside(*plan);
  EXPECT_NE(inside.GetToday(), 0);
  EXPECT_TRUE(inside.IsSetToTodayEnabled());
  // The clock moves to 10 January 1900, a day the plan's axis does not cover. A second dialog is
  // then made, so that it takes today from the new clock.
  test.Context().SetClock(std::make_shared<FixedClock>(
      DocumentTestContext::LocalNoon(std::chrono::sys_days{std::chrono::year{1900} / 1 / 10})));
  CTimeNow outside(*plan);
  // Zero stands for a today that has no place on the axis.
  EXPECT_EQ(outside.GetToday(), 0);
  EXPECT_FALSE(outside.IsSetToTodayEnabled());
  const int chosen = outside.GetChosenDate();
  // Even when called directly, the disabled command leaves the chosen date alone instead of
  // storing the zero.
  outside.SetToToday();
  EXPECT_EQ(outside.GetChosenDate(), chosen);
}

TEST_F(PlanInformationTest, AnUncheckedAutoProgressIsRememberedAndSkipsTheUpdate) {
  CTimeNow first(*plan);
  EXPECT_TRUE(first.GetUseAutoProgress()) << "on by default";
  first.SetUseAutoProgress(false);
  // The update is skipped because of the cleared option, and the date is still accepted. The
  // choice itself goes to the profile as 0.
  ASSERT_TRUE(first.OnOk(plan->FormatDate(Start() + 1, false)));
  EXPECT_TRUE(prompt->Choices().empty()) << "no progress update asked";
  EXPECT_EQ(test.GetProfile().GetProfileInt("AutoProgressUpdate", "AutoProgress", -1), 0);
  // A new dialog on the same plan takes the option from the profile, so it opens unchecked.
  EXPECT_FALSE(CTimeNow(*plan).GetUseAutoProgress());
}

TEST_F(PlanInformationTest, CancelOfTheProgressUpdateKeepsTheDialogOpen) {
  // A task the new date overtakes, so that the update has something to ask.
  plan->GetTask(Add("A"))->Start = Start();
  CTimeNow dialog(*plan);
  // The scripted answers are used one for each question, so this one must be in place before OK is
  // pressed.
  prompt->ScriptCancel();
  EXPECT_FALSE(dialog.OnOk(plan->FormatDate(Start() + 3, false)));
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices().back().dialogId, kProgressUpdateDialogId);
  // Cancelling the update also holds back the date: it is still the plan start, and the same
  // dialog can be confirmed again.
  EXPECT_EQ(plan->PlanInfo().TimeNow, Start());
  // OK from the state it opens in ticks nothing: refused, the dialog stays.
  prompt->ScriptChoice({});
  EXPECT_FALSE(dialog.OnOk(plan->FormatDate(Start() + 3, false)));
  EXPECT_EQ(LastMessage(), "You have not selected any tasks to update");
  // The update is now run by this function in place of the prompt, and its result decides whether
  // the dialog may close. With no action chosen, the update accepts without any ticked task, so
  // the new date is stored.
  dialog.SetProgressUpdate(nullptr, [](CProgressUpdate& update) {
    update.SetAction(kProgressNoAction);
    return update.OnOk();
  });
  EXPECT_TRUE(dialog.OnOk(plan->FormatDate(Start() + 3, false)));
  EXPECT_EQ(plan->PlanInfo().TimeNow, Start() + 3);
}

TEST_F(PlanInformationTest, AnUpdateWithNothingToListClosesAtOnce) {
  CTimeNow dialog(*plan);
  // Automatic progress is on by default here, yet the plan has no tasks. The update has nothing to
  // list and asks nothing, and the date is accepted.
  EXPECT_TRUE(dialog.OnOk(plan->FormatDate(Start() + 3, false)));
  EXPECT_TRUE(prompt->Choices().empty());
  // The update's own settings are not saved when it never opened; -1 is the fallback.
  EXPECT_EQ(test.GetProfile().GetProfileInt("AutoProgressUpdate", "RessAss", -1), -1);
}

TEST_F(PlanInformationTest, AnUnreadableDateKeepsTheChosenOne) {
  CTimeNow dialog(*plan);
  EXPECT_FALSE(dialog.LeaveDateEdit("no date"));
  // The text that could not be read is dropped and the dialog goes on holding the plan's data
  // date.
  EXPECT_EQ(dialog.GetChosenDate(), plan->PlanInfo().TimeNow);
  EXPECT_FALSE(dialog.OnOk("no date"));
  // No date rule was broken, so there is no rule message to report even though OK was refused.
  EXPECT_EQ(dialog.GetLastMessage(), 0);
}

// ---- The Cash Flow page ----

double PresentValue(const std::vector<double>& series, double periodRate, int shift) {
  // This is the reference the engine is measured against: each amount is divided by (1 + rate) to
  // the power of its position plus the shift. At a rate of 0.1 and shift 0, the series -1000, 300,
  // 400, 500 gives -1000 + 272.73 + 330.58 + 375.66, about -21.04.
  double sum = 0.0;
  for (std::size_t i = 0; i < series.size(); ++i)
    sum += series[i] / std::pow(1.0 + periodRate, static_cast<double>(i) + shift);
  return sum;
}

TEST_F(PlanInformationTest, IrrTextsFollowTheirCodes) {
  const std::vector<std::string> texts{"Purely positive cashflow",
                                       "Purely negative cashflow",
                                       "Not enough time periods to calculate IRR",
                                       "Net cash flow is outgoing - cannot calculate IRR",
                                       "Too many cash flow crossing points",
                                       "Divergence"};
  EXPECT_EQ(IrrStatusText(0), "");
  // The codes start at 1 and the list at 0, so code 1 takes the first text. Code 0 means success
  // and has no text, and codes beyond 6 or below 0 share one general message.
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(IrrStatusText(code), "ERROR: " + texts[static_cast<std::size_t>(code - 1)]);
  for (const int code : {7, 99, -1}) EXPECT_EQ(IrrStatusText(code), "ERROR: Unresolved error");
}

TEST_F(PlanInformationTest, AFailedIrrStillShowsTheNpvAndOpeningChangesNothing) {
  // A plan without costs: a flow of zeros has no rate of return.
  const NpvPageSettings settings = LoadNpvPageSettings(*plan);
  // The rate and the cleared flag are noted before the computation, so a page that writes to the
  // plan merely by being opened is caught at the end.
  const double rate = plan->Settings().npv.DiscountRate;
  plan->SetModifiedFlag(false);
  const NpvPageResult result = ComputeNpvPage(*plan, settings);
  EXPECT_NE(result.irrCode, kIrrOk);
  EXPECT_TRUE(result.irrText.empty());
  // The rate field stays empty and its status gives the reason. The present value does not depend
  // on the rate of return, so it is still shown, here as a cost of zero.
  EXPECT_EQ(result.irrStatusText, IrrStatusText(result.irrCode));
  EXPECT_EQ(result.npvText, plan->FormatCost(0.0));
  EXPECT_FALSE(plan->IsModified());
  EXPECT_EQ(plan->Settings().npv.DiscountRate, rate);
}

TEST_F(PlanInformationTest, NpvAndIrrAgreeWithAPresentValueAndABisection) {
  // Costs out early, a refund in later: one sign change.
  const std::vector<double> series{-1000.0, 300.0, 400.0, 500.0};
  std::vector<double> discounted;
  double npv = 0.0;
  // With false the first amount is not discounted, which matches shift 0. With true every amount
  // is discounted one period more, which matches shift 1.
  DiscountCashFlow(6, 0.1, false, series, discounted, npv);
  EXPECT_NEAR(npv, PresentValue(series, 0.1, 0), 1e-9);
  DiscountCashFlow(6, 0.1, true, series, discounted, npv);
  EXPECT_NEAR(npv, PresentValue(series, 0.1, 1), 1e-9);
  // The bounds enclose the root: at rate 0 the series is worth 200, at rate 1 it is worth -687.5.
  // The value falls as the rate rises, so a positive value at the middle moves the lower bound up.
  // The halving closes in on a rate just under 0.089.
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (low + high) / 2.0;
    (PresentValue(series, mid, 0) > 0.0 ? low : high) = mid;
  }
  double irr = 0.0;
  ASSERT_EQ(CalculateIrr(6, 0.1, false, kCashIncoming, series, irr), kIrrOk);
  // The tolerance leaves room for the engine's own stopping point; the error of the bisection is
  // negligible beside it.
  EXPECT_NEAR(irr, low, 1e-3);
}

// Flows whose rate of return cannot be found end with a reason, never a
// crash or a rate: one sign change whose root lies far beyond any rate, and
// flows that are not numbers.
TEST_F(PlanInformationTest, AnIrrThatDoesNotConvergeGivesAClearText) {
  const double huge = 1e300;
  // In the first flow the amounts balance when (1 + rate) to the ninth power is 1e200, which means
  // a rate of about 1.7e22. The second changes sign three times with amounts near the limit of a
  // double, and the last two contain values that spread through any sum.
  const std::vector<std::vector<double>> flows{
      {-1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1e200},
      {-huge, huge, -huge, huge},
      {-1.0, std::nan(""), 1.0},
      {-1.0, std::numeric_limits<double>::infinity(), 1.0},
  };
  for (const std::vector<double>& flow : flows) {
    for (const int direction : {kCashIncoming, kCashOutgoing}) {
      double irr = 0.0;
      const int code = CalculateIrr(6, 0.1, false, direction, flow, irr);
      // A flow may still count as solved, for example for one of the directions, but then the rate
      // must be a finite number.
      if (code == kIrrOk) {
        EXPECT_TRUE(std::isfinite(irr));
        continue;
      }
      // On failure the caller's rate is 0 and not a half-finished value. The prefix "ERROR: " is 7
      // characters long, so a longer text proves that a reason follows it.
      EXPECT_EQ(irr, 0.0);
      EXPECT_EQ(IrrStatusText(code).rfind("ERROR: ", 0), 0u);
      EXPECT_GT(IrrStatusText(code).size(), 7u);
    }
  }
}

TEST_F(PlanInformationTest, TheDiscountStartTextGivesTheDateStatus) {
  NpvPageSettings settings = LoadNpvPageSettings(*plan);
  // An empty text and an unreadable one get different messages, and a date that can be read clears
  // the status.
  settings.discountStartText.clear();
  EXPECT_EQ(ComputeNpvPage(*plan, settings).dateStatusText, "Please enter a date from to discount from");
  settings.discountStartText = "not a date";
  EXPECT_EQ(ComputeNpvPage(*plan, settings).dateStatusText, "The discount start date is invalid");
  settings.discountStartText = plan->FormatDate(Start(), false);
  EXPECT_EQ(ComputeNpvPage(*plan, settings).dateStatusText, "");
}

}  // namespace
}  // namespace quel
