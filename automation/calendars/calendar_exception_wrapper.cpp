/*
 * Adds, reads, changes and deletes one exception of a plan calendar, which is looked up again by
 * calendar and exception index at each use instead of being held by pointer. The public Add
 * variants check their ranges and describe the recurrence in a Pattern; the shared Add turns the
 * dates into plan periods and gives the finished record to the plan. Most setters copy the bound
 * record, alter the copy and pass it to Store, while the name is written in place. A refusal
 * returns false and leaves a number and a text in the object, which Rebind clears.
 */
#include "automation/calendars/calendar_exception_wrapper.h"

#include <vector>

#include "automation/calendars/calendar_wrapper.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kExceptionValueOutOfRange = 5001;
constexpr int kLongestPeriod = 999;
constexpr int kLongestWeeklyPeriod = 99;

// Both ends belong to the range.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool IsType(const CalendarExceptionRecord& record, ExceptionRecurrence a, ExceptionRecurrence b) {
  return record.Type == static_cast<int>(a) || record.Type == static_cast<int>(b);
}

}  // namespace

// Clearing the error here keeps a refusal met on the previous exception from being read as one of
// the new one.
void CCalendarExceptionWrapper::Rebind(int calendar, int exception, PlanDocumentRef document) {
  document_ = std::move(document);
  Aim(calendar, exception);
  errorNumber_ = 0;
  errorText_.clear();
}

// The result points into the calendar's own list, so use it before exceptions are added or
// removed. A negative index is turned away before the cast, which would make it a huge position.
const CalendarExceptionRecord* CCalendarExceptionWrapper::GetException() const {
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return nullptr;
  const CalendarRecord* calendar = plan->GetCalendars().GetCalendar(calendar_);
  if (calendar == nullptr || exception_ < 0 || exception_ >= calendar->GetExceptionCount()) return nullptr;
  return &calendar->Exceptions[static_cast<std::size_t>(exception_)];
}

const CalendarExceptionRecord& CCalendarExceptionWrapper::Bound() const {
  // The calling object finds the exception first; an empty record answers
  // should it still be gone.
  static const CalendarExceptionRecord none;
  // With no exception bound, the plain getters therefore answer with the defaults of an empty
  // record instead of failing.
  const CalendarExceptionRecord* record = GetException();
  return record != nullptr ? *record : none;
}

// Returns false in every case, so a caller can record the error and leave in one statement.
bool CCalendarExceptionWrapper::Refuse(int number, unsigned int stringId) {
  errorNumber_ = number;
  errorText_ = LoadResString(stringId);
  return false;
}

bool CCalendarExceptionWrapper::OutOfRange() { return Refuse(kExceptionValueOutOfRange, kStrAutomationValueOutOfRange); }

// Without a plan the day counts as one period, so the sub-unit checks then accept only 1.
int CCalendarExceptionWrapper::PeriodsPerDay() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->GetDates().GetUnitsPerDay() : 1;
}

// ---- Adding ------------------------------------------------------------------------------

bool CCalendarExceptionWrapper::Add(double start, double finish, int working, const Pattern& pattern,
                                    const std::string& name, int failure, unsigned int failureText) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || plan->GetCalendars().GetCalendar(calendar_) == nullptr)
    return Refuse(failure, failureText);
  // The flag tells the two ends apart: false for the start, true for the finish. GetStart and
  // GetFinish use the same flags on the way back, and a result of 0 or less counts as no usable
  // date.
  const int first = CalendarPeriodOf(*plan, start, false);
  const int last = CalendarPeriodOf(*plan, finish, true);
  if (first <= 0 || last <= 0) return Refuse(failure, failureText);
  PlanCalendars& calendars = plan->GetCalendars();
  // The work time gets one flag for each period of the day, all alike. With 24 units per day and
  // working passed as -1, that is 24 ones; SetWorkTime can vary them later.
  CalendarExceptionRecord record = calendars.AddCalendarException(
      name, first, last, std::vector<int>(static_cast<std::size_t>(PeriodsPerDay()), working != 0 ? 1 : 0));
  // The record is a local copy, so the pattern reaches the calendar only through
  // ApplyCalendarException below. Anything set after that call would be lost.
  record.Type = pattern.type;
  record.Period = pattern.period;
  record.MonthDay = pattern.monthDay;
  record.MonthName = pattern.monthName;
  record.MonthWeekDay = pattern.monthWeekDay;
  record.MonthPosition = pattern.monthPosition;
  // A negative weekday means that the pattern names none. Only AddWeekly sets one, and further
  // days of the week are switched on through SetWeek.
  if (pattern.weekday >= 0) record.Week[static_cast<std::size_t>(pattern.weekday)] = 1;
  if (!plan->ApplyCalendarException(calendar_, record, true)) return Refuse(failure, failureText);
  // From here on the object stands for the exception just added, taken to be the last in the list.
  // After a refusal it keeps its former index.
  exception_ = calendars.GetCalendar(calendar_)->GetExceptionCount() - 1;
  return true;
}

bool CCalendarExceptionWrapper::AddDaily(double start, double finish, int working, int period,
                                         const std::string& name) {
  if (!InRange(period, 1, kLongestPeriod)) return OutOfRange();
  Pattern pattern;
  // A period of 1 leaves the Pattern at its default type and period; 3, for example, makes it a
  // DayCount pattern with period 3.
  if (period > 1) {
    pattern.type = static_cast<int>(ExceptionRecurrence::DayCount);
    pattern.period = period;
  }
  return Add(start, finish, working, pattern, name, 7081, kStrAutomationDailyExceptionNotAdded);
}

bool CCalendarExceptionWrapper::AddWeekly(double start, double finish, int working, int period, int weekday,
                                          const std::string& name) {
  // The weekday becomes an index into the record's Week, hence 0 to 6 and not 1 to 7.
  if (!InRange(period, 1, kLongestWeeklyPeriod) || !InRange(weekday, 0, 6)) return OutOfRange();
  Pattern pattern;
  pattern.type = static_cast<int>(ExceptionRecurrence::Weekly);
  pattern.period = period;
  pattern.weekday = weekday;
  return Add(start, finish, working, pattern, name, 7082, kStrAutomationWeeklyExceptionNotAdded);
}

bool CCalendarExceptionWrapper::AddMonthlyDay(double start, double finish, int working, int monthDay, int period,
                                              const std::string& name) {
  if (!InRange(period, 1, kLongestPeriod) || !InRange(monthDay, 1, 31)) return OutOfRange();
  Pattern pattern;
  pattern.type = static_cast<int>(ExceptionRecurrence::MonthlyMonthDay);
  pattern.period = period;
  pattern.monthDay = monthDay;
  return Add(start, finish, working, pattern, name, 7083, kStrAutomationMonthlyDayExceptionNotAdded);
}

bool CCalendarExceptionWrapper::AddMonthlyPosition(double start, double finish, int working, int position,
                                                   int weekday, int period, const std::string& name) {
  // The position counts from 0 up to and including kMonthPositionLast, whereas the period starts
  // at 1.
  if (!InRange(position, 0, kMonthPositionLast) || !InRange(weekday, 0, 6) || !InRange(period, 1, kLongestPeriod))
    return OutOfRange();
  Pattern pattern;
  pattern.type = static_cast<int>(ExceptionRecurrence::MonthlyPosition);
  pattern.period = period;
  pattern.monthPosition = position;
  pattern.monthWeekDay = weekday;
  return Add(start, finish, working, pattern, name, 7084, kStrAutomationMonthlyPositionExceptionNotAdded);
}

bool CCalendarExceptionWrapper::AddYearlyDay(double start, double finish, int working, int monthDay, int monthName,
                                             const std::string& name) {
  // Yearly patterns take no period; the Pattern keeps its default, and SetPeriod leaves these
  // types alone as well.
  if (!InRange(monthDay, 1, 31) || !InRange(monthName, 1, 12)) return OutOfRange();
  Pattern pattern;
  pattern.type = static_cast<int>(ExceptionRecurrence::YearlyMonthDay);
  pattern.monthDay = monthDay;
  pattern.monthName = monthName;
  return Add(start, finish, working, pattern, name, 7085, kStrAutomationYearlyDayExceptionNotAdded);
}

bool CCalendarExceptionWrapper::AddYearlyPosition(double start, double finish, int working, int position,
                                                  int weekday, int monthName, const std::string& name) {
  if (!InRange(position, 0, kMonthPositionLast) || !InRange(weekday, 0, 6) || !InRange(monthName, 1, 12))
    return OutOfRange();
  Pattern pattern;
  pattern.type = static_cast<int>(ExceptionRecurrence::YearlyMonthPosition);
  pattern.monthPosition = position;
  pattern.monthWeekDay = weekday;
  pattern.monthName = monthName;
  return Add(start, finish, working, pattern, name, 7086, kStrAutomationYearlyPositionExceptionNotAdded);
}

bool CCalendarExceptionWrapper::Delete() {
  CBrenmoDoc* plan = document_.Get();
  // A missing plan and a deletion that the plan turns down end in the same error, and neither runs
  // the calendar update.
  if (plan == nullptr || !plan->DeleteCalendarException(calendar_, exception_))
    return Refuse(kErrorCalendarExceptionNotDeleted, kStrAutomationExceptionNotDeleted);
  RunCalendarAfterChange(*plan);
  return true;
}

// ---- Fields ------------------------------------------------------------------------------

bool CCalendarExceptionWrapper::Store(const CalendarExceptionRecord& changed) {
  // The exception index is not passed on, so the plan has only the record to tell which exception
  // is meant; setters must therefore start from a full copy of it. True comes back even if the
  // plan does not take the record, and only a taken one runs the calendar update.
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || !plan->RestoreExceptionRange(calendar_, changed)) return true;
  RunCalendarAfterChange(*plan);
  return true;
}

std::string CCalendarExceptionWrapper::GetName() const { return Bound().Name; }

bool CCalendarExceptionWrapper::SetName(const std::string& name) {
  CBrenmoDoc* plan = document_.Get();
  CalendarRecord* calendar = plan ? plan->GetCalendars().GetCalendar(calendar_) : nullptr;
  // With nothing bound the call changes nothing and still returns true. GetException also vouches
  // for the index used below.
  if (calendar == nullptr || GetException() == nullptr) return true;
  // The name lays out nothing: stored in place, the plan marked.
  calendar->Exceptions[static_cast<std::size_t>(exception_)].Name = name;
  plan->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  return true;
}

std::string CCalendarExceptionWrapper::GetGuid() const { return Bound().Key; }

double CCalendarExceptionWrapper::GetStart() {
  const CBrenmoDoc* plan = document_.Get();
  const OleDateTime date = plan ? plan->GetDates().DateToOleDate(Bound().StartDate, false, true) : OleDateTime();
  // An invalid date is reported through the error fields only; its value is returned all the same,
  // so the caller has to look at the error number.
  if (!date.IsValid()) Refuse(kErrorCalendarExceptionDate, kStrAutomationExceptionDate);
  return date.GetValue();
}

double CCalendarExceptionWrapper::GetFinish() {
  const CBrenmoDoc* plan = document_.Get();
  const OleDateTime date = plan ? plan->GetDates().DateToOleDate(Bound().FinishDate, true, true) : OleDateTime();
  if (!date.IsValid()) Refuse(kErrorCalendarExceptionDate, kStrAutomationExceptionDate);
  return date.GetValue();
}

bool CCalendarExceptionWrapper::SetStart(double date) {
  CalendarExceptionRecord changed = Bound();
  const CBrenmoDoc* plan = document_.Get();
  const int start = plan ? CalendarPeriodOf(*plan, date, false) : 0;
  // Start and finish may share a period: with a finish of 48, a start of 48 passes and 49 is
  // refused. A missing plan gives 0 and so ends in the same refusal.
  if (start <= 0 || start > changed.FinishDate)
    return Refuse(kErrorCalendarExceptionStartDate, kStrAutomationExceptionStartDate);
  changed.StartDate = start;
  return Store(changed);
}

bool CCalendarExceptionWrapper::SetFinish(double date) {
  CalendarExceptionRecord changed = Bound();
  const CBrenmoDoc* plan = document_.Get();
  const int finish = plan ? CalendarPeriodOf(*plan, date, true) : 0;
  // The mirror of the test in SetStart: the new finish is held against the stored start. To move
  // both dates later, set the finish first; to move both earlier, the start.
  if (finish <= 0 || finish < changed.StartDate)
    return Refuse(kErrorCalendarExceptionFinishDate, kStrAutomationExceptionFinishDate);
  changed.FinishDate = finish;
  return Store(changed);
}

int CCalendarExceptionWrapper::GetMonthName() const { return Bound().MonthName; }

bool CCalendarExceptionWrapper::SetMonthName(int month) {
  if (!InRange(month, 1, 12)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  // Only the yearly types use a month. For other types a valid month is accepted and dropped, but
  // month 13 has already been refused above, whatever the type.
  if (!IsType(changed, ExceptionRecurrence::YearlyMonthPosition, ExceptionRecurrence::YearlyMonthDay)) return true;
  changed.MonthName = month;
  return Store(changed);
}

int CCalendarExceptionWrapper::GetMonthDay() const { return Bound().MonthDay; }

bool CCalendarExceptionWrapper::SetMonthDay(int day) {
  if (!InRange(day, 1, 31)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  // The day of the month matters to the two types that repeat on a fixed day; the rest keep their
  // record unchanged.
  if (!IsType(changed, ExceptionRecurrence::MonthlyMonthDay, ExceptionRecurrence::YearlyMonthDay)) return true;
  changed.MonthDay = day;
  return Store(changed);
}

int CCalendarExceptionWrapper::GetMonthWeekDay() const { return Bound().MonthWeekDay; }

bool CCalendarExceptionWrapper::SetMonthWeekDay(int weekday) {
  if (!InRange(weekday, 0, 6)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  // The weekday belongs to the position types. Weekly exceptions keep their days in Week, which
  // SetWeek changes.
  if (!IsType(changed, ExceptionRecurrence::MonthlyPosition, ExceptionRecurrence::YearlyMonthPosition)) return true;
  changed.MonthWeekDay = weekday;
  return Store(changed);
}

int CCalendarExceptionWrapper::GetMonthPosition() const { return Bound().MonthPosition; }

bool CCalendarExceptionWrapper::SetMonthPosition(int position) {
  if (!InRange(position, 0, kMonthPositionLast)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  if (!IsType(changed, ExceptionRecurrence::MonthlyPosition, ExceptionRecurrence::YearlyMonthPosition)) return true;
  changed.MonthPosition = position;
  return Store(changed);
}

int CCalendarExceptionWrapper::GetType() const { return Bound().Type; }
int CCalendarExceptionWrapper::GetPeriod() const { return Bound().Period; }

bool CCalendarExceptionWrapper::SetPeriod(int period) {
  CalendarExceptionRecord changed = Bound();
  // The type is tested before the range here, because the longest period depends on it; a yearly
  // exception thus ignores any period, even 0.
  if (IsType(changed, ExceptionRecurrence::YearlyMonthPosition, ExceptionRecurrence::YearlyMonthDay)) return true;
  const int longest =
      changed.Type == static_cast<int>(ExceptionRecurrence::Weekly) ? kLongestWeeklyPeriod : kLongestPeriod;
  // A period of 100 is refused for a weekly exception and accepted for the other types that reach
  // this line.
  if (!InRange(period, 1, longest)) return OutOfRange();
  changed.Period = period;
  return Store(changed);
}

bool CCalendarExceptionWrapper::GetWeek(int weekday, bool& on) {
  // On a refusal the caller's flag is left untouched.
  if (!InRange(weekday, 0, 6)) return OutOfRange();
  on = Bound().Week[static_cast<std::size_t>(weekday)] != 0;
  return true;
}

bool CCalendarExceptionWrapper::SetWeek(int weekday, int flag) {
  // Automation passes True as -1, so it is taken as 1 before the range check; SetWorkTime makes no
  // such allowance.
  if (flag == -1) flag = 1;
  if (!InRange(weekday, 0, 6) || !InRange(flag, 0, 1)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  if (changed.Type != static_cast<int>(ExceptionRecurrence::Weekly)) return true;
  changed.Week[static_cast<std::size_t>(weekday)] = static_cast<std::int16_t>(flag);
  return Store(changed);
}

bool CCalendarExceptionWrapper::GetWorkTime(int subUnit, int& value) {
  // Sub-units count from 1, so with 24 units per day 1 to 24 are valid and stand for entries 0 to
  // 23.
  if (!InRange(subUnit, 1, PeriodsPerDay())) return OutOfRange();
  const std::vector<int>& flags = Bound().WorkTime;
  const auto at = static_cast<std::size_t>(subUnit - 1);
  // An entry past the end of the list reads as non-working: with 10 flags stored, sub-unit 11
  // looks for entry 10 and gives 0. Any non-zero flag reads as 1.
  value = at < flags.size() && flags[at] != 0 ? 1 : 0;
  return true;
}

bool CCalendarExceptionWrapper::SetWorkTime(int subUnit, int value) {
  if (!InRange(subUnit, 1, PeriodsPerDay()) || !InRange(value, 0, 1)) return OutOfRange();
  CalendarExceptionRecord changed = Bound();
  // Missing entries are non-working; the list grows to the plan's day.
  if (changed.WorkTime.size() < static_cast<std::size_t>(PeriodsPerDay()))
    changed.WorkTime.resize(static_cast<std::size_t>(PeriodsPerDay()), 0);
  // This index is within the list only because the copy has just been grown to the length of the
  // plan's day.
  changed.WorkTime[static_cast<std::size_t>(subUnit - 1)] = value;
  return Store(changed);
}

}  // namespace quel
