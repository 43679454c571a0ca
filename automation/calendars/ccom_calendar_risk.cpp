/*
 * Exposes a calendar's risk settings and risk date ranges to scripts through three objects: the
 * risk, a list of ranges and a single range. They reach the plan through a calendar wrapper, and
 * their properties and edits first check RiskGone, so a calendar that has lost its risk answers
 * with a numbered error. A range object knows its range by position plus a remembered copy of its
 * values. That copy is renewed after the object's own successful edits, and positions move down
 * when the list removes an earlier range. Edits refresh the views.
 */
#include "automation/calendars/ccom_calendar_risk.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/calendars/calendar_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;
// The three risk-gone errors share one text, and the number tells which kind of object was asked:
// 6241 the risk, 6261 the list, 6281 a single range.
constexpr int kErrorCalendarRiskGone = 6241;
constexpr int kErrorRangesRiskGone = 6261;
constexpr int kErrorRangeNotValid = 6280;
constexpr int kErrorRangeRiskGone = 6281;

// A missing plan counts as not running, so callers can pass the result of GetDocument without
// testing it.
bool CalendarPlanRiskRunning(const CBrenmoDoc* plan) { return plan != nullptr && plan->IsRiskRunning(); }

// VARIANT_TRUE is -1, so a plain cast of the flag, which gives 1, would not compare equal to a
// script's True.
std::int16_t CalendarRiskBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

// ---- CalendarRisk ----------------------------------------------------------------

Ref<CCOMCalendarRisk> CCOMCalendarRisk::Create(AutomationHost& host, const std::string& calendar,
                                               PlanDocumentRef document) {
  Ref<CCOMCalendarRisk> object(new CCOMCalendarRisk(host));
  object->Init(calendar, std::move(document));
  return object;
}

bool CCOMCalendarRisk::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMCalendarRisk::IsRiskRunning() const { return CalendarPlanRiskRunning(GetDocument()); }

// Gives S_OK while the calendar has a risk and reports 6241 otherwise. The properties call it
// first and return its failure before they touch the wrapper's risk data or result.
HRESULT CCOMCalendarRisk::RiskGone() {
  if (GetWrapper()->HasCalendarRisk()) return S_OK;
  return ReportErrorString(Interface(), kErrorCalendarRiskGone, kStrAutomationCalendarRiskNotValid);
}

// Finishes a setter: the views are refreshed whether or not the value was taken, then a refusal is
// reported. A refusal may carry no number; 0 goes out as an unnumbered error with empty text
// instead of being passed on as an error number.
HRESULT CCOMCalendarRisk::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(m_host, *GetDocument());
  if (done) return S_OK;
  const CCalendarWrapper& wrapper = *GetWrapper();
  if (wrapper.GetErrorNumber() == 0) return ReportUnnumberedError(Interface(), std::string());
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// Every read builds a new list, so two reads give two separate lists, and removing a range through
// one does not shorten the other.
HRESULT CCOMCalendarRisk::get_RiskDateRanges(Ref<Dispatch>* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = Ref<Dispatch>(CCOMRiskDateRanges::Create(m_host, GetKey(), GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMCalendarRisk::get_RiskId(std::int32_t* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = GetWrapper()->GetCalendarRiskId();
  return S_OK;
}

// The wrapper's setter runs while the argument is evaluated, so the change is made before AfterPut
// refreshes the views.
HRESULT CCOMCalendarRisk::put_RiskOn(std::int16_t Value) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  return AfterPut(GetWrapper()->SetRiskOn(Value));
}

HRESULT CCOMCalendarRisk::get_RiskOn(std::int16_t* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = CalendarRiskBool(GetWrapper()->GetRiskOn());
  return S_OK;
}

HRESULT CCOMCalendarRisk::put_RiskFunction(const std::string& Value) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  return AfterPut(GetWrapper()->SetRiskFunction(Value));
}

HRESULT CCOMCalendarRisk::get_RiskFunction(std::string* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = GetWrapper()->GetRiskFunction();
  return S_OK;
}

HRESULT CCOMCalendarRisk::get_Description(std::string* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = GetWrapper()->GetRiskDescription();
  return S_OK;
}

HRESULT CCOMCalendarRisk::put_Notes(const std::string& Value) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  return AfterPut(GetWrapper()->SetRiskNotes(Value));
}

HRESULT CCOMCalendarRisk::get_Notes(std::string* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = GetWrapper()->GetRiskNotes();
  return S_OK;
}

// ---- RiskDateRange ---------------------------------------------------------------

Ref<CCOMRiskDateRange> CCOMRiskDateRange::Create(AutomationHost& host, const std::string& calendar,
                                                 PlanDocumentRef document, int position) {
  // Order matters here: Remember reads the range through the wrapper, which works from the
  // calendar and document given to Init.
  Ref<CCOMRiskDateRange> object(new CCOMRiskDateRange(host, position));
  object->Init(calendar, std::move(document));
  object->Remember();
  return object;
}

bool CCOMRiskDateRange::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMRiskDateRange::IsRiskRunning() const { return CalendarPlanRiskRunning(GetDocument()); }

// Copies the range's present values as the mark by which IsRangeValid recognises it later. If
// there is no range at the position, the earlier copy stays.
void CCOMRiskDateRange::Remember() {
  if (const CRiskCalendar* range = GetWrapper()->GetDateRange(m_position)) m_seen = *range;
}

// A position alone cannot show that another range has moved into it, so the values are compared
// too. If ranges 0 and 1 differ and range 0 is removed elsewhere, an object at position 0 meets
// the other range's values and is no longer valid.
bool CCOMRiskDateRange::IsRangeValid() const {
  CCalendarWrapper& wrapper = *GetWrapper();
  // A missing calendar risk is not called an invalid range here; that case is left to RiskGone and
  // its own number, 6281.
  if (!wrapper.HasCalendarRisk()) return true;
  const CRiskCalendar* range = wrapper.GetDateRange(m_position);
  return range != nullptr && *range == m_seen;
}

// Keeps the position in step after a removal. With ranges at 0, 1 and 2 and the one at 1 removed,
// the object at 2 moves to 1 and the one at 0 stays. The remembered values stay as they are,
// because it is still the same range.
void CCOMRiskDateRange::RangeRemovedAt(int position) {
  if (m_position > position) --m_position;
}

HRESULT CCOMRiskDateRange::RiskGone() {
  if (GetWrapper()->HasCalendarRisk()) return S_OK;
  return ReportErrorString(Interface(), kErrorRangeRiskGone, kStrAutomationCalendarRiskNotValid);
}

// Common path of the five range setters. The callable gets the wrapper and returns whether the
// value was taken; on false, the error is read from that same wrapper after the refresh.
template <typename Put>
HRESULT CCOMRiskDateRange::ApplyPut(Put put) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  CCalendarWrapper& wrapper = *GetWrapper();
  const bool done = put(wrapper);
  // An accepted edit changes the stored range, so without a new copy IsRangeValid would reject
  // this object because of its own change.
  if (done) Remember();
  CCOMHelper::RefreshAfterChange(m_host, *GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// m_position is read when the lambda runs, so the edit goes to the position as earlier removals
// have shifted it.
HRESULT CCOMRiskDateRange::put_Probability(double Value) {
  return ApplyPut([&](CCalendarWrapper& w) { return w.SetRangeProbability(m_position, Value); });
}
HRESULT CCOMRiskDateRange::put_RangeLength(std::int32_t Value) {
  return ApplyPut([&](CCalendarWrapper& w) { return w.SetRangeLength(m_position, Value); });
}
HRESULT CCOMRiskDateRange::put_ApplyTo(std::int32_t Value) {
  return ApplyPut([&](CCalendarWrapper& w) { return w.SetRangeApplyTo(m_position, Value); });
}
HRESULT CCOMRiskDateRange::put_ToDate(double Value) {
  return ApplyPut([&](CCalendarWrapper& w) { return w.SetRangeToDate(m_position, Value); });
}
HRESULT CCOMRiskDateRange::put_FromDate(double Value) {
  return ApplyPut([&](CCalendarWrapper& w) { return w.SetRangeFromDate(m_position, Value); });
}

HRESULT CCOMRiskDateRange::get_Probability(double* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  GetWrapper()->GetRangeProbability(m_position, *result);
  return S_OK;
}
HRESULT CCOMRiskDateRange::get_RangeLength(std::int32_t* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  int length = 0;
  GetWrapper()->GetRangeLength(m_position, length);
  *result = length;
  return S_OK;
}
HRESULT CCOMRiskDateRange::get_ApplyTo(std::int32_t* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  int applyTo = 0;
  GetWrapper()->GetRangeApplyTo(m_position, applyTo);
  *result = applyTo;
  return S_OK;
}
HRESULT CCOMRiskDateRange::get_ToDate(double* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  GetWrapper()->GetRangeToDate(m_position, *result);
  return S_OK;
}
HRESULT CCOMRiskDateRange::get_FromDate(double* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  GetWrapper()->GetRangeFromDate(m_position, *result);
  return S_OK;
}

// ---- RiskDateRanges --------------------------------------------------------------

Ref<CCOMRiskDateRanges> CCOMRiskDateRanges::Create(AutomationHost& host, const std::string& calendar,
                                                   PlanDocumentRef document) {
  Ref<CCOMRiskDateRanges> list(new CCOMRiskDateRanges(host));
  list->Init(calendar, std::move(document));
  list->Fill();
  return list;
}

bool CCOMRiskDateRanges::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMRiskDateRanges::IsRiskRunning() const { return CalendarPlanRiskRunning(GetDocument()); }

// An object's position is its index in m_lstCalendar, so three entries give positions 0, 1 and 2.
// A calendar without a risk leaves the list empty.
void CCOMRiskDateRanges::Fill() {
  const CRisk* risk = GetWrapper()->GetCalendarRisk(false);
  if (risk == nullptr) return;
  const int count = static_cast<int>(risk->m_lstCalendar.size());
  for (int position = 0; position < count; ++position)
    CVariantList::Add(Ref<Dispatch>(CCOMRiskDateRange::Create(m_host, CGhostCalendar::GetKey(), GetDocumentRef(), position).Get()));
}

HRESULT CCOMRiskDateRanges::RiskGone() {
  if (GetWrapper()->HasCalendarRisk()) return S_OK;
  return ReportErrorString(Interface(), kErrorRangesRiskGone, kStrAutomationCalendarRiskNotValid);
}

// The range goes into the plan first, and the position returned by the wrapper ties the new object
// to it. Create then remembers the values as they were stored, not as they were passed in.
HRESULT CCOMRiskDateRanges::Add(double FromDate, double ToDate, std::int32_t ApplyTo, std::int32_t RangeLength,
                                double Probability, Ref<Dispatch>* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  const int position = GetWrapper()->AddDateRange(FromDate, ToDate, ApplyTo, RangeLength, Probability);
  // The qualified call gives the calendar's key; the list's own GetKey takes an element.
  Ref<CCOMRiskDateRange> range = CCOMRiskDateRange::Create(m_host, CGhostCalendar::GetKey(), GetDocumentRef(), position);
  // Qualified because this class has its own Add, which takes a range's fields and not an element.
  CVariantList::Add(Ref<Dispatch>(range.Get()));
  *result = Ref<Dispatch>(range.Get());
  CCOMHelper::RefreshAfterChange(m_host, *GetDocument());
  return S_OK;
}

// The risk is checked before the lookup, so a lost risk is reported as 6261 and not as an index
// out of range.
HRESULT CCOMRiskDateRanges::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

// Counts the elements of this list, not the risk's ranges, so a range added through another list
// is not included.
HRESULT CCOMRiskDateRanges::get_Count(std::int32_t* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

// The plan is marked changed and the views refreshed, as for every other
// change of the ranges, so that a plan closed next keeps the removal.
HRESULT CCOMRiskDateRanges::Remove(const Variant& vntIndexKey) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  Dispatch* found = Find(vntIndexKey);
  if (found == nullptr) return ReportErrorString(Interface(), kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  auto* range = static_cast<CCOMRiskDateRange*>(found);
  // Removal goes by position, so an object that no longer matches its range must stop here.
  // Otherwise RemoveDateRange would take out whichever range now stands at that place.
  if (!range->IsRangeValid())
    return ReportErrorString(Interface(), kErrorRangeNotValid, kStrAutomationCalendarRiskCalendarNotValid);
  // Read before RemoveElement, after which the object may no longer exist, and kept for shifting
  // the later ranges.
  const int position = range->GetPosition();
  GetWrapper()->RemoveDateRange(position);
  RemoveElement(found);
  // The list's later ranges moved down one place with their ranges.
  for (long i = 0; i < GetCount(); ++i)
    static_cast<CCOMRiskDateRange*>(GetAt(static_cast<std::size_t>(i)))->RangeRemovedAt(position);
  CCOMHelper::RefreshAfterChange(m_host, *GetDocument());
  return S_OK;
}

HRESULT CCOMRiskDateRanges::get_NewEnum(Ref<Dispatch>* result) {
  if (const HRESULT gone = RiskGone(); Failed(gone)) return gone;
  *result = NewEnum();
  return S_OK;
}

}  // namespace quel
