/*
 * Moves a date to the Thursday of its Monday-based week, then counts whole weeks from 1 January of
 * that Thursday's year.
 */
#include "core/dates/iso_week.h"

#include <chrono>

namespace quel {

int IsoWeekNumber(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  const weekday wd{date};
  const int mondayBased = static_cast<int>(wd.iso_encoding()) - 1;
  // Friday 1 January 2021 goes back to 31 December 2020, which gives week 53.
  const sys_days thursday = date - days{mondayBased} + days{3};
  const year_month_day ymd{thursday};
  const sys_days firstOfYear{ymd.year() / January / 1};
  return static_cast<int>((thursday - firstOfYear).count() / 7) + 1;
}

}  // namespace quel
