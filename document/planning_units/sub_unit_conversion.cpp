/*
 * Arithmetic that rewrites dates, durations and assignment rates for another number of periods per
 * day. Dates split into a day and a period within it, and both the conversion and its lost-date
 * test use one 64-bit calculation, so they agree. Durations and rates count working periods
 * instead, through a shared working-day length. The functions keep no state.
 */
#include "document/planning_units/sub_unit_conversion.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quel {

namespace {

constexpr double kHalfSecondInDays = 5.787037037037037e-6;

// Rounds down for negative dates too, so the period within the day stays in 0..oldU-1: with 24
// periods, date -1 is day -1, period 23.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The new date before the lost-date rule, in 64 bits.
std::int64_t ConvertedDate(int date, int newU, int oldU, int dayShift, bool finish, bool wholeDay,
                           const DateConversionDay& day) {
  const std::int64_t dayIndex = FloorDiv(date, oldU);
  std::int64_t subUnit = 0;
  if (oldU > 1) {
    const std::int64_t k = date - dayIndex * oldU;
    // A finish is the end of its period: in finer periods the last one
    // inside it (an hour ending at 17:00 becomes the quarter ending at
    // 17:00), in coarser ones the one that holds it.
    subUnit = finish ? (newU * (k + 1) + oldU - 1) / oldU - 1 : newU * k / oldU;
    subUnit = std::clamp<std::int64_t>(subUnit, 0, newU - 1);
  } else if (!wholeDay && newU != 1) {
    // A day holds no time, so a start takes the first working period and a finish the last: a day
    // start of 480 minutes and 8 hours give hours 8 and 15.
    const double perHour = SubUnitsPerHourOf(newU);
    const double startHours = day.dayStartMinutes / 60.0;
    subUnit = finish ? static_cast<std::int64_t>((startHours + day.hoursPerDay) * perHour - 1)
                     : static_cast<std::int64_t>(perHour * startHours);
  }
  return subUnit + (dayIndex - dayShift) * newU;
}

}  // namespace

// Part periods are cut off: 7.5 hours give 7 periods of 24, but 30 of 96.
int WorkingSubUnitsPerDay(double hoursPerDay, int unitsPerDay) {
  return unitsPerDay == 1 ? 1 : static_cast<int>(unitsPerDay * hoursPerDay / 24.0);
}

int SubUnitsPerHourOf(int unitsPerDay) { return unitsPerDay == 1 ? 0 : unitsPerDay / 24; }

// Date 0 means no date and stays 0; a result before the new axis start also becomes 0.
int ConvertDateBetweenSubUnits(int date, int newU, int oldU, int dayShift, bool finish, bool wholeDay,
                               const DateConversionDay& day) {
  if (date == 0 || newU < 1 || oldU < 1) return date;
  const std::int64_t result = ConvertedDate(date, newU, oldU, dayShift, finish, wholeDay, day);
  if (result < 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(result, std::numeric_limits<int>::max()));
}

bool IsDateLostByConversion(int date, int newU, int oldU, int dayShift, bool finish, bool wholeDay,
                            const DateConversionDay& day) {
  if (date == 0 || newU < 1 || oldU < 1) return false;
  return ConvertedDate(date, newU, oldU, dayShift, finish, wholeDay, day) < 0;
}

int ConvertDurationBetweenSubUnits(int value, int newU, int oldU, double hoursPerDay, int oldMinutesPerSubUnit) {
  if (value == 0 || newU == oldU || newU < 1 || oldU < 1) return value;
  const std::int64_t v = value;
  std::int64_t result = 0;
  if (oldU == 1 && (newU == 24 || newU == 96)) {
    result = v * WorkingSubUnitsPerDay(hoursPerDay, newU);
  } else if ((oldU == 24 || oldU == 96) && newU == 1) {
    // A day shorter than one period would divide by zero; it counts as one.
    const std::int64_t perDay = std::max(1, static_cast<int>(oldU * hoursPerDay / 24.0));
    // Part days are dropped: 15 hours at 8 per day give 1 day.
    result = v / perDay;
  } else if (oldU == 24 && newU == 96) {
    result = 4 * v;
  } else if (oldU == 96 && newU == 24) {
    result = v / 4;
  } else {
    // Here an old day is all its oldU periods, not the working ones. With 48 half-hour periods,
    // 100 becomes 2 days and 4 periods, so 2 * 8 + 2 = 18 hours at 8 per day.
    std::int64_t days = v / oldU;
    const std::int64_t rest = v % oldU;
    std::int64_t part = 0;
    if (newU == 1) {
      // More than half a day left counts as one more day.
      if (2 * rest > oldU) ++days;
    } else if (newU == 24) {
      part = rest * oldMinutesPerSubUnit / 60;
    } else if (newU == 96) {
      part = rest * oldMinutesPerSubUnit / 15;
    } else {
      part = rest;
    }
    part = std::min<std::int64_t>(part, newU - 1);
    result = WorkingSubUnitsPerDay(hoursPerDay, newU) * days + part;
  }
  return static_cast<int>(std::clamp<std::int64_t>(result, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Counters the change in duration: from days to hours at 8 per day the factor is 1/8, while
// durations grow eightfold.
double NormalRateFactor(int newU, int oldU, double hoursPerDay) {
  const int newWorking = WorkingSubUnitsPerDay(hoursPerDay, newU);
  if (newWorking <= 0) return 1.0;
  const bool standardOld = oldU == 1 || oldU == 24 || oldU == 96;
  return (standardOld ? WorkingSubUnitsPerDay(hoursPerDay, oldU) : oldU) / static_cast<double>(newWorking);
}

// The cast cuts towards zero, so the half second keeps 2.9999999 at 3 and -2.9999999 at -3.
int WholeDaySpan(double days) {
  return static_cast<int>(days < 0 ? days - kHalfSecondInDays : days + kHalfSecondInDays);
}

}  // namespace quel
