#pragma once
// What the calendar readers take from one row of MSP_CALENDARS or
// MSP_CALENDAR_DATA: the calendar it belongs to, its shifts and the days of
// an exception.
#include <map>
#include <vector>

namespace quel {

class CBrenmoDoc;
class Recordset;

// Microsoft Project's calendar numbers; the special rows lie outside.
inline constexpr long kMspMaxCalendarUid = 999;
inline constexpr bool IsMspCalendarUid(long uid) { return uid >= 1 && uid <= kMspMaxCalendarUid; }

// The plan calendar made from the row's CAL_UID (`calendars`: CAL_UID to
// plan calendar); -1 for a calendar the import did not make.
int MspRowCalendar(const Recordset& rows, const std::map<long, int>& calendars);

// One entry per period of the day, 1 where one of the five shifts
// (CD_FROM_TIMEn to CD_TO_TIMEn) works. A shift is there when its from
// column holds a value; only the time of day counts, as time-only values
// carry no date of the plan's axis. A shift ending at midnight runs to the
// end of the day.
std::vector<int> ReadMspShiftPeriods(const Recordset& rows, int subUnitsPerDay);

// CD_FROM_DATE to CD_TO_DATE as plan dates (one day without a to date),
// the start at the beginning of its day.
struct MspExceptionSpan {
  int start = 0;
  int finish = 0;
};
MspExceptionSpan ReadMspExceptionSpan(const Recordset& rows, const CBrenmoDoc& plan);

// Lays every exception row (CD_DAY_OR_EXCEPTION 0) of a calendar in
// `calendars` over that plan calendar, after the work weeks: a day plan
// takes the span as one exception, an hour plan one exception per day with
// the row's shifts (none when not working).
void ApplyMspExceptionRows(CBrenmoDoc& plan, Recordset& rows, const std::map<long, int>& calendars);

}  // namespace quel
