#include "exchange/enterprise/import/calendars/calendar_element_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/calendars/calendar_work_times.h"
#include "exchange/xer/xer_dates.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel::enterprise {
namespace {

constexpr int kDayPlanPeriods = 1;

// The periods a WorkTime element makes working, or none when its bounds are
// missing or no time of day.
std::optional<DayPeriods> WorkTimeOf(const AnswerRecord& workTime, int periodsPerDay, bool checkOrder) {
  const std::optional<TimeOfDayText> start = ParseWorkTimeText(ReadChildTextPlain(workTime, "Start"));
  const std::optional<TimeOfDayText> finish = ParseWorkTimeText(ReadChildTextPlain(workTime, "Finish"));
  if (!start || !finish) return std::nullopt;
  if (checkOrder && finish->hour < start->hour) return std::nullopt;
  return WorkTimePeriods(*start, *finish, periodsPerDay);
}

// The day'th StandardWorkHours of the element's work week, as the path
// "StandardWorkWeek/StandardWorkHours[day]" selects it: the first work week
// holding that many days gives it.
AnswerRecord StandardWorkHours(const AnswerRecord& element, int day) {
  for (const AnswerRecord& week : element.Children("StandardWorkWeek")) {
    const std::vector<AnswerRecord> days = week.Children("StandardWorkHours");
    if (static_cast<std::size_t>(day) < days.size()) return days[static_cast<std::size_t>(day)];
  }
  return {};
}

// Whether one of the element's WorkTime children has a Start, as the path
// "./WorkTime/Start" finds one.
bool HasWorkTimeStart(const AnswerRecord& element) {
  for (const AnswerRecord& workTime : element.Children("WorkTime"))
    if (workTime.Find("Start").IsValid()) return true;
  return false;
}

}  // namespace

void ReadCalendarElement(CBrenmoDoc& plan, int calendar, const AnswerRecord& element, bool readDayLength,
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
    const AnswerRecord day = StandardWorkHours(element, i);
    if (!day.IsValid()) break;
    const int weekday = (i + 6) % 7;
    const std::vector<AnswerRecord> workTimes = day.Children("WorkTime");
    // An empty first WorkTime ("<WorkTime/>") makes the day a day off.
    const bool working = !workTimes.empty() && workTimes.front().HasContent();
    if (!working) {
      record->SetNonWorkingWeekday(weekday, true);
      record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
      continue;
    }
    if (periodsPerDay == kDayPlanPeriods) continue;
    record->WorkWeek[static_cast<std::size_t>(weekday)].fill(0xFF);
    for (const AnswerRecord& workTime : workTimes) {
      const std::optional<DayPeriods> periods = WorkTimeOf(workTime, periodsPerDay, true);
      if (!periods) continue;
      for (int p = periods->first; p < periods->end; ++p) record->SetWorkWeekBit(weekday, p, false);
    }
  }
  plan.RebuildCalendarBitmap(calendar);

  const AnswerRecord holder = element.Find("HolidayOrExceptions");
  if (!holder.IsValid()) return;
  for (const AnswerRecord& exception : holder.Children()) {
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
      for (const AnswerRecord& workTime : exception.Children("WorkTime")) {
        const std::optional<DayPeriods> periods = WorkTimeOf(workTime, periodsPerDay, false);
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
