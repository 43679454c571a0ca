// The weather window's rules on a real plan through its automation
// objects: opening and the weather box, the event calendar dialog's checks,
// monthly periods, the period boxes, deleting, sorting and the commits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/task_record.h"
#include "modules/weather/weather_plan_data.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/modules/weather/weather_window_fixture.h"

namespace quel {
namespace {

using weather::WeatherWindowModel;

// Exercises the weather window's model as a user would, by clicking, typing into boxes and leaving
// them, and then compares three views: the model's lists and boxes, the plan read through the
// document, and the messages sent to the scripted prompt. Most tests start from
// WindowWithCalendar, which opens the window, ticks the weather box and adds a calendar of monthly
// periods that becomes the selected one. Box n shows list column n, but PeriodBoxes() counts from
// 0, so its text is at n - 1; list column 0 is the task's ID. Amounts and dates are compared as
// shown text.
TEST_F(WeatherWindowTest, OpeningAnUnmarkedPlanWritesNothingAndAMarkedOneGetsItsSummaryOnce) {
  WeatherWindowModel& window = OpenWindow();
  EXPECT_FALSE(window.WeatherChecked());
  EXPECT_FALSE(window.TabsEnabled());
  EXPECT_EQ(Flag(), "") << "looking at a plan does not mark it";
  EXPECT_EQ(TasksWithId("WEATHER"), 0);

  weather::WriteWeatherPlanFlag(planObject_.Get(), true);
  // OpenWindow replaces the fixture's model, so the reference taken at the top is dead from here
  // on and the test goes through window_.
  EXPECT_TRUE(OpenWindow().WeatherChecked());
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
  OpenWindow();
  EXPECT_EQ(TasksWithId("WEATHER"), 1) << "a second opening makes none";
  // The summary was the last task added, so it sits at the end of the plan.
  const CTask* summary = plan_->GetTask(plan_->GetTaskCount() - 1);
  // The setting is read through the Tasks collection by ID, the way the module reaches it, and not
  // through the document.
  EXPECT_EQ(weather::GetWeatherSetting(*GetObjectValue(*GetObjectValue(*planObject_, "Tasks"), "Item",
                                                       {Variant::Text("WEATHER")}),
                                       "tasktype", ""),
            "10");
  EXPECT_LT(summary->Calendar, 0) << "no calendar";

  // Unchecking keeps the weather data; checking again reuses "WEATHER".
  window_->ClickWeatherBox(false);
  EXPECT_EQ(Flag(), "FALSE");
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
  window_->ClickWeatherBox(true);
  EXPECT_EQ(Flag(), "TRUE");
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
}

// The data date is mid-month on purpose: the proposal goes back to 1 March and ends twelve months
// on, at the last day of February, which in the leap year 2028 is the 29th.
TEST_F(WeatherWindowTest, ANewCalendarFromTheDataDateGetsTwelveMonthlyPeriods) {
  SetDataDate(Day(2027, 3, 15));
  WeatherWindowModel& window = OpenWindow();
  window.ClickWeatherBox(true);
  const auto [start, finish] = window.ProposeNewCalendarDates();
  EXPECT_EQ(start, "01/Mar/2027");
  EXPECT_EQ(finish, "29/Feb/2028");
  int from = 0;
  int to = 0;
  // The proposed texts are fed back through the check, which must accept them and turn them into
  // the day numbers the next call needs.
  ASSERT_TRUE(window.ValidateDates(start, finish, true, from, to));
  ASSERT_TRUE(window.AddNewEventCalendar("NORTH SEA WINTE", from, to));
  ASSERT_EQ(window.EventCalendars().size(), 1U);
  EXPECT_EQ(window.SelectedEventCalendar(), 0);
  const std::vector<weather::WeatherListRow>& rows = window.PeriodRows();
  // March 2027 to February 2028, one period for each month.
  ASSERT_EQ(rows.size(), 12U);
  EXPECT_EQ(rows.front()[1], "March");
  EXPECT_EQ(rows.front()[2], "01/Mar/2027");
  EXPECT_EQ(rows.front()[3], "31/Mar/2027");
  EXPECT_EQ(rows.back()[1], "February");
  EXPECT_EQ(rows.back()[3], "29/Feb/2028");
  // New periods take 1, 2, 3 days and are certain.
  EXPECT_EQ(rows.front()[4], "100%");
  // Columns 5, 6 and 7 are the minimum, likely and maximum days.
  EXPECT_EQ((std::vector<std::string>{rows.front()[5], rows.front()[6], rows.front()[7]}),
            (std::vector<std::string>{"1", "2", "3"}));
  // The plan holds the calendar and its resource "Weather calendar".
  const int calendar = plan_->FindCalendar("NORTH SEA WINTE");
  ASSERT_GE(calendar, 0);
  int resource = -1;
  ASSERT_TRUE(plan_->FindResourceIndexById("NORTH SEA WINTE", resource));
  EXPECT_EQ(plan_->GetRecords().GetResource(resource)->Description, "Weather calendar");
  // The resource is tied to its calendar by the calendar's index in the plan.
  EXPECT_EQ(plan_->GetRecords().GetResource(resource)->WorkCalendar, calendar);
}

TEST_F(WeatherWindowTest, MonthlyPeriodsEndTheDayBeforeTheSameDayOfTheNextMonth) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> rows;  // description, start, finish
  };
  // A period is made while its start lies before the end date, and is never cut short: May starts
  // before the 15th and runs to the 31st. Each step counts from the last start, so 31 January goes
  // to 28 February and then to 28 March, not back to the 31st.
  const std::vector<Case> cases = {
      {Day(2027, 3, 1), Day(2027, 5, 15),
       {"March 01/Mar/2027 31/Mar/2027", "April 01/Apr/2027 30/Apr/2027", "May 01/May/2027 31/May/2027"}},
      {Day(2027, 1, 31), Day(2027, 3, 1), {"January 31/Jan/2027 27/Feb/2027", "February 28/Feb/2027 27/Mar/2027"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Earlier calendars stay in the plan from pass to pass, so each case needs a name of its own.
    const std::string name = "CAL" + std::to_string(++n);
    WeatherWindowModel& window = WindowWithCalendar(name, c.from, c.to);
    std::vector<std::string> shown;
    for (const weather::WeatherListRow& row : window.PeriodRows()) shown.push_back(row[1] + " " + row[2] + " " + row[3]);
    EXPECT_EQ(shown, c.rows) << name;
  }
}

TEST_F(WeatherWindowTest, AnHourPlanKeepsThePeriodsDaysAndAmountsInDays) {
  std::string why;
  // The plan is switched to hours before the window opens, so that the periods are created in hour
  // units.
  ASSERT_TRUE(plan_->RestructureSubUnits(24, nullptr, why)) << why;
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  // March and April only: a period starting on the end date, 1 May, is not made.
  ASSERT_EQ(window.PeriodRows().size(), 2U);
  EXPECT_EQ(window.PeriodRows()[0][3], "31/Mar/2027");
  EXPECT_EQ(window.PeriodRows()[1][2], "01/Apr/2027");
  EXPECT_EQ(window.PeriodRows()[1][7], "3") << "days, not hours";
  // The sampling reads the same days.
  const weather::clsWeatherTask& period = window.WeatherTasks()[0];
  int first = 0;
  int last = 0;
  // Reads the dates stored on the task itself, so a list that merely displays them well is not
  // enough.
  ASSERT_TRUE(weather::ReadWeatherDateField(*period.m_tskTask, weather::kWeatherStartField, first));
  ASSERT_TRUE(weather::ReadWeatherDateField(*period.m_tskTask, weather::kWeatherEndField, last));
  EXPECT_EQ(first, Day(2027, 3, 1));
  // The stored finish is the period's last day, not the day after.
  EXPECT_EQ(last, Day(2027, 3, 31));
}

TEST_F(WeatherWindowTest, TheCalendarDialogChecksNamesAndDates) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  struct NameCase {
    std::string typed;
    bool accepted;
    std::string shown;
  };
  // Names are put in capitals and cut to 15 characters, as the first row shows. The change is made
  // even when the name is refused, so "storms" comes back as "STORMS".
  const std::vector<NameCase> names = {
      {"north sea winter storms", true, "NORTH SEA WINTE"},
      {"   ", true, "   "},
      {"STORMS", false, "STORMS"},
      {"storms", false, "STORMS"},
      {"Standard", true, "STANDARD"},
  };
  for (const NameCase& c : names) {
    // A copy, because the check rewrites its argument.
    std::string name = c.typed;
    EXPECT_EQ(window.ValidateNewCalendarName(name), c.accepted) << c.typed;
    EXPECT_EQ(name, c.shown);
  }
  struct DateCase {
    std::string start;
    std::string finish;
    std::string message;  // empty: accepted
  };
  // 1899 is too early and 2101 too late. A finish equal to the start passes, which the empty
  // calendar further down relies on.
  const std::vector<DateCase> dates = {
      {"01/Mar/1899", "01/Mar/2027", "Please make sure the dates are valid."},
      {"01/Mar/2027", "01/Mar/2101", "Please make sure the dates are valid."},
      {"soon", "01/Mar/2027", "Please make sure the dates are valid."},
      {"02/Mar/2027", "01/Mar/2027", "Start date must be before the finish date"},
      {"01/Mar/2027", "01/Mar/2027", ""},
  };
  for (const DateCase& c : dates) {
    const std::size_t before = prompt_->Shown().size();
    int from = 0;
    int to = 0;
    EXPECT_EQ(window.ValidateDates(c.start, c.finish, true, from, to), c.message.empty()) << c.start;
    if (!c.message.empty()) {
      // One message and no more for each refusal.
      ASSERT_EQ(prompt_->Shown().size(), before + 1);
      EXPECT_EQ(prompt_->Shown().back().text, c.message);
      EXPECT_EQ(prompt_->Shown().back().caption, "Weather Modeling");
    }
  }
  // Equal dates: the calendar and its resource, no period, so not listed,
  // and its name then refused.
  ASSERT_TRUE(window.AddNewEventCalendar("EMPTY", Day(2027, 3, 1), Day(2027, 3, 1)));
  EXPECT_GE(plan_->FindCalendar("EMPTY"), 0);
  int resource = -1;
  EXPECT_TRUE(plan_->FindResourceIndexById("EMPTY", resource));
  EXPECT_EQ(window.EventCalendars().size(), 1U);
  // The check looks at the plan's calendars, not at the window's list, where EMPTY does not
  // appear.
  std::string again = "empty";
  EXPECT_FALSE(window.ValidateNewCalendarName(again));
  EXPECT_EQ(prompt_->Shown().back().text, "This calendar already exists. Please enter a new name.");
}

TEST_F(WeatherWindowTest, TheProbabilityBoxReadsPercentagesAndWritesTheExistenceRisk) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  struct Case {
    std::string typed;
    bool passes;
    std::string shown;    // the box after leaving it
    std::string message;  // shown when it does not pass
  };
  // An empty box counts as 0 and 12.4 is rounded to 12. A refused entry stays as typed, without a
  // percent sign, so the user can correct it.
  const std::vector<Case> cases = {
      {"50", true, "50%", ""},
      {"30%", true, "30%", ""},
      {"", true, "0%", ""},
      {"12.4", true, "12%", ""},
      {"150", false, "150", "Please enter a value between 0% and 100%."},
      {"-1", false, "-1", "Please enter a value between 0% and 100%."},
      {"abc", false, "abc", "Please enter a valid number"},
  };
  for (const Case& c : cases) {
    // Typing alone does not validate; the check and the reformatting come on leaving the box.
    window.TypePeriodBox(4, c.typed);
    EXPECT_EQ(window.LeavePeriodBox(4), c.passes) << c.typed;
    EXPECT_EQ(window.PeriodBoxes()[3], c.shown) << c.typed;
    if (!c.passes) {
      EXPECT_EQ(prompt_->Shown().back().text, c.message);
    }
  }
  // The calendar's single period is the plan's last task. It is fetched anew on each call, since
  // leaving the box may change it.
  const auto existence = [this] {
    const CTask* task = plan_->GetTask(plan_->GetTaskCount() - 1);
    return task->ExistenceRisk;
  };
  window.TypePeriodBox(4, "35");
  ASSERT_TRUE(window.LeavePeriodBox(4));
  // The field is an index, negative when the task has no existence risk. At 35% the period may not
  // happen, so a risk must be there.
  EXPECT_GE(existence(), 0);
  window.TypePeriodBox(4, "100%");
  ASSERT_TRUE(window.LeavePeriodBox(4));
  EXPECT_LT(existence(), 0) << "100% deletes the existence risk";
}

TEST_F(WeatherWindowTest, DateBoxesReadTheUsersDatesAndRefuseOthersWithTheFocusKept) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  window.TypePeriodBox(2, "31/02/2027");
  EXPECT_FALSE(window.LeavePeriodBox(2));
  EXPECT_EQ(prompt_->Shown().back().text, "31/02/2027 is not a valid date!");
  EXPECT_EQ(window.PeriodRows()[0][2], "31/02/2027") << "the row echoes the typing";
  // Read day first with a two-digit year: 1 March 2027, shown in the long form after leaving.
  window.TypePeriodBox(2, "1/3/27");
  EXPECT_TRUE(window.LeavePeriodBox(2));
  EXPECT_EQ(window.PeriodBoxes()[1], "01/Mar/2027");
  // A finish before the start and a maximum below the minimum are taken;
  // amounts out of order are pointed out.
  window.TypePeriodBox(3, "01/Feb/2027");
  EXPECT_TRUE(window.LeavePeriodBox(3));
  // The maximum falls to 0 while the minimum is still 1. The value is stored and the box may be
  // left, but a message points out the order.
  window.TypePeriodBox(7, "0");
  EXPECT_TRUE(window.LeavePeriodBox(7));
  EXPECT_EQ(window.WeatherTasks()[0].m_nMax, 0);
  EXPECT_NE(prompt_->Shown().back().text.find("minimum <= likely <= maximum"), std::string::npos);
}

TEST_F(WeatherWindowTest, DeletingRowsSelectsTheRowThatTookTheirPlace) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 6, 1));
  ASSERT_EQ(window.PeriodRows().size(), 3U);
  // The ID follows the May period as its row moves up, which a row number could not do.
  const std::string last = window.PeriodRows()[2][0];
  window.ClickPeriodRow(1);
  window.DeleteSelectedPeriod();
  // Row 1 was April. May moved up into its place, so the selection stays at 1 and the next delete
  // takes May.
  EXPECT_EQ(window.SelectedPeriodRow(), 1);
  EXPECT_EQ(window.PeriodRows()[1][0], last);
  EXPECT_EQ(TasksWithId(last), 1);
  window.DeleteSelectedPeriod();
  EXPECT_EQ(window.SelectedPeriodRow(), 0) << "the bottom row: the new bottom";
  EXPECT_EQ(TasksWithId(last), 0);
  window.DeleteSelectedPeriod();
  // With no row left the selection is -1, and the boxes are disabled and emptied.
  EXPECT_EQ(window.SelectedPeriodRow(), -1);
  EXPECT_FALSE(window.PeriodBoxesEnabled());
  EXPECT_EQ(window.PeriodBoxes()[0], "");
  // The calendar keeps its plan calendar and resource, leaves the list at
  // the next rebuild, and its name is then refused.
  EXPECT_GE(plan_->FindCalendar("STORMS"), 0);
  // Deleting periods does not drop the calendar from the list; this reload does.
  window.LoadWeatherCalendars();
  EXPECT_TRUE(window.EventCalendars().empty());
  std::string name = "STORMS";
  EXPECT_FALSE(window.ValidateNewCalendarName(name));
}

TEST_F(WeatherWindowTest, DeletingAnEventCalendarRemovesItsPeriodsResourceAndCalendar) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  ASSERT_TRUE(window.AddNewEventCalendar("FOG", Day(2027, 3, 1), Day(2027, 4, 1)));
  ASSERT_TRUE(window.AddNewEventCalendar("RAIN", Day(2027, 3, 1), Day(2027, 4, 1)));
  window.SelectEventCalendar(0);
  const int tasksBefore = plan_->GetTaskCount();
  // The answer has to be queued before the delete, which asks for confirmation while it runs.
  prompt_->Script(PromptResult::Yes);
  window.DeleteEventCalendar();
  EXPECT_NE(prompt_->Shown().back().text.find("for STORMS."), std::string::npos);
  // STORMS had two periods, March and April, and both tasks went.
  EXPECT_EQ(plan_->GetTaskCount(), tasksBefore - 2);
  EXPECT_LT(plan_->FindCalendar("STORMS"), 0);
  int resource = -1;
  EXPECT_FALSE(plan_->FindResourceIndexById("STORMS", resource));
  ASSERT_EQ(window.EventCalendars().size(), 2U);
  // FOG and RAIN remain, so index 1 is RAIN.
  EXPECT_EQ(window.SelectedEventCalendar(), 1) << "the last remaining one";
  // No: nothing goes.
  prompt_->Script(PromptResult::No);
  window.DeleteEventCalendar();
  EXPECT_EQ(window.EventCalendars().size(), 2U);
}

TEST_F(WeatherWindowTest, SortingFlipsOnEveryClickAndReadsNumbersAndDates) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 6, 1));
  // Typing edits the selected row, so each row is clicked first. The minimums become 10, 9 and 1.
  window.ClickPeriodRow(0);
  window.TypePeriodBox(5, "10");
  ASSERT_TRUE(window.LeavePeriodBox(5));
  window.ClickPeriodRow(1);
  window.TypePeriodBox(5, "9");
  ASSERT_TRUE(window.LeavePeriodBox(5));
  const auto column = [&](std::size_t c) {
    std::vector<std::string> values;
    for (const weather::WeatherListRow& row : window.PeriodRows()) values.push_back(row[c]);
    return values;
  };
  // Sort columns count from 1, so 6 sorts what the rows hold at index 5. Compared as text, "10"
  // would come before "9".
  window.SortPeriods(6);
  EXPECT_EQ(column(5), (std::vector<std::string>{"1", "9", "10"})) << "9 before 10";
  window.SortPeriods(6);
  EXPECT_EQ(column(5), (std::vector<std::string>{"10", "9", "1"}));
  // The third click overall, so ascending again although the column is new. By text, 01/Apr would
  // precede 01/Mar.
  window.SortPeriods(3);
  EXPECT_EQ(column(2), (std::vector<std::string>{"01/Mar/2027", "01/Apr/2027", "01/May/2027"}))
      << "the direction flips whatever the column";
  window.SortPeriods(3);
  EXPECT_EQ(column(2), (std::vector<std::string>{"01/May/2027", "01/Apr/2027", "01/Mar/2027"}));
}

TEST_F(WeatherWindowTest, CommitsPutTheAutomaticAnalysisAndRefreshBackAsFound) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  // Switched off after the calendar is made, so only the commit and the close can turn it back on.
  // Restoring a fixed "on" instead of the value found would fail here.
  PutValue(*planObject_, "AutoTimeAnalyse", {Variant::Bool(false)});
  window.CommitPeriodList();
  window.Close();
  EXPECT_FALSE(GetBool(*planObject_, "AutoTimeAnalyse")) << "a manually calculated plan stays manual";
  EXPECT_TRUE(GetBool(*GetObjectValue(*planObject_, "Workspaces"), "AutoRefresh"));
}

TEST_F(WeatherWindowTest, CalendarsWhoseNamesDifferOnlyInCaseShowAsOne) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  // A hand-made second calendar "Storms" (resource names ignore case, so
  // it has none) with a period of its own.
  ASSERT_NO_THROW(CallMethod(*GetObjectValue(*planObject_, "Calendars"), "Add", {Variant::Text("Storms")}));
  ASSERT_NO_THROW(weather::AddMonthlyPeriods(*planObject_, "Storms", Day(2027, 3, 1), Day(2027, 4, 1)));
  window.LoadWeatherCalendars();
  ASSERT_EQ(window.EventCalendars().size(), 1U);
  // One March period from each calendar, counted under the single entry.
  EXPECT_EQ(window.EventCalendars()[0].nCount, 2);
}

TEST_F(WeatherWindowTest, ACalendarThePlanRefusesIsNamedInAMessageAndTheListsAreRebuilt) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  const std::size_t before = prompt_->Shown().size();
  // The name check is a separate call and is skipped here, so the refusal comes from the adding
  // itself. It must end in a message and false, not in an exception.
  EXPECT_FALSE(window.AddNewEventCalendar("", Day(2027, 3, 1), Day(2027, 4, 1)));
  ASSERT_EQ(prompt_->Shown().size(), before + 1);
  EXPECT_NE(prompt_->Shown().back().text.find("could not be made"), std::string::npos) << prompt_->Shown().back().text;
  // After the rebuild STORMS is still listed and its one period still shown.
  ASSERT_EQ(window.EventCalendars().size(), 1U);
  EXPECT_EQ(window.EventCalendars()[0].strName, "STORMS");
  EXPECT_EQ(window.PeriodRows().size(), 1U);
}

}  // namespace
}  // namespace quel
