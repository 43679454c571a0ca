// Table CALENDAR: one row per plan calendar and the "<No Calendar>" row,
// each with its work week and exceptions in the nested "clndr_data" text.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/export/xer_export_columns.h"
#include "model/dates/plan_dates.h"
#include "model/string_ids.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// Strings that follow DayBits, WeekRow and the week arrays all count on seven entries, and the
// weekday index into them runs from 0 to 6.
constexpr int kDaysPerWeek = 7;
constexpr std::string_view kS2 = "\x7f\x7f  ";
constexpr std::string_view kS4 = "\x7f\x7f    ";
constexpr std::string_view kS6 = "\x7f\x7f      ";

// The periods of one day as bits (1 non-working), at most 128 of them.
using DayBits = std::array<std::uint64_t, 2>;

// Copies the bits of one day out of the calendar's bitmap, where days follow each other without
// padding and so may start in the middle of a word. With 24 periods, day 5 starts at bit 120: the
// first turn takes 8 bits from word 1, the second 16 bits from word 2 and puts them at bit 8.
DayBits BitmapDay(std::span<const std::uint64_t> words, long long first, int periods) {
  DayBits bits{};
  for (int k = 0; k < periods;) {
    const long long t = first + k;
    const std::size_t word = static_cast<std::size_t>(t >> 6);
    const unsigned shift = static_cast<unsigned>(t & 63);
    const int take = std::min(64 - static_cast<int>(shift), periods - k);
    // Words past the end of the bitmap read as 0, so such periods count as working.
    std::uint64_t chunk = word < words.size() ? words[word] >> shift : 0;
    // A shift by 64 is undefined in C++, so a full word goes unmasked. The mask keeps the next
    // day's bits out; without it the whole-day comparisons would fail.
    if (take < 64) chunk &= (std::uint64_t{1} << take) - 1;
    bits[static_cast<std::size_t>(k >> 6)] |= chunk << (k & 63);
    // A chunk can straddle the two result words. With 96 periods from bit 96, the second turn
    // takes 64 bits at k 32, and the upper 32 of them go to the second word. The branch needs k &
    // 63 above 0, so the right shift stays below 64.
    if ((k & 63) + take > 64) bits[static_cast<std::size_t>((k >> 6) + 1)] |= chunk >> (64 - (k & 63));
    k += take;
  }
  return bits;
}

bool IsPeriodNonWorking(const DayBits& bits, int k) {
  return ((bits[static_cast<std::size_t>(k >> 6)] >> (k & 63)) & 1u) != 0;
}

// Packs one weekday of the work week in the same layout as BitmapDay, unused high bits zero, so
// that the two can be compared with ==. More than 128 periods would run past the array; the caller
// checks that first.
DayBits WeekRow(const CalendarRecord& calendar, int weekday, int periods) {
  DayBits bits{};
  for (int k = 0; k < periods; ++k)
    if (calendar.IsWorkWeekPeriodNonWorking(weekday, k))
      bits[static_cast<std::size_t>(k >> 6)] |= std::uint64_t{1} << (k & 63);
  return bits;
}

// Keeps minute 1440 as "24:00" instead of turning it into "00:00"; 1050 gives "17:30".
std::string UnwrappedTime(int minutes) { return Format("%02d:%02d", minutes / 60, minutes % 60); }

// One interval of a day: "(0||k(s|A|f|B)())".
void AppendInterval(std::string& out, int k, const std::string& start, const std::string& finish) {
  // With k 0, "08:00" and "17:00" the text is "(0||0(s|08:00|f|17:00)())".
  out += "(0||";
  out += IntToText(k);
  out += "(s|";
  out += start;
  out += "|f|";
  out += finish;
  out += ")())";
}

// The day entries and the closing of a calendar without exceptions, for a
// week whose seven days (XER day 1 Sunday .. 7 Saturday) work start..finish.
std::string WholeWeekData(const std::array<std::pair<std::string, std::string>, kDaysPerWeek>& days) {
  std::string data = "(0||CalendarData()(";
  data += kS2;
  data += "(0||DaysOfWeek()(";
  data += kS4;
  for (int d = 1; d <= kDaysPerWeek; ++d) {
    data += "(0||" + IntToText(d) + "()(";
    data += kS6;
    AppendInterval(data, 0, days[static_cast<std::size_t>(d - 1)].first, days[static_cast<std::size_t>(d - 1)].second);
    data += "))";
    // The separator stands between days only; the seventh is followed directly by the closing of
    // DaysOfWeek.
    if (d != kDaysPerWeek) data += kS4;
  }
  data += "))";
  data += kS2;
  data += "(0||VIEW(ShowTotal|Y)())";
  data += kS2;
  // The last three brackets close Exceptions and then the two levels opened by CalendarData at the
  // top.
  data += "(0||Exceptions()())))";
  return data;
}

}  // namespace

// The row ids are the calendar indexes, and the row without a calendar takes the next number:
// three plan calendars give 0, 1 and 2, then 3. Other tables refer to calendars by the same index,
// so the numbering must change everywhere or nowhere.
void CXERExport::WriteCalendars() {
  const PlanCalendars& calendars = plan_.GetCalendars();
  table_.Begin(fileText_, "CALENDAR", version_ == kXerExportVersion7 ? kXerCalendarV7Columns : kXerCalendarColumns);
  const bool v7 = version_ == kXerExportVersion7;
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    const CalendarRecord& calendar = *calendars.GetCalendar(c);
    table_.Set("clndr_id", IntToText(c));
    table_.Set("default_flag", "N");
    table_.Set("clndr_name", calendar.Name);
    table_.Set("clndr_type", "CA_Base");
    // The two hour columns exist only in the version 7 column list.
    if (v7) {
      table_.Set("day_hr_cnt", FormatSixDecimals(calendar.HoursPerDay));
      table_.Set("week_hr_cnt", FormatSixDecimals(calendar.HoursPerDay * calendar.DaysPerWeek));
    }
    table_.Set("clndr_data", BuildCalendarData(c));
    AppendRow(table_);
  }
  table_.Set("clndr_id", IntToText(NoCalendarId()));
  table_.Set("default_flag", "N");
  table_.Set("clndr_name", LoadResString(kStrNoCalendar));
  table_.Set("clndr_type", "CA_Base");
  if (v7) {
    // A plan in whole days takes its hours per day from the settings, any other plan a full 24.
    // All seven days count, so 8 hours give a week of 56 and 24 give 168.
    const bool wholeDays = plan_.GetSubUnitsPerDay() == 1;
    const double hours = wholeDays ? plan_.GetDates().Settings().m_dHoursPerDay : 24.0;
    table_.Set("day_hr_cnt", FormatSixDecimals(hours));
    table_.Set("week_hr_cnt", FormatSixDecimals(hours * kDaysPerWeek));
  }
  table_.Set("clndr_data", BuildNoCalendarData());
  AppendRow(table_);
}

int CXERExport::NoCalendarId() const { return plan_.GetCalendars().GetCalendarCount(); }

std::string CXERExport::BuildNoCalendarData() const {
  const PlanDates& dates = plan_.GetDates();
  std::array<std::pair<std::string, std::string>, kDaysPerWeek> days;
  if (plan_.GetSubUnitsPerDay() == 1) {
    // The working day as it is, so a day ending at midnight reads "24:00".
    days.fill({UnwrappedTime(dates.GetDayStartMinutes()), UnwrappedTime(dates.GetDayFinishMinutes())});
  } else {
    days.fill({"00:00", "00:00"});
    days[5] = {"09:00", "17:00"};
  }
  return WholeWeekData(days);
}

std::string CXERExport::BuildCalendarData(int calendarIndex) const {
  const CalendarRecord& calendar = *plan_.GetCalendars().GetCalendar(calendarIndex);
  const PlanDates& dates = plan_.GetDates();
  const int units = plan_.GetSubUnitsPerDay();
  const int offset = dates.Settings().nStartTimeMinutes;
  std::string data = "(0||CalendarData()(";
  data += kS2;
  data += "(0||DaysOfWeek()(";
  data += kS4;
  std::vector<char> working(static_cast<std::size_t>(units));
  for (int d = 1; d <= kDaysPerWeek; ++d) {
    // The plan's weekday 0 is Monday: XER day 1 (Sunday) maps to 6, day 2 to 0 and day 7 to 5.
    const int weekday = d == 1 ? 6 : d - 2;  // XER weeks start on Sunday
    int count = 0;
    for (int k = 0; k < units; ++k) {
      working[static_cast<std::size_t>(k)] = calendar.IsWorkWeekPeriodNonWorking(weekday, k) ? 0 : 1;
      count += working[static_cast<std::size_t>(k)];
    }
    const std::string day = IntToText(d);
    // A fully working day becomes a single interval, a day without work an entry with no
    // intervals, and a mixed day one interval per run of working periods.
    if (count == units) {
      data += "(0||" + day + "()(";
      data += kS6;
      // With one period per day the period has no clock times of its own, so the plan's day start
      // and finish stand in for them.
      if (units == 1)
        AppendInterval(data, 0, FormatMinutesOfDay(dates.GetDayStartMinutes()),
                       FormatMinutesOfDay(dates.GetDayFinishMinutes()));
      else
        AppendInterval(data, 0, FormatMinutesOfDay(offset), FormatMinutesOfDay(offset + kMinutesPerDay));
      data += "))";
      if (d != kDaysPerWeek) data += kS4;
    } else if (count == 0) {
      data += "(0||" + day + "()())";
      if (d != kDaysPerWeek) data += kS4;
    } else {
      data += "(0||" + day + "()(";
      data += kS6;
      data += BuildWorkIntervals(working.data(), units);
      data += "))";
      data += kS4;
    }
  }
  data += "))";
  data += kS2;
  data += "(0||VIEW(ShowTotal|Y)())";
  data += kS2;
  // This part also closes the CalendarData brackets still open here, so it has to come last, even
  // when there are no exceptions.
  data += BuildCalendarExceptions(calendarIndex);
  return data;
}

// Joins neighbouring working periods into runs. With hourly periods and no offset, working periods
// 8 to 11 and 13 to 16 give interval 0 from minute 480 to 720 and interval 1 from 780 to 1020. A
// day without working periods gives an empty text.
std::string CXERExport::BuildWorkIntervals(const char* working, int periods) const {
  const int offset = plan_.GetDates().Settings().nStartTimeMinutes;
  const int minutes = plan_.GetDates().GetMinutesPerSubUnit();
  std::string text;
  int k = 0;
  for (int p = 0; p < periods;) {
    if (!working[p]) {
      ++p;
      continue;
    }
    int last = p;
    while (last + 1 < periods && working[last + 1]) ++last;
    // The callers have already written the separator before the first interval.
    if (k > 0) text += kS6;
    // The finish is the end of the last period in the run, hence last + 1.
    AppendInterval(text, k++, FormatMinutesOfDay(offset + p * minutes), FormatMinutesOfDay(offset + (last + 1) * minutes));
    p = last + 1;
  }
  return text;
}

std::string CXERExport::BuildCalendarExceptions(int calendarIndex) const {
  const PlanCalendars& calendars = plan_.GetCalendars();
  const CalendarRecord& calendar = *calendars.GetCalendar(calendarIndex);
  const CalendarBitmap* bitmap = calendars.GetBitmap(calendarIndex);
  const PlanDates& dates = plan_.GetDates();
  const int units = plan_.GetSubUnitsPerDay();
  // DayBits holds 128 periods, so a finer division, like a missing bitmap, gives an empty
  // exception list that still closes the outer brackets.
  if (bitmap == nullptr || units < 1 || units > 128) return "(0||Exceptions()())))";
  std::array<DayBits, kDaysPerWeek> week;
  for (int w = 0; w < kDaysPerWeek; ++w) week[static_cast<std::size_t>(w)] = WeekRow(calendar, w, units);
  DayBits allNonWorking{};
  for (int k = 0; k < units; ++k) allNonWorking[static_cast<std::size_t>(k >> 6)] |= std::uint64_t{1} << (k & 63);

  // Day 0 of the time axis is the first of its start month. For an axis from 1 January 1900 this
  // is 2, so day 5 is written as 7.
  const int firstDayNumber =
      DateToDayNumber(dates.Settings().timeAxisStartYear, dates.Settings().timeAxisStartMonth, 1);
  const long long axisDays = plan_.GetTimeAxisLength() / units;
  const std::span<const std::uint64_t> words = bitmap->Words();
  std::string entries;
  bool first = true;
  std::vector<char> working(static_cast<std::size_t>(units));
  for (long long day = 1; day < axisDays; ++day) {
    const DayBits bits = BitmapDay(words, day * units, units);
    // Only days that differ from their weekday's row in the work week are written.
    if (bits == week[static_cast<std::size_t>(calendars.Dates().WeekdayOfDay(day))]) continue;
    if (!first) entries += kS4;
    first = false;
    const std::string dayNumber = IntToText(firstDayNumber + day);
    entries += "(0||0(d|" + dayNumber + ")(";
    if (bits == allNonWorking) {
      // A day without working time is a holiday.
      entries += "))";
    } else if (units == 1) {
      entries += kS6;
      AppendInterval(entries, 0, FormatMinutesOfDay(dates.GetDayStartMinutes()),
                     FormatMinutesOfDay(dates.GetDayFinishMinutes()));
      entries += "))";
    } else {
      entries += kS6;
      for (int k = 0; k < units; ++k) working[static_cast<std::size_t>(k)] = IsPeriodNonWorking(bits, k) ? 0 : 1;
      entries += BuildWorkIntervals(working.data(), units);
      entries += "))";
    }
  }
  if (first) return "(0||Exceptions()())))";
  std::string part = "(0||Exceptions()(";
  part += kS4;
  part += entries;
  // Counts the brackets still open in this part, then adds two more for CalendarData, which was
  // opened in BuildCalendarData and cannot be counted here.
  int open = 0;
  for (const char ch : part) open += ch == '(' ? 1 : ch == ')' ? -1 : 0;
  part.append(static_cast<std::size_t>(open + 2), ')');
  return part;
}

}  // namespace quel
