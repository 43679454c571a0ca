// The work week, time periods, exception and name dialogs offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "document/calendars/calendar_edit_forms.h"
#include "document/calendars/ui/calendar_exception_dialog.h"
#include "document/calendars/ui/calendar_name_dialogs.h"
#include "document/calendars/ui/calendar_week_dialogs.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_widget.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

class CalendarSmallDialogsTest : public CalendarDialogPlanTest {
 protected:
  // Selects grid cells from (row, first) to (row, last) as a drag would.
  void SelectTimeCells(GridWidget& grid, int top, int bottom, int first, int last) {
    // Both corners belong to the range, so columns 13 to 14 are two cells.
    const QItemSelection range(grid.ItemModel().index(top, first), grid.ItemModel().index(bottom, last));
    // Replaces any earlier selection, and goes through the selection model so that its change
    // signal fires as it would for a drag.
    grid.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
  }
  QApplication& app = TestApp();
};

TEST_F(CalendarSmallDialogsTest, WorkWeekNonworkOnAnHourPlan) {
  auto plan = MakeCalendarPlan(24);
  CalWorkWeekModel model(*plan, 0);
  CCalWorkWeekDlg dialog(model, nullptr);
  dialog.show();
  EXPECT_TRUE(dialog.WeekdayButton(0)->isChecked());
  EXPECT_FALSE(dialog.WorkingDayBox(0)->isVisible());
  // Every hour shows, 20 pixels wide, after the 40-pixel heading column.
  GridWidget& grid = *dialog.TimeGrid();
  EXPECT_EQ(grid.columnWidth(0), 40);
  EXPECT_EQ(grid.columnWidth(24), 20);
  // 40 + 24 * 20 = 520 pixels have to fit, so that the last hour can be seen without scrolling.
  EXPECT_LE(grid.columnViewportPosition(24) + grid.columnWidth(24), grid.viewport()->width());
  // Column 0 is the heading, so column c stands for the hour that starts at c - 1. Columns 13 and
  // 14 are 12:00 to 14:00.
  SelectTimeCells(*dialog.TimeGrid(), 1, 1, 13, 14);
  EXPECT_EQ(dialog.SelectionLabel()->text(), "Selected time: 12:00 - 14:00");
  QTest::mouseClick(dialog.NonworkButton(), Qt::LeftButton);
  const PlanCalendars& calendars = plan->GetCalendars();
  // 11 March 2024 is a Monday, the weekday whose button is checked at the start. Dates count hours
  // on this plan, so monday + 12 is the hour from noon.
  const int monday = calendars.Dates().Date(2024, 3, 11);
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, monday + 12));
  EXPECT_FALSE(calendars.IsWorkingPeriod(0, monday + 13));
  // The end of the selection is exclusive: the hour from 14:00 still works. All three checks come
  // before accept(), as the Nonwork button changes the plan at once.
  EXPECT_TRUE(calendars.IsWorkingPeriod(0, monday + 14));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CalendarSmallDialogsTest, WorkWeekDayPlanWithoutDaysStaysOpen) {
  auto plan = MakeCalendarPlan(1);
  CalWorkWeekModel model(*plan, 0);
  CCalWorkWeekDlg dialog(model, nullptr);
  dialog.show();
  EXPECT_FALSE(dialog.TimeGrid()->isVisible());
  // Clicks only the boxes that are ticked, since a click on an empty one would tick it.
  for (int weekday = 0; weekday < 7; ++weekday)
    if (dialog.WorkingDayBox(weekday)->isChecked()) QTest::mouseClick(dialog.WorkingDayBox(weekday), Qt::LeftButton);
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(WasShown("You must have at least one day with working time."));
}

TEST_F(CalendarSmallDialogsTest, TimePeriodsRefuseThenAccept) {
  auto plan = MakeCalendarPlan(1);
  CalTimePeriodsModel model(*plan, 0);
  CCalTimePeriodsDlg dialog(model, nullptr);
  dialog.show();
  // More hours than a day has, so accept() leaves the dialog open.
  dialog.HoursEdit()->setText("25");
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  dialog.HoursEdit()->setText("7.5");
  // The hours are valid now, so this second refusal comes from the days. With 4 instead of 8, the
  // same hours are accepted.
  dialog.DaysEdit()->setText("8");
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  dialog.DaysEdit()->setText("4");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->HoursPerDay, 7.5);
}

TEST_F(CalendarSmallDialogsTest, ExceptionWithoutStartKeepsTheFocusThere) {
  auto plan = MakeCalendarPlan(24);
  CalendarExceptionModel model(*plan, nullptr, nullptr);
  CCalendarExceptionDlg dialog(model, *plan, nullptr);
  dialog.show();
  // With 24 periods a day, an exception is set hour by hour in the grid, and the Working button
  // stays hidden.
  EXPECT_TRUE(dialog.TimeGrid()->isVisible());
  EXPECT_FALSE(dialog.WorkingButton()->isVisible());
  dialog.StartBox()->Edit().clear();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(WasShown("Start and Finish date can not be empty.  Please enter in a valid date."));
  // Copying the finish date gives a valid start that is not after the finish.
  dialog.StartBox()->Edit().setText(dialog.FinishBox()->Edit().text());
  dialog.DailyIntervalEdit()->setText("3");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(model.Result().Type, 1);
  EXPECT_EQ(model.Result().Period, 3);
  // Dates count hours here, so a multiple of 24 means that the exception starts with the first
  // hour of its day.
  EXPECT_EQ(model.Result().StartDate % 24, 0);
}

TEST_F(CalendarSmallDialogsTest, NewCalendarNameIsCheckedInLowerCase) {
  auto plan = MakeCalendarPlan(1);
  CCalendarNewDlg dialog(*plan, nullptr);
  dialog.show();
  // One entry more than the plan's three calendars.
  EXPECT_EQ(dialog.CopyList()->count(), 4);
  // Differs from the existing "Standard" only in case, which still counts as the same name.
  dialog.NameEdit()->setText("standard");
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(WasShown("Calendar name is not unique.\n\nPlease enter a new name."));
  dialog.NameEdit()->setText("Site");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  CCalendarRenameDlg rename(*plan, "Standard", true, nullptr);
  EXPECT_EQ(rename.windowTitle(), "Change Calendar Name");
  rename.show();
  // Accepting the old name unchanged is refused.
  rename.accept();
  EXPECT_TRUE(rename.isVisible());
  // A change of case alone is allowed when a calendar is renamed: "standard" clashes only with the
  // calendar's own old name. The same text was refused above for a new calendar.
  rename.NameEdit()->setText("standard");
  rename.accept();
  EXPECT_EQ(rename.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace quel
