#pragma once
// The days on which a calendar exception occurs. The walks work on axis day
// numbers, so a range starting in the first month of the axis, or a yearly
// date that falls before the axis start in the first year, still yields its
// later occurrences.
#include <cstdint>
#include <functional>

#include "scheduling/calendars/calendar_axis.h"
#include "scheduling/calendars/calendar_exception_record.h"

namespace quel {

// Day 31 gives the last day of a shorter month, day 30 and 29 the last day of
// February; every other day is returned unchanged.
int ClampMonthDay(int year, int month, int day);

// The axis day of the position-th (0 First .. 3 Fourth) weekday of a month;
// position 4 (Last) gives the fifth such weekday when the month has one and
// the fourth otherwise. The arguments must be in range.
std::int64_t MonthPositionDay(const AxisDates& dates, int year, int month, int weekday, int position);

// Calls `occurrence` with the first period (start of the range for Daily and
// DayCount) of every occurrence inside both the repeat range and the time
// axis, so every t given satisfies 0 < t < L and StartDate <= t <= FinishDate.
// Weekly occurrences come weekday by weekday (Monday first), each weekday in
// date order; all other types in date order.
// A record gives nothing when its start is 0 or after its finish, its type is
// unknown, or a field it needs is out of range (MonthDay outside 1-31,
// MonthName outside 1-12, MonthWeekDay outside 0-6, MonthPosition outside 0-4).
// A Period below 1 counts as 1, so every walk ends.
void ForEachExceptionOccurrence(const CalendarExceptionRecord& record, const AxisDates& dates,
                                const std::function<void(int)>& occurrence);

}  // namespace quel
