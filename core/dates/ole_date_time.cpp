/*
 * Converts between OLE date values, calendar parts and a continuous day count. Reading goes
 * through SplitValue, which rounds to whole seconds, and then through chrono for the calendar;
 * writing checks the parts and composes the value from a day number and a second of the day. Below
 * zero the fraction runs against the sign, so comparisons and arithmetic first map values to a
 * linear count, and sums are mapped back. The status is tested before the value is used, so
 * invalid and null dates never yield parts.
 */
#include "core/dates/ole_date_time.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/dates/ole_date_parts.h"

namespace quel {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 of the count; chrono's own day count starts in 1970, so each conversion adds or subtracts
// this date.
constexpr sys_days kEpoch{std::chrono::year{1899} / 12 / 30};
// Day numbers of 1 January 100 and 31 December 9999.
constexpr long long kMinDay = -657434;
constexpr long long kMaxDay = 2958465;
constexpr long long kSecondsPerDay = 86400;

// The calendar day (days since the epoch) and the second of that day of an
// OLE date, rounded to the nearest second. False when the value is far
// outside the representable years or not finite.
bool SplitValue(double value, long long& day, long long& secondOfDay) {
  // Written as a negated test so that NaN fails as well. The limits are a day wider than the range
  // because the last day, and the first one with its negative fraction, still have times past
  // their whole number.
  if (!(value > static_cast<double>(kMinDay - 1) && value < static_cast<double>(kMaxDay + 1))) return false;
  const double whole = std::trunc(value);
  day = static_cast<long long>(whole);
  // The fraction counts forward whatever the sign: -1.25 gives day -1 and 0.25 * 86400 = 21600
  // seconds, 06:00.
  secondOfDay = std::llround(std::fabs(value - whole) * static_cast<double>(kSecondsPerDay));
  if (secondOfDay >= kSecondsPerDay) {
    // Rounded up into the next calendar day (for negative values too, the
    // next calendar day is the next day number).
    ++day;
    secondOfDay -= kSecondsPerDay;
  }
  return true;
}

// Still needed after SplitValue, because rounding can carry the last half second of 31 December
// 9999 into the day after.
bool InRange(long long day) { return day >= kMinDay && day <= kMaxDay; }

// The day number and the calendar parts of an OLE date; false as SplitValue.
bool SplitCalendarParts(double value, long long& dayNumber, OleDateParts& parts) {
  long long second = 0;
  if (!SplitValue(value, dayNumber, second)) return false;
  const year_month_day date{kEpoch + days{dayNumber}};
  parts.year = static_cast<int>(date.year());
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
  parts.hour = static_cast<int>(second / 3600);
  parts.minute = static_cast<int>(second / 60 % 60);
  parts.second = static_cast<int>(second % 60);
  return true;
}

double ComposeValue(long long day, long long secondOfDay) {
  const double time = static_cast<double>(secondOfDay) / static_cast<double>(kSecondsPerDay);
  // Before the epoch the time is subtracted: day -1 at 06:00 is -1.25.
  return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

// Continuous day count of an OLE date, and back.
double ToLinear(double value) {
  // -1.25 has day -1 and maps to -2 + 1.25 = -0.75, a quarter day after -1. Values between -1 and
  // 0 map to their positive twin, as -0.5 and 0.5 are the same moment.
  if (value >= 0) return value;
  const double day = std::ceil(value);
  return 2 * day - value;
}

double FromLinear(double linear) {
  if (linear >= 0) return linear;
  // The reverse uses floor, since linear values do rise with time: -0.75 lies in day -1 with 0.25
  // of it gone, giving -1.25.
  const double day = std::floor(linear);
  return day - (linear - day);
}

// Day number of a calendar date; false when a part is out of range.
bool DayFromParts(int year, int month, int day, long long& result) {
  // The plain ranges come first because chrono's month and day types hold only small unsigned
  // numbers, so a larger or negative one could turn into a valid-looking part.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days the month lacks, such as 30 February or 31 April.
  if (!date.ok()) return false;
  result = (sys_days{date} - kEpoch).count();
  return true;
}

}  // namespace

// An out-of-range value stays in m_dt and only the status marks it, so GetValue still returns it.
OleDateTime::OleDateTime(double value) : m_dt(value) {
  long long day = 0;
  long long second = 0;
  if (!SplitValue(value, day, second) || !InRange(day)) status_ = Status::Invalid;
}

OleDateTime::OleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

OleDateTime OleDateTime::Null() {
  OleDateTime date;
  date.status_ = Status::Null;
  return date;
}

OleDateTime OleDateTime::FromTimePoint(std::chrono::system_clock::time_point time, bool localTime) {
  using namespace std::chrono;
  // Floor, not a cast, so that a moment before 1970 also falls back to the second it lies in
  // rather than forward.
  const auto seconds = floor<std::chrono::seconds>(time);
  if (!localTime) {
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    return OleDateTime(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
                       static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  }
  const std::time_t stamp = system_clock::to_time_t(seconds);
  std::tm parts{};
  // localtime_r fills the caller's own struct, not a shared one, and fails when the year cannot be
  // represented.
  if (!localtime_r(&stamp, &parts)) {
    OleDateTime date;
    date.status_ = Status::Invalid;
    return date;
  }
  // A leap second reads as the last second of its minute.
  return OleDateTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                     std::min(parts.tm_sec, 59));
}

bool OleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

bool OleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  long long dayNumber = 0;
  if (!DayFromParts(year, month, day, dayNumber) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    // A failed set does not keep the former date: the value goes back to 0 and the status becomes
    // invalid.
    m_dt = 0.0;
    status_ = Status::Invalid;
    return false;
  }
  m_dt = ComposeValue(dayNumber, (hour * 60LL + minute) * 60LL + second);
  status_ = Status::Valid;
  return true;
}

// The one path behind all the getters. Each getter call splits the whole value again and returns
// -1 when this fails.
bool OleDateTime::SplitParts(Parts& parts) const {
  long long dayNumber = 0;
  OleDateParts calendar;
  if (status_ != Status::Valid || !SplitCalendarParts(m_dt, dayNumber, calendar)) return false;
  parts.year = calendar.year;
  parts.month = calendar.month;
  parts.day = calendar.day;
  parts.hour = calendar.hour;
  parts.minute = calendar.minute;
  parts.second = calendar.second;
  const sys_days day = kEpoch + days{dayNumber};
  // c_encoding counts Sunday as 0, so one is added.
  parts.dayOfWeek = static_cast<int>(std::chrono::weekday{day}.c_encoding()) + 1;
  parts.dayOfYear =
      static_cast<int>((day - sys_days{std::chrono::year{calendar.year} / std::chrono::January / 1}).count()) + 1;
  return true;
}

bool SplitOleDate(const OleDateTime& value, OleDateParts& parts) {
  long long dayNumber = 0;
  OleDateParts read;
  if (!value.IsValid() || !SplitCalendarParts(value.GetValue(), dayNumber, read)) return false;
  parts = read;
  return true;
}

int OleDateTime::GetYear() const {
  Parts p{};
  return SplitParts(p) ? p.year : -1;
}

int OleDateTime::GetMonth() const {
  Parts p{};
  return SplitParts(p) ? p.month : -1;
}

int OleDateTime::GetDay() const {
  Parts p{};
  return SplitParts(p) ? p.day : -1;
}

int OleDateTime::GetHour() const {
  Parts p{};
  return SplitParts(p) ? p.hour : -1;
}

int OleDateTime::GetMinute() const {
  Parts p{};
  return SplitParts(p) ? p.minute : -1;
}

int OleDateTime::GetSecond() const {
  Parts p{};
  return SplitParts(p) ? p.second : -1;
}

int OleDateTime::GetDayOfWeek() const {
  Parts p{};
  return SplitParts(p) ? p.dayOfWeek : -1;
}

int OleDateTime::GetDayOfYear() const {
  Parts p{};
  return SplitParts(p) ? p.dayOfYear : -1;
}

bool OleDateTime::operator==(const OleDateTime& other) const {
  if (status_ != other.status_) return false;
  // Two null dates are equal whatever values they hold. Valid ones are compared exactly, not to
  // the second, so dates with the same parts can still differ.
  return status_ != Status::Valid || ToLinear(m_dt) == ToLinear(other.m_dt);
}

std::partial_ordering OleDateTime::operator<=>(const OleDateTime& other) const {
  if (status_ != Status::Valid || other.status_ != Status::Valid) {
    // Keeps the ordering in step with operator==: the same status other than valid is equivalent,
    // and any other mix is unordered.
    return status_ == other.status_ ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
  }
  return ToLinear(m_dt) <=> ToLinear(other.m_dt);
}

OleDateTime OleDateTime::operator+(double days) const {
  if (status_ != Status::Valid) return *this;
  // -1.25 plus 0.5 goes by way of -0.75 and -0.25 to -1.75, 18:00 on the same day; adding directly
  // would give -0.75, a day later. The constructor checks the range again.
  return OleDateTime(FromLinear(ToLinear(m_dt) + days));
}

OleDateTime OleDateTime::operator-(double days) const { return *this + -days; }

OleDateTime& OleDateTime::operator+=(double days) { return *this = *this + days; }

OleDateTime& OleDateTime::operator-=(double days) { return *this = *this - days; }

double OleDateTime::operator-(const OleDateTime& other) const {
  if (status_ != Status::Valid || other.status_ != Status::Valid) return std::numeric_limits<double>::quiet_NaN();
  return ToLinear(m_dt) - ToLinear(other.m_dt);
}

}  // namespace quel
