// The directory file (project header, calendars) and the holidays file.
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// The kind is the 32-bit number at offset 4 of a directory record whose first four characters are
// blank.
constexpr std::int32_t kMallorHeaderKind = 0;
constexpr std::int32_t kMallorStartTimesKind = 100001;
constexpr std::int32_t kMallorEndTimesKind = 100002;
constexpr std::int32_t kMallorNamesKind = 100003;
constexpr std::size_t kMallorCalendarUnitsAt = 442;
constexpr int kMallorEveryCalendar = 32;
// Added to a holiday number, this turns time off into working time: 3 is time off in calendar 3,
// 103 working time in it, and 132 working time in every calendar.
constexpr int kMallorWorkingOffset = 100;
constexpr int kMallorYearlyMark = 1970;
constexpr int kMallorDailyTimesYear = 1972;

bool IsBlankKey(const MallorRecord& record) { return record.Text(0, 4) == "    "; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 30;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Years below 900 are counted from 2000: 24 becomes 2024 and -30 becomes 1970, while 1998 stays as
// it is.
int FullYear(int year) { return year < 900 ? year + 2000 : year; }

}  // namespace

// The file is read twice. The first pass creates the calendars and reads the header, which sets
// how the day is divided; the second fills in times and names, which need both, in whatever order
// the records come.
void MallorImport::ReadDirectory() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  PlanCalendars& calendars = plan_.GetCalendars();
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorDirLength, bytes)) {
    const MallorRecord record(bytes);
    if (!IsBlankKey(record)) continue;
    const std::int32_t kind = record.Int32(4);
    if (kind == kMallorEndTimesKind) {
      for (int n = 1; n <= kMallorCalendars; ++n) {
        const std::uint8_t unit = record.Byte(kMallorCalendarUnitsAt + static_cast<std::size_t>(n - 1));
        // Calendars with unit 0 are not taken over, so the planner's numbers and the plan's
        // indexes can differ.
        if (unit == 0) continue;
        calendarUnit_[static_cast<std::size_t>(n)] = unit;
        // The count is read before the calendar is added, because it is then the index the new one
        // gets. With calendars 1 and 3 in use and none in the plan before, calendar 3 gets index
        // 1.
        calendarIndex_[static_cast<std::size_t>(n)] = calendars.GetCalendarCount();
        plan_.AddCalendar(Format("Cal%d", n));
      }
    } else if (kind == kMallorHeaderKind && record.Int32(12) != 0) {
      ReadHeader(record);
    }
  }
  file.Rewind();
  while (file.ReadFixed(kMallorDirLength, bytes)) {
    const MallorRecord record(bytes);
    if (!IsBlankKey(record)) continue;
    const std::int32_t kind = record.Int32(4);
    if (kind == kMallorEndTimesKind || kind == kMallorStartTimesKind) {
      ReadCalendarTimes(record, kind == kMallorEndTimesKind);
    } else if (kind == kMallorNamesKind) {
      for (int n = 1; n <= kMallorCalendars; ++n) {
        const int calendar = PlanCalendarOf(n);
        if (calendar < 0) continue;
        const std::string name = record.Trimmed(8 + 16 * static_cast<std::size_t>(n - 1), 16);
        if (!name.empty()) plan_.RenameCalendar(calendar, Format("cal%d %s", n, name));
      }
    }
  }
  // The bitmaps are rebuilt once the second pass has made all its changes to the work weeks.
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) plan_.RebuildCalendarBitmap(c);
  // A directory that yields no calendar still leaves the plan with one.
  if (calendars.GetCalendarCount() == 0) plan_.AddCalendar(LoadResString(kStrMallorGlobalCalendar));
}

void MallorImport::ReadCalendarTimes(const MallorRecord& record, bool ends) {
  const bool hourly = IsHourly();
  for (int n = 1; n <= kMallorCalendars; ++n) {
    const int calendar = PlanCalendarOf(n);
    if (calendar < 0) continue;
    const auto value = [&](int d) {
      // Each calendar has 14 bytes from offset 8, a 16-bit count of quarter hours for each of
      // seven days: calendar 2, day 3 lies at 8 + 14 + 6 = 28.
      return static_cast<int>(record.Int16(8 + 14 * static_cast<std::size_t>(n - 1) + 2 * static_cast<std::size_t>(d)));
    };
    if (!ends) {
      if (!hourly) continue;
      for (int d = 0; d < 7; ++d)
        for (int h = 0; h < value(d) / 4 && h < 24; ++h) plan_.SetWorkWeekPeriod(calendar, d, h, false);
      continue;
    }
    // Days off first, so that work running past midnight into a day off
    // stays working.
    for (int d = 0; d < 7; ++d) {
      if (value(d) == 0 && calendarUnit_[static_cast<std::size_t>(n)] <= kMallorUnitDays)
        plan_.SetWorkWeekDay(calendar, d, false, true);
    }
    if (!hourly) continue;
    for (int d = 0; d < 7; ++d) {
      if (value(d) == 0) continue;
      const int hour = value(d) / 4;
      // An end of 72 quarter hours is 18:00 and turns hours 18 to 23 off.
      for (int h = hour; h < 24; ++h) plan_.SetWorkWeekPeriod(calendar, d, h, false);
      // An end past midnight makes the next day's first hours working: 104 quarter hours is hour
      // 26, which gives hours 0 and 1. The remainder carries the last day of the week over to the
      // first.
      for (int h = 0; h <= hour - 25 && h < 24; ++h) plan_.SetWorkWeekPeriod(calendar, (d + 1) % 7, h, true);
    }
  }
}

void MallorImport::ReadHeader(const MallorRecord& record) {
  unitCode_ = record.Int16(316);
  const MallorDate start = DecodeMallorDate(record.Int32(12));
  const bool hourly = unitCode_ == kMallorUnitHours;
  if (hourly) plan_.GetDates().Settings().nStartTimeMinutes = 0;
  std::string error;
  const OleDateTime reference(FullYear(start.year), start.month, start.day);
  // The day is divided before any date below is converted, since plan dates count these sub-units.
  // A failure is only a warning, and the import goes on.
  if (!plan_.RestructureSubUnits(hourly ? 24 : 1, &reference, error)) run_.AddWarning(error);
  PlanInformation& info = plan_.PlanInfo();
  info.StartDate = MallorDateToPlan(record.Int32(12), false);
  info.TimeNow = MallorDateToPlan(record.Int32(60), false);
  if (info.TimeNow == 0) info.TimeNow = info.StartDate;
  info.Company = record.Trimmed(72, 36);
  info.Title = record.Trimmed(144, 48);
  info.SubTitle1 = record.Trimmed(192, 16);
  PlanScheduleOptions& options = plan_.Settings().options;
  options.RetainedLogic = record.Int32(276) == 0;
  plan_.GetRecords().GetDefaultTask().CanStretch = record.Int32(280) != 0 ? 0 : 2;
  // Day numbers 1 to 7 become 0 to 6. The cast to an unsigned byte comes before the remainder, so
  // the result cannot be negative.
  plan_.Settings().display.m_nWeekDay = static_cast<std::uint8_t>(record.Int16(312) - 1) % 7;
  options.UseActualStartForSS = record.Byte(326) == '1';
  const std::uint8_t decimals = record.Byte(322);
  decimalsMark_ = decimals == ' ' ? '2' : static_cast<char>(decimals);
  wbsMask_ = MallorWbsMask(record, 328);
  codeLengths_ = MallorCodeLengths(record, 32);
}

void MallorImport::ReadHolidays() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  const bool hourly = IsHourly();
  const int units = plan_.GetSubUnitsPerDay();
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorHolLength, bytes)) {
    const MallorRecord record(bytes);
    const int number = record.Int16(0);
    const MallorDate startDate = DecodeMallorDate(record.Int32(2));
    const MallorDate finishDate = DecodeMallorDate(record.Int32(6));
    int start = MallorDateToPlan(record.Int32(2), false);
    int finish = 0;
    if (record.Int32(6) != 0) {
      // A day without a time runs to its last hour.
      finish = hourly && !finishDate.HasTime() ? MallorDateToPlan(record.Int32(6), false) + 23
                                               : MallorDateToPlan(record.Int32(6), true);
    }
    // Without a finish, a start with a time lasts one sub-unit and a start without one lasts the
    // whole day: with 24 sub-units, 240 runs to 263.
    if (finish == 0 && start != 0) finish = startDate.HasTime() ? start : start + units - 1;
    // A yearly holiday is dated in a year before any plan's axis.
    const bool yearly = FullYear(startDate.year) == kMallorYearlyMark;
    // A start that converts to 0 is dropped, except for a yearly holiday, whose place on the axis
    // ApplyHoliday works out from the month and day.
    if ((start == 0 && !yearly) || number < 1) continue;
    const int own = number >= kMallorWorkingOffset ? number - kMallorWorkingOffset : number;
    if (own >= 1 && own <= kMallorCalendars) {
      // The calendar's planning unit widens the exception to its period.
      const int unit = calendarUnit_[static_cast<std::size_t>(own)];
      const int year = FullYear(startDate.year);
      // The finish already covers the first day, so a week adds 6 more, and a month its length
      // less one: a start in February 2024 adds 28.
      if (unit == kMallorUnitWeeks) {
        finish += 6 * units;
      } else if (unit == kMallorUnitMonths) {
        finish += (DaysInMonth(year, startDate.month) - 1) * units;
      } else if (unit == kMallorUnitYears) {
        // A year contains 29 February when the start lies in January or February of a leap year,
        // or after February of the year before one. From 1 March 2023 it adds 365 days and ends on
        // 29 February 2024.
        const bool leapInside = (IsLeapYear(year) && startDate.month <= 2) || (IsLeapYear(year + 1) && startDate.month > 2);
        finish += (leapInside ? 365 : 364) * units;
      }
    }
    ApplyHoliday(number, start, finish, number > kMallorEveryCalendar + 1, startDate, finishDate);
  }
}

// The positions start and finish serve only dated exceptions; daily hours and yearly holidays are
// taken from the decoded dates.
void MallorImport::ApplyHoliday(int number, int start, int finish, bool working, const MallorDate& startDate,
                                const MallorDate& finishDate) {
  std::vector<int> calendars;
  PlanCalendars& table = plan_.GetCalendars();
  if (number == kMallorEveryCalendar || number == kMallorEveryCalendar + kMallorWorkingOffset) {
    for (int c = 0; c < table.GetCalendarCount(); ++c) calendars.push_back(c);
  } else {
    const int calendar = PlanCalendarOf(number >= kMallorWorkingOffset ? number - kMallorWorkingOffset : number);
    if (calendar < 0) return;
    calendars.push_back(calendar);
  }
  const int units = plan_.GetSubUnitsPerDay();
  // The pattern has one entry for each sub-unit of a day, all working or all off.
  const std::vector<int> pattern(static_cast<std::size_t>(units), working ? 1 : 0);
  const int year = FullYear(startDate.year);
  // This needs a single calendar and a day divided into sub-units; otherwise the record is handled
  // as an ordinary dated exception.
  if (year == kMallorDailyTimesYear && startDate.month == 1 && startDate.day == 1 && calendars.size() == 1 && units > 1) {
    // The calendar's daily working hours, given as a holiday of 1 January 1972.
    const int fromHour = startDate.HasTime() ? startDate.quarterHours / 4 : 0;
    const int toHour = finishDate.HasTime() ? finishDate.quarterHours / 4 : 24;
    for (int d = 0; d < 7; ++d) {
      // The end hour is not included: 8:00 to 17:00 sets hours 8 to 16 on all seven days and
      // leaves the other hours alone.
      for (int h = fromHour; h < toHour && h < units; ++h) plan_.SetWorkWeekPeriod(calendars.front(), d, h, working);
    }
    return;
  }
  // Each calendar gets an exception of its own, so none of them share a record.
  for (const int calendar : calendars) {
    if (year == kMallorYearlyMark) {
      const PlanDateSettings& dates = plan_.GetDates().Settings();
      int first = 0;
      // The month and day are placed in the axis's first year to give the exception a starting
      // point; a result of 0 skips the calendar.
      plan_.GetDates().PartsToDate(dates.timeAxisStartYear, startDate.month, startDate.day, 0, 0, false, first);
      if (first == 0) continue;
      CalendarExceptionRecord exception =
          table.AddCalendarException({}, first, plan_.GetDates().GetTimeAxisLength() - 1, pattern);
      exception.Type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
      exception.MonthName = startDate.month;
      exception.MonthDay = startDate.day;
      plan_.ApplyCalendarException(calendar, exception, true);
    } else {
      const CalendarExceptionRecord exception = table.AddCalendarException({}, start, finish, pattern);
      plan_.ApplyCalendarException(calendar, exception, true);
    }
  }
}

}  // namespace quel
