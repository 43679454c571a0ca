/*
 * Groups the distinct values of a result distribution into bars and derives the mode and the
 * highest hit count from them. A requested bar unit is first turned into a width; if that fails,
 * or none is requested, a width is chosen from the range. Date results then get consecutive
 * calendar periods, empty ones included, while other results get only the width-aligned slots that
 * hold values. Both builders walk the values once, so these must be in ascending order with the
 * hits in the same order.
 */
#include "risk/results/result_bars.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/floor_division.h"
#include "model/dates/time_axis.h"
namespace quel {

namespace {

namespace chr = std::chrono;

// Widths are in days and pair by index with the codes below. They must ascend, since the search
// stops at the first one that gives too few bars.
constexpr double kDayCandidates[] = {1.0, 7.0, 28.0, 91.25, 365.25};
constexpr int kDayCodes[] = {kBarDay, kBarWeek, kBarFourWeeks, kBarQuarter, kBarYear};
constexpr double kDateCandidates[] = {1.0, 7.0, 28.0, 30.0, 91.25, 365.25};
constexpr int kDateCodes[] = {kBarDay, kBarWeek, kBarFourWeeks, kBarMonth, kBarQuarter, kBarYear};

// At least 1, because the result is used as a divisor.
int SubUnitsPerDay(const ResultBarSettings& settings) { return std::max(1, settings.constants.subUnitsPerDay); }

// Candidates are tried in order; each is kept while it gives more than 15
// bars and the last kept wins (the first when none does).
struct Candidate {
  double width;
  int code;
};

void ChooseFromCandidates(const Candidate* candidates, std::size_t count, double range, double& unitsPerBar,
                          double& width) {
  // The first candidate is the fallback, so count must be at least 1. For a range of 200 days, 1
  // day gives 200 bars and 7 days about 28, but 28 days only about 7, so the week is chosen.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!(candidates[i].width > 0.0) || !(range / candidates[i].width > 15.0)) break;
    chosen = i;
  }
  unitsPerBar = candidates[chosen].code;
  width = candidates[chosen].width;
}

// ---- Plan times as calendar dates -----------------------------------------

class PlanClock {
 public:
  explicit PlanClock(const ResultBarSettings& settings) : s_(SubUnitsPerDay(settings)) {
    // The clamp keeps the origin a valid calendar date whatever the stored month is.
    const int month = std::clamp(settings.constants.axisStartMonth, 1, 12);
    origin_ = chr::sys_days(chr::year(settings.constants.axisStartYear) / chr::month(static_cast<unsigned>(month)) /
                            chr::day(1));
  }
  std::int64_t PerDay() const { return s_; }
  chr::sys_days DayOf(std::int64_t t) const { return origin_ + chr::days(FloorDiv(t, s_)); }
  // Floor division keeps this between 0 and s_ - 1 for times before the origin too: with 24
  // sub-units, t = -1 is sub-unit 23 of the day before.
  std::int64_t SubUnitOf(std::int64_t t) const { return t - FloorDiv(t, s_) * s_; }
  std::int64_t TimeOf(chr::sys_days day, std::int64_t subUnit) const { return (day - origin_).count() * s_ + subUnit; }
  // The same sub-unit of the day `months` calendar months later, the day of
  // the month clamped to the length of the month.
  std::int64_t AddMonths(std::int64_t t, std::int64_t months) const {
    const chr::year_month_day date(DayOf(t));
    const chr::year_month month = date.year() / date.month() + chr::months(static_cast<int>(months));
    const chr::day last = (month / chr::last).day();
    // 31 January plus one month becomes the last day of February, 28 or 29.
    const chr::day day = std::min(date.day(), last);
    return TimeOf(chr::sys_days(month / day), SubUnitOf(t));
  }

 private:
  std::int64_t s_;
  chr::sys_days origin_;
};

// The start of the period holding t (the first bar's start).
std::int64_t PeriodStart(const PlanClock& clock, int code, std::int64_t t) {
  const chr::sys_days day = clock.DayOf(t);
  const chr::year_month_day date(day);
  switch (code) {
    case kBarWeek:
    case kBarFourWeeks: {
      // Weeks begin on Monday at the start of the day.
      const unsigned fromMonday = (chr::weekday(day).c_encoding() + 6) % 7;
      // c_encoding counts Sunday as 0, so Sunday goes back 6 days and Wednesday 2. Four-week bars
      // also begin on the Monday of the first value's week.
      return clock.TimeOf(day - chr::days(fromMonday), 0);
    }
    case kBarMonth:
      return clock.TimeOf(chr::sys_days(date.year() / date.month() / chr::day(1)), 0);
    case kBarQuarter: {
      // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7,
      // July.
      const unsigned first = (static_cast<unsigned>(date.month()) - 1) / 3 * 3 + 1;
      return clock.TimeOf(chr::sys_days(date.year() / chr::month(first) / chr::day(1)), 0);
    }
    case kBarYear:
      return clock.TimeOf(chr::sys_days(date.year() / chr::January / chr::day(1)), 0);
    default:
      // Day, hour and sub-unit bars begin at the first value itself, so a day bar runs from that
      // time of day, not from midnight.
      return t;
  }
}

// The end of period k counted from the first bar's start.
std::int64_t PeriodEnd(const PlanClock& clock, int code, std::int64_t start, std::int64_t k) {
  // The end is exclusive and is also the start of period k + 1. Counting from the first start each
  // time, not from the previous end, keeps month clamping from building up.
  const std::int64_t s = clock.PerDay();
  switch (code) {
    case kBarDay:
      return start + (k + 1) * s;
    case kBarWeek:
      return start + (k + 1) * 7 * s;
    case kBarFourWeeks:
      return start + (k + 1) * 28 * s;
    case kBarMonth:
      return clock.AddMonths(start, k + 1);
    case kBarQuarter:
      return clock.AddMonths(start, 3 * (k + 1));
    case kBarYear:
      return clock.AddMonths(start, 12 * (k + 1));
    case kBarHour:
      return start + (k + 1) * (s / 24);
    default:
      return start + (k + 1);
  }
}

// The shortest length of a period in sub-units, for the bound on the count.
std::int64_t ShortestPeriod(const PlanClock& clock, int code) {
  // A value no longer than any real period makes the computed count an upper bound; too large a
  // value here could make BuildDateBars run out of periods and fail.
  const std::int64_t s = clock.PerDay();
  switch (code) {
    case kBarDay:
      return s;
    case kBarWeek:
      return 7 * s;
    case kBarFourWeeks:
      return 28 * s;
    case kBarMonth:
      return 28 * s;
    case kBarQuarter:
      return 89 * s;
    case kBarYear:
      return 365 * s;
    case kBarHour:
      return std::max<std::int64_t>(1, s / 24);
    default:
      return 1;
  }
}

bool IsDatePeriodCode(double unitsPerBar, const ResultBarSettings& settings) {
  // The range and whole-number tests come before the cast, as converting NaN or an out-of-range
  // double to int is undefined.
  if (!(unitsPerBar >= 0.0 && unitsPerBar <= kBarSubUnit) || unitsPerBar != std::trunc(unitsPerBar)) return false;
  const int code = static_cast<int>(unitsPerBar);
  // With fewer than 24 sub-units in a day, s / 24 is 0 and an hour period would never advance.
  if (code == kBarHour) return SubUnitsPerDay(settings) >= 24;
  return code == kBarDay || code == kBarWeek || code == kBarFourWeeks || code == kBarMonth || code == kBarQuarter ||
         code == kBarYear || code == kBarSubUnit;
}

// Date bars: one per period from the period holding the minimum on. Dates
// further than one axis length from the axis come from no plan: they give
// no bars (the calendar arithmetic and the bar count stay bounded).
bool BuildDateBars(const ResultDistribution& d, int code, const ResultBarSettings& settings, ResultBars& bars) {
  const int subUnitsPerDay = SubUnitsPerDay(settings);
  if (!IsNearTimeAxis(d.minimum, subUnitsPerDay) || !IsNearTimeAxis(d.maximum, subUnitsPerDay)) return false;
  const PlanClock clock(settings);
  const auto first = static_cast<std::int64_t>(std::floor(d.minimum));
  const auto last = static_cast<std::int64_t>(std::floor(d.maximum));
  const std::int64_t start = PeriodStart(clock, code, first);
  // Rounded up generously: weekly bars over 10 days from the start allow 10 / 7 + 2 = 3 periods
  // where 2 are needed. The limit is tested before anything is reserved.
  const std::int64_t periods = (last - start) / ShortestPeriod(clock, code) + 2;
  if (periods < 1 || periods > kMaxResultBars) return false;
  bars.starts.reserve(static_cast<std::size_t>(periods));
  bars.hits.reserve(static_cast<std::size_t>(periods));
  std::int64_t k = 0;
  std::int64_t end = PeriodEnd(clock, code, start, 0);
  bars.starts.push_back(static_cast<double>(start));
  bars.hits.push_back(0);
  for (std::size_t i = 0; i < d.distinctValues.size(); ++i) {
    // A value equal to the end belongs to the next bar. Periods passed over on the way keep their
    // bar with 0 hits, so the bars stay contiguous.
    while (d.distinctValues[i] >= static_cast<double>(end)) {
      if (k + 1 >= periods) return false;
      bars.starts.push_back(static_cast<double>(end));
      bars.hits.push_back(0);
      ++k;
      end = PeriodEnd(clock, code, start, k);
    }
    bars.hits.back() += d.hits[i];
  }
  return true;
}

// Width-aligned bars that hold values.
void BuildSlotBars(const ResultDistribution& d, double width, ResultBars& bars) {
  std::size_t i = 0;
  while (i < d.distinctValues.size()) {
    // Slots are aligned to multiples of the width, not to the minimum: with width 2.5 the value 6
    // falls in the slot from 5 to 7.5, and -1 in the one from -2.5 to 0. The width must be above
    // zero.
    const double start = std::floor(d.distinctValues[i] / width) * width;
    int hits = 0;
    while (i < d.distinctValues.size() && d.distinctValues[i] < start + width) hits += d.hits[i++];
    // A width too small to move past the value (beyond the precision of a
    // double) still takes the value itself.
    if (hits == 0) hits = d.hits[i++];
    bars.starts.push_back(start);
    bars.hits.push_back(hits);
  }
}

}  // namespace

double GetResultBarWidth(int type, double unitsPerBar, const ResultBarSettings& settings) {
  // For results that aren't times the unit is itself the width; 0 reports an unusable one, and
  // BuildResultBars then chooses automatically.
  if (!IsTimeResultType(type)) return std::isfinite(unitsPerBar) && unitsPerBar > 0.0 ? unitsPerBar : 0.0;
  const int s = SubUnitsPerDay(settings);
  const int h = s / 24;
  const RiskPlanConstants& c = settings.constants;
  const bool dates = IsDateResultType(type);
  double day = 0.0;
  double week = 0.0;
  if (s < 2) {
    day = 1.0;
    week = (dates || settings.wholePlan) ? 7.0 : c.daysPerWeek;
  } else if (dates) {
    day = s;
    week = 7.0 * day;
  } else if (settings.wholePlan) {
    day = 24.0 * h;
    week = 7.0 * day;
  } else {
    // Task durations count working time: 1440 sub-units a day and 7.5 hours per day give 60 * 7.5
    // = 450 sub-units.
    day = std::trunc(h * c.hoursPerDay);
    week = c.daysPerWeek * day;
  }
  if (!(unitsPerBar >= 0.0 && unitsPerBar <= kBarSubUnit) || unitsPerBar != std::trunc(unitsPerBar)) return 0.0;
  switch (static_cast<int>(unitsPerBar)) {
    case kBarDay:
      return day;
    case kBarWeek:
      return week;
    case kBarFourWeeks:
      return 4.0 * week;
    case kBarMonth:
      // Months, quarters and years have average widths here. Date bars take their edges from the
      // calendar, so for them this width serves only to place the mode.
      return 30.0 * day;
    case kBarQuarter:
      return 91.25 * day;
    case kBarYear:
      return 365.25 * day;
    case kBarHour:
      return h;
    case kBarSubUnit:
      return 1.0;
    default:
      return 0.0;
  }
}

void ChooseResultBarWidth(int type, double range, const ResultBarSettings& settings, double& unitsPerBar,
                          double& width) {
  if (!IsTimeResultType(type)) {
    // 1, 2.5, 5, 10, 25, 50, ...: the last that still gives more than 10 bars.
    constexpr double kSteps[] = {1.0, 2.5, 5.0};
    double chosen = 1.0;
    double power = 1.0;
    // The step limit ends the search even for an infinite range. A range of 60 gives 24 bars at
    // 2.5 and 12 at 5 but only 6 at 10, so 5 is chosen; a range of 0 keeps 1.
    for (int i = 0; i < 400; ++i) {
      const double candidate = kSteps[i % 3] * power;
      if (!(range / candidate > 10.0)) break;
      chosen = candidate;
      if (i % 3 == 2) power *= 10.0;
    }
    unitsPerBar = chosen;
    width = chosen;
    return;
  }
  const int s = SubUnitsPerDay(settings);
  // At most seven are filled: an hour and six date periods, or a sub-unit, an hour and five
  // day-based widths.
  Candidate candidates[8];
  std::size_t count = 0;
  if (IsDateResultType(type)) {
    if (s >= 24) candidates[count++] = {static_cast<double>(s / 24), kBarHour};
    for (std::size_t i = 0; i < std::size(kDateCandidates); ++i) {
      candidates[count++] = {kDateCandidates[i] * (s > 1 ? s : 1), kDateCodes[i]};
    }
  } else {
    double perDay = 1.0;
    if (s >= 24) {
      const double hour = s / 24;
      // With exactly one sub-unit per hour the two widths would be the same, so only the hour is
      // offered.
      if (hour > 1.0) candidates[count++] = {1.0, kBarSubUnit};
      candidates[count++] = {hour, kBarHour};
      // Whole-plan durations use the full day, task durations the working day: 1440 sub-units
      // against 60 * 8 = 480 for 8 hours.
      perDay = settings.wholePlan ? s : hour * settings.constants.hoursPerDay;
    }
    for (std::size_t i = 0; i < std::size(kDayCandidates); ++i) {
      candidates[count++] = {kDayCandidates[i] * perDay, kDayCodes[i]};
    }
  }
  ChooseFromCandidates(candidates, count, range, unitsPerBar, width);
}

void BuildResultBars(ResultDistribution& d, double unitsPerBar, const ResultBarSettings& settings, ResultBars& bars) {
  bars.Clear();
  if (d.distinctValues.empty()) return;
  const double range = d.maximum - d.minimum;
  // Written as a negation so that NaN, like a negative unit, asks for the automatic choice.
  bool automatic = !(unitsPerBar >= 0.0);
  if (!automatic) {
    bars.unitsPerBar = unitsPerBar;
    bars.width = GetResultBarWidth(d.type, unitsPerBar, settings);
    // A date unit needs more than a usable width: it must also be a code that PeriodStart and
    // PeriodEnd can step through.
    automatic = !(bars.width > 0.0) || !std::isfinite(bars.width) ||
                (IsDateResultType(d.type) && !IsDatePeriodCode(unitsPerBar, settings));
  }
  if (automatic) ChooseResultBarWidth(d.type, range, settings, bars.unitsPerBar, bars.width);

  if (IsDateResultType(d.type)) {
    if (!BuildDateBars(d, static_cast<int>(bars.unitsPerBar), settings, bars)) {
      // A period the user chose that would give too many bars: the automatic
      // choice instead, and no bars when even that gives too many.
      bars.starts.clear();
      // A failed build may already have added bars, so both lists are emptied before the second
      // try to keep them matched.
      bars.hits.clear();
      ChooseResultBarWidth(d.type, range, settings, bars.unitsPerBar, bars.width);
      if (!BuildDateBars(d, static_cast<int>(bars.unitsPerBar), settings, bars)) {
        bars.starts.clear();
        bars.hits.clear();
      }
    }
  } else {
    BuildSlotBars(d, bars.width, bars);
  }
  bars.count = static_cast<int>(bars.starts.size());

  // Mode and maximum hits from the bars.
  int fullest = -1;
  int most = 0;
  for (int i = 0; i < bars.count; ++i) {
    // With >= the last of equally full bars wins, and any bar at all sets the index, since the
    // count to beat starts at 0.
    if (bars.hits[static_cast<std::size_t>(i)] >= most) {
      most = bars.hits[static_cast<std::size_t>(i)];
      fullest = i;
    }
  }
  // Without bars the distribution keeps the mode and maximum hits it came with.
  if (fullest >= 0) {
    d.maxHits = most;
    // The mode is the middle of the fullest bar, held to the largest value: a bar from 20 with
    // width 5 gives 22.5, but 21 when the maximum is 21.
    d.mode = std::min(bars.starts[static_cast<std::size_t>(fullest)] + bars.width / 2.0, d.maximum);
  }
}

}  // namespace quel
