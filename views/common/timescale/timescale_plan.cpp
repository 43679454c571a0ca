// The calendar arithmetic of the header: weeks and months of plan times, the
// rounding of a view's first time and the header's date text.
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/floor_division.h"
#include "core/dates/iso_week.h"
#include "core/dates/numbers_dates.h"

#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "model/dates/plan_dates.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {
namespace {

constexpr std::array<double, 5> kUnitFactor = {3.0, 3.0, 4.0, 4.0, 2.0};

}  // namespace

// Units run from 1, so unit 3 reads index 2 and gives 4.0. Zero, negative numbers and units above
// 5 fall back to 1.0, which leaves a multiplied value unchanged.
double TimescaleUnitFactor(int unit) {
  return unit >= 1 && unit <= 5 ? kUnitFactor[static_cast<std::size_t>(unit - 1)] : 1.0;
}

int TimescalePlan::UnitsPerDay() const { return dates != nullptr ? dates->GetUnitsPerDay() : 1; }

int TimescalePlan::Weekday(int time) const {
  const int spd = UnitsPerDay();
  const int startMonth = dates != nullptr ? dates->Settings().timeAxisStartMonth : 1;
  const int startYear = dates != nullptr ? dates->Settings().timeAxisStartYear : 1980;
  // The helper counts whole days from the axis start; keep it on or after it.
  const int day = FloorDiv(time, spd);
  // Whole weeks are added, so the weekday stays the same while the day becomes positive. Day -10
  // gives 10 / 7 + 1 = 2 weeks, a shift of 14, and the helper is asked about day 4.
  const int shift = day < 0 ? (-day / 7 + 1) * 7 : 0;
  return GetPlanTimeWeekday((day + shift) * spd, spd, startMonth, startYear);
}

// Runs from 1 on weekStartDay to 7 on the day before it. With weekStartDay 2 and weekday 1, (1 - 2
// + 7) % 7 + 1 gives 7; the added 7 keeps the remainder from going negative.
int TimescalePlan::RelativeWeekday(int time) const { return (Weekday(time) - weekStartDay + 7) % 7 + 1; }

int TimescalePlan::DayStart(int time) const {
  const int spd = UnitsPerDay();
  // Rounds towards the earlier day, also before the axis start: with 8 units a day, time -3
  // belongs to the day at -8, where plain division would give 0.
  return FloorDiv(time, spd) * spd;
}

int TimescalePlan::WeekStart(int time) const {
  return DayStart(time) - (RelativeWeekday(time) - 1) * UnitsPerDay();
}

// Steps back by the day of the month less one. Without a calendar, or when the date can't be
// split, the start of the day stands in for the month start.
int TimescalePlan::MonthStart(int time) const {
  const int dayStart = DayStart(time);
  if (dates == nullptr) return dayStart;
  DateParts parts;
  if (!dates->DateToParts(dayStart, false, parts)) return dayStart;
  return dayStart - (parts.day - 1) * UnitsPerDay();
}

// A weekOfYear function, when set, replaces the ISO numbering and receives the time unrounded. A
// result of 0 from the fallback means that no date was available.
int TimescalePlan::CalendarWeek(int time) const {
  if (weekOfYear) return weekOfYear(time);
  DateParts parts;
  if (dates == nullptr || !dates->DateToParts(DayStart(time), false, parts)) return 0;
  return IsoWeekNumber(parts.year, parts.month, parts.day);
}

int TimescalePlan::WeeksBetween(int from, int to) const { return FloorDiv(to - from, 7 * UnitsPerDay()); }

int RoundToUnit(const TimescalePlan& plan, int time, int unit, char16_t style) {
  const int spd = plan.UnitsPerDay();
  int t = time;
  if (unit == kUnitDays && spd > 1) t = plan.DayStart(t);
  if (unit == kUnitWeeks) {
    t = plan.WeekStart(t);
    // A week that began before time 0 is replaced by the next one, so the result can be later than
    // the time passed in: a start at day -3 becomes day 4.
    if (t < 0) t += 7 * spd;
  }
  if (unit != kUnitMonths && unit != kUnitYears) return t;
  t = plan.DayStart(t);
  // This style goes to the true start of the calendar month, for the year unit too. The other
  // styles use fixed blocks of 4 or 12 weeks.
  if (style == u'd') return plan.MonthStart(t);
  const int r = unit == kUnitMonths ? 4 : 12;
  const int week = 7 * spd;
  t = plan.WeekStart(t);
  const int weeks = plan.WeeksBetween(plan.WeekStart(plan.planStart), t);
  // Blocks are counted from the week of planStart. The double remainder keeps the step back within
  // 0 to r - 1 for earlier weeks as well: with r = 4, week 6 goes back 2 to week 4, and week -3
  // goes back 1 to week -4.
  const int back = ((weeks % r) + r) % r;
  t -= back * week;
  if (t < 0) t += r * week;
  return t;
}

std::string FormatHeaderDate(const TimescaleHeader& header, int date, bool planMonthNames, bool finish) {
  DateParts parts;
  const PlanDates* dates = header.pDoc != nullptr ? header.pDoc->dates : nullptr;
  if (dates != nullptr) dates->DateToParts(date, finish, parts);
  std::string month;
  if (parts.month >= 1 && parts.month <= 12) {
    if (planMonthNames && dates != nullptr) {
      month = dates->Settings().monthNames[static_cast<std::size_t>(parts.month - 1)];
    } else {
      StringArray names;
      LoadStringList(names, kStrMonthNames);
      if (static_cast<std::size_t>(parts.month) <= names.size()) month = names[static_cast<std::size_t>(parts.month - 1)];
    }
  }
  char text[64];
  // The month is padded or cut to three bytes, so day 5, "March", 1998, hour 8 gives " 5 Mar 1998
  // 8". A month outside 1 to 12 leaves three blanks, and the longest possible text still fits the
  // buffer.
  std::snprintf(text, sizeof text, "%2u %3.3s %4u %u", static_cast<unsigned>(parts.day), month.c_str(),
                static_cast<unsigned>(parts.year), static_cast<unsigned>(parts.hour));
  return text;
}

}  // namespace quel
