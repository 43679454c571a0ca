/*
 * Checks the date picker on an hourly plan and on a day plan: where it opens, which date it starts
 * on, whether its time field can be used, and what time it gives back.
 */
#include <gtest/gtest.h>

#include <QTimeEdit>

#include "platform/ui/widgets/date_box.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"

namespace quel {
namespace {

TEST_F(WidgetsTest, ThePickerOfAnHourlyPlanShowsWholeHoursAndADoubleClickActsAsOk) {
  PlanFixture plan(24);
  plan.Dates().Settings().m_eDateTimeFormat = edtf12h;
  const DateEntryPlan entryPlan{&plan.Dates(), plan.DateOf(2024, 3, 5), 0};
  CDatePickerDlg picker(plan.DateOf(2024, 3, 5, 14), WindowRect{300, 5, 500, 25}, entryPlan, false, true);
  EXPECT_TRUE(picker.TimeField().isEnabled());
  EXPECT_EQ(picker.TimeField().displayFormat(), "hh : 00 AP");
  EXPECT_EQ(picker.pos().y(), 25);  // below an editor at the top of the screen
  picker.Calendar().setSelectedDate(QDate(2024, 3, 9));
  // The calendar's signal stands in for the double click. The date comes from the calendar and the
  // hour from the time passed in, so 5 March 14:00 becomes 9 March 14:00.
  emit picker.Calendar().activated(QDate(2024, 3, 9));
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.PlanTime(), plan.DateOf(2024, 3, 9, 14));
}

TEST_F(WidgetsTest, ADayPlanPickerHasADisabledTimeField) {
  PlanFixture plan;
  const DateEntryPlan entryPlan{&plan.Dates(), plan.DateOf(2024, 3, 5), 0};
  // Without a time to start from, the calendar shows the date held in the entry plan.
  CDatePickerDlg picker(kNoPlanTime, WindowRect{300, 500, 500, 520}, entryPlan, false, true);
  EXPECT_FALSE(picker.TimeField().isEnabled());
  EXPECT_EQ(picker.Calendar().selectedDate(), QDate(2024, 3, 5));
}

}  // namespace
}  // namespace quel
