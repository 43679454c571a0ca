/*
 * Lays out one month of a calendar as a grid of day cells and describes the working times of a
 * single day. SetUp must run first, since it sizes both the cells and the parallel entry list that
 * the other methods index. Fill then clears the previous month, places each day by its weekday,
 * and stores an entry whose state also decides the cell's colour. WorkingTimesText works from such
 * an entry but reads the periods from the calendars again, so it reflects their state at the time
 * of the call.
 */
#include "scheduling/calendars/dialogs/calendar_month_grid.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "model/dates/time_axis.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/calendars/dialogs/calendar_time_grid.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

constexpr ColourRef kTodayTextColour = MakeRgb(255, 0, 0);
constexpr ColourRef kDayTextColour = MakeRgb(0, 0, 0);

// Entries lie row by row, heading row included, so row 2, column 3 is entry 17. The heading row's
// entries stay empty.
std::size_t EntryIndex(int row, int column) {
  return static_cast<std::size_t>(row * CGridCalendar::kColumns + column);
}

// The word of a day without working periods, or of a day plan's day.
unsigned int DayStateWord(int state) {
  switch (state) {
    case kNonWorkingAsWorkWeek:
      return kStrDayNonworkingAsWeek;
    case kNonWorkingByException:
      return kStrDayNonworkingByException;
    case kWorkingByException:
      return kStrDayWorkingByException;
    default:
      return kStrDayWorkingAsWeek;
  }
}

// "hh:mm" of the start of a period of the day: the day's periods share its
// 24 hours and begin at the origin; a time past midnight reads on the next
// day's clock, the day's end from midnight as "24:00".
void AppendClock(std::string& text, int periods, int subUnitsPerDay, int originMinutes) {
  // With 24 periods a day and an origin of 480, period 9 gives 1020 minutes, "17:00", and the
  // day's end gives 1920, which wraps to 480, "08:00". Exactly 1440 is not wrapped.
  int minutes = periods * (kMinutesPerDay / subUnitsPerDay) + originMinutes;
  if (minutes > kMinutesPerDay) minutes -= kMinutesPerDay;
  text += TwoDigitHour(minutes / 60);
  text += ':';
  text += TwoDigitHour(minutes % 60);
}

}  // namespace

// Tries 31, 30 and 29 in turn, so the leap year rule is left to IsValidCivilDate.
int DaysInCivilMonth(int year, int month) {
  for (int day = 31; day > 28; --day)
    if (IsValidCivilDate(year, month, day)) return day;
  return 28;
}

int CGridCalendar::FirstDayColumn(const AxisDates& dates, int year, int month, int planWeekDay) {
  // Both weekdays count from Monday here; the difference is the same in
  // any numbering.
  const int weekday = dates.WeekdayOfDay(dates.DayNumber(year, month, 1));
  // The remainder of a negative difference is negative in C++, so 7 is added before the second
  // modulo. A month starting on Monday (0) in a plan week starting on Sunday (6) gives -6, then 1:
  // the second column.
  return ((weekday - planWeekDay) % 7 + 7) % 7;
}

void CGridCalendar::SetUp(int planWeekDay) {
  // Brings any number into 0 to 6, so -1 becomes 6, Sunday. The heading and FirstDayColumn both
  // rely on this stored value and so agree on the columns.
  planWeekDay_ = ((planWeekDay % 7) + 7) % 7;
  cells_.SetSize(kRows, kColumns);
  cells_.SetFixedRowCount(1);
  entries_.assign(static_cast<std::size_t>(kRows * kColumns), std::nullopt);
  const std::string names = LoadResString(kStrWeekdayAbbreviations);
  for (int column = 0; column < kColumns; ++column) {
    cells_.SetColumnWidth(column, kColumnWidth);
    // The names are rotated to the plan's week: with a first day of 6, the columns take tokens 6,
    // 0, 1 and so on.
    cells_.SetItemText(0, column, GetHashToken(names, (planWeekDay_ + column) % 7).substr(0, 3));
  }
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) cells_.SetReadOnly(row, column, true);
}

void CGridCalendar::Fill(const PlanCalendars& calendars, int calendar, int year, int month, const CivilDate& today,
                         const CivilDate& select) {
  year_ = year;
  month_ = month;
  selected_ = {};
  // Every day cell is reset first, because the new month may leave cells empty that the last one
  // used, and their text, colour and entry would remain.
  for (int row = 1; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      cells_.SetItemText(row, column, "");
      GridCell& cell = *cells_.Cell(row, column);
      cell.background = kCalendarWorkingColour;
      cell.textColour = kDayTextColour;
      entries_[EntryIndex(row, column)].reset();
    }
  }
  const AxisDates& dates = calendars.Dates();
  const int periodsPerDay = dates.SubUnitsPerDay();
  const CalendarRecord* record = calendars.GetCalendar(calendar);
  const int first = FirstDayColumn(dates, year, month, planWeekDay_);
  const int days = DaysInCivilMonth(year, month);
  for (int day = 1; day <= days; ++day) {
    // Slots count from 0 at the first cell below the heading. The largest is 6 + 30 = 36, which
    // lands in row 6, so six week rows hold any month.
    const int slot = first + day - 1;
    const int row = 1 + slot / kColumns;
    const int column = slot % kColumns;
    CalendarDayEntry entry;
    entry.date = {year, month, day};
    entry.today = today.year == year && today.month == month && today.day == day;
    cells_.SetItemText(row, column, std::to_string(day));
    GridCell& cell = *cells_.Cell(row, column);
    if (entry.today) cell.textColour = kTodayTextColour;
    const std::int64_t axisDay = dates.DayNumber(year, month, day);
    // A day outside the plan's axis still shows its number but keeps the working colour and the
    // entry's default state, since it has no periods to ask about.
    if (dates.IsAxisDay(axisDay)) {
      const int firstPeriod = static_cast<int>(axisDay) * periodsPerDay;
      entry.state = DayDisplayState(calendars, calendar, firstPeriod);
      if (entry.state == kNonWorkingAsWorkWeek)
        cell.background = kCalendarNonWorkingColour;
      else if (entry.state == kNonWorkingByException || entry.state == kWorkingByException)
        cell.background = kCalendarExceptionColour;
      if (record != nullptr) {
        // Occurrences are looked up by the day's first period, so one recorded under a later
        // period of the day would not be listed here.
        const auto recorded = record->OccurrenceIndex.find(firstPeriod);
        if (recorded != record->OccurrenceIndex.end()) entry.exceptions = recorded->second;
      }
    }
    if (select.year == year && select.month == month && select.day == day) selected_ = {row, column};
    entries_[EntryIndex(row, column)] = std::move(entry);
  }
}

// The pointer leads into the grid's own list; the next Fill or SetUp replaces what it points to.
const CalendarDayEntry* CGridCalendar::Entry(int row, int column) const {
  if (row < 1 || row >= kRows || column < 0 || column >= kColumns) return nullptr;
  const auto& entry = entries_[EntryIndex(row, column)];
  return entry ? &*entry : nullptr;
}

GridCellPos CGridCalendar::CellOfDay(const CivilDate& date) const {
  for (int row = 1; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const CalendarDayEntry* entry = Entry(row, column);
      if (entry != nullptr && entry->date.year == date.year && entry->date.month == date.month &&
          entry->date.day == date.day)
        return {row, column};
    }
  }
  return {};
}

int DayDisplayState(const PlanCalendars& calendars, int calendar, int firstPeriod) {
  const int periodsPerDay = calendars.Dates().SubUnitsPerDay();
  const int weekday = calendars.Dates().Weekday(firstPeriod);
  const bool weekdayOff = calendars.IsNonWorkingWeekday(calendar, weekday);
  int state = kWorkingAsWorkWeek;
  for (int k = 0; k < periodsPerDay; ++k) {
    const int s = calendars.GetPeriodExceptionState(firstPeriod + k, calendar);
    // A non-working period on a weekday that has working time elsewhere, such as the evening of a
    // working day, changes nothing: the day still counts as working.
    if (s == kNonWorkingAsWorkWeek && weekdayOff) {
      state = kNonWorkingAsWorkWeek;
    } else if (s == kNonWorkingByException || s == kWorkingByException) {
      // The first period that differs from the work week settles the whole day, so a day with both
      // kinds of exception takes the state of the earlier one.
      return s;
    } else if (s == kWorkingAsWorkWeek) {
      state = kWorkingAsWorkWeek;
    }
  }
  return state;
}

std::string WorkingTimesText(const PlanCalendars& calendars, int calendar, const CalendarDayEntry& day,
                             int periodOriginMinutes) {
  const AxisDates& dates = calendars.Dates();
  const int periodsPerDay = dates.SubUnitsPerDay();
  // A single period has no hours to list, so the entry's state supplies the word and the axis is
  // not consulted.
  if (periodsPerDay == 1) return LoadResString(DayStateWord(day.state));
  const std::int64_t axisDay = dates.DayNumber(day.date.year, day.date.month, day.date.day);
  if (!dates.IsAxisDay(axisDay)) return {};
  const int firstPeriod = static_cast<int>(axisDay) * periodsPerDay;
  const std::string heading = LoadResString(kStrWorkingTimesHeading);
  std::string ranges;
  for (int k = 0; k < periodsPerDay;) {
    if (!calendars.IsWorkingPeriod(calendar, firstPeriod + k)) {
      ++k;
      continue;
    }
    // end stops one past the run, which makes it the closing time. With 24 periods and origin 0,
    // working periods 8 to 11 and 13 to 16 give "08:00 - 12:00" and "13:00 - 17:00".
    int end = k;
    while (end < periodsPerDay && calendars.IsWorkingPeriod(calendar, firstPeriod + end)) ++end;
    ranges += "\r\n";
    AppendClock(ranges, k, periodsPerDay, periodOriginMinutes);
    ranges += " - ";
    AppendClock(ranges, end, periodsPerDay, periodOriginMinutes);
    k = end;
  }
  if (ranges.empty()) return Format("%s\r\n%s", heading, LoadResString(DayStateWord(day.state)));
  return heading + ranges;
}

}  // namespace quel
