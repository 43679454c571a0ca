#include "tools/sample_plans/weather_sample.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "tools/sample_plans/weather/weather_building.h"
#include "tools/sample_plans/weather/weather_plan_data.h"
#include "tools/sample_plans/weather/weather_tasks.h"
#include "tools/sample_plans/sample_plan_builder.h"

namespace quel {

namespace {

void Require(bool done, const std::string& why) {
  if (!done) throw std::runtime_error("building the weather sample failed: " + why);
}

int TaskOf(CBrenmoDoc& plan, std::string_view id) {
  const int task = plan.GetTaskIndexById(id);
  Require(task >= 0, "the sample has no task " + std::string(id));
  return task;
}

// A weather calendar that works every day: the weather is its only
// non-working time, the tasks keep their own week.
int SevenDayWeatherCalendar(CBrenmoDoc& plan, std::string_view name, std::string_view description) {
  std::string why;
  const int calendar = CreateWeatherCalendar(plan, name, description, why);
  Require(calendar >= 0, why);
  Require(plan.CopyCalendar(calendar, plan.GetSevenDayCalendar()) && plan.RenameCalendar(calendar, name),
          "copying the seven-day week into " + std::string(name));
  plan.CalendarsChanged();
  return calendar;
}

// The period of the month with its days of weather and its likelihood.
void SetPeriod(CBrenmoDoc& plan, int task, int minimum, int likely, int maximum, double occur) {
  clsWeatherTask period;
  period.InitFromTask(plan, task);
  period.m_nMin = minimum;
  period.m_nLikely = likely;
  period.m_nMax = maximum;
  period.m_dOccur = occur;
  std::string why;
  Require(period.UpdateTask(plan, why), why);
}

}  // namespace

void AddBuildingWeather(SamplePlanBuilder& b) {
  CBrenmoDoc& plan = b.Plan();
  std::string why;
  WriteWeatherPlanFlag(&plan, true);
  const int summary = EnsureWeatherSummary(plan, why);
  Require(summary >= 0, why);
  plan.GetTask(summary)->Description = "Weather";

  // Storms and frost stop the outdoor trades for a few days most months.
  const int storms = SevenDayWeatherCalendar(plan, "SITE WEATHER", kWeatherCalendarDescription);
  const int first = plan.GetTaskCount();
  const int made = AddMonthlyPeriods(plan, storms, WeatherDayOf(plan, b.Date(2025, 3, 1)),
                                     WeatherDayOf(plan, b.Date(2026, 3, 1)), why);
  Require(made == 12, why.empty() ? "twelve monthly periods" : why);
  // March to February: wet spring, a dry summer with one likely storm in
  // July, a hard winter.
  const int amounts[12][3] = {{2, 4, 6}, {1, 3, 5}, {1, 2, 4}, {0, 1, 2}, {1, 2, 4}, {0, 1, 3},
                              {1, 2, 4}, {2, 3, 6}, {3, 5, 8}, {4, 6, 10}, {4, 7, 12}, {3, 5, 9}};
  for (int month = 0; month < 12; ++month) {
    const int* days = amounts[month];
    SetPeriod(plan, first + month, days[0], days[1], days[2], month == 4 ? 0.4 : 1.0);
  }

  // High wind grounds the crane for a spell in June.
  const int wind = SevenDayWeatherCalendar(plan, "CRANE WIND", kWeatherWindowDescription);
  const auto [start, end] = NewWindowTasks(plan, wind, WeatherDayOf(plan, b.Date(2025, 6, 2)),
                                           WeatherDayOf(plan, b.Date(2025, 6, 9)), why);
  Require(end >= 0, why);
  clsWWTask window;
  window.InitFromTask(plan, start);
  window.m_strTaskDescStart = "High wind";
  window.m_dtLikelyStart = window.m_dtStartStart + 4;
  window.m_dtEndStart = window.m_dtStartStart + 10;
  window.m_dtLikelyEnd = window.m_dtStartEnd + 5;
  window.m_dtEndEnd = window.m_dtStartEnd + 14;
  Require(window.UpdateTask(plan, why), why);

  for (const char* id : {"A1020", "A1030", "A2010", "A2015", "A2020", "A3210", "A3220"})
    Require(AssignWeatherCalendar(plan, TaskOf(plan, id), "SITE WEATHER", why), why);
  for (const char* id : {"A3110", "A3120", "A3210"})
    Require(AssignWeatherCalendar(plan, TaskOf(plan, id), "CRANE WIND", why), why);
  // The slab is poured in one go.
  SaveWeatherSetting(*plan.GetTask(TaskOf(plan, "A2020")), "nosplit", "True");
}

}  // namespace quel
