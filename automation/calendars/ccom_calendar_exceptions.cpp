/*
 * Lets scripts read, change, add and remove the exceptions of one plan calendar. The collection
 * holds one object per exception record, and each object keeps the calendar's name and the
 * exception's key instead of the record. Reads and edits go through a wrapper that works on the
 * plan; when it refuses, its error number and text become the object's own. Field edits other than
 * start and finish share Apply, and the six add methods share Added, so refreshing and error
 * handling sit in those two. Both classes are made through Create, which runs Init or Fill after
 * construction.
 */
#include "automation/calendars/ccom_calendar_exceptions.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/calendars/calendar_exception_wrapper.h"
#include "automation/calendars/calendar_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_exception_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kExceptionIndexOutOfRange = 5000;
// Automation booleans are 16 bits wide, with true as -1, all bits set. A script's bitwise Not then
// turns true into 0; with 1 it would give -2, which still counts as true.
constexpr std::int16_t kScriptTrue = -1;

}  // namespace

// ---- CalendarException -------------------------------------------------------------------

Ref<CCOMCalendarException> CCOMCalendarException::Create(AutomationHost& host, const std::string& calendarName,
                                                         const std::string& key, PlanDocumentRef document) {
  // The constructor takes only the host, so Init has to follow before the object is used: it
  // supplies the calendar name, key and document.
  Ref<CCOMCalendarException> object(new CCOMCalendarException(host));
  object->Init(calendarName, key, std::move(document));
  return object;
}

bool CCOMCalendarException::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Turns the wrapper's failure into this object's error. Number and text are read from the wrapper,
// so call this after a refused call and before another wrapper call can replace them.
HRESULT CCOMCalendarException::Refused() {
  const CCalendarExceptionWrapper& wrapper = *GetWrapper();
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// The outcome waits in a local while the views refresh, and only then is a refusal turned into an
// error. The edit must return true when taken; when it returns false, Refused takes number and
// text from the same wrapper.
template <typename Edit>
HRESULT CCOMCalendarException::Apply(Edit edit) {
  const bool done = edit(*GetWrapper());
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return done ? S_OK : Refused();
}

// The lambda may capture Value by reference because Apply runs it before returning.
HRESULT CCOMCalendarException::put_Name(const std::string& Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetName(Value); });
}
HRESULT CCOMCalendarException::get_Name(std::string* result) {
  *result = GetWrapper()->GetName();
  return S_OK;
}

// Start and finish lay the calendar's exceptions again themselves; no
// further refresh.
HRESULT CCOMCalendarException::put_Finish(double Value) { return GetWrapper()->SetFinish(Value) ? S_OK : Refused(); }
HRESULT CCOMCalendarException::get_Finish(double* result) {
  *result = GetWrapper()->GetFinish();
  return S_OK;
}
HRESULT CCOMCalendarException::put_Start(double Value) { return GetWrapper()->SetStart(Value) ? S_OK : Refused(); }
HRESULT CCOMCalendarException::get_Start(double* result) {
  *result = GetWrapper()->GetStart();
  return S_OK;
}

// There is no setter for the GUID: the object finds its exception by it, so a changed GUID would
// cut the object off from its record.
HRESULT CCOMCalendarException::get_Guid(std::string* result) {
  *result = GetWrapper()->GetGuid();
  return S_OK;
}

HRESULT CCOMCalendarException::put_MonthName(std::int32_t Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetMonthName(Value); });
}
HRESULT CCOMCalendarException::get_MonthName(std::int32_t* result) {
  *result = GetWrapper()->GetMonthName();
  return S_OK;
}
HRESULT CCOMCalendarException::put_MonthDay(std::int32_t Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetMonthDay(Value); });
}
HRESULT CCOMCalendarException::get_MonthDay(std::int32_t* result) {
  *result = GetWrapper()->GetMonthDay();
  return S_OK;
}
HRESULT CCOMCalendarException::put_MonthWeekDay(std::int32_t Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetMonthWeekDay(Value); });
}
HRESULT CCOMCalendarException::get_MonthWeekDay(std::int32_t* result) {
  *result = GetWrapper()->GetMonthWeekDay();
  return S_OK;
}
HRESULT CCOMCalendarException::put_MonthPosition(std::int32_t Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetMonthPosition(Value); });
}
HRESULT CCOMCalendarException::get_MonthPosition(std::int32_t* result) {
  *result = GetWrapper()->GetMonthPosition();
  return S_OK;
}
HRESULT CCOMCalendarException::get_Type(std::int32_t* result) {
  *result = GetWrapper()->GetType();
  return S_OK;
}
HRESULT CCOMCalendarException::put_Period(std::int32_t Value) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetPeriod(Value); });
}
HRESULT CCOMCalendarException::get_Period(std::int32_t* result) {
  *result = GetWrapper()->GetPeriod();
  return S_OK;
}

// bOn is handed on as the raw 16-bit value, so a script's -1 reaches the wrapper unchanged.
HRESULT CCOMCalendarException::SetWeek(std::int32_t WeekDay, std::int16_t bOn) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetWeek(WeekDay, bOn); });
}
// The day's state comes back through the bool, while the return value tells whether the request
// was accepted. A refusal leaves result untouched; otherwise true becomes -1 and false 0.
HRESULT CCOMCalendarException::GetWeek(std::int32_t WeekDay, std::int16_t* result) {
  bool on = false;
  if (!GetWrapper()->GetWeek(WeekDay, on)) return Refused();
  *result = on ? kScriptTrue : 0;
  return S_OK;
}

HRESULT CCOMCalendarException::SetWorkTime(std::int32_t SubUnit, std::int32_t eWorkingTime) {
  return Apply([&](CCalendarExceptionWrapper& wrapper) { return wrapper.SetWorkTime(SubUnit, eWorkingTime); });
}
// The value lands in a local first, so result is written only once the wrapper has accepted the
// request.
HRESULT CCOMCalendarException::GetWorkTime(std::int32_t SubUnit, std::int32_t* result) {
  int value = 0;
  if (!GetWrapper()->GetWorkTime(SubUnit, value)) return Refused();
  *result = value;
  return S_OK;
}

// Checks for itself that the exception still exists, because the collection's Remove calls it
// directly. For an exception already gone it reports the not-valid error without reaching the
// wrapper's Delete.
HRESULT CCOMCalendarException::DeleteException() {
  if (!Locate()) return ReportErrorString(Interface(), kErrorCalendarExceptionNotValid, kStrAutomationExceptionNotValid);
  return GetWrapper()->Delete() ? S_OK : Refused();
}

// ---- CalendarExceptions ------------------------------------------------------------------

Ref<CCOMCalendarExceptions> CCOMCalendarExceptions::Create(AutomationHost& host, const std::string& calendarName,
                                                           PlanDocumentRef document) {
  Ref<CCOMCalendarExceptions> exceptions(new CCOMCalendarExceptions(host, calendarName, std::move(document)));
  exceptions->Fill();
  return exceptions;
}

CCOMCalendarExceptions::CCOMCalendarExceptions(AutomationHost& host, std::string calendarName,
                                               PlanDocumentRef document)
    : m_host(host), m_calendarName(std::move(calendarName)), m_document(std::move(document)) {
  // Keyed lookup goes with GetKey, which supplies the GUID text of an element.
  SetKeyed(true);
}

// Empties the list only. The plan's exceptions stay; deleting one takes Remove or DeleteException.
CCOMCalendarExceptions::~CCOMCalendarExceptions() { RemoveAll(); }

bool CCOMCalendarExceptions::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Builds the list in the order of the calendar's records. A missing document, or a calendar no
// longer found by its name, leaves it empty without an error, so get_Count then gives 0.
void CCOMCalendarExceptions::Fill() {
  // Without this a second call would list the same exceptions twice.
  RemoveAll();
  const CBrenmoDoc* plan = m_document.Get();
  if (plan == nullptr) return;
  const CalendarRecord* calendar = plan->GetCalendars().GetCalendar(plan->FindCalendar(m_calendarName));
  if (calendar == nullptr) return;
  // Each object gets the record's key, not its address, so it does not depend on the record
  // staying at the same place in memory.
  for (const CalendarExceptionRecord& exception : calendar->Exceptions)
    CVariantList::Add(
        Ref<Dispatch>(CCOMCalendarException::Create(m_host, m_calendarName, exception.Key, m_document).Get()));
}

// The add has to succeed before GetException is asked for the new record, whose key the object is
// made from. A refusal returns before the list, result, schedule or views are touched: a list of
// two stays at two, while a successful add makes it three.
template <typename Adder>
HRESULT CCOMCalendarExceptions::Added(Adder add, Ref<Dispatch>* result) {
  CBrenmoDoc& plan = *m_document.Get();
  // The calendar is looked up again for every add because only its name is stored.
  CCalendarExceptionWrapper adder(plan.FindCalendar(m_calendarName), m_document);
  if (!add(adder)) return ReportError(Interface(), adder.GetErrorNumber(), adder.GetErrorText());
  const Ref<CCOMCalendarException> added =
      CCOMCalendarException::Create(m_host, m_calendarName, adder.GetException()->Key, m_document);
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  // Marked and scheduled, so a closing plan keeps the exception.
  RunCalendarAfterChange(plan);
  // Comes after the scheduling, so the views are refreshed once that has run.
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMCalendarExceptions::AddDaily(double StartDate, double FinishDate, std::int16_t Working,
                                         std::int32_t Period, const std::string& Name, Ref<Dispatch>* result) {
  return Added([&](CCalendarExceptionWrapper& adder) { return adder.AddDaily(StartDate, FinishDate, Working, Period, Name); },
               result);
}

HRESULT CCOMCalendarExceptions::AddWeekly(double StartDate, double FinishDate, std::int16_t Working,
                                          std::int32_t Period, std::int32_t WeekDay, const std::string& Name,
                                          Ref<Dispatch>* result) {
  return Added(
      [&](CCalendarExceptionWrapper& adder) {
        return adder.AddWeekly(StartDate, FinishDate, Working, Period, WeekDay, Name);
      },
      result);
}

// The day and period arguments are both 32-bit integers, so a swapped pair would compile without
// complaint. Keep the order the same here and in the wrapper call.
HRESULT CCOMCalendarExceptions::AddMonthlyDay(double StartDate, double FinishDate, std::int16_t Working,
                                              std::int32_t MonthDay, std::int32_t Period, const std::string& Name,
                                              Ref<Dispatch>* result) {
  return Added(
      [&](CCalendarExceptionWrapper& adder) {
        return adder.AddMonthlyDay(StartDate, FinishDate, Working, MonthDay, Period, Name);
      },
      result);
}

HRESULT CCOMCalendarExceptions::AddMonthlyPosition(double StartDate, double FinishDate, std::int16_t Working,
                                                   std::int32_t MonthPosition, std::int32_t MonthWeekDay,
                                                   std::int32_t Period, const std::string& Name,
                                                   Ref<Dispatch>* result) {
  return Added(
      [&](CCalendarExceptionWrapper& adder) {
        return adder.AddMonthlyPosition(StartDate, FinishDate, Working, MonthPosition, MonthWeekDay, Period, Name);
      },
      result);
}

// The yearly kinds take MonthName where the monthly kinds take Period, and the type is the same,
// so the compiler cannot catch a mix-up.
HRESULT CCOMCalendarExceptions::AddYearlyDay(double StartDate, double FinishDate, std::int16_t Working,
                                             std::int32_t MonthDay, std::int32_t MonthName, const std::string& Name,
                                             Ref<Dispatch>* result) {
  return Added(
      [&](CCalendarExceptionWrapper& adder) {
        return adder.AddYearlyDay(StartDate, FinishDate, Working, MonthDay, MonthName, Name);
      },
      result);
}

HRESULT CCOMCalendarExceptions::AddYearlyPosition(double StartDate, double FinishDate, std::int16_t Working,
                                                  std::int32_t MonthPosition, std::int32_t MonthWeekDay,
                                                  std::int32_t MonthName, const std::string& Name,
                                                  Ref<Dispatch>* result) {
  return Added(
      [&](CCalendarExceptionWrapper& adder) {
        return adder.AddYearlyPosition(StartDate, FinishDate, Working, MonthPosition, MonthWeekDay, MonthName, Name);
      },
      result);
}

// When nothing matches, result is left as it was. Otherwise the caller gets the very object the
// list holds, not a new one for the same exception.
HRESULT CCOMCalendarExceptions::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kExceptionIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMCalendarExceptions::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

// Deletes the exception from the plan first and takes the element off the list only after that
// succeeded. If the delete fails, its error is passed on and the member stays listed.
HRESULT CCOMCalendarExceptions::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kExceptionIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // Holds a reference for the rest of the method, so the object outlives its removal from the
  // list. The cast relies on Fill and Added putting only CCOMCalendarException objects there.
  const Ref<CCOMCalendarException> member(&static_cast<CCOMCalendarException&>(*found));
  const HRESULT removed = member->DeleteException();
  if (removed != S_OK) return removed;
  RemoveElement(found);
  return S_OK;
}

HRESULT CCOMCalendarExceptions::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

// An element whose exception is gone yields an empty string, not its former GUID.
std::string CCOMCalendarExceptions::GetKey(Dispatch& element) const {
  return static_cast<CCOMCalendarException&>(element).GetExceptionKey();
}

}  // namespace quel
