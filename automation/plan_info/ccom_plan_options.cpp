/*
 * Answers a client's reads and writes of plan options by passing each one to the plan's wrapper.
 * The text members go through PutText and GetText, the numeric and flag members through PutNumber
 * and GetNumber, each naming its option by an enum value; the default link calendar, which also
 * needs a link type, calls the wrapper directly. Writes end in AfterPut, which turns the wrapper's
 * false into a COM error, while text and number reads have no failure path.
 */
#include "automation/plan_info/ccom_plan_options.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "document/brenmo_doc.h"

namespace quel {

using OptionText = CPlanWrapper::OptionText;
using OptionNumber = CPlanWrapper::OptionNumber;

// The constructor takes just the host; Init binds the plan and has to run before a client gets the
// object, or the members would have no plan to work on. CCOMPlan::get_Options calls this at each
// read, so two reads give two objects on one plan.
Ref<CCOMPlanOptions> CCOMPlanOptions::Create(AutomationHost& host, PlanDocumentRef plan) {
  Ref<CCOMPlanOptions> object(new CCOMPlanOptions(host));
  object->Init(host, std::move(plan));
  return object;
}

// A plan whose document is gone counts as not running.
bool CCOMPlanOptions::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// Asked of the host and not of the plan, so the answer does not depend on which plan this object
// is bound to.
bool CCOMPlanOptions::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// The caller's argument is the wrapper call itself, so the write has been tried before the refresh
// starts. The error is read after the refresh, so a refresh that reset this wrapper's error would
// lose the reason for a refusal.
HRESULT CCOMPlanOptions::AfterPut(bool done) {
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMPlanOptions::PutText(OptionText which, const std::string& value) {
  return AfterPut(GetWrapper()->SetOptionText(which, value));
}

// The wrapper gives no status with the text, so the read ends in S_OK whatever comes back.
HRESULT CCOMPlanOptions::GetText(OptionText which, std::string* result) {
  *result = GetWrapper()->GetOptionText(which);
  return S_OK;
}

// An int carries both the 16-bit flags and the 32-bit numbers unchanged: a client's VARIANT_TRUE
// reaches the wrapper as -1, not as 1.
HRESULT CCOMPlanOptions::PutNumber(OptionNumber which, int value) {
  return AfterPut(GetWrapper()->SetOptionNumber(which, value));
}

// Result is deduced from the getter's pointer, 16 bits for the flags and 32 for the numbers. The
// cast does not check the range: 40000 read through a 16-bit getter would come out as -25536, so
// an option with larger values needs a 32-bit getter.
template <typename Result>
HRESULT CCOMPlanOptions::GetNumber(OptionNumber which, Result* result) {
  *result = static_cast<Result>(GetWrapper()->GetOptionNumber(which));
  return S_OK;
}

// LinkType goes on without a range test here; a type the wrapper refuses comes back as false and
// is reported by AfterPut.
HRESULT CCOMPlanOptions::put_DefaultLinkCalendar(std::int32_t LinkType, const std::string& Value) {
  return AfterPut(GetWrapper()->SetDefaultLinkCalendar(LinkType, Value));
}

// This read can fail, unlike those through GetText and GetNumber, so it reports the wrapper's
// error itself. It does not go through AfterPut because a read changes nothing the views would
// have to show.
HRESULT CCOMPlanOptions::get_DefaultLinkCalendar(std::int32_t LinkType, std::string* result) {
  if (GetWrapper()->GetDefaultLinkCalendar(LinkType, *result)) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// ---- The texts and numbers, each through its row of the wrapper ----------------

HRESULT CCOMPlanOptions::put_CurrencySymbol(const std::string& Value) {
  return PutText(OptionText::CurrencySymbol, Value);
}
HRESULT CCOMPlanOptions::get_CurrencySymbol(std::string* result) { return GetText(OptionText::CurrencySymbol, result); }
HRESULT CCOMPlanOptions::put_ThousandsSeparator(const std::string& Value) {
  return PutText(OptionText::ThousandsSeparator, Value);
}
HRESULT CCOMPlanOptions::get_ThousandsSeparator(std::string* result) {
  return GetText(OptionText::ThousandsSeparator, result);
}
HRESULT CCOMPlanOptions::put_DecimalSymbol(const std::string& Value) {
  return PutText(OptionText::DecimalSymbol, Value);
}
HRESULT CCOMPlanOptions::get_DecimalSymbol(std::string* result) { return GetText(OptionText::DecimalSymbol, result); }
HRESULT CCOMPlanOptions::put_CurrencySymbolPrefixed(std::int16_t Value) {
  return PutNumber(OptionNumber::CurrencySymbolPrefixed, Value);
}
HRESULT CCOMPlanOptions::get_CurrencySymbolPrefixed(std::int16_t* result) {
  return GetNumber(OptionNumber::CurrencySymbolPrefixed, result);
}
HRESULT CCOMPlanOptions::put_DecimalPlaces(std::int32_t Value) { return PutNumber(OptionNumber::DecimalPlaces, Value); }
HRESULT CCOMPlanOptions::get_DecimalPlaces(std::int32_t* result) {
  return GetNumber(OptionNumber::DecimalPlaces, result);
}
HRESULT CCOMPlanOptions::put_DateFormat(std::int32_t Value) { return PutNumber(OptionNumber::DateFormat, Value); }
HRESULT CCOMPlanOptions::get_DateFormat(std::int32_t* result) { return GetNumber(OptionNumber::DateFormat, result); }
HRESULT CCOMPlanOptions::put_ScheduleProgressedTasks(std::int32_t Value) {
  return PutNumber(OptionNumber::ScheduleProgressedTasks, Value);
}
HRESULT CCOMPlanOptions::get_ScheduleProgressedTasks(std::int32_t* result) {
  return GetNumber(OptionNumber::ScheduleProgressedTasks, result);
}
HRESULT CCOMPlanOptions::put_ScheduleStartToStartLags(std::int32_t Value) {
  return PutNumber(OptionNumber::ScheduleStartToStartLags, Value);
}
HRESULT CCOMPlanOptions::get_ScheduleStartToStartLags(std::int32_t* result) {
  return GetNumber(OptionNumber::ScheduleStartToStartLags, result);
}
HRESULT CCOMPlanOptions::put_ScheduleStretchTasks(std::int32_t Value) {
  return PutNumber(OptionNumber::ScheduleStretchTasks, Value);
}
HRESULT CCOMPlanOptions::get_ScheduleStretchTasks(std::int32_t* result) {
  return GetNumber(OptionNumber::ScheduleStretchTasks, result);
}
HRESULT CCOMPlanOptions::put_ScheduleUnlinkedHammocks(std::int32_t Value) {
  return PutNumber(OptionNumber::ScheduleUnlinkedHammocks, Value);
}
HRESULT CCOMPlanOptions::get_ScheduleUnlinkedHammocks(std::int32_t* result) {
  return GetNumber(OptionNumber::ScheduleUnlinkedHammocks, result);
}
HRESULT CCOMPlanOptions::put_CriticalityMethod(std::int32_t Value) {
  return PutNumber(OptionNumber::CriticalityMethod, Value);
}
HRESULT CCOMPlanOptions::get_CriticalityMethod(std::int32_t* result) {
  return GetNumber(OptionNumber::CriticalityMethod, result);
}
// The two float limits are separate writes and are not compared here, so this layer takes them in
// either order.
HRESULT CCOMPlanOptions::put_CriticalFloatLimit(std::int32_t Value) {
  return PutNumber(OptionNumber::CriticalFloatLimit, Value);
}
HRESULT CCOMPlanOptions::get_CriticalFloatLimit(std::int32_t* result) {
  return GetNumber(OptionNumber::CriticalFloatLimit, result);
}
HRESULT CCOMPlanOptions::put_VeryCriticalFloatLimit(std::int32_t Value) {
  return PutNumber(OptionNumber::VeryCriticalFloatLimit, Value);
}
HRESULT CCOMPlanOptions::get_VeryCriticalFloatLimit(std::int32_t* result) {
  return GetNumber(OptionNumber::VeryCriticalFloatLimit, result);
}
HRESULT CCOMPlanOptions::put_TimeFormat(std::int32_t Value) { return PutNumber(OptionNumber::TimeFormat, Value); }
HRESULT CCOMPlanOptions::get_TimeFormat(std::int32_t* result) { return GetNumber(OptionNumber::TimeFormat, result); }
HRESULT CCOMPlanOptions::put_DurationFormat(std::int32_t Value) {
  return PutNumber(OptionNumber::DurationFormat, Value);
}
HRESULT CCOMPlanOptions::get_DurationFormat(std::int32_t* result) {
  return GetNumber(OptionNumber::DurationFormat, result);
}
HRESULT CCOMPlanOptions::put_DurationShowSubUnitLabel(std::int16_t Value) {
  return PutNumber(OptionNumber::DurationShowSubUnitLabel, Value);
}
HRESULT CCOMPlanOptions::get_DurationShowSubUnitLabel(std::int16_t* result) {
  return GetNumber(OptionNumber::DurationShowSubUnitLabel, result);
}
HRESULT CCOMPlanOptions::put_DurationShowSubUnit(std::int16_t Value) {
  return PutNumber(OptionNumber::DurationShowSubUnit, Value);
}
HRESULT CCOMPlanOptions::get_DurationShowSubUnit(std::int16_t* result) {
  return GetNumber(OptionNumber::DurationShowSubUnit, result);
}
// A row of its own, apart from DecimalPlaces.
HRESULT CCOMPlanOptions::put_DurationDecimalPlaces(std::int32_t Value) {
  return PutNumber(OptionNumber::DurationDecimalPlaces, Value);
}
HRESULT CCOMPlanOptions::get_DurationDecimalPlaces(std::int32_t* result) {
  return GetNumber(OptionNumber::DurationDecimalPlaces, result);
}
HRESULT CCOMPlanOptions::put_TimeHoursPerDay(std::int32_t Value) {
  return PutNumber(OptionNumber::TimeHoursPerDay, Value);
}
HRESULT CCOMPlanOptions::get_TimeHoursPerDay(std::int32_t* result) {
  return GetNumber(OptionNumber::TimeHoursPerDay, result);
}
HRESULT CCOMPlanOptions::put_TimeDaysPerWeek(std::int32_t Value) {
  return PutNumber(OptionNumber::TimeDaysPerWeek, Value);
}
HRESULT CCOMPlanOptions::get_TimeDaysPerWeek(std::int32_t* result) {
  return GetNumber(OptionNumber::TimeDaysPerWeek, result);
}
// Passed on without conversion, so the client's number has to be in the unit the wrapper uses.
HRESULT CCOMPlanOptions::put_TimeDefaultStartTime(std::int32_t Value) {
  return PutNumber(OptionNumber::TimeDefaultStartTime, Value);
}
HRESULT CCOMPlanOptions::get_TimeDefaultStartTime(std::int32_t* result) {
  return GetNumber(OptionNumber::TimeDefaultStartTime, result);
}

}  // namespace quel
