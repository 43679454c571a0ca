#pragma once
// Dates computed with the standard library's calendar (<chrono>), as an
// oracle independent of the day arithmetic of the calendar code.
#include <chrono>
#include <set>

#include "scheduling/calendars/calendar_axis.h"

namespace quel {

namespace chrono_oracle {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

inline sys_days Civil(int y, int m, int d) {
  return sys_days{std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(m)} /
                  std::chrono::day{static_cast<unsigned>(d)}};
}

// The first day of an axis.
inline sys_days AxisOrigin(const CalendarAxis& axis) { return Civil(axis.startYear, axis.startMonth, 1); }

inline int AxisDay(const CalendarAxis& axis, sys_days date) {
  return static_cast<int>((date - AxisOrigin(axis)).count());
}
inline int AxisDay(const CalendarAxis& axis, int y, int m, int d) { return AxisDay(axis, Civil(y, m, d)); }

inline sys_days DateOfAxisDay(const CalendarAxis& axis, int day) { return AxisOrigin(axis) + days{day}; }

// 0 Monday .. 6 Sunday.
inline int Weekday(sys_days date) { return static_cast<int>(std::chrono::weekday{date}.iso_encoding()) - 1; }

inline int LastDayOfMonth(int y, int m) {
  const std::chrono::year_month_day_last last{std::chrono::year{y},
                                              std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(m)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The n-th (1-5) given weekday (0 Monday) of a month; !ok() when it does not exist.
inline year_month_day NthWeekday(int y, int m, int weekday, int n) {
  const std::chrono::weekday wd{static_cast<unsigned>((weekday + 1) % 7)};
  const std::chrono::year_month_weekday ymw{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                            wd[static_cast<unsigned>(n)]};
  return ymw.ok() ? year_month_day{sys_days{ymw}} : year_month_day{};
}

inline sys_days LastWeekday(int y, int m, int weekday) {
  const std::chrono::weekday wd{static_cast<unsigned>((weekday + 1) % 7)};
  return sys_days{std::chrono::year_month_weekday_last{std::chrono::year{y},
                                                        std::chrono::month{static_cast<unsigned>(m)},
                                                        std::chrono::weekday_last{wd}}};
}

}  // namespace chrono_oracle

}  // namespace quel
