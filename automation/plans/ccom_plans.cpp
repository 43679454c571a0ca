#include "automation/plans/ccom_plans.h"

#include "automation/automation_host.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/plans/plan_automation_link.h"
#include "platform/string_ids.h"

namespace quel {

Ref<CCOMPlans> CCOMPlans::Create(AutomationHost& host) {
  Ref<CCOMPlans> plans(new CCOMPlans(host));
  plans->Init(host, PlanDocumentRef());
  plans->Fill();
  return plans;
}

CCOMPlans::CCOMPlans(AutomationHost& host) : m_host(host) { m_host.LockServer(); }

CCOMPlans::~CCOMPlans() {
  RemoveAll();
  m_host.UnlockServer();
}

bool CCOMPlans::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

void CCOMPlans::Fill() {
  RemoveAll();
  for (CBrenmoDoc* plan : m_host.OpenPlanDocuments()) CVariantList::Add(PlanObjectOf(m_host, plan));
}

HRESULT CCOMPlans::OpenPlan(const std::string& FileName, std::int16_t bSuppressPlanNotes, Ref<Dispatch>* result) {
  CBrenmoDoc* opened = nullptr;
  if (!GetWrapper()->OpenPlan(FileName, bSuppressPlanNotes != 0, opened))
    return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
  *result = PlanObjectOf(m_host, opened);
  return S_OK;
}

HRESULT CCOMPlans::Add(Ref<Dispatch>* result) {
  CBrenmoDoc* created = nullptr;
  if (!GetWrapper()->NewPlan(created))
    return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
  *result = PlanObjectOf(m_host, created);
  return S_OK;
}

HRESULT CCOMPlans::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Fill();
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), 5000, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

HRESULT CCOMPlans::get_Count(std::int32_t* result) {
  Fill();
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMPlans::get_NewEnum(Ref<Dispatch>* result) {
  Fill();
  *result = NewEnum();
  return S_OK;
}

std::string CCOMPlans::GetKey(Dispatch&) const { return std::string(); }

}  // namespace quel
