/*
 * Turns automation calls on calendars into operations of a calendar wrapper, and the wrapper's
 * error number and text into the reported error. Changes of name or working time run through
 * Apply, which edits, does the after-change step and refreshes the views; queries call the wrapper
 * directly and answer failures through Refused. The collection keeps one calendar object per list
 * element, built by Fill from the plan and then changed by its own Add and Remove, which alter
 * plan and list together. Calendar objects and collection reach the plan through the same document
 * reference, so both turn invalid when it closes.
 */
#include "automation/calendars/ccom_calendars.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/calendars/ccom_calendar_exceptions.h"
#include "automation/calendars/ccom_calendar_risk.h"
#include "automation/calendars/calendar_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

constexpr int kCalendarIndexOutOfRange = 5000;
// The two actions with a branch of their own in Risk; any other value, 0 included, only hands out
// the risk that exists.
constexpr int kCalendarRiskCreate = -1;
constexpr int kCalendarRiskDelete = 1;

}  // namespace

// ---- Calendar ----------------------------------------------------------------------------

Ref<CCOMCalendar> CCOMCalendar::Create(AutomationHost& host, const std::string& name, PlanDocumentRef document) {
  Ref<CCOMCalendar> object(new CCOMCalendar(host));
  object->Init(name, std::move(document));
  return object;
}

bool CCOMCalendar::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// With the plan gone the answer is no instead of a read through null; IsObjectValid reports that
// case, since no calendar is found then.
bool CCOMCalendar::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// Reads the error the wrapper holds at this moment, so call it straight after the failed
// operation, before the wrapper is used for anything else.
HRESULT CCOMCalendar::Refused() {
  const CCalendarWrapper& wrapper = *GetWrapper();
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// Takes a callable that gets the wrapper and returns whether the change was accepted. Plan and
// wrapper are dereferenced untested, so the object must be valid on entry.
template <typename Edit>
HRESULT CCOMCalendar::Apply(Edit edit) {
  CCalendarWrapper& wrapper = *GetWrapper();
  CBrenmoDoc& plan = *GetDocument();
  const bool done = edit(wrapper);
  // Without the after-change step a closing plan would drop the change.
  if (done) wrapper.AfterChange();
  CCOMHelper::RefreshAfterChange(plan);
  if (done) return S_OK;
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

HRESULT CCOMCalendar::put_Name(const std::string& Value) {
  return Apply([&](CCalendarWrapper& wrapper) {
    // A refused name returns before Init, so the object keeps its old key. Once accepted, the key
    // is read back from the wrapper, and AfterChange in Apply then runs on the wrapper already
    // bound to the new name.
    if (!wrapper.SetName(Value)) return false;
    // This object follows the calendar under its new name.
    Init(wrapper.GetKey(), GetDocumentRef());
    return true;
  });
}

HRESULT CCOMCalendar::get_Name(std::string* result) {
  *result = GetWrapper()->GetName();
  return S_OK;
}

HRESULT CCOMCalendar::SetWorkingTimeEx(std::int32_t eWorkingTime, double Date, double FinishDate) {
  return Apply(
      [&](CCalendarWrapper& wrapper) { return wrapper.SetWorkingTimeEx(eWorkingTime, Date, FinishDate); });
}

// -1 makes the risk when there is none, 1 deletes it (and hands out
// Nothing), 0 hands out the risk there is.
HRESULT CCOMCalendar::Risk(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  CCalendarWrapper& wrapper = *GetWrapper();
  *result = Ref<Dispatch>();
  // The result is already Nothing here, so a refused delete or create leaves no object with the
  // caller.
  if (RiskObjectAction == kCalendarRiskDelete) {
    if (!wrapper.DeleteCalendarRisk()) return Refused();
    CCOMHelper::RefreshAfterChange(*GetDocument());
    return S_OK;
  }
  // Creating does not return here but falls through to the hand-out below: with -1 on a calendar
  // without a risk, the risk is made, the views are refreshed, and the new risk's object is
  // returned.
  if (RiskObjectAction == kCalendarRiskCreate) {
    if (wrapper.GetCalendarRisk(true) == nullptr) return Refused();
    CCOMHelper::RefreshAfterChange(*GetDocument());
  }
  // Having no risk is not an error: action 0 then gives S_OK with Nothing, which callers must test
  // for.
  if (!wrapper.HasCalendarRisk()) return S_OK;
  *result = Ref<Dispatch>(CCOMCalendarRisk::Create(m_host, GetKey(), GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMCalendar::GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference,
                                     std::int32_t* result) {
  // Filled through a local, so a refusal leaves the caller's result as it was; the next two
  // getters do the same.
  int count = 0;
  if (!GetWrapper()->GetWorkingTime(Date1, Date2, WorkingTimeDifference, count)) return Refused();
  *result = count;
  return S_OK;
}

HRESULT CCOMCalendar::GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                                         double* result) {
  double date = 0.0;
  if (!GetWrapper()->GetNextWorkingDate(StartDate, Duration, WorkingUnit, date)) return Refused();
  *result = date;
  return S_OK;
}

HRESULT CCOMCalendar::GetTemplateWorkingTime(std::int32_t WeekDay, std::int32_t SubUnit, std::int32_t* result) {
  int working = 0;
  if (!GetWrapper()->GetTemplateWorkingTime(WeekDay, SubUnit, working)) return Refused();
  *result = working;
  return S_OK;
}

HRESULT CCOMCalendar::SetTemplateWorkingTime(std::int32_t WorkingTime, std::int32_t WeekDay, std::int32_t SubUnit) {
  return Apply(
      [&](CCalendarWrapper& wrapper) { return wrapper.SetTemplateWorkingTime(WorkingTime, WeekDay, SubUnit); });
}

HRESULT CCOMCalendar::get_CalendarExceptions(Ref<Dispatch>* result) {
  // Asked without the modal check, so validity is tested here.
  if (!IsValid()) return ReportErrorString(Interface(), kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  *result = Ref<Dispatch>(CCOMCalendarExceptions::Create(m_host, GetKey(), GetDocumentRef()).Get());
  return S_OK;
}

// Neither marks the plan nor refreshes the views: CCOMCalendars::Remove does both after it has
// dropped the element. Calling this from elsewhere means taking over those two steps.
HRESULT CCOMCalendar::DeleteCalendar() {
  if (!IsValid()) return ReportErrorString(Interface(), kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
  if (GetWrapper()->Delete()) return S_OK;
  return Refused();
}

// ---- Calendars ---------------------------------------------------------------------------

Ref<CCOMCalendars> CCOMCalendars::Create(AutomationHost& host, PlanDocumentRef document) {
  Ref<CCOMCalendars> calendars(new CCOMCalendars(host, std::move(document)));
  calendars->Fill();
  return calendars;
}

CCOMCalendars::CCOMCalendars(AutomationHost& host, PlanDocumentRef document)
    : m_host(host), m_document(std::move(document)) {
  // Turns on lookup by key; GetKey below supplies the calendar name of an element.
  SetKeyed(true);
}

CCOMCalendars::~CCOMCalendars() { RemoveAll(); }

bool CCOMCalendars::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMCalendars::IsRiskRunning() const {
  const CBrenmoDoc* plan = m_document.Get();
  return plan != nullptr && plan->IsRiskRunning();
}

// The plan's own calendars only: the temporary resource calendars lie
// beyond them.
void CCOMCalendars::Fill() {
  // Emptied first, so filling again cannot list a calendar twice. With the plan gone the list
  // simply stays empty.
  RemoveAll();
  const CBrenmoDoc* plan = m_document.Get();
  if (plan == nullptr) return;
  const PlanCalendars& calendars = plan->GetCalendars();
  for (int c = 0; c < calendars.GetCalendarCount(); ++c)
    CVariantList::Add(Ref<Dispatch>(CCOMCalendar::Create(m_host, calendars.GetCalendar(c)->Name, m_document).Get()));
}

HRESULT CCOMCalendars::Add(const std::string& bstrCalendarName, Ref<Dispatch>* result) {
  // Needs an open plan on entry, the condition IsObjectValid tests.
  CBrenmoDoc& plan = *m_document.Get();
  // A short-lived wrapper that does the adding and holds the error if the name is refused; in that
  // case neither list nor views are touched.
  CCalendarWrapper adder(std::string(), m_document);
  if (!adder.Add(bstrCalendarName))
    return ReportError(Interface(), adder.GetErrorNumber(), adder.GetErrorText());
  // List and caller share this one object, so a rename through the returned object also re-keys
  // the list's element.
  const Ref<CCOMCalendar> added = CCOMCalendar::Create(m_host, bstrCalendarName, m_document);
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  // The plan-data-changed path: marked modified, views updated, scheduled.
  plan.SetTaskField(-1, -1, nullptr, std::string(), false);
  CCOMHelper::RefreshAfterChange(plan);
  return S_OK;
}

HRESULT CCOMCalendars::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kCalendarIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMCalendars::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMCalendars::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kCalendarIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // Holds the object past RemoveElement, which drops the list's own reference while the wrapper is
  // still needed below. The cast relies on Fill and Add putting nothing but CCOMCalendar objects
  // in the list.
  const Ref<CCOMCalendar> member(&static_cast<CCOMCalendar&>(*found));
  // The plan comes first: if the calendar cannot be deleted, the element stays listed and the
  // member's error is passed on.
  const HRESULT removed = member->DeleteCalendar();
  if (removed != S_OK) return removed;
  RemoveElement(found);
  // Unmarked, a closing plan would bring the calendar back.
  member->GetWrapper()->AfterChange();
  CCOMHelper::RefreshAfterChange(*m_document.Get());
  return S_OK;
}

HRESULT CCOMCalendars::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

// Worked out at each call, not stored: an element renamed through its own object from A to B
// answers B, while one whose calendar was renamed by another path answers with an empty name.
std::string CCOMCalendars::GetKey(Dispatch& element) const {
  return static_cast<CCOMCalendar&>(element).GetCalendarKey();
}

}  // namespace quel
