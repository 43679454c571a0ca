/*
 * Counts working minutes on a calendar held as seven lists of shifts plus dated exceptions. The
 * constructors read the shifts out of the XML once; after that ShiftsOn picks the list for a day,
 * and both AddMinutes and MinutesBetween walk day by day over what it returns. Days are whole OLE
 * day numbers and times are minutes from midnight, and the walks rely on the shifts of a day being
 * sorted.
 */
#include "exchange/msproject/facade/scheduling/msp_working_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "exchange/msproject/facade/msp_calendar_objects.h"
#include "exchange/msproject/facade/msp_calendars.h"
#include "exchange/msproject/facade/msp_values.h"

namespace quel {
namespace working_time {

constexpr double kMinutesPerDay = 1440.0;
// How far a walk looks for working time before it gives up.
constexpr long kDaysSearched = 36525;

// "08:00:00" in minutes from midnight; -1 for another text.
int MinuteOfDay(std::string_view text) {
  int hours = 0;
  int minutes = 0;
  const char* end = text.data() + text.size();
  auto [next, ec] = std::from_chars(text.data(), end, hours);
  if (ec != std::errc() || next == end || *next != ':') return -1;
  auto [after, ec2] = std::from_chars(next + 1, end, minutes);
  // The signs are checked because from_chars accepts a minus. Text after the minutes is ignored,
  // so "08:30:00" and "08:30" both give 510, and "24:00" gives 1440.
  if (ec2 != std::errc() || after == next + 1 || hours < 0 || hours > 24 || minutes < 0 || minutes > 59) return -1;
  return hours * 60 + minutes;
}

// Serves week days and exceptions alike; an empty list means the day isn't worked.
std::vector<std::pair<int, int>> ShiftsOfDay(const XmlElement& day) {
  std::vector<std::pair<int, int>> shifts;
  if (ChildText(day, "DayWorking") != "1") return shifts;
  const XmlElement* times = day.FindChild("WorkingTimes");
  if (!times) return shifts;
  for (const XmlElement& time : times->children) {
    if (time.name != "WorkingTime") continue;
    const int from = MinuteOfDay(ChildText(time, "FromTime"));
    int to = MinuteOfDay(ChildText(time, "ToTime"));
    // A shift that ends at midnight ends with the day.
    if (to == 0) to = 1440;
    // Drops unreadable times as well: a from of -1 fails the first test and a to of -1 the second.
    if (from >= 0 && to > from) shifts.emplace_back(from, to);
  }
  // AddMinutes uses up the shifts in this order, forwards or backwards, so they must be sorted.
  std::sort(shifts.begin(), shifts.end());
  return shifts;
}

long DayOf(double date) { return static_cast<long>(std::floor(date)); }

// 1 Sunday to 7 Saturday; the OLE day 0 was a Saturday.
long WeekDayNumber(long day) { return ((day % 7 + 7 + 6) % 7) + 1; }

// Rounding to a thousandth of a minute removes the error of day fractions: 08:00 is stored as a
// third of a day and has to come out as exactly 480 to compare cleanly with a shift's edge.
double MinuteIn(double date) { return std::round((date - std::floor(date)) * kMinutesPerDay * 1000.0) / 1000.0; }

}  // namespace working_time

MspWorkingCalendar::MspWorkingCalendar() {
  const XmlElement standard = MspStandardWeek();
  for (const XmlElement& day : standard.children) {
    long long type = 0;
    // Day types 1 to 7 are the week days from Sunday and fill slots 0 to 6; a day not found here
    // stays without shifts.
    if (day.name == "WeekDay" && ParseMspInteger(ChildText(day, "DayType"), type) && type >= 1 && type <= 7)
      week_[static_cast<std::size_t>(type - 1)] = working_time::ShiftsOfDay(day);
  }
}

MspWorkingCalendar::MspWorkingCalendar(const XmlElement& calendars, const XmlElement& calendar) {
  for (long day = 1; day <= 7; ++day)
    week_[static_cast<std::size_t>(day - 1)] = working_time::ShiftsOfDay(MspWeekDayOf(calendars, calendar, day));
  for (const XmlElement& exception : MspExceptionsOf(calendar)) {
    const XmlElement* period = exception.FindChild("TimePeriod");
    double from = 0;
    double to = 0;
    // An exception without a readable period, or with one that ends before it begins, is left out.
    if (!period || !ParseMspDateTime(ChildText(*period, "FromDate"), from) ||
        !ParseMspDateTime(ChildText(*period, "ToDate"), to) || to < from)
      continue;
    long long type = 1;
    long long every = 1;
    long long days = 0;
    if (!ParseMspInteger(ChildText(exception, "Type"), type)) type = 1;
    // The period is kept at 1 or more because Covers divides by it.
    if (!ParseMspInteger(ChildText(exception, "Period"), every) || every < 1) every = 1;
    if (!ParseMspInteger(ChildText(exception, "DaysOfWeek"), days)) days = 0;
    exceptions_.push_back({working_time::DayOf(from), working_time::DayOf(to), static_cast<long>(type),
                           static_cast<long>(every), static_cast<long>(days), working_time::ShiftsOfDay(exception)});
  }
}

bool MspWorkingCalendar::Exception::Covers(long day) const {
  if (day < firstDay || day > lastDay) return false;
  // Counted from the first day: with a period of 3, days 100, 103 and 106 are covered when the
  // exception begins on day 100.
  if (type == 1) return (day - firstDay) % period == 0;
  if (type == 6) {
    const long weekDayBit = 1L << (working_time::WeekDayNumber(day) - 1);
    // Weeks are blocks of seven days counted from the exception's first day, so a period of 2
    // takes in days 0 to 6 and 14 to 20 after it, on the chosen week days.
    return (daysOfWeek & weekDayBit) != 0 && ((day - firstDay) / 7) % period == 0;
  }
  return true;
}

// The reference points into this calendar and is valid only as long as the calendar is.
const std::vector<std::pair<int, int>>& MspWorkingCalendar::ShiftsOn(double date) const {
  const long day = working_time::DayOf(date);
  // The last exception listed for a day wins, as a later edit does.
  for (auto it = exceptions_.rbegin(); it != exceptions_.rend(); ++it)
    if (it->Covers(day)) return it->shifts;
  return week_[static_cast<std::size_t>(working_time::WeekDayNumber(day) - 1)];
}

std::optional<double> MspWorkingCalendar::AddMinutes(double date, double minutes) const {
  // Zero minutes return the date itself, even when it lies outside working time.
  if (minutes == 0) return date;
  long day = working_time::DayOf(date);
  double minute = working_time::MinuteIn(date);
  double remaining = std::fabs(minutes);
  for (long step = 0; step < working_time::kDaysSearched; ++step) {
    const auto& shifts = ShiftsOn(static_cast<double>(day));
    if (minutes > 0) {
      for (const auto& [from, to] : shifts) {
        if (to <= minute) continue;
        const double begin = std::max<double>(from, minute);
        // The comparison includes equality, so work that exactly fills a shift ends there: 240
        // minutes from 13:00 end at 17:00, not the next morning. With a shift ending at 17:00 and
        // the next day's from 08:00, 120 minutes from 16:00 use 60 and end at 09:00.
        if (remaining <= to - begin) return static_cast<double>(day) + (begin + remaining) / working_time::kMinutesPerDay;
        remaining -= to - begin;
      }
      ++day;
      minute = 0;
    } else {
      for (auto it = shifts.rbegin(); it != shifts.rend(); ++it) {
        // Going back mirrors the forward walk: shifts are taken from the last one, and an exact
        // fit lands on the start of a shift.
        if (it->first >= minute) continue;
        const double end = std::min<double>(it->second, minute);
        if (remaining <= end - it->first) return static_cast<double>(day) + (end - remaining) / working_time::kMinutesPerDay;
        remaining -= end - it->first;
      }
      --day;
      // Earlier days are entered from their end, so their shifts count in full.
      minute = working_time::kMinutesPerDay;
    }
  }
  return std::nullopt;
}

double MspWorkingCalendar::MinutesBetween(double from, double to) const {
  if (to < from) return -MinutesBetween(to, from);
  const long firstDay = working_time::DayOf(from);
  const long lastDay = working_time::DayOf(to);
  double total = 0;
  for (long day = firstDay; day <= lastDay; ++day) {
    // Only the first and last day are cut to the given times. With shifts of 08:00 to 12:00 and
    // 13:00 to 17:00, Monday 16:00 to Tuesday 10:00 gives 60 plus 120 minutes; a shift wholly
    // outside the limits adds 0.
    const double begin = day == firstDay ? working_time::MinuteIn(from) : 0.0;
    const double end = day == lastDay ? working_time::MinuteIn(to) : working_time::kMinutesPerDay;
    for (const auto& [shiftFrom, shiftTo] : ShiftsOn(static_cast<double>(day)))
      total += std::max(0.0, std::min<double>(shiftTo, end) - std::max<double>(shiftFrom, begin));
  }
  return total;
}

}  // namespace quel
