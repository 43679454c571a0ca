#pragma once
// The time axis most calendar tests use: an axis starting in March 1995 (a
// start month after a leap-free February), with the given periods per day.
#include "scheduling/calendars/calendar_axis.h"

namespace quel {

inline CalendarAxis TestAxis(int periodsPerDay, int year = 1995, int month = 3) {
  CalendarAxis axis;
  axis.subUnitsPerDay = periodsPerDay;
  axis.startYear = year;
  axis.startMonth = month;
  axis.periodMinutes = 1440 / periodsPerDay;
  return axis;
}

}  // namespace quel
