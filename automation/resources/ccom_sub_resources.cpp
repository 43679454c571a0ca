/*
 * Lets automation read and change a resource's sub-resources and their amounts. A member object
 * holds its parent's index and its own name and reaches its entry through a CSubResourceWrapper.
 * The list object is filled from the parent's entries and makes its changes through the parent's
 * CResourceWrapper, touching its own members only after the wrapper has accepted. Puts on a member
 * end with RefreshAfterChange, whereas Add and Remove on the list end with
 * AfterResourceTableChange.
 */
#include "automation/resources/ccom_sub_resources.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/resources/ccom_resource.h"
#include "automation/resources/resource_change_steps.h"
#include "automation/resources/resource_wrapper.h"
#include "automation/resources/sub_resource_wrapper.h"
#include "automation/risk/ccom_risk_distribution.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kSubResourceIndexOutOfRange = 5000;

// Without a document no analysis can be running, so null gives false.
bool PlanRisking(const CBrenmoDoc* plan) { return plan != nullptr && plan->IsRiskRunning(); }

}  // namespace

// ---- SubResource ---------------------------------------------------------------------

Ref<CCOMSubResource> CCOMSubResource::Create(AutomationHost& host, int parent, const std::string& name,
                                             PlanDocumentRef document) {
  Ref<CCOMSubResource> object(new CCOMSubResource(host));
  // The constructor sets only the host, so Init has to supply the parent, name and document before
  // the object is used.
  object->Init(parent, name, std::move(document));
  return object;
}

bool CCOMSubResource::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMSubResource::IsRiskRunning() const { return PlanRisking(GetDocument()); }

HRESULT CCOMSubResource::AfterPut(bool done) {
  // The setter has already run when its result arrives here as done, so the refresh follows the
  // change, and it happens for a refused value too.
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
}

HRESULT CCOMSubResource::put_Amount(double Value) { return AfterPut(Wrapper().SetAmount(Value)); }

HRESULT CCOMSubResource::get_Amount(double* result) {
  *result = Wrapper().GetAmount();
  return S_OK;
}

HRESULT CCOMSubResource::put_AmountType(std::int32_t Value) { return AfterPut(Wrapper().SetAmountType(Value)); }

HRESULT CCOMSubResource::get_AmountType(std::int32_t* result) {
  *result = Wrapper().GetAmountType();
  return S_OK;
}

HRESULT CCOMSubResource::get_Resource(Ref<Dispatch>* result) {
  const CResource& parent = *GetDocument()->GetResource(GetIndex());
  // GetEntry gives a place in the parent's list, while the entry's Resource is an index in the
  // plan: if entry 2 holds Resource 7, the object returned is for resource 7.
  const int member = parent.SubResources[static_cast<std::size_t>(Wrapper().GetEntry())].Resource;
  *result = Ref<Dispatch>(CCOMResource::Create(m_host, member, GetDocumentRef()).Get());
  return S_OK;
}

HRESULT CCOMSubResource::RiskAmount(std::int32_t RiskObjectAction, Ref<Dispatch>* result) {
  bool exists = false;
  // The wrapper sets exists to tell whether there is a risk after the action. Without one the
  // caller gets an empty reference and still S_OK.
  Wrapper().RiskAmount(RiskObjectAction, exists);
  *result = exists ? Ref<Dispatch>(
                         CCOMRiskDistribution::CreateForSubResource(m_host, GetIndex(), GetName(), GetDocumentRef()).Get())
                   : Ref<Dispatch>();
  return S_OK;
}

HRESULT CCOMSubResource::get_EscalationData(std::int32_t Item, double* result) {
  // The wrapper is kept in a reference so that the error is read from the same one that refused
  // the item.
  CSubResourceWrapper& wrapper = Wrapper();
  if (!wrapper.GetEscalationData(Item, *result))
    return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  return S_OK;
}

HRESULT CCOMSubResource::put_EscalationData(std::int32_t Item, double Value) {
  // Item is passed on as given, without the subtraction of 1 that CCOMResources applies to its
  // escalation dates.
  return AfterPut(Wrapper().SetEscalationData(Item, Value));
}

// ---- SubResources --------------------------------------------------------------------

Ref<CCOMSubResources> CCOMSubResources::Create(AutomationHost& host, int parent, PlanDocumentRef document) {
  Ref<CCOMSubResources> list(new CCOMSubResources(host));
  list->Init(parent, std::move(document));
  // Fill dereferences the document and asks for the parent, so it can run only after Init has set
  // both.
  list->Fill();
  return list;
}

bool CCOMSubResources::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMSubResources::IsRiskRunning() const { return PlanRisking(GetDocument()); }

void CCOMSubResources::Fill() {
  const CBrenmoDoc& plan = *GetDocument();
  const CResource* parent = GetResource();
  // A parent that cannot be found leaves the list empty.
  if (parent == nullptr) return;
  for (const CSubResourceEntry& entry : parent->SubResources) {
    const CResource* member = plan.GetRecords().TryGetResource(entry.Resource);
    // An entry whose resource is missing is skipped and the rest are still listed, so a member's
    // position here can be lower than its entry's place in the parent.
    if (member == nullptr) continue;
    CVariantList::Add(Ref<Dispatch>(CCOMSubResource::Create(m_host, GetIndex(), member->ID, GetDocumentRef()).Get()));
  }
}

std::string CCOMSubResources::GetKey(Dispatch& element) const {
  // Fill and Add put only CCOMSubResource objects in the list, which makes this cast valid.
  return static_cast<CCOMSubResource&>(element).GetName();
}

HRESULT CCOMSubResources::Add(const std::string& ResourceName, Ref<Dispatch>* result) {
  CResourceWrapper& wrapper = *GetWrapper();
  if (!wrapper.AddSubResource(ResourceName))
    return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  CBrenmoDoc& plan = *GetDocument();
  // The new entry is taken to be the last. The reference points into the parent's list, so it is
  // used up before AfterResourceTableChange runs.
  const CSubResourceEntry& added = GetResource()->SubResources.back();
  // The member gets the name as the resource record has it, not as the caller wrote it, because it
  // is found by that name later.
  const Ref<CCOMSubResource> member =
      CCOMSubResource::Create(m_host, GetIndex(), plan.GetResource(added.Resource)->ID, GetDocumentRef());
  CVariantList::Add(Ref<Dispatch>(member.Get()));
  AfterResourceTableChange(plan);
  *result = Ref<Dispatch>(member.Get());
  return S_OK;
}

HRESULT CCOMSubResources::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kSubResourceIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

// Gives the size of this list, which does not follow changes made to the parent elsewhere.
HRESULT CCOMSubResources::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMSubResources::Remove(const Variant& vntIndexKey) {
  Dispatch* found = Find(vntIndexKey);
  if (!found) return ReportErrorString(Interface(), kSubResourceIndexOutOfRange, kStrAutomationIndexOutOfRange);
  CResourceWrapper& wrapper = *GetWrapper();
  // The parent's entry is removed by the member's name, since its place in this list need not
  // match its place in the parent. A refusal leaves the list unchanged.
  if (!wrapper.RemoveSubResource(static_cast<CCOMSubResource&>(*found).GetName()))
    return ReportError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
  RemoveElement(found);
  // Without it a closing plan would keep the member.
  AfterResourceTableChange(*GetDocument());
  return S_OK;
}

HRESULT CCOMSubResources::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

}  // namespace quel
