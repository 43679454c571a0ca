/*
 * Looks up risks and calendar periods for the reader and builds its duration formatter anew on
 * each call, so a changed setting takes effect with the next text.
 */
#include "document/fields/task_field_reader_sources.h"

namespace quel {

const CRisk* TaskFieldReaderSources::Risk(int index) const {
  // Both tests come before the lookup, so the list is never asked for a negative index.
  if (risks == nullptr || index < 0) return nullptr;
  return risks->GetRisk(index);
}

DurationSettings MakePlanDurationSettings(const PlanDates& dates, const PlanDisplaySettings& display) {
  DurationSettings settings;
  settings.numOfSubUnits = dates.GetUnitsPerDay();
  settings.m_dHoursPerDay = dates.Settings().m_dHoursPerDay;
  settings.m_dDaysPerWeek = display.m_dDaysPerWeek;
  settings.m_bUseCalendarTimePeriods = display.m_bUseCalendarTimePeriods;
  settings.m_eDurFormat = display.m_eDurFormat;
  settings.m_bDurShowLabel = display.m_bDurShowLabel;
  settings.m_bDurShowSubUnit = display.m_bDurShowSubUnit;
  settings.m_nDurDecimals = display.m_nDurDecimals;
  settings.lastDateNumber = dates.GetTimeAxisLength();
  return settings;
}

DurationText TaskFieldReaderSources::Durations() const {
  return DurationText(dates.Context(), numbers, MakePlanDurationSettings(dates, settings.display));
}

DurationPeriods TaskFieldReaderSources::CalendarPeriods(int calendar) const {
  DurationPeriods periods;
  // The call fills both members through its arguments, hours per day first and days per week
  // second.
  calendars.GetCalendarHoursAndDays(calendar, periods.hoursPerDay, periods.daysPerWeek);
  return periods;
}

}  // namespace quel
