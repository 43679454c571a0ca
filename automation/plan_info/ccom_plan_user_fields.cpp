/*
 * Gives clients the plan's user values by kind and slot number. Each member turns the client's
 * Item into a plan slot with Slot and hands it to the wrapper, whose true or false then goes
 * through AfterGet for reads or AfterPut for writes to become the HRESULT.
 */
#include "automation/plan_info/ccom_plan_user_fields.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"

namespace quel {

namespace {

// COM's true has all bits set, so that a client's bitwise Not turns it into 0; Not 1 would give
// -2, which still counts as true.
constexpr std::int16_t kVariantTrue = -1;

// Clients count slots from 1, the plan from 0.
int Slot(std::int32_t item) { return item > 0 ? static_cast<int>(item) - 1 : -1; }

}  // namespace

Ref<CCOMPlanUserFields> CCOMPlanUserFields::Create(AutomationHost& host, PlanDocumentRef plan) {
  Ref<CCOMPlanUserFields> object(new CCOMPlanUserFields(host));
  object->Init(host, std::move(plan));
  return object;
}

bool CCOMPlanUserFields::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMPlanUserFields::AfterGet(bool done) {
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// Refreshes first, then shares AfterGet's reporting, so a refused write gives the same error as a
// refused read.
HRESULT CCOMPlanUserFields::AfterPut(bool done) {
  if (CBrenmoDoc* plan = GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  return AfterGet(done);
}

// Item 1 reads slot 0. Item 0 or -5 becomes slot -1, which is left to the wrapper to refuse.
HRESULT CCOMPlanUserFields::get_Text(std::int32_t Item, std::string* result) {
  return AfterGet(GetWrapper()->GetUserText(Slot(Item), *result));
}
HRESULT CCOMPlanUserFields::put_Text(std::int32_t Item, const std::string& Value) {
  return AfterPut(GetWrapper()->SetUserText(Slot(Item), Value));
}

// The result is written before the outcome is tested, so a refused read also overwrites it, with 0
// if the wrapper left value alone.
HRESULT CCOMPlanUserFields::get_Integers(std::int32_t Item, std::int32_t* result) {
  int value = 0;
  const bool done = GetWrapper()->GetUserInteger(Slot(Item), value);
  *result = value;
  return AfterGet(done);
}
HRESULT CCOMPlanUserFields::put_Integers(std::int32_t Item, std::int32_t Value) {
  return AfterPut(GetWrapper()->SetUserInteger(Slot(Item), Value));
}

HRESULT CCOMPlanUserFields::get_Decimals(std::int32_t Item, double* result) {
  return AfterGet(GetWrapper()->GetUserDecimal(Slot(Item), *result));
}
HRESULT CCOMPlanUserFields::put_Decimals(std::int32_t Item, double Value) {
  return AfterPut(GetWrapper()->SetUserDecimal(Slot(Item), Value));
}

// The wrapper has one call for both kinds of date: true picks the finish dates, false the start
// dates.
HRESULT CCOMPlanUserFields::put_FinishDates(std::int32_t Item, double Value) {
  return AfterPut(GetWrapper()->SetUserDate(true, Slot(Item), Value));
}
HRESULT CCOMPlanUserFields::get_FinishDates(std::int32_t Item, double* result) {
  return AfterGet(GetWrapper()->GetUserDate(true, Slot(Item), *result));
}
HRESULT CCOMPlanUserFields::put_StartDates(std::int32_t Item, double Value) {
  return AfterPut(GetWrapper()->SetUserDate(false, Slot(Item), Value));
}
HRESULT CCOMPlanUserFields::get_StartDates(std::int32_t Item, double* result) {
  return AfterGet(GetWrapper()->GetUserDate(false, Slot(Item), *result));
}

// The plan keeps a flag as 1 or 0, whatever non-zero value a client passes.
HRESULT CCOMPlanUserFields::put_Flags(std::int32_t Item, std::int16_t Value) {
  return AfterPut(GetWrapper()->SetUserFlag(Slot(Item), Value != 0 ? 1 : 0));
}
// The stored 1 goes out as -1, so a client that puts 5 reads back -1, not 5.
HRESULT CCOMPlanUserFields::get_Flags(std::int32_t Item, std::int16_t* result) {
  int flag = 0;
  const bool done = GetWrapper()->GetUserFlag(Slot(Item), flag);
  *result = flag != 0 ? kVariantTrue : std::int16_t{0};
  return AfterGet(done);
}

// The slot counts within the kind eType names, and eType itself is passed on untested.
HRESULT CCOMPlanUserFields::put_FieldDescription(std::int32_t eType, std::int32_t Item, const std::string& Value) {
  return AfterPut(GetWrapper()->SetUserFieldDescription(eType, Slot(Item), Value));
}
HRESULT CCOMPlanUserFields::get_FieldDescription(std::int32_t eType, std::int32_t Item, std::string* result) {
  return AfterGet(GetWrapper()->GetUserFieldDescription(eType, Slot(Item), *result));
}

}  // namespace quel
