/*
 * Turns calendar rows into exceptions of plan calendars. ApplyMspExceptionRows walks the recordset
 * and for each exception row finds the calendar, reads the span and, in an hour plan, the shifts.
 * The helpers read the recordset's current row and never move it, so the caller has to position it
 * first.
 */
#include "exchange/msproject/dbimport/msp_db_calendar_rows.h"

#include <algorithm>
#include <string>

#include "document/brenmo_doc.h"
#include "scheduling/calendars/plan_calendars.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/msproject/dbimport/msp_db_columns.h"

namespace quel {

namespace {
constexpr int kMspShifts = 5;
}  // namespace

int MspRowCalendar(const Recordset& rows, const std::map<long, int>& calendars) {
  const long uid = GetLongColumn(rows, "CAL_UID", 0);
  if (!IsMspCalendarUid(uid)) return -1;
  // Only calendars this import made are in the map, so the plan's own
  // calendars are never written, whatever their index.
  const auto found = calendars.find(uid);
  return found == calendars.end() ? -1 : found->second;
}

std::vector<int> ReadMspShiftPeriods(const Recordset& rows, int subUnitsPerDay) {
  std::vector<int> periods(static_cast<std::size_t>(std::max(subUnitsPerDay, 0)), 0);
  for (int n = 1; n <= kMspShifts; ++n) {
    const std::string fromColumn = "CD_FROM_TIME" + std::to_string(n);
    if (IsNullColumn(rows, fromColumn)) continue;
    const int from = GetTimeOfDayColumn(rows, fromColumn, subUnitsPerDay);
    int to = GetTimeOfDayColumn(rows, "CD_TO_TIME" + std::to_string(n), subUnitsPerDay);
    // Midnight reads as period 0, which would leave the loop empty. At 24 periods a shift from
    // 22:00 to 00:00 becomes 22 to 24 and marks periods 22 and 23.
    if (to == 0) to = subUnitsPerDay;
    for (int p = std::max(from, 0); p < std::min(to, subUnitsPerDay); ++p) periods[static_cast<std::size_t>(p)] = 1;
  }
  return periods;
}

MspExceptionSpan ReadMspExceptionSpan(const Recordset& rows, const CBrenmoDoc& plan) {
  const int perDay = plan.GetSubUnitsPerDay();
  MspExceptionSpan span;
  span.start = GetDateColumn(rows, "CD_FROM_DATE", plan);
  span.finish = GetDateColumn(rows, "CD_TO_DATE", plan);
  if (span.finish == 0) span.finish = span.start;
  // A day starts at a multiple of perDay: at 24, a start of 250 loses 250 % 24 = 10 and becomes
  // 240.
  if (perDay > 1) span.start -= span.start % perDay;
  return span;
}

void ApplyMspExceptionRows(CBrenmoDoc& plan, Recordset& rows, const std::map<long, int>& calendars) {
  const int perDay = plan.GetSubUnitsPerDay();
  for (bool more = rows.MoveFirst(); more; more = rows.MoveNext()) {
    const int calendar = MspRowCalendar(rows, calendars);
    // Rows numbered 1 to 7 describe week days and are passed over. A row without the column reads
    // as 0 and counts as an exception.
    if (calendar < 0 || GetShortColumn(rows, "CD_DAY_OR_EXCEPTION", 0) != 0) continue;
    const bool working = GetShortColumn(rows, "CD_WORKING", 0) != 0;
    const MspExceptionSpan span = ReadMspExceptionSpan(rows, plan);
    if (perDay == 1) {
      plan.ApplyCalendarException(
          calendar, plan.GetCalendars().AddCalendarException({}, span.start, span.finish, {working ? 1 : 0}), true);
      continue;
    }
    // A non-working row keeps this all-zero pattern, which closes the whole day.
    std::vector<int> periods(static_cast<std::size_t>(perDay), 0);
    if (working) periods = ReadMspShiftPeriods(rows, perDay);
    // The division counts the days after the first. At 24, a span of 240 to 290 gives 50 / 24 = 2,
    // so exceptions start at 240, 264 and 288.
    for (int i = 0; i <= (span.finish - span.start) / perDay; ++i) {
      const int dayStart = span.start + i * perDay;
      plan.ApplyCalendarException(
          calendar, plan.GetCalendars().AddCalendarException({}, dayStart, dayStart + perDay - 1, periods), true);
    }
  }
}

}  // namespace quel
