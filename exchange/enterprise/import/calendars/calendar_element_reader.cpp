#include "exchange/enterprise/import/calendars/calendar_element_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/calendars/calendar_work_times.h"
#include "exchange/xer/xer_dates.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel::enterprise {
namespace {

constexpr int kDayPlanPeriods = 1;

// The periods a WorkTime element makes working, or none when its bounds are
// missing or no time of day.
std::optional<DayPeriods> WorkTimeOf(const CXmlNodeWrapper& workTime, int periodsPerDay, bool checkOrder) {
  const std::optional<TimeOfDayText> start = ParseWorkTimeText(ReadChildTextPlain(workTime, "Start"));
  const std::optional<TimeOfDayText> finish = ParseWorkTimeText(ReadChildTextPlain(workTime, "Finish"));
  if (!start || !finish) return std::nullopt;
  if (checkOrder && finish->hour < start->hour) return std::nullopt;
  return WorkTimePeriods(*start, *finish, periodsPerDay);
}

// The day'th StandardWorkHours of the element's work week, as the path
// "StandardWorkWeek/StandardWorkHours[day]" selects it: the first work week
// holding that many days gives it. Walked by child names: a calendar is read
// where an activity first names it, and a path selection costs more than
// the rest of its reading.
CXmlNodeWrapper StandardWorkHours(const CXmlNodeWrapper& element, int day) {
  const CXmlNodeListWrapper weeks = element.SelectNodes("StandardWorkWeek");
  for (int w = 0; weeks.IsValid() && w < weeks.GetCount(); ++w) {
    const CXmlNodeListWrapper days = weeks.GetItem(w).SelectNodes("StandardWorkHours");
    if (days.IsValid() && day < days.GetCount()) return days.GetItem(day);
  }
  return {};
}

// Whether one of the element's WorkTime children has a Start, as the path
// "./WorkTime/Start" finds one.
bool HasWorkTimeStart(const CXmlNodeWrapper& element) {
  const CXmlNodeListWrapper workTimes = element.SelectNodes("WorkTime");
  for (int w = 0; workTimes.IsValid() && w < workTimes.GetCount(); ++w)
    if (workTimes.GetItem(w).SelectNode("Start").IsValid()) return true;
  return false;
}

}  // namespace

void ReadCalendarElement(CBrenmoDoc& plan, int calendar, const CXmlNodeWrapper& element, bool readDayLength,
                         const ExceptionOutsidePlan& outsidePlan) {
  CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  if (record == nullptr) return;
  if (readDayLength) {
    // A calendar without its day's length keeps the plan's.
    const double hoursPerDay = ReadChildDouble(element, "HoursPerDay");
    const double hoursPerWeek = ReadChildDouble(element, "HoursPerWeek");
    if (hoursPerDay > 0.0 && hoursPerDay <= 24.0) {
      record->HoursPerDay = hoursPerDay;
      if (hoursPerWeek > 0.0) record->DaysPerWeek = hoursPerWeek / hoursPerDay;
    }
  }
  const int periodsPerDay = plan.GetSubUnitsPerDay();
  for (int i = 0; i < 7; ++i) {
    const CXmlNodeWrapper day = StandardWorkHours(element, i);
    if (!day.IsValid()) break;
    const int weekday = (i + 6) % 7;
    const CXmlNodeListWrapper workTimes = day.SelectNodes("WorkTime");
    const bool working = workTimes.IsValid() && workTimes.GetCount() > 0 && workTimes.GetItem(0).GetChildCount() > 0;
    if (!working) {
      record->SetNonWorkingWeekday(weekday, true);
      record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
      continue;
    }
    if (periodsPerDay == kDayPlanPeriods) continue;
    record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
    for (int w = 0; w < workTimes.GetCount(); ++w) {
      const std::optional<DayPeriods> periods = WorkTimeOf(workTimes.GetItem(w), periodsPerDay, true);
      if (!periods) continue;
      for (int p = periods->first; p < periods->end; ++p) record->SetWorkWeekBit(weekday, p, false);
    }
  }
  plan.RebuildCalendarBitmap(calendar);

  const CXmlNodeWrapper holder = element.SelectNode("HolidayOrExceptions");
  if (!holder.IsValid()) return;
  const CXmlNodeListWrapper exceptions = holder.SelectNodes("*");
  for (int e = 0; exceptions.IsValid() && e < exceptions.GetCount(); ++e) {
    const CXmlNodeWrapper exception = exceptions.GetItem(e);
    const OleDateTime date = ReadChildDate(exception, "Date");
    const int day = date.IsValid() ? DateTimeToPlanTime(plan, date, 0) : 0;
    if (day <= 0) {
      // A day the plan's time axis does not hold would become its first day.
      if (outsidePlan) outsidePlan(ReadChildTextPlain(exception, "Date"), record->Name);
      continue;
    }
    std::vector<int> pattern;
    if (periodsPerDay == kDayPlanPeriods) {
      pattern.assign(1, HasWorkTimeStart(exception) ? 1 : 0);
    } else {
      pattern.assign(static_cast<std::size_t>(periodsPerDay), 0);
      const CXmlNodeListWrapper workTimes = exception.SelectNodes("WorkTime");
      for (int w = 0; workTimes.IsValid() && w < workTimes.GetCount(); ++w) {
        const std::optional<DayPeriods> periods = WorkTimeOf(workTimes.GetItem(w), periodsPerDay, false);
        if (!periods) continue;
        for (int p = periods->first; p < periods->end; ++p) pattern[static_cast<std::size_t>(p)] = 1;
      }
    }
    const CalendarExceptionRecord added =
        plan.GetCalendars().AddCalendarException({}, day, day + periodsPerDay - 1, std::move(pattern));
    plan.ApplyCalendarException(calendar, added, false);
    record = plan.GetCalendars().GetCalendar(calendar);
  }
}

}  // namespace quel::enterprise
