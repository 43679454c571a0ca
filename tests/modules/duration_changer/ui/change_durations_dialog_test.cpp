// "Change Task Durations" under the offscreen platform, over a real plan:
// its controls, the refusal that keeps it open with the focus moved, and
// OK that closes it after the change.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "modules/duration_changer/change_durations_form.h"
#include "modules/duration_changer/ui/frm_change_dur.h"
#include "tests/modules/duration_changer/duration_plan_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::durations {
namespace {

class ChangeDurationsDialogTest : public DurationPlanTest {
 protected:
  // TestApp comes first because Qt needs its application object before a widget is made.
  void SetUp() override {
    TestApp();
    DurationPlanTest::SetUp();
    AddTask("N10", 10, night_);
  }
  // Gathers the texts in the order findChildren yields them; the test compares the list in that
  // order.
  QStringList Labels(const QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
};

TEST_F(ChangeDurationsDialogTest, TheDialogOffersThePlansCalendarsWithNoneChosenAndTheFactor120) {
  ChangeDurationsForm form(plan_);
  frmChangeDur dialog(form);
  EXPECT_EQ(dialog.windowTitle(), "Change Task Durations");
  EXPECT_EQ(dialog.Calendars()->count(), static_cast<int>(form.CalendarNames().size()));
  EXPECT_EQ(dialog.Calendars()->itemText(dialog.Calendars()->count() - 1), "Night");
  // Nothing is preselected, so pressing OK straight away leads to the refusal tested below.
  EXPECT_TRUE(dialog.Calendars()->currentText().isEmpty());
  EXPECT_EQ(dialog.Factor()->text(), "120");
  EXPECT_EQ(Labels(dialog), (QStringList{"Increase the remaining duration of all tasks using this calendar:",
                                         "by a factor of: ", "%"}));
  EXPECT_EQ(dialog.OkButton()->text(), "OK");
  EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
}

TEST_F(ChangeDurationsDialogTest, ARefusalKeepsTheDialogOpenAndOkWithYesClosesItChanged) {
  ChangeDurationsForm form(plan_);
  frmChangeDur dialog(form);
  // The dialog must be shown first: a dialog that was never shown is not visible either, and the
  // checks on isVisible would prove nothing.
  dialog.show();
  // click() runs the connected slot before it returns, so the outcome can be checked on the next
  // line without processing events.
  dialog.OkButton()->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Please select a calendar from the list."});
  // "Night" is the last entry. With a calendar chosen the next refusal comes from the factor, as
  // "x" reads as 0.
  dialog.Calendars()->setCurrentIndex(dialog.Calendars()->count() - 1);
  dialog.Factor()->setText("x");
  dialog.OkButton()->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Remaining("N10"), 10);
  dialog.Factor()->setText("150");
  // The answer is queued only now, since the two refusals before it ask nothing. Yes then gives 10
  // x 1.5 = 15.
  prompt_.Script(PromptResult::Yes);
  dialog.OkButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Remaining("N10"), 15);
}

TEST_F(ChangeDurationsDialogTest, CancelClosesWithoutAQuestion) {
  ChangeDurationsForm form(plan_);
  frmChangeDur dialog(form);
  dialog.show();
  // With a calendar chosen and the factor at 120, OK would have asked its question; Cancel shows
  // no text at all, neither question nor refusal.
  dialog.Calendars()->setCurrentIndex(0);
  dialog.CancelButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace quel::durations
