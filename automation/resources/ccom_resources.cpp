/*
 * Hands out a plan's resources to automation and changes the resource table and the escalation
 * dates through short-lived CResourceWrapper objects. The constructor lists the resources present
 * at that moment, and lookup, counting and enumeration work on this list, not on the plan. A
 * change goes to the wrapper first; only when it is accepted do the list and
 * AfterResourceTableChange follow. The changing methods dereference the document in m_plan, so the
 * plan must still be open when they run.
 */
#include "automation/resources/ccom_resources.h"

#include "automation/automation_host.h"
#include "automation/resources/ccom_resource.h"
#include "automation/resources/resource_change_steps.h"
#include "automation/resources/resource_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kResourceIndexOutOfRange = 5000;

}  // namespace

Ref<CCOMResources> CCOMResources::Create(AutomationHost& host, PlanDocumentRef plan) {
  return Ref<CCOMResources>(new CCOMResources(host, std::move(plan)));
}

CCOMResources::CCOMResources(AutomationHost& host, PlanDocumentRef plan) : m_host(host), m_plan(std::move(plan)) {
  SetKeyed(true);
  const CBrenmoDoc* document = m_plan.Get();
  // A closed plan gives an empty list rather than an error.
  const int count = document ? document->GetRecords().GetResourceCount() : 0;
  for (int i = 0; i < count; ++i) CVariantList::Add(Ref<Dispatch>(CCOMResource::Create(m_host, i, m_plan).Get()));
}

bool CCOMResources::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMResources::IsRiskRunning() const {
  const CBrenmoDoc* plan = m_plan.Get();
  return plan != nullptr && plan->IsRiskRunning();
}

// The cast relies on the constructor and Add putting only CCOMResource objects in the list.
std::string CCOMResources::GetKey(Dispatch& element) const { return static_cast<CCOMResource&>(element).GetKey(); }

HRESULT CCOMResources::Add(const std::string& ResourceName, Ref<Dispatch>* result) {
  // The wrapper gets -1 in place of a resource index, as the call concerns the table and not one
  // existing resource.
  CResourceWrapper table(-1, m_plan);
  if (!table.AddResource(ResourceName)) return ReportError(Interface(), table.GetErrorNumber(), table.GetErrorText());
  // The new resource is taken to be the last one: with 8 resources after the call, its index is 7.
  const int index = m_plan.Get()->GetRecords().GetResourceCount() - 1;
  const Ref<CCOMResource> added = CCOMResource::Create(m_host, index, m_plan);
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  AfterResourceTableChange(*m_plan.Get());
  *result = Ref<Dispatch>(added.Get());
  return S_OK;
}

HRESULT CCOMResources::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kResourceIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMResources::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMResources::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kResourceIndexOutOfRange, kStrAutomationIndexOutOfRange);
  const Ref<CCOMResource> member(&static_cast<CCOMResource&>(*found));
  CResourceWrapper table(-1, m_plan);
  // A member whose resource is gone deletes nothing, never whatever
  // resource took its place.
  if (!member->Revalidate())
    return ReportErrorString(Interface(), kErrorResourceNotValid, kStrAutomationResourceNotValid);
  // The member's index is read only after Revalidate has passed. A refused delete returns before
  // RemoveElement, so the member stays in the list along with its resource.
  if (!table.DeleteResource(member->GetIndex()))
    return ReportError(Interface(), table.GetErrorNumber(), table.GetErrorText());
  RemoveElement(found);
  AfterResourceTableChange(*m_plan.Get());
  return S_OK;
}

HRESULT CCOMResources::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

HRESULT CCOMResources::put_EscalationDate(std::int32_t nItem, double Value) {
  CResourceWrapper table(-1, m_plan);
  // Callers count the dates from 1 and the wrapper from 0, so item 1 is passed as 0.
  if (!table.SetEscalationDate(nItem - 1, Value))
    return ReportError(Interface(), table.GetErrorNumber(), table.GetErrorText());
  AfterResourceTableChange(*m_plan.Get());
  return S_OK;
}

HRESULT CCOMResources::get_EscalationDate(std::int32_t nItem, double* result) {
  CResourceWrapper table(-1, m_plan);
  // The same shift as in put_EscalationDate makes both reach the same date.
  if (!table.GetEscalationDate(nItem - 1, *result))
    return ReportError(Interface(), table.GetErrorNumber(), table.GetErrorText());
  return S_OK;
}

HRESULT CCOMResources::put_EscalationDateCount(std::int32_t Value) {
  CResourceWrapper table(-1, m_plan);
  if (!table.SetEscalationDateCount(Value))
    return ReportError(Interface(), table.GetErrorNumber(), table.GetErrorText());
  AfterResourceTableChange(*m_plan.Get());
  return S_OK;
}

HRESULT CCOMResources::get_EscalationDateCount(std::int32_t* result) {
  *result = CResourceWrapper(-1, m_plan).GetEscalationDateCount();
  return S_OK;
}

}  // namespace quel
