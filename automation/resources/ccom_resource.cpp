#include "automation/resources/ccom_resource.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/calendars/calendar_wrapper.h"
#include "automation/calendars/ccom_calendars.h"
#include "automation/resources/ccom_sub_resources.h"
#include "automation/resources/resource_wrapper.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/string_ids.h"
#include "platform/string_ids.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

std::int16_t ResourceVariantBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

Ref<CCOMResource> CCOMResource::Create(AutomationHost& host, int index, PlanDocumentRef plan) {
  Ref<CCOMResource> resource(new CCOMResource(host));
  resource->Init(index, std::move(plan));
  return resource;
}

bool CCOMResource::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMResource::IsRiskRunning() const {
  const CBrenmoDoc* plan = GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// Finding the resource again moves the remembered index: the check is the
// handle's own revalidation.
bool CCOMResource::IsObjectValid() const { return const_cast<CCOMResource*>(this)->Revalidate(); }

HRESULT CCOMResource::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMResource::put_Level(std::int16_t Value) { return AfterPut(GetWrapper()->SetLevel(Value != 0)); }

HRESULT CCOMResource::get_Level(std::int16_t* result) {
  *result = ResourceVariantBool(GetWrapper()->GetLevel());
  return S_OK;
}

HRESULT CCOMResource::get_SubResources(Ref<Dispatch>* result) {
  // Never a list of whatever resource took this one's place.
  if (!Revalidate()) return ReportErrorString(Interface(), kErrorResourceNotValid, kStrAutomationResourceNotValid);
  *result = Ref<Dispatch>(CCOMSubResources::Create(m_host, GetIndex(), GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMResource::put_SupplyAmount(double Value) { return AfterPut(GetWrapper()->SetSupplyAmount(Value)); }

HRESULT CCOMResource::get_SupplyAmount(double* result) {
  *result = GetWrapper()->GetSupplyAmount();
  return S_OK;
}

HRESULT CCOMResource::put_SupplyType(std::int32_t Value) { return AfterPut(GetWrapper()->SetSupplyType(Value)); }

HRESULT CCOMResource::get_SupplyType(std::int32_t* result) {
  *result = GetWrapper()->GetSupplyType();
  return S_OK;
}

HRESULT CCOMResource::get_Cost(double* result) {
  *result = GetWrapper()->GetCost();
  return S_OK;
}

HRESULT CCOMResource::put_DefaultLoading(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetDefaultLoading(Value));
}

HRESULT CCOMResource::get_DefaultLoading(std::int32_t* result) {
  *result = GetWrapper()->GetDefaultLoading();
  return S_OK;
}

HRESULT CCOMResource::put_Description(const std::string& Value) {
  return AfterPut(GetWrapper()->SetDescription(Value));
}

HRESULT CCOMResource::get_Description(std::string* result) {
  *result = GetWrapper()->GetDescription();
  return S_OK;
}

HRESULT CCOMResource::put_Name(const std::string& Value) {
  const bool done = GetWrapper()->SetName(Value);
  // A failed analysis still leaves the new name stored.
  UpdateKey();
  // Lists of resources by name (the resource sheet's rows) follow it.
  RefreshAfterResourceChange(*GetDocument());
  return AfterPut(done);
}

HRESULT CCOMResource::get_Name(std::string* result) {
  *result = GetWrapper()->GetName();
  return S_OK;
}

HRESULT CCOMResource::putref_Calendar(const Ref<Dispatch>& Value) {
  std::string name = LoadResString(kStrNoCalendar);
  if (Value) {
    // A calendar of another plan is taken by its name.
    auto* calendar = dynamic_cast<CCOMCalendar*>(Value.Get());
    if (calendar == nullptr || !calendar->IsValid())
      return ReportErrorString(Interface(), kErrorCalendarNotValid, kStrAutomationCalendarNotValid);
    name = calendar->GetKey();
  }
  CResourceWrapper& wrapper = *GetWrapper();
  // A calendar this plan lacks changes nothing and refreshes nothing.
  if (!wrapper.SetCalendar(name) && wrapper.GetErrorNumber() != kErrorResourceAnalysisProblem)
    return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  return AfterPut(wrapper.GetErrorNumber() == 0);
}

HRESULT CCOMResource::get_Calendar(Ref<Dispatch>* result) {
  const CalendarRecord* calendar = GetDocument()->GetCalendars().GetCalendar(GetWrapper()->GetCalendarIndex());
  *result = calendar ? Ref<Dispatch>(CCOMCalendar::Create(m_host, calendar->Name, GetDocumentRef()).Get())
                     : Ref<Dispatch>();
  return S_OK;
}

HRESULT CCOMResource::GetSupply(double StartDate, double FinishDate, double* result) {
  *result = GetWrapper()->GetSupply(StartDate, FinishDate);
  return S_OK;
}

HRESULT CCOMResource::put_UnitOfMeasure(const std::string& Value) {
  const bool done = GetWrapper()->SetUnitOfMeasure(Value);
  UpdateKey();
  return AfterPut(done);
}

HRESULT CCOMResource::get_UnitOfMeasure(std::string* result) {
  *result = GetWrapper()->GetUnitOfMeasure();
  return S_OK;
}

HRESULT CCOMResource::put_IsType(std::int16_t Value) { return AfterPut(GetWrapper()->SetIsType(Value != 0)); }

HRESULT CCOMResource::get_IsType(std::int16_t* result) {
  *result = ResourceVariantBool(GetWrapper()->GetIsType());
  return S_OK;
}

HRESULT CCOMResource::put_IsAssignable(std::int16_t Value) {
  return AfterPut(GetWrapper()->SetIsAssignable(Value != 0));
}

HRESULT CCOMResource::get_IsAssignable(std::int16_t* result) {
  *result = ResourceVariantBool(GetWrapper()->GetIsAssignable());
  return S_OK;
}

HRESULT CCOMResource::get_IsSystemResource(std::int16_t* result) {
  *result = ResourceVariantBool(GetWrapper()->GetIsSystemResource());
  return S_OK;
}

}  // namespace quel
