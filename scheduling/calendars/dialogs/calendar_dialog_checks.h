#pragma once
// The checks of the calendar dialogs: calendar names, a calendar's time
// periods and the work week. Each returns 0 when the value is accepted,
// else the number of the message the dialog shows before it stays open.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CalendarRecord;

// A new calendar: 6156 for an empty name, 6157 when a calendar of the plan
// has that name in lower case too.
unsigned int CheckNewCalendarName(std::string_view name, const std::vector<std::string>& names);
// A new name for a calendar: 6156 when empty, 6157 when any calendar,
// itself included, has exactly that name.
unsigned int CheckRenamedCalendarName(std::string_view name, const std::vector<std::string>& names);

// Hours per day in [1, 24] (else 9810), then days per week in [1, 7] (else
// 9811); fractions are accepted.
unsigned int CheckTimePeriods(double hoursPerDay, double daysPerWeek);

// 65440 unless some weekday has a working period among the first U of its
// work-week row.
unsigned int CheckWorkWeekHasWorkingTime(const CalendarRecord& record, int subUnitsPerDay);
// The same for seven working-day boxes (one period a day).
unsigned int CheckWorkingDayBoxes(const bool (&checked)[7]);

}  // namespace quel
