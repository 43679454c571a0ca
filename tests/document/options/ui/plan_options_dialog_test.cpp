// The "Plan Options" dialog offscreen: its pages, the start-week arrows,
// the time picker, the checks on leaving a box (not on the way to Cancel),
// the criticality controls, the lag calendars and OK's refusals.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

#include "document/options/plan_options.h"
#include "document/options/plan_options_command.h"
#include "document/options/ui/default_percent_complete_dialog.h"
#include "document/options/ui/plan_options_dialog.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/tab_window.h"
#include "tests/document/options/ui/options_dialog_fixture.h"

namespace quel {
namespace {

// Drives the real Plan Options window offscreen with keys, clicks and direct changes to its
// controls, then looks at both the widgets and the COptionsPlan behind them. The dialog works on a
// model that outlives it, so the tests can read the edit before and after OK. Tests that depend on
// keyboard focus first call ShowActive, because a widget gets focus only in an active window.
// Refusals appear as messages in the scripted prompt and as a change of page and focus.
class PlanOptionsDialogTest : public OptionsDialogTest {
 protected:
  // Ctrl+A selects the old content so that the typed text replaces it instead of being added. The
  // keys arrive one at a time, so the box passes through each partial value, and the focus stays
  // in it afterwards.
  static void TypeInto(QWidget& box, const QString& text) {
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
  }
};

TEST_F(PlanOptionsDialogTest, ShowsSixPagesDateFirst) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  // An assertion, since the loop below reads six tabs. The order also fixes the page numbers used
  // by the other tests, such as 1 for Time and 5 for Scheduling.
  ASSERT_EQ(dialog.Tabs()->count(), 6);
  const char* names[] = {"Date", "Time", "Currency", "Preferences", "Default Task", "Scheduling"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dialog.Tabs()->tabText(i), names[i]);
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
  EXPECT_TRUE(dialog.OkButton()->isDefault());
}

TEST_F(PlanOptionsDialogTest, TheStartWeekArrowsJumpOverZeroAndATypedZeroIsRefusedAtOk) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  ShowActive(dialog);
  QSpinBox& week = *dialog.StartWeekBox();
  week.setFocus();
  ASSERT_EQ(week.value(), 1);
  // The step from 1 would land on 0 and goes on to -1; the way up skips it in the same manner.
  QTest::keyClick(&week, Qt::Key_Down);
  EXPECT_EQ(week.value(), -1);
  QTest::keyClick(&week, Qt::Key_Up);
  EXPECT_EQ(week.value(), 1);
  // Only the arrows avoid zero. The box accepts it when typed and leaves the refusal to OK.
  TypeInto(week, "0");
  ASSERT_EQ(week.value(), 0);
  // Moves away from the Date page, so that page 0 being current afterwards is the work of the
  // refusal.
  dialog.Tabs()->setCurrentIndex(1);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
  EXPECT_TRUE(week.hasFocus());
  ASSERT_FALSE(ShownMessages().empty());
  EXPECT_EQ(ShownMessages().back().rfind("The plan start week must be", 0), 0u);
}

TEST_F(PlanOptionsDialogTest, ALateFinishIsRefusedOnTheTimePage) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  ShowActive(dialog);
  TypeInto(*dialog.HoursBox(), "8");
  // The picker's 16:45 reaches the model as 16:30, and with 8 hours the label reads 24 : 30.
  dialog.StartTimeEdit()->setTime(QTime(16, 45));
  EXPECT_EQ(model.Edit().defaultStartMinutes, 16 * 60 + 30);
  EXPECT_EQ(dialog.FinishTimeLabel()->text(), "24 : 30");
  // A day plan's picker offers whole hours.
  EXPECT_EQ(dialog.StartTimeEdit()->displayFormat(), "HH : 00");
  // Again a different page first, so the return to Time can be seen.
  dialog.Tabs()->setCurrentIndex(4);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
  EXPECT_TRUE(dialog.StartTimeEdit()->hasFocus());
  // Now the day ends at exactly 24:00, which OK accepts, and the same dialog can close.
  dialog.StartTimeEdit()->setTime(QTime(16, 0));
  EXPECT_EQ(dialog.FinishTimeLabel()->text(), "24 : 00");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PlanOptionsDialogTest, TheHoursArrowsStepToWholeHoursWithinADay) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  ShowActive(dialog);
  QLineEdit& hours = *dialog.HoursBox();
  TypeInto(hours, "7.5");
  // The typed hours are in the model while the focus is still in the box.
  EXPECT_DOUBLE_EQ(model.Edit().hoursPerDay, 7.5);
  // The arrow goes to the next whole hour, so 7.5 becomes 8 and not 8.5.
  QTest::keyClick(&hours, Qt::Key_Up);
  EXPECT_EQ(hours.text(), "8");
  TypeInto(hours, "24");
  // At 24 and at 1 the arrows stop, the same range that OK accepts.
  QTest::keyClick(&hours, Qt::Key_Up);
  EXPECT_EQ(hours.text(), "24");
  EXPECT_DOUBLE_EQ(model.Edit().hoursPerDay, 24.0);
  TypeInto(hours, "1");
  QTest::keyClick(&hours, Qt::Key_Down);
  EXPECT_EQ(hours.text(), "1");
}

TEST_F(PlanOptionsDialogTest, ABadMonthTextIsRefusedOnLeavingExceptTowardsCancel) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  ShowActive(dialog);
  QLineEdit& month = *dialog.MonthBox(0);
  TypeInto(month, "Ja1");
  // Moving to the next month is what triggers the check of the first.
  dialog.MonthBox(1)->setFocus();
  // Runs the event loop for a moment, so that any message or focus change still queued has
  // happened before the checks.
  QTest::qWait(20);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0], "Month text must only consist of letters.");
  EXPECT_TRUE(month.hasFocus());
  // The bad text comes back selected, so typing replaces it.
  EXPECT_EQ(month.selectedText(), "Ja1");
  // On the way to Cancel the box is not checked.
  dialog.CancelButton()->setFocus();
  // Gives a wrongly started check time to show itself. The count staying at 1 means that none ran.
  QTest::qWait(20);
  EXPECT_EQ(ShownMessages().size(), 1u);
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(PlanOptionsDialogTest, LongestPathDisablesTheLimitsAndTheyKeepTheirOrder) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  // Very critical is lowered first so that setting critical to 5 meets no conflict. Both then
  // stand at 5, and critical 2 has to pull the other down.
  dialog.VeryCriticalBox()->setValue(0);
  dialog.CriticalBox()->setValue(5);
  dialog.VeryCriticalBox()->setValue(5);
  dialog.CriticalBox()->setValue(2);
  EXPECT_EQ(dialog.VeryCriticalBox()->value(), 2);
  // The combo's position is the method: 1 speaks of Total Float, while 2 speaks of Total Start
  // Float and greys out the limits with their labels.
  dialog.CriticalityCombo()->setCurrentIndex(1);
  EXPECT_EQ(dialog.CriticalLabel()->text(), "A task is Critical when Total Float <= ");
  dialog.CriticalityCombo()->setCurrentIndex(2);
  EXPECT_FALSE(dialog.CriticalBox()->isEnabled());
  EXPECT_FALSE(dialog.VeryCriticalLabel()->isEnabled());
  EXPECT_EQ(dialog.CriticalLabel()->text(), "A task is Critical when Total Start Float <= ");
  EXPECT_EQ(dialog.VeryCriticalLabel()->text(), "and Very Critical when Total Start Float < ");
}

TEST_F(PlanOptionsDialogTest, ALimitTypedCountsOnceTheBoxIsLeft) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  ShowActive(dialog);
  // Brings up the Scheduling page, since a box on a hidden page cannot take the focus.
  dialog.Tabs()->setCurrentIndex(5);
  // Critical goes first: 20 and then 15 are in order, so neither value moves the other.
  dialog.CriticalBox()->setValue(20);
  dialog.VeryCriticalBox()->setValue(15);
  TypeInto(*dialog.CriticalBox(), "12");
  // The 1 typed first did not pull the very critical limit down.
  EXPECT_EQ(dialog.VeryCriticalBox()->value(), 15);
  // Leaving the box makes the 12 count. The very critical 15 is now too high and comes down to 12.
  dialog.VeryCriticalBox()->setFocus();
  EXPECT_EQ(model.Edit().criticalFloat, 12);
  EXPECT_EQ(dialog.VeryCriticalBox()->value(), 12);
}

TEST_F(PlanOptionsDialogTest, ResetToDefaultsSelectsPrecedingThenSucceedingTask) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  // Puts all four links on the first choice, so the button has to change each of them.
  for (int link = 0; link < 4; ++link) dialog.LagCombo(link)->setCurrentIndex(0);
  QTest::mouseClick(dialog.ResetLagButton(), Qt::LeftButton);
  // The start-to-start and start-to-finish entries take the preceding task, the two that begin at
  // a finish take the succeeding one.
  EXPECT_EQ(dialog.LagCombo(kLagSS)->currentText(), "Preceding Task");
  EXPECT_EQ(dialog.LagCombo(kLagSF)->currentText(), "Preceding Task");
  EXPECT_EQ(dialog.LagCombo(kLagFS)->currentText(), "Succeeding Task");
  EXPECT_EQ(dialog.LagCombo(kLagFF)->currentText(), "Succeeding Task");
}

TEST_F(PlanOptionsDialogTest, TheSubUnitFollowsTheLabelAndTheExampleTheSettings) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  // The sub-unit box can be used only while the label is shown.
  dialog.ShowLabelBox()->setChecked(false);
  EXPECT_FALSE(dialog.SubUnitBox()->isEnabled());
  dialog.ShowLabelBox()->setChecked(true);
  EXPECT_TRUE(dialog.SubUnitBox()->isEnabled());
  // The sub-unit's name follows the chosen format: Minute for the first entry, Day for the third.
  dialog.DurationFormatCombo()->setCurrentIndex(0);
  EXPECT_EQ(dialog.SubUnitBox()->text(), "Minute");
  dialog.DurationFormatCombo()->setCurrentIndex(2);
  EXPECT_EQ(dialog.SubUnitBox()->text(), "Day");
  dialog.DecimalsCombo()->setCurrentIndex(2);
  // Formats count from 1 and combo positions from 0, so position 2 is format 3. The decimals need
  // no shift: position 2 means 2.
  EXPECT_EQ(dialog.ExampleLabel()->text().toStdString(),
            plan->BuildDurationText(13, 3, true, false, 2, model.Edit().hoursPerDay, model.Edit().daysPerWeek));
}

TEST_F(PlanOptionsDialogTest, DefineTakesBothMethodsBackOnlyOnOk) {
  COptionsPlan model(*plan);
  CPlanOptionsDlg dialog(model);
  const int normal = model.Edit().defaultTask.TaskPCNorm;
  // This chooser writes to both arguments and still returns false, as on Cancel. The model must
  // not pick up the written values.
  dialog.SetPercentCompleteChooser([](int& n, int& s) {
    n = 0;
    s = 2;
    return false;
  });
  QTest::mouseClick(dialog.DefineButton(), Qt::LeftButton);
  EXPECT_EQ(model.Edit().defaultTask.TaskPCNorm, normal);
  // The same values with a true result are taken over, both of them together.
  dialog.SetPercentCompleteChooser([](int& n, int& s) {
    n = 0;
    s = 2;
    return true;
  });
  QTest::mouseClick(dialog.DefineButton(), Qt::LeftButton);
  EXPECT_EQ(model.Edit().defaultTask.TaskPCNorm, 0);
  EXPECT_EQ(model.Edit().defaultTask.TaskPCRoll, 2);
}

TEST_F(PlanOptionsDialogTest, ThePercentCompleteDefinitionOpensOnBothMethods) {
  // The arguments are the normal method, then the summary method, and each selects the button with
  // that number in its group.
  CDefaultPComplt dialog(1, 3);
  EXPECT_EQ(dialog.NormalGroup()->checkedButton()->text(), "Calculated from remaining duration");
  EXPECT_EQ(dialog.SummaryGroup()->checkedButton()->text(), "Average of % Completes");
  // Clicks near the upper left corner and not at the default middle, so the hit does not depend on
  // how wide the button is laid out.
  QTest::mouseClick(dialog.SummaryGroup()->button(2), Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_EQ(dialog.SummaryMethod(), 2);
  // The groups are independent: a click on a summary method leaves the normal one at 1.
  EXPECT_EQ(dialog.NormalMethod(), 1);
  // A summary method outside 0 to 3 opens with none switched on.
  CDefaultPComplt unknown(0, 7);
  // A null button means that nothing is checked, so code reading this group must allow for it.
  EXPECT_EQ(unknown.SummaryGroup()->checkedButton(), nullptr);
}

TEST_F(PlanOptionsDialogTest, OkThroughTheCommandStoresTheEditedOptions) {
  ASSERT_TRUE(OnPlanOptions(*plan, [this](COptionsPlan& model) {
    CPlanOptionsDlg dialog(model);
    ShowActive(dialog);
    TypeInto(*dialog.WeekTextBox(), "Wk");
    dialog.StretchGroup()->button(2)->click();
    TypeInto(*dialog.IdBox(), "ab+2");
    // Leaves the defaults for new plans out of this test.
    dialog.UseAsDefaultBox()->setChecked(false);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // The window's result is what tells the command whether to store the edit.
    return dialog.result() == QDialog::Accepted;
  }));
  EXPECT_EQ(plan->Settings().display.m_strWeekText, "Wk");
  EXPECT_EQ(plan->Settings().options.MinimiseStretch, 2);
  EXPECT_EQ(plan->Settings().defaultTask.ID, "AB+2");
  // The default task is held in the plan's settings and again in its records. OK has to update
  // both, or they would disagree.
  EXPECT_EQ(plan->GetRecords().GetDefaultTask().ID, "AB+2");
}

}  // namespace
}  // namespace quel
