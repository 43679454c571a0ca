// The document's calendar table, forwarded to PlanCalendars.
#include "document/brenmo_doc.h"
#include "scheduling/plan_calendars.h"
#include "model/time_axis.h"


void CBrenmoDoc::AttachCalendars() {
  calendars_.SetReferenceHolder(this);
  calendars_.SetDateTextFunction([this](int date) { return FormatDate(date, false); });
}

void CBrenmoDoc::UpdateCalendarAxis() {
  const PlanDateSettings& dates = dates_.Settings();
  CalendarAxis axis;
  axis.subUnitsPerDay = dates_.GetUnitsPerDay();
  axis.startYear = dates.timeAxisStartYear;
  axis.startMonth = dates.timeAxisStartMonth;
  axis.dayStartMinutes = dates_.GetDayStartMinutes();
  axis.dayFinishMinutes = dates_.GetDayFinishMinutes();
  // Plans made here divide the whole day into periods; older plans with other
  // periods per day divided the working day.
  axis.periodMinutes = IsPlanUnitsPerDay(axis.subUnitsPerDay) ? kMinutesPerDay / axis.subUnitsPerDay
                                                              : dates_.GetMinutesPerSubUnit();
  axis.hoursPerDay = dates.m_dHoursPerDay;
  axis.daysPerWeek = settings_.display.m_dDaysPerWeek;
  calendars_.SetAxis(axis);
}

void CBrenmoDoc::CreateNewPlanCalendars() {
  calendars_.CreateDefaultCalendars();
  standardCalendar_ = 0;
  sevenDayCalendar_ = 1;
  sixDayCalendar_ = 2;
}

int CBrenmoDoc::FindCalendar(std::string_view name) const { return calendars_.FindCalendar(name); }

bool CBrenmoDoc::AddCalendar(std::string_view name) { return calendars_.AddCalendar(name); }

bool CBrenmoDoc::DeleteCalendar(int calendar, std::string& message, bool allowDefaultTaskCalendar) {
  return calendars_.DeleteCalendar(calendar, message, allowDefaultTaskCalendar);
}

bool CBrenmoDoc::IsWorkingPeriod(int calendar, int date) const {
  return calendars_.IsWorkingPeriod(calendar, date);
}

int CBrenmoDoc::GetPeriodExceptionState(int date, int calendar) const {
  return calendars_.GetPeriodExceptionState(date, calendar);
}

int CBrenmoDoc::RebuildCalendarBitmap(int calendar) { return calendars_.RebuildCalendarBitmap(calendar); }

bool CBrenmoDoc::IsCalendarInUse(CalendarUser user, int calendar) const {
  switch (user) {
    case CalendarUser::DefaultTask:
      return settings_.defaultTask.Calendar == calendar;
    case CalendarUser::Tasks:
    case CalendarUser::Resources:
      return false;
  }
  return false;
}

void CBrenmoDoc::OnCalendarDeleted(int calendar) {
  settings_.defaultTask.Calendar = RenumberCalendarIndex(settings_.defaultTask.Calendar, calendar);
  // A remembered default calendar that was deleted is no longer remembered.
  standardCalendar_ = RenumberCalendarIndex(standardCalendar_, calendar);
  sevenDayCalendar_ = RenumberCalendarIndex(sevenDayCalendar_, calendar);
  sixDayCalendar_ = RenumberCalendarIndex(sixDayCalendar_, calendar);
}
