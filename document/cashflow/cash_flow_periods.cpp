/*
 * Converts between plan time and numbered reporting periods, and sums a profile into them.
 * Month-based types go through a calendar date counted from the first day of the axis start month;
 * shorter types are plain arithmetic on sub-units, and custom ones search the boundary list.
 * AddPeriods and GetPeriodIndex are counterparts, which GetNextPeriodStart combines for all but
 * custom periods, and AggregateToPeriods uses the last two to walk a profile. Changing one
 * counterpart without the other would put values into wrongly dated periods. Custom periods need
 * their boundaries loaded beforehand.
 */
#include "document/cashflow/cash_flow_periods.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/floor_division.h"
#include "core/dates/numbers_dates.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "document/cashflow/custom_periods.h"

namespace quel {

namespace {

// Period counts can exceed int: at one sub-unit a day, 100,000,000 days are 2,400,000,000 hours,
// which a plain cast would not preserve.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

std::string GetPeriodTypeName(int type) {
  if (!IsPeriodType(type)) return {};
  // The type number doubles as the position in the resource string, so the names there must follow
  // the numbering.
  return GetHashToken(LoadResString(kStrBarWidthPeriods), type);
}

CashFlowPeriods::CashFlowPeriods(const PlanDates& dates, const PlanInformation& info) : dates_(dates), info_(info) {
  CachePeriodReference();
}

int CashFlowPeriods::GetUnitsPerDay() const { return dates_.GetUnitsPerDay(); }

int CashFlowPeriods::GetDiscountStartDate() const { return info_.DCFStartDate; }

CashFlowPeriods::CivilDate CashFlowPeriods::CivilOf(int time) const {
  using namespace std::chrono;
  const PlanDateSettings& settings = dates_.Settings();
  const long long monthIndex =
      static_cast<long long>(settings.timeAxisStartYear) * 12 + settings.timeAxisStartMonth - 1;
  const sys_days origin{year{static_cast<int>(FloorDiv(monthIndex, 12))} /
                        month{static_cast<unsigned>(FloorMod(monthIndex, 12) + 1)} / day{1}};
  // Floor division keeps times before the axis origin on the right day: with 8 sub-units a day,
  // time -1 is in day -1, where truncation would give day 0.
  const year_month_day date{origin + days{FloorDiv(time, GetUnitsPerDay())}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

long long CashFlowPeriods::PlanTimeOf(int yearNumber, int monthNumber, int dayNumber) const {
  using namespace std::chrono;
  const PlanDateSettings& settings = dates_.Settings();
  const long long monthIndex =
      static_cast<long long>(settings.timeAxisStartYear) * 12 + settings.timeAxisStartMonth - 1;
  const sys_days origin{year{static_cast<int>(FloorDiv(monthIndex, 12))} /
                        month{static_cast<unsigned>(FloorMod(monthIndex, 12) + 1)} / day{1}};
  const int clipped = std::min(dayNumber, DaysInMonth(yearNumber, monthNumber));
  const sys_days target{year{yearNumber} / month{static_cast<unsigned>(monthNumber)} /
                        day{static_cast<unsigned>(std::max(clipped, 1))}};
  return static_cast<long long>((target - origin).count()) * GetUnitsPerDay();
}

// Counts from the original day each time, so clipping does not accumulate: from 31 January in a
// common year, one month gives 28 February and two give 31 March.
int CashFlowPeriods::AddMonths(int months, int start) const {
  const CivilDate date = CivilOf(start);
  const long long monthIndex = static_cast<long long>(date.year) * 12 + (date.month - 1) + months;
  // Years outside what a calendar date can hold cannot be plan dates.
  if (monthIndex > 30000LL * 12) return INT_MAX;
  if (monthIndex < 0) return start;
  const long long time =
      PlanTimeOf(static_cast<int>(FloorDiv(monthIndex, 12)), static_cast<int>(FloorMod(monthIndex, 12) + 1), date.day);
  // PlanTimeOf gives the first sub-unit of the day, so a start in mid-day with months 0 would come
  // out before itself without the max.
  return ClampToInt(std::max<long long>(time, start));
}

// With boundaries 0, 10, 20: x 5 gives 0, x 10 gives 1, and x 25 also gives 1 because the last
// boundary only closes the last period. A negative x gives -1.
int CashFlowPeriods::CustomPlace(int x) const {
  // Boundaries are kept as entered (not sorted): the first one after x
  // decides, as the list is read in order.
  const int count = static_cast<int>(custom_.size());
  for (int i = 0; i < count; ++i)
    if (custom_[static_cast<std::size_t>(i)] > x) return i - 1;
  return count - 2;
}

int CashFlowPeriods::AddPeriods(int n, int periodType, int start) const {
  if (n <= 0) return start;
  const long long u = GetUnitsPerDay();
  long long result = start;
  switch (periodType) {
    case kPeriodTypeDay:
      result = start + n * u;
      break;
    case kPeriodTypeWeek:
      result = start + n * 7 * u;
      break;
    case kPeriodTypeFourWeeks:
      result = start + n * 28 * u;
      break;
    case kPeriodTypeTwelveWeeks:
      result = start + n * 84 * u;
      break;
    case kPeriodTypeHour:
      // Multiplies before dividing, or a day of fewer than 24 sub-units would lose its hours: with
      // 8 a day, 3 hours are 24 / 24 = 1 sub-unit, while 8 / 24 taken first would be 0.
      result = start + (n * u) / 24;
      break;
    case kPeriodTypeQuarterHour:
      result = start + static_cast<long long>(n);
      break;
    case kPeriodTypeMonth:
      return AddMonths(n, start);
    case kPeriodTypeQuarter:
      return AddMonths(ClampToInt(3LL * n), start);
    case kPeriodTypeYear:
      return AddMonths(ClampToInt(12LL * n), start);
    case kPeriodTypeCustom: {
      if (custom_.empty()) return start;
      const int place = CustomPlace(start);
      // Before the first boundary every date is in period 0; later periods
      // do not exist and, like periods past the list's end, start at the
      // last boundary.
      const long long index = place < 0 ? static_cast<long long>(custom_.size()) : place + static_cast<long long>(n);
      result =
          index >= static_cast<long long>(custom_.size()) ? custom_.back() : custom_[static_cast<std::size_t>(index)];
      break;
    }
    default:
      return start;
  }
  return ClampToInt(std::max<long long>(result, start));
}

int CashFlowPeriods::GetPeriodIndex(int time, int periodType, bool aligned, int reference) const {
  const int r = reference < 0 ? GetDiscountStartDate() : reference;
  if (time < r) return 0;
  const long long u = GetUnitsPerDay();
  const long long elapsed = static_cast<long long>(time) - r;
  long long index = 0;
  switch (periodType) {
    case kPeriodTypeDay:
      index = elapsed / u;
      break;
    // Aligned weeks add the reference's weekday to the elapsed time, which moves the count back to
    // its Monday: for a Wednesday (2) and one sub-unit a day, Sunday is (4 + 2) / 7 = 0 and the
    // next Monday (5 + 2) / 7 = 1.
    case kPeriodTypeWeek:
    case kPeriodTypeFourWeeks:
    case kPeriodTypeTwelveWeeks: {
      // Aligned weeks start on the Monday of the reference's week.
      const long long weeks = aligned ? (elapsed + GetWeekdayOfTime(r) * u) / (7 * u) : elapsed / (7 * u);
      index = periodType == kPeriodTypeWeek ? weeks : weeks / (periodType == kPeriodTypeFourWeeks ? 4 : 12);
      break;
    }
    case kPeriodTypeMonth:
    case kPeriodTypeQuarter: {
      const CivilDate at = CivilOf(time);
      const CivilDate from = CivilOf(r);
      long long months = (static_cast<long long>(at.year) - from.year) * 12 + (at.month - from.month);
      // The difference of calendar months is one too many while the reference's day is not yet
      // reached: from 15 January, 10 February counts 1, but period 1 starts on 15 February, so the
      // index is 0. Aligned counting keeps the 1.
      if (!aligned && time < AddMonths(ClampToInt(months), r)) --months;
      index = periodType == kPeriodTypeMonth ? months : months / 3;
      break;
    }
    case kPeriodTypeYear: {
      long long years = static_cast<long long>(CivilOf(time).year) - CivilOf(r).year;
      if (!aligned && time < AddMonths(ClampToInt(12 * years), r)) --years;
      index = years;
      break;
    }
    // An hour is u/24 sub-units; with fewer than 24 sub-units a day each
    // sub-unit holds several hours and the first of them numbers it.
    case kPeriodTypeHour:
      index = elapsed * 24 / u;
      break;
    case kPeriodTypeQuarterHour:
      index = elapsed;
      break;
    case kPeriodTypeCustom:
      if (custom_.empty() || r < custom_.front()) return 0;
      // With boundaries 0, 10, 20, reference 5 and time 12 the places are 0 and 1, so the index is
      // 1.
      index = static_cast<long long>(CustomPlace(time)) - CustomPlace(r);
      break;
    default:
      return 0;
  }
  return ClampToInt(std::max<long long>(index, 0));
}

int CashFlowPeriods::GetNextPeriodStart(int from, int periodType, int start) const {
  if (periodType == kPeriodTypeCustom) {
    // The period with place q runs from boundary q to boundary q + 1; the
    // last one (place N - 2) has no end.
    if (custom_.empty() || start < custom_.front()) return INT_MAX;
    const int place = CustomPlace(from);
    if (place < 0 || place >= static_cast<int>(custom_.size()) - 2) return INT_MAX;
    return std::max(custom_[static_cast<std::size_t>(place) + 1], from == INT_MAX ? INT_MAX : from + 1);
  }
  const int p = GetPeriodIndex(from, periodType, false, start);
  if (p == INT_MAX) return INT_MAX;
  // With 8 sub-units a day, hour 1 starts at 8 / 24 = 0, the same sub-unit as hour 0, so the
  // result is raised to from + 1 and a caller stepping through periods still moves forward.
  const int next = AddPeriods(p + 1, periodType, start);
  // Several periods can begin within one sub-unit (hours of a day plan).
  return next > from ? next : (from == INT_MAX ? INT_MAX : from + 1);
}

void CashFlowPeriods::CachePeriodReference() { CachePeriodReference(GetDiscountStartDate()); }

void CashFlowPeriods::CachePeriodReference(int date) {
  const CivilDate civil = CivilOf(date);
  cachedWeekday_ = GetWeekdayOfTime(date);
  cachedMonth_ = civil.month;
  cachedYear_ = civil.year;
}

int CashFlowPeriods::GetWeekdayOfTime(int time) const {
  const PlanDateSettings& settings = dates_.Settings();
  return GetPlanTimeWeekday(time, GetUnitsPerDay(), settings.timeAxisStartMonth, settings.timeAxisStartYear);
}

void CashFlowPeriods::LoadCustomPeriods(std::string_view customPeriodsText) {
  std::optional<std::vector<int>> boundaries = ReadCustomPeriodsText(customPeriodsText);
  custom_ = boundaries ? std::move(*boundaries) : std::vector<int>();
}

// Also replaces the boundaries that later custom-period calls use, so filling a list is not a
// read-only step.
std::vector<PeriodChoice> CashFlowPeriods::FillPeriodCombo(std::string_view customPeriodsText, bool offerCustom) {
  LoadCustomPeriods(customPeriodsText);
  std::vector<PeriodChoice> choices;
  if (GetUnitsPerDay() > 1) choices.push_back({kPeriodTypeHour, GetPeriodTypeName(kPeriodTypeHour)});
  for (int type = kPeriodTypeDay; type <= kPeriodTypeYear; ++type) choices.push_back({type, GetPeriodTypeName(type)});
  if (offerCustom && !custom_.empty()) choices.push_back({kPeriodTypeCustom, GetPeriodTypeName(kPeriodTypeCustom)});
  return choices;
}

int CashFlowPeriods::FindPeriodChoice(const std::vector<PeriodChoice>& choices, int selectedType) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].type == selectedType) return static_cast<int>(i);
  return -1;
}

void CashFlowPeriods::AggregateToPeriods(std::span<const double> values, int start, int periodType,
                                         std::vector<double>& series) {
  CachePeriodReference(start);
  // Cleared before values is read, so values must not be a view of series.
  series.clear();
  if (values.empty()) return;
  int period = 0;
  int next = GetNextPeriodStart(start, periodType, start);
  const long long last = static_cast<long long>(start) + static_cast<long long>(values.size()) - 1;
  const std::size_t count = static_cast<std::size_t>(std::min<long long>(last, INT_MAX) - start + 1);
  series.assign(1, 0.0);
  for (std::size_t k = 0; k < count; ++k) {
    const int time = start + static_cast<int>(k);
    // The index is computed only when a boundary is reached, which spares a calendar conversion
    // for each sub-unit. With weeks, one sub-unit a day and ten values, elements 0 to 6 go to
    // period 0 and 7 to 9 to period 1.
    if (time >= next) {
      period = GetPeriodIndex(time, periodType, false, start);
      next = GetNextPeriodStart(time, periodType, start);
      // Period numbers can skip, as hours do with 8 sub-units a day (0, 3, 6); the gaps are filled
      // with 0.
      if (static_cast<std::size_t>(period) >= series.size()) series.resize(static_cast<std::size_t>(period) + 1, 0.0);
    }
    series[static_cast<std::size_t>(period)] += values[k];
  }
}

}  // namespace quel
