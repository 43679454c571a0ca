/*
 * Carries out a calendar object's operations on the plan. An operation typically fetches the plan
 * from the document reference, looks the calendar up by its key, checks its arguments and then
 * calls the plan; a failed check records a number and text and gives false. Dates become plan
 * periods through CalendarPeriodOf before anything is changed. The methods that alter periods do
 * not schedule: AfterChange is a separate call, so several edits can share one analysis. A
 * recorded error stays until the next refusal, AfterChange or Rebind, so it is to be read only
 * after a failed call.
 */
#include "automation/calendars/calendar_wrapper.h"

#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kCalendarValueOutOfRange = 5001;
// A date the plan's time axis does not hold carries this number.
constexpr int kCalendarDateOffAxis = 1;

// The first `count` characters of UTF-8 text, never cutting a character.
std::string CutToCharacters(const std::string& text, std::size_t count) {
  // Counts lead bytes only; continuation bytes (10xxxxxx) are skipped, so the cut falls just
  // before the lead byte of character count + 1. With count 2, the four bytes of "aéb" are cut at
  // offset 3, which keeps both bytes of the "é".
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) == 0x80) continue;
    if (characters == count) return text.substr(0, at);
    ++characters;
  }
  return text;
}

}  // namespace

// Callers take a result below 1 as a date off the axis, so usable periods start at 1. An invalid
// date gets 0 here without reaching the conversion.
int CalendarPeriodOf(const CBrenmoDoc& plan, double value, bool finish) {
  const OleDateTime date(value);
  return date.IsValid() ? plan.GetDates().OleDateToDate(date, finish) : 0;
}

void CCalendarWrapper::Rebind(std::string name, PlanDocumentRef document) {
  name_ = std::move(name);
  document_ = std::move(document);
  // The kept risk was found under the old key and document, so it must go with them.
  cachedRisk_ = nullptr;
  cachedRiskPosition_ = -1;
  errorNumber_ = 0;
  errorText_.clear();
}

// A missing document also gives -1, so a caller that tests the index needs no separate reason for
// a closed plan.
int CCalendarWrapper::GetCalendarIndex() const {
  const CBrenmoDoc* plan = document_.Get();
  return plan ? plan->FindCalendar(name_) : -1;
}

bool CCalendarWrapper::Refuse(int number, unsigned int stringId) { return RefuseWithText(number, LoadResString(stringId)); }

// The constant false lets a caller record the error and leave in one return statement.
bool CCalendarWrapper::RefuseWithText(int number, std::string text) {
  errorNumber_ = number;
  errorText_ = std::move(text);
  return false;
}

bool CCalendarWrapper::OutOfRange() { return Refuse(kCalendarValueOutOfRange, kStrAutomationValueOutOfRange); }

bool CCalendarWrapper::Add(const std::string& name) {
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr || !plan->AddCalendar(name)) return Refuse(kErrorCalendarNotAdded, kStrAutomationCalendarNotAdded);
  return true;
}

// The key is kept after the deletion. Later operations then find no calendar under it and refuse,
// unless another calendar takes that name.
bool CCalendarWrapper::Delete() {
  CBrenmoDoc* plan = document_.Get();
  std::string message;
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0 || !plan->DeleteCalendar(calendar, message, true))
    return Refuse(kErrorCalendarNotDeleted, kStrAutomationCalendarNotDeleted);
  return true;
}

bool CCalendarWrapper::SetName(const std::string& name) {
  CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  // Cut before the check, so two calendars never end up sharing the cut name.
  const std::string stored = CutToCharacters(name, kCalendarNameLength);
  if (plan == nullptr || calendar < 0 || stored.empty() || plan->FindCalendar(stored) >= 0 ||
      !plan->RenameCalendar(calendar, stored))
    return Refuse(kErrorCalendarNameExists, kStrAutomationCalendarNameExists);
  // The key must follow the rename at once, since the next lookup goes by name_ and would find
  // nothing under the old one.
  name_ = stored;
  return true;
}

std::string CCalendarWrapper::GetName() const {
  const CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return std::string();
  return plan->GetCalendars().GetCalendar(calendar)->Name;
}

bool CCalendarWrapper::SetWorkingTimeEx(int workingTime, double date, double finishDate) {
  CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return Refuse(kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  if (workingTime < 0 || workingTime > 2) return OutOfRange();
  // A start the axis does not hold is refused, not read as its first period.
  const int first = CalendarPeriodOf(*plan, date, false);
  if (first <= 0) return OutOfRange();
  int last = first;
  // Exactly 0.0 means that no finish was given. Otherwise the finish may share the first period
  // but not precede it: first 10 with last 10 is one period, first 10 with last 9 is refused.
  if (finishDate != 0.0) {
    last = CalendarPeriodOf(*plan, finishDate, true);
    if (last <= 0 || last < first) return OutOfRange();
  }
  if (workingTime == 2) {
    // The work week can differ from one period to the next, so each period is reset by itself,
    // while a fixed value is set over the whole range in one call below.
    for (int period = first; period <= last; ++period) plan->ResetPeriodToWorkWeek(calendar, period);
    return true;
  }
  plan->SetCalendarPeriods(calendar, first, last, workingTime == 1);
  return true;
}

bool CCalendarWrapper::GetWorkingTime(double first, double second, int kind, int& count) {
  const CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return Refuse(kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  // A kind outside 0..3 is not refused but read as 0. The mode then sets the sense of each date: 2
  // and 3 read the first as a finish, 1 and 3 read the second as a finish. Kind 1 therefore runs
  // from a start to a finish.
  const int mode = kind >= 0 && kind <= 3 ? kind : 0;
  const int a = CalendarPeriodOf(*plan, first, mode == 2 || mode == 3);
  const int b = a > 0 ? CalendarPeriodOf(*plan, second, mode == 1 || mode == 3) : 0;
  if (a <= 0 || b <= 0) return RefuseWithText(kCalendarDateOffAxis, LoadResString(kStrCalendarRangeWarning));
  count = plan->GetWorkingDurationOnTimeline(calendar, a, b, mode);
  return true;
}

bool CCalendarWrapper::GetNextWorkingDate(double start, int duration, int unit, double& date) {
  const CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return Refuse(kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  const int from = CalendarPeriodOf(*plan, start, false);
  if (from <= 0) return RefuseWithText(kCalendarDateOffAxis, LoadResString(kStrCalendarRangeWarning));
  const PlanDates& dates = plan->GetDates();
  // Days are turned into periods before the calendar is walked: 3 days at 8 periods a day are 24
  // working periods. Any unit other than 0 leaves the duration as it is.
  const int step = unit == 0 ? duration * dates.GetUnitsPerDay() : duration;
  date = dates.DateToOleDate(plan->AddCalendarWorkingSubUnits(calendar, from, step), false, true).GetValue();
  return true;
}

bool CCalendarWrapper::GetTemplateWorkingTime(int weekday, int subUnit, int& working) {
  const CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return Refuse(kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  const int periodsPerDay = plan->GetDates().GetUnitsPerDay();
  if (weekday < 0 || weekday > 6 || subUnit < 1 || subUnit > periodsPerDay) return OutOfRange();
  const PlanCalendars& calendars = plan->GetCalendars();
  // With 4 periods a day, sub-unit 3 reads period 2. Period 0 cannot be read alone, because
  // sub-unit 1 stands for the whole day: setting sub-unit 1 to working still reads back 0 while
  // one of periods 1 to 3 is non-working.
  if (subUnit > 1) {
    working = calendars.IsWorkWeekPeriod(calendar, weekday, subUnit - 1) ? 1 : 0;
    return true;
  }
  working = 1;
  for (int period = 0; period < periodsPerDay; ++period)
    if (!calendars.IsWorkWeekPeriod(calendar, weekday, period)) working = 0;
  return true;
}

bool CCalendarWrapper::SetTemplateWorkingTime(int workingTime, int weekday, int subUnit) {
  CBrenmoDoc* plan = document_.Get();
  const int calendar = GetCalendarIndex();
  if (plan == nullptr || calendar < 0) return Refuse(kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  const int periodsPerDay = plan->GetDates().GetUnitsPerDay();
  if (weekday < 0 || weekday > 6 || subUnit < 1 || subUnit > periodsPerDay || workingTime < 0 || workingTime > 1)
    return OutOfRange();
  plan->SetWorkWeekPeriod(calendar, weekday, subUnit - 1, workingTime == 1);
  return true;
}

int RunCalendarAfterChange(CBrenmoDoc& plan) {
  plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
  // A positive result is the failure. The step ends there, before the resource calendars are
  // rebuilt or marked stale.
  if (plan.OnPlanDataChanged(0, plan.Context().IsTimeAnalysisSuspended()) > 0) return kErrorCalendarAnalysisProblem;
  // Handlers of a risk run change calendars many times an iteration; the
  // iteration's analysis derives the effective calendars once.
  if (plan.IsRiskRunning()) {
    plan.MarkResourceCalendarsStale();
  } else {
    plan.RebuildResourceCalendars();
  }
  return 0;
}

int CCalendarWrapper::AfterChange() {
  // Clearing first means that a change which succeeds leaves number 0. It also wipes an earlier
  // refusal, so a caller that has its own error to report must record it after this call.
  errorNumber_ = 0;
  errorText_.clear();
  CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return 0;
  if (RunCalendarAfterChange(*plan) != 0) {
    Refuse(kErrorCalendarAnalysisProblem, kStrAutomationProblemAnalyzingPlan);
    return errorNumber_;
  }
  return 0;
}

}  // namespace quel
