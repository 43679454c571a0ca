// The "Calendars" dialog offscreen: day double clicks on the month grid,
// the month buttons held down, the exceptions' buttons, and Cancel.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/calendars/calendar_dialog_model.h"
#include "document/calendars/ui/calendar_dialog.h"
#include "document/calendars/ui/calendar_nav_button.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "platform/ui/widgets/grid_widget.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// The tests build plan, model and dialog in that order. Locals are destroyed in reverse, so the
// dialog goes before the model it refers to, and the model before its plan.
class CalendarDialogWindowTest : public CalendarDialogPlanTest {
 protected:
  // The centre of the day's cell in the month grid's viewport.
  QPoint DayPoint(CCalendarDlg& dialog, CalendarDialogModel& model, int day) {
    // The cell depends on the month shown, so the position is worked out afresh at each call. The
    // day must belong to the displayed month.
    const GridCellPos cell = model.MonthGrid().CellOfDay({model.DisplayedYear(), model.DisplayedMonth(), day});
    GridWidget& grid = *dialog.MonthGrid();
    return grid.visualRect(grid.ItemModel().index(cell.row, cell.column)).center();
  }
  // A user's double click: the first click selects the day.
  void DoubleClickDayCell(CCalendarDlg& dialog, CalendarDialogModel& model, int day) {
    // Item views receive their mouse events on the viewport, not on the grid widget itself.
    QWidget* viewport = dialog.MonthGrid()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, DayPoint(dialog, model, day));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, DayPoint(dialog, model, day));
  }
  // Reads the colour from the model's cells, not from painted pixels. The cell and its background
  // are both dereferenced, so the day must be on show and coloured.
  ColourRef DayColourInGrid(CalendarDialogModel& model, int day) {
    const GridCellPos cell = model.MonthGrid().CellOfDay({model.DisplayedYear(), model.DisplayedMonth(), day});
    return *model.MonthGrid().Cells().Cell(cell.row, cell.column)->background;
  }
  QApplication& app = TestApp();
};

TEST_F(CalendarDialogWindowTest, DoubleClickingAWorkingWednesdayTogglesAnException) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.MonthButton()->text(), "March 2024");
  // The plan opens on March 2024, where the 13th is a Wednesday.
  DoubleClickDayCell(dialog, model, 13);
  EXPECT_EQ(DayColourInGrid(model, 13), kCalendarExceptionColour);
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 1);
  // The grid has two rows more than there are exceptions: 3 with one exception here, and 2 after
  // the last one is deleted in ClickingAnExceptionRowEnablesEditAndDelete.
  EXPECT_EQ(dialog.ExceptionGrid()->model()->rowCount(), 3);
  EXPECT_TRUE(dialog.EditButton()->isEnabled());
  EXPECT_EQ(dialog.WorkingTimes()->text(), "Nonworking");
  // On a day that already has its exception, the double click removes it instead of adding a
  // second one.
  DoubleClickDayCell(dialog, model, 13);
  EXPECT_EQ(DayColourInGrid(model, 13), kCalendarWorkingColour);
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 0);
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
}

TEST_F(CalendarDialogWindowTest, SundayWeekStartShowsSunFirst) {
  auto plan = MakeCalendarPlan(1);
  // 6 makes Sunday the first day of the week. The dialog is not shown in this test, so the heading
  // has to be filled in by the constructor.
  plan->Settings().display.m_nWeekDay = 6;
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  EXPECT_EQ(dialog.MonthGrid()->model()->index(0, 0).data().toString(), "Sun");
}

// The first step comes at once, the next after 350 ms, then every 200 ms
// (the test lets each wait end instead of waiting).
TEST_F(CalendarDialogWindowTest, HoldingNextStepsAtOnceThenRepeats) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  // Button 2 steps to the next month and button 3 to the next year.
  CBtnCalNav& next = *dialog.NavButton(2);
  QTest::mousePress(&next, Qt::LeftButton);
  EXPECT_EQ(dialog.MonthButton()->text(), "April 2024");
  EXPECT_EQ(next.PendingInterval(), 350);
  // FirePending stands in for the end of the wait. From March, the press gives April, and the two
  // waits give May and June.
  next.FirePending();
  EXPECT_EQ(dialog.MonthButton()->text(), "May 2024");
  EXPECT_EQ(next.PendingInterval(), 200);
  next.FirePending();
  EXPECT_EQ(dialog.MonthButton()->text(), "June 2024");
  QTest::mouseRelease(&next, Qt::LeftButton);
  // -1 means that no further step is waiting.
  EXPECT_EQ(next.PendingInterval(), -1);
  CBtnCalNav& nextYear = *dialog.NavButton(3);
  QTest::mousePress(&nextYear, Qt::LeftButton);
  nextYear.FirePending();
  // Years repeat faster than months, every 130 ms instead of 200.
  EXPECT_EQ(nextYear.PendingInterval(), 130);
  QTest::mouseRelease(&nextYear, Qt::LeftButton);
  // Two steps from June 2024: one at the press and one when the first wait ended.
  EXPECT_EQ(dialog.MonthButton()->text(), "June 2026");
}

TEST_F(CalendarDialogWindowTest, ARefusedStepEndsTheRepeat) {
  auto plan = MakeCalendarPlan(1);
  // Stepping by years as far as they go, and then by the months left over, ends on the last month
  // of the calendar range. The dialog is built afterwards, so it opens there.
  CalendarDialogModel model(*plan);
  while (model.CanStep(CalendarMonthStep::nextYear)) model.Step(CalendarMonthStep::nextYear);
  while (model.CanStep(CalendarMonthStep::nextMonth)) model.Step(CalendarMonthStep::nextMonth);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  const QString last = dialog.MonthButton()->text();
  ForgetShown();
  CBtnCalNav& next = *dialog.NavButton(2);
  QTest::mousePress(&next, Qt::LeftButton);
  EXPECT_EQ(ShownSinceForget(), 1u);
  EXPECT_TRUE(WasShown("Month outside calendar range."));
  // If a wait were still pending, holding the button down would bring the same message up again
  // and again.
  EXPECT_EQ(next.PendingInterval(), -1);
  EXPECT_EQ(dialog.MonthButton()->text(), last);
  QTest::mouseRelease(&next, Qt::LeftButton);
}

TEST_F(CalendarDialogWindowTest, CancelPutsTheCalendarsBack) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  DoubleClickDayCell(dialog, model, 13);
  // The exception is already in the plan while the dialog is open. Cancel therefore has to undo
  // real changes, not just drop pending ones.
  ASSERT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 1);
  ASSERT_TRUE(model.AddNewCalendar("Site", 0));
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Both kinds of change are taken back: the added calendar, and the exception on an existing one.
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), 3);
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->GetExceptionCount(), 0);
}

TEST_F(CalendarDialogWindowTest, ChoosingACalendarInTheListShowsIt) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  ASSERT_EQ(dialog.CalendarList()->count(), 3);
  // Setting the index in code emits the same change signal as a choice by hand, so it reaches the
  // model in the same way. Index 1 is "7 Day", and 16 March 2024 is a Saturday.
  dialog.CalendarList()->setCurrentIndex(1);
  EXPECT_EQ(model.SelectedCalendar(), 1);
  // "7 Day" works on Saturdays.
  EXPECT_EQ(DayColourInGrid(model, 16), kCalendarWorkingColour);
  EXPECT_FALSE(dialog.TimePeriodsButton()->isEnabled());
}

TEST_F(CalendarDialogWindowTest, ClickingAnExceptionRowEnablesEditAndDelete) {
  auto plan = MakeCalendarPlan(1);
  PlanCalendars& calendars = plan->GetCalendars();
  const int day = calendars.Dates().Date(2024, 5, 1);
  // Added to the plan first and then applied to calendar 0. This happens before the model exists,
  // so the dialog lists the exception from the start. Start and finish are the same day, which
  // makes it one day long.
  plan->ApplyCalendarException(0, calendars.AddCalendarException("May Day", day, day, {0}), true);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  GridWidget& exceptions = *dialog.ExceptionGrid();
  // An exception in the list is not enough; Edit and Delete wait until its row is chosen.
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  QTest::mouseClick(exceptions.viewport(), Qt::LeftButton, Qt::NoModifier,
                    exceptions.visualRect(exceptions.ItemModel().index(1, 1)).center());
  EXPECT_TRUE(dialog.EditButton()->isEnabled());
  // Choosing the row also moves the month grid from March to the month of the exception.
  EXPECT_EQ(dialog.MonthButton()->text(), "May 2024");
  QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(calendars.GetCalendar(0)->GetExceptionCount(), 0);
  EXPECT_EQ(exceptions.model()->rowCount(), 2);
  EXPECT_FALSE(dialog.EditButton()->isEnabled());
  EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
}

TEST_F(CalendarDialogWindowTest, ProbabilisticOpensTheProbabilisticCalendarOnTheCalendarsRisk) {
  auto plan = MakeCalendarPlan(1);
  ASSERT_NE(plan->GetCalendarRisk(0, true), nullptr);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  QPushButton* probabilistic = nullptr;
  // The button is found by its caption, ampersand included, so a changed caption fails the null
  // check below.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == "&Probabilistic...") probabilistic = button;
  ASSERT_NE(probabilistic, nullptr);
  QString shown;
  // Has to be queued before the click, which returns only when the modal dialog has closed. If no
  // modal window opens, the title stays empty and the last check fails.
  QTimer::singleShot(0, [&shown] {
    if (QWidget* opened = QApplication::activeModalWidget()) {
      shown = opened->windowTitle();
      // Ends the inner event loop; without it the click would never return.
      if (auto* modal = qobject_cast<QDialog*>(opened)) modal->reject();
    }
  });
  QTest::mouseClick(probabilistic, Qt::LeftButton);
  EXPECT_EQ(shown, "Probabilistic Calendar");
}

// The dialog shows the calendar picture as its icon; its hidden "&Date
// Options" button opens the plan's options.
TEST_F(CalendarDialogWindowTest, TheIconAndTheHiddenDateOptionsButton) {
  auto plan = MakeCalendarPlan(1);
  CalendarDialogModel model(*plan);
  CCalendarDlg dialog(model, nullptr);
  dialog.show();
  EXPECT_FALSE(dialog.windowIcon().isNull());
  // The button is looked up by its Qt object name, so the dialog must keep giving it this one.
  auto* dateOptions = dialog.findChild<QPushButton*>(QStringLiteral("2254"));
  ASSERT_NE(dateOptions, nullptr);
  EXPECT_EQ(dateOptions->text(), "&Date Options");
  // The dialog itself is on show, so this can only mean that the button is hidden in its own
  // right.
  EXPECT_FALSE(dateOptions->isVisible());
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (QWidget* opened = QApplication::activeModalWidget()) {
      shown = opened->windowTitle();
      if (auto* modal = qobject_cast<QDialog*>(opened)) modal->reject();
    }
  });
  // click() works on a hidden button as long as it is enabled, with no need for a mouse position.
  dateOptions->click();
  EXPECT_EQ(shown, "Plan Options");
}

}  // namespace
}  // namespace quel
