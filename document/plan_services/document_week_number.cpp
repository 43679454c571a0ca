// The timescale's week number of a plan time and task IDs made unique.
#include <chrono>
#include <string>

#include "core/dates/iso_week.h"
#include "core/dates/numbers_dates.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"

namespace quel {

int CBrenmoDoc::GetWeekNumber(int planTime) const {
  const PlanDates& dates = GetDates();
  const PlanDateSettings& settings = dates.Settings();
  const int units = dates.GetUnitsPerDay();
  const auto weekdayOf = [&](int time) {
    return GetPlanTimeWeekday(time, units, settings.timeAxisStartMonth, settings.timeAxisStartYear);
  };
  const auto civilDay = [&](int time) {
    return std::chrono::sys_days{std::chrono::year{dates.GetYearOfDate(time)} /
                                 std::chrono::month{static_cast<unsigned>(dates.GetMonthOfDate(time))} /
                                 std::chrono::day{static_cast<unsigned>(dates.GetDayOfDate(time))}};
  };
  const int weekStart = planTime - units * weekdayOf(planTime);
  // 1 January of the year of the week's Monday, as the first period of its day.
  int firstOfYear = 0;
  if (weekStart > 0) {
    const std::chrono::sys_days monday = civilDay(weekStart);
    const std::chrono::sys_days january{std::chrono::year_month_day{monday}.year() / std::chrono::January / 1};
    firstOfYear = (weekStart / units - static_cast<int>((monday - january).count())) * units;
  }
  // Before the axis there is no 1 January to count from: the ISO week.
  if (firstOfYear <= 0)
    return IsoWeekNumber(dates.GetYearOfDate(planTime), dates.GetMonthOfDate(planTime), dates.GetDayOfDate(planTime));
  const int firstWeekday = weekdayOf(firstOfYear);
  const int week = (weekStart - firstOfYear + (6 - firstWeekday) * units) / (7 * units) + 1;
  return week > 52 && firstWeekday <= 2 ? 1 : week;
}

void CBrenmoDoc::MakeUniqueTaskId(std::string& id) const {
  int index = -1;
  bool first = true;
  while (FindTaskIndexById(id, index)) {
    id += first ? ":0" : "0";
    first = false;
  }
}

}  // namespace quel
