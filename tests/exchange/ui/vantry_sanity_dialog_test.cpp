// "Multiple data dates" offscreen: the listed activities sorted, no action at
// first, the risk box following the action, OK refused without one, and
// Escape cancelling.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_services/data_date/data_date_rules.h"
#include "exchange/string_ids.h"
#include "exchange/ui/exchange_dialogs.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/ui/qt_prompt.h"
#include "exchange/framework/multiple_data_dates.h"
#include "exchange/ui/vantry_sanity_dialog.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Puts CVantrySanity through mouse clicks and key presses, first from a hand-built request and
// last through RunMultipleDataDatesCheck on a real plan. The fixture calls TestApp before a widget
// exists and gives the context a ScriptedPrompt, where the first two tests can read messages
// instead of having a box open. The last test swaps in a QtPrompt on the same context, so the
// check opens the dialog itself and blocks until a timer answers it. The dialog's answer is read
// back as an action number, and in the last test as the dates set on the task.
class VantrySanityDialogTest : public ::testing::Test {
 protected:
  VantrySanityDialogTest() : prompt_(std::make_shared<ScriptedPrompt>()) {
    TestApp();
    context_.SetPrompt(prompt_);
  }
  // The activities are given as E2 then E1, so a dialog that kept the request's order would fail
  // the sorting test. The -1 of the action group means no option is chosen, which the dialog shows
  // as checkedId() -1.
  static ChoicePromptRequest Request() {
    ChoicePromptRequest request;
    request.dialogId = kMultipleDataDatesDialog;
    request.caption = "Multiple data dates";
    request.groups = {{"Action", {"Auto Progress tasks in projects with earlier data dates.",
                                  "Re-schedule tasks after the latest data date."}, -1, true},
                      {"The tasks that would be Auto Progressed are:",
                       {"E2 - Straddling   VANTRY Remaining Duration = 10 days",
                        "E1 - Early work   VANTRY Remaining Duration = 10 days"},
                       -1,
                       true}};
    ChoiceCheck adjust;
    adjust.label = "Adjust duration risk estimates";
    // The box starts disabled because no action is chosen yet; from then on the dialog switches it
    // with the action.
    adjust.enabled = false;
    request.checks.push_back(adjust);
    return request;
  }
  // Clicks four pixels in from the left edge at half height. Radio buttons and check boxes react
  // on their mark and label, so a click in the centre of a wide one could land beside the text and
  // do nothing.
  static void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
};

TEST_F(VantrySanityDialogTest, ListsTheActivitiesSortedAndTheBoxFollowsTheAction) {
  CVantrySanity dialog(context_, Request());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Multiple data dates");
  ASSERT_EQ(dialog.Tasks()->count(), 2);
  EXPECT_EQ(dialog.Tasks()->item(0)->text().left(2), "E1");
  EXPECT_EQ(dialog.Actions()->checkedId(), -1);
  EXPECT_FALSE(dialog.AdjustRisks()->isEnabled());
  // QDialogButtonBox gives null for a standard button it does not have, so this proves there is no
  // Cancel; leaving without an answer goes through Escape.
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), nullptr);

  // The button ids are the action constants themselves, which is why the same constant can be
  // compared with the answer's selection at the end.
  Click(dialog.Actions()->button(kAutoProgressAction));
  EXPECT_TRUE(dialog.AdjustRisks()->isEnabled());
  Click(dialog.AdjustRisks());
  Click(dialog.Actions()->button(kRescheduleAction));
  // Disabled, the tick kept.
  EXPECT_FALSE(dialog.AdjustRisks()->isEnabled());
  // A disabled box can still be ticked, so a reader of the answer must not take the tick alone to
  // mean that the chosen action uses it.
  EXPECT_TRUE(dialog.AdjustRisks()->isChecked());
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Answer().selections[kMultipleDataDatesActionGroup], kRescheduleAction);
}

TEST_F(VantrySanityDialogTest, OkWithoutAnActionStaysOpenAndEscapeCancels) {
  CVantrySanity dialog(context_, Request());
  dialog.show();
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  // The refusal is shown through the context's prompt. The size is asserted, not just expected,
  // because the next line reads element 0. The blank at the end of the message is part of the
  // compared text.
  ASSERT_EQ(prompt_->Shown().size(), 1U);
  EXPECT_EQ(prompt_->Shown()[0].text, "Please select a multiple data dates option ");
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The whole check as an import runs it, through the program's prompt: the
// dialog registered for its template opens, auto progress is chosen, and OK
// gives the early task its imported dates.
TEST_F(VantrySanityDialogTest, TheProgramsPromptOpensItAndOkAutoProgresses) {
  auto plan = std::make_unique<CBrenmoDoc>(context_);
  plan->OnNewDocument();
  // With the data date at 100, the imported dates 50 and 80 below both lie before it. Auto
  // progress therefore treats the task as finished: actual start 50, actual finish 80 and
  // remaining duration down from 10 to 0.
  SetPlanDataDate(*plan, 100);
  CTask task = plan->GetRecords().GetDefaultTask();
  task.ID = "A";
  task.RemainingDuration = 10;
  ASSERT_TRUE(plan->AppendTask(task, false));
  constexpr int kStartDateField = 2;
  constexpr int kFinishDateField = 3;
  plan->SetTaskUserFieldIntByName(*plan->GetTask(0), LoadResString(kStrImportedEarlyStart), kStartDateField, 50);
  plan->SetTaskUserFieldIntByName(*plan->GetTask(0), LoadResString(kStrImportedEarlyFinish), kFinishDateField, 80);
  auto qtPrompt = std::make_shared<QtPrompt>();
  RegisterExchangeDialogs(*qtPrompt, context_);
  context_.SetPrompt(qtPrompt);
  // The timer has to be armed before the check runs, because the check does not return while its
  // modal dialog is open. The lambda fires inside that dialog's event loop and finds it as the
  // active modal widget.
  QTimer::singleShot(50, [] {
    auto* dialog = dynamic_cast<CVantrySanity*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Tasks()->count(), 1);
    dialog->Actions()->button(kAutoProgressAction)->click();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  std::vector<std::string> report;
  EXPECT_TRUE(RunMultipleDataDatesCheck(context_, *plan, report));
  EXPECT_EQ(plan->GetTask(0)->ActualStart, 50);
  EXPECT_EQ(plan->GetTask(0)->ActualFinish, 80);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 0);
  // Asserted so that report[2] exists when it is read.
  ASSERT_GE(report.size(), 4u);
  EXPECT_EQ(report[2], "Option 1 selected - Adjust remaining durations");
}

}  // namespace
}  // namespace quel
