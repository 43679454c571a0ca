// The "Weather Windows" tab's rules on a real plan through its automation
// objects: a new window calendar and its first window, the six date boxes,
// adding, deleting and sorting windows, and a window that lost its link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/task_record.h"
#include "modules/weather/weather_plan_data.h"
#include "tests/modules/weather/weather_window_fixture.h"

namespace quel {
namespace {

using weather::WeatherWindowModel;

// Drives the weather window's second tab through its model and checks the result both in the lists
// it shows and in the plan behind them. The tests set the data date before they create a calendar,
// since the first window's dates are counted from it. List rows hold the task ID at index 0, the
// description at 1, three start dates at 2 to 4, a spacer at 5 and three finish dates at 6 to 8. A
// typed date takes effect when its box is left.
class WeatherWindowsTabTest : public WeatherWindowTest {
 protected:
  // Adding the calendar is checked with EXPECT, so a refusal marks the test failed but the window
  // is still returned. The reference belongs to the fixture's window, not to the caller.
  WeatherWindowModel& WindowWithWindowCalendar(const std::string& name) {
    WeatherWindowModel& window = OpenWindow();
    window.ClickWeatherBox(true);
    EXPECT_TRUE(window.AddNewWindowCalendar(name));
    return window;
  }
  // Gives nullptr when no task has the ID.
  const CTask* TaskWithId(const std::string& id) const {
    for (int t = 0; t < plan_->GetTaskCount(); ++t)
      if (plan_->GetTask(t)->ID == id) return plan_->GetTask(t);
    return nullptr;
  }
};

TEST_F(WeatherWindowsTabTest, ANewCalendarHasOneWindowFromTheDataDate) {
  struct Case {
    int dataDay;
    // Seven entries, because the spacer's empty text stands between the three starts and the three
    // finishes.
    std::vector<std::string> row;  // the six dates
  };
  // The finish is two calendar months after the start, cut to the month's last day: 31 December
  // 2027 would lead to 31 February 2028, so it becomes 29 February, and the likely and latest
  // finish run on into March.
  const std::vector<Case> cases = {
      {Day(2027, 3, 15),
       {"15/Mar/2027", "16/Mar/2027", "17/Mar/2027", "", "15/May/2027", "16/May/2027", "17/May/2027"}},
      {Day(2027, 12, 31),
       {"31/Dec/2027", "01/Jan/2028", "02/Jan/2028", "", "29/Feb/2028", "01/Mar/2028", "02/Mar/2028"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SetDataDate(c.dataDay);
    const std::string name = "CANAL" + std::to_string(++n);
    WeatherWindowModel& window = WindowWithWindowCalendar(name);
    const weather::WeatherWindowsTab& tab = window.Windows();
    ASSERT_EQ(tab.WindowCalendars().back(), name);
    EXPECT_EQ(tab.SelectedWindowCalendar(), static_cast<int>(tab.WindowCalendars().size()) - 1);
    ASSERT_EQ(tab.WindowRows().size(), 1U);
    const weather::WeatherListRow& row = tab.WindowRows()[0];
    // Skips the task ID and the description, which leaves indexes 2 to 8.
    EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()), c.row) << name;
    EXPECT_EQ(row[1], "Weather window");
  }
  // In the plan: the resource "Weather window", both tasks under "WEATHER"
  // on the calendar, joined start to end.
  int resource = -1;
  ASSERT_TRUE(plan_->FindResourceIndexById("CANAL1", resource));
  EXPECT_EQ(plan_->GetRecords().GetResource(resource)->Description, "Weather window");
  // The first window belongs to CANAL1 although CANAL2 was made and selected last, so this list is
  // not limited to the selected calendar.
  const weather::clsWWTask& first = window_->Windows().WindowTasks().front();
  ASSERT_TRUE(first.HasEnd());
  EXPECT_EQ(weather::GetWeatherSetting(*first.m_tskStart, "tasktype", ""), "3");
  EXPECT_EQ(weather::GetWeatherSetting(*first.m_tskEnd, "tasktype", ""), "4");
  // The task stores the date as year-month-day, while the list shows 15/Mar/2027.
  EXPECT_EQ(weather::GetWeatherSetting(*first.m_tskStart, "startdate", ""), "2027-03-15");
  EXPECT_EQ(TaskWithId(first.m_strTaskIDStart)->Calendar, plan_->FindCalendar("CANAL1"));
}

TEST_F(WeatherWindowsTabTest, DateBoxesRaiseLikelyAndLatestToTheirEarliestAndRefuseNoDate) {
  SetDataDate(Day(2027, 3, 15));
  weather::WeatherWindowsTab& tab = WindowWithWindowCalendar("CANAL").Windows();
  // Boxes are numbered like the list columns, but WindowBoxes() counts from zero, so box 3, the
  // likely start, is read at index 2.
  tab.TypeWindowBox(3, "01/Mar/2027");
  ASSERT_TRUE(tab.LeaveWindowBox(3));
  EXPECT_EQ(tab.WindowBoxes()[2], "15/Mar/2027") << "a likely start before the earliest becomes the earliest";
  // Read with the day first, as 1 June, and written back in the list's own form. The likely and
  // latest finish stood at 16 and 17 May, so both have to move up.
  tab.TypeWindowBox(6, "1/6/2027");
  ASSERT_TRUE(tab.LeaveWindowBox(6));
  EXPECT_EQ(tab.WindowBoxes()[5], "01/Jun/2027");
  EXPECT_EQ(tab.WindowBoxes()[6], "01/Jun/2027");
  EXPECT_EQ(tab.WindowBoxes()[7], "01/Jun/2027") << "likely and latest finish raised";
  // A finish before the start is taken; a latest start after the earliest
  // finish is pointed out.
  tab.TypeWindowBox(6, "01/Mar/2027");
  ASSERT_TRUE(tab.LeaveWindowBox(6));
  EXPECT_EQ(tab.WindowBoxes()[5], "01/Mar/2027");
  // The latest start is still 17 March, after the new finish of 1 March. Leaving the box succeeded
  // all the same: this message warns and does not refuse.
  EXPECT_NE(prompt_->Shown().back().text.find("latest start"), std::string::npos);
  // Each of the six date boxes refuses a text that is no date.
  const std::string before = weather::GetWeatherSetting(*tab.WindowTasks()[0].m_tskStart, "startdate", "");
  // Column 5 is left out because it is the spacer and holds no date.
  for (const int column : {2, 3, 4, 6, 7, 8}) {
    tab.TypeWindowBox(column, "soon");
    EXPECT_FALSE(tab.LeaveWindowBox(column)) << column;
    EXPECT_EQ(prompt_->Shown().back().text, "soon is not a valid date!");
  }
  EXPECT_EQ(weather::GetWeatherSetting(*tab.WindowTasks()[0].m_tskStart, "startdate", ""), before);
}

TEST_F(WeatherWindowsTabTest, AddingSelectsTheFirstWindowAndDeletingTheCalendarRemovesItAll) {
  SetDataDate(Day(2027, 3, 15));
  WeatherWindowModel& window = WindowWithWindowCalendar("CANAL");
  weather::WeatherWindowsTab& tab = window.Windows();
  // Already counts the two tasks of the calendar's first window, which is why the later counts are
  // given relative to it.
  const int tasksWithOne = plan_->GetTaskCount();
  window.AddWindow();
  ASSERT_EQ(tab.WindowRows().size(), 2U);
  EXPECT_EQ(tab.SelectedWindowRow(), 0) << "the calendar's first window, not the new one";
  EXPECT_EQ(plan_->GetTaskCount(), tasksWithOne + 2);
  window.AddWindow();
  tab.ClickWindowRow(1);
  // The ID identifies the third window, so the check below can tell that it moved up into the
  // deleted row's place and that the selection stayed at index 1.
  const std::string last = tab.WindowRows()[2][0];
  tab.DeleteSelectedWindow();
  EXPECT_EQ(tab.SelectedWindowRow(), 1);
  EXPECT_EQ(tab.WindowRows()[1][0], last);
  // The answer has to be scripted before the call, because the question is asked while the
  // calendar is being deleted.
  prompt_->Script(PromptResult::Yes);
  window.DeleteWindowCalendar();
  EXPECT_NE(prompt_->Shown().back().text.find("weather windows for CANAL."), std::string::npos);
  // Two windows were left, so four tasks go: tasksWithOne + 2 - 4.
  EXPECT_EQ(plan_->GetTaskCount(), tasksWithOne - 2) << "both tasks of each window";
  EXPECT_LT(plan_->FindCalendar("CANAL"), 0);
  int resource = -1;
  EXPECT_FALSE(plan_->FindResourceIndexById("CANAL", resource));
  EXPECT_TRUE(tab.WindowCalendars().empty());
  EXPECT_FALSE(tab.WindowBoxEnabled(1));
}

TEST_F(WeatherWindowsTabTest, TwoClicksOnADateHeadingSortBothWays) {
  SetDataDate(Day(2027, 3, 15));
  WeatherWindowModel& window = WindowWithWindowCalendar("CANAL");
  window.AddWindow();
  weather::WeatherWindowsTab& tab = window.Windows();
  tab.ClickWindowRow(1);
  // Gives the second window a later start, so that the two rows have a definite order by date.
  tab.TypeWindowBox(2, "01/Apr/2027");
  ASSERT_TRUE(tab.LeaveWindowBox(2));
  const auto starts = [&] {
    std::vector<std::string> values;
    for (const weather::WeatherListRow& row : tab.WindowRows()) values.push_back(row[2]);
    return values;
  };
  // Headings are counted from one, so heading 3 sorts the start dates at row index 2. The expected
  // order shows that dates are compared and not their text: as text, "01/Apr/2027" would come
  // before "15/Mar/2027".
  tab.SortWindows(3);
  EXPECT_EQ(starts(), (std::vector<std::string>{"15/Mar/2027", "01/Apr/2027"}));
  tab.SortWindows(3);
  EXPECT_EQ(starts(), (std::vector<std::string>{"01/Apr/2027", "15/Mar/2027"}));
  // The spacer heading sorts as text and changes nothing in the rows.
  tab.SortWindows(6);
  EXPECT_EQ(tab.WindowRows().size(), 2U);
}

TEST_F(WeatherWindowsTabTest, AWindowWhoseEndLostItsLinkIsListedWithItsStartAlone) {
  SetDataDate(Day(2027, 3, 15));
  WindowWithWindowCalendar("CANAL");
  const weather::clsWWTask& made = window_->Windows().WindowTasks().front();
  // Removes the start task's first succeeding link, the one that joins it to its end task. The
  // collection counts from one.
  CallMethod(*GetObjectValue(*GetObjectValue(*made.m_tskStart, "Links"), "Succeeding"), "Remove", {Variant::I4(1)});
  // Opening the window again makes it build its list from the changed plan.
  WeatherWindowModel& window = OpenWindow();
  const weather::WeatherWindowsTab& tab = window.Windows();
  ASSERT_EQ(tab.WindowRows().size(), 1U);
  EXPECT_EQ(tab.WindowRows()[0][2], "15/Mar/2027");
  EXPECT_EQ(tab.WindowRows()[0][6], "");
  EXPECT_TRUE(tab.WindowBoxEnabled(2));
  EXPECT_FALSE(tab.WindowBoxEnabled(6));
  window.Close();
}

TEST_F(WeatherWindowsTabTest, ClearAllRemovesEveryWeatherTaskAndCalendarButTheSummaryAndTheFlag) {
  SetDataDate(Day(2027, 3, 15));
  // The end date is not included, so 1 March to 1 May gives two monthly periods, March and April.
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  const int tasksBefore = plan_->GetTaskCount();
  prompt_->Script(PromptResult::No);
  window.ClearAll();
  EXPECT_EQ(prompt_->Shown().back().text, "This will remove all Weather Modeling data.\r\nWould you like to continue?");
  EXPECT_EQ(plan_->GetTaskCount(), tasksBefore) << "No changes nothing";
  prompt_->Script(PromptResult::Yes);
  window.ClearAll();
  EXPECT_EQ(plan_->GetTaskCount(), tasksBefore - 4) << "two periods and one window's two tasks";
  // The summary task is the one weather task that stays.
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
  EXPECT_EQ(Flag(), "TRUE");
  EXPECT_LT(plan_->FindCalendar("STORMS"), 0);
  EXPECT_LT(plan_->FindCalendar("CANAL"), 0);
  EXPECT_TRUE(window.EventCalendars().empty());
  EXPECT_TRUE(window.Windows().WindowCalendars().empty());
  EXPECT_TRUE(window.PeriodRows().empty());
  EXPECT_TRUE(window.Assign().EventCalendarItems().empty());
  // With no calendars it asks nothing.
  const std::size_t asked = prompt_->Shown().size();
  window.ClearAll();
  // An unchanged number of prompts shows that neither a question nor a message appeared.
  EXPECT_EQ(prompt_->Shown().size(), asked);
}

}  // namespace
}  // namespace quel
