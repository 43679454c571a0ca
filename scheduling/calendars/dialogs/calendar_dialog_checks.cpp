/*
 * Validates what is entered in the calendar dialogs; a check returns 0 when the input passes and
 * otherwise the string id of the message.
 */
#include "scheduling/calendars/dialogs/calendar_dialog_checks.h"

#include <algorithm>

#include "core/text.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/string_ids.h"

namespace quel {

// Ignores case: with "Site" in the list, "site" is refused.
unsigned int CheckNewCalendarName(std::string_view name, const std::vector<std::string>& names) {
  if (name.empty()) return kStrCalendarNameEmpty;
  const std::string lower = MakeLower(name);
  const bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& other) { return MakeLower(other) == lower; });
  return taken ? kStrCalendarNameNotUnique : 0;
}

// Compares exactly, so "site" passes beside "Site". An unchanged name counts as taken if names
// includes the calendar's own.
unsigned int CheckRenamedCalendarName(std::string_view name, const std::vector<std::string>& names) {
  if (name.empty()) return kStrCalendarNameEmpty;
  const bool taken = std::find(names.begin(), names.end(), name) != names.end();
  return taken ? kStrCalendarNameNotUnique : 0;
}

unsigned int CheckTimePeriods(double hoursPerDay, double daysPerWeek) {
  // Written so that a value that is not a number fails too.
  if (!(hoursPerDay >= 1.0 && hoursPerDay <= 24.0)) return kStrHoursPerDayRange;
  if (!(daysPerWeek >= 1.0 && daysPerWeek <= 7.0)) return kStrDaysPerWeekRange;
  return 0;
}

// Stops at the first working period. subUnitsPerDay must not exceed kWorkWeekRowPeriods, because a
// period beyond the row reads as working and would let the check pass.
unsigned int CheckWorkWeekHasWorkingTime(const CalendarRecord& record, int subUnitsPerDay) {
  for (int weekday = 0; weekday < 7; ++weekday)
    for (int period = 0; period < subUnitsPerDay; ++period)
      if (!record.IsWorkWeekPeriodNonWorking(weekday, period)) return 0;
  return kStrWorkWeekWithoutWorkingTime;
}

unsigned int CheckWorkingDayBoxes(const bool (&checked)[7]) {
  return std::any_of(std::begin(checked), std::end(checked), [](bool on) { return on; }) ? 0
                                                                                        : kStrWorkWeekWithoutWorkingTime;
}

}  // namespace quel
