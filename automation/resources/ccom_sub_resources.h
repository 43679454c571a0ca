#pragma once
// A resource's sub-resources as automation objects. SubResources is the
// parent's list as it was when Resource.SubResources was read, keyed by the
// members' names (exact); only its own Add and Remove change it afterwards.
// A SubResource follows its entry by the parent's and the member's names
// and fails with 5800 once either is renamed or gone, or the member left
// the list. Add, Remove and the making or deleting of a quantity risk are
// refused during a risk analysis.
#include <string>

#include "automation/resources/ghost_sub_resource.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CSubResourceWrapper;

class CCOMSubResource final : public SubResourceStub, public CGhostSubResource {
 public:
  static Ref<CCOMSubResource> Create(AutomationHost& host, int parent, const std::string& name,
                                     PlanDocumentRef document);

  HRESULT put_Amount(double Value) override;
  HRESULT get_Amount(double* result) override;
  HRESULT put_AmountType(std::int32_t Value) override;
  HRESULT get_AmountType(std::int32_t* result) override;
  HRESULT get_Resource(Ref<Dispatch>* result) override;
  // Makes or deletes the amount's quantity risk; a risk that is there
  // afterwards cannot be handed out yet (5003).
  HRESULT RiskAmount(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT get_EscalationData(std::int32_t Item, double* result) override;
  HRESULT put_EscalationData(std::int32_t Item, double Value) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMSubResource*>(this)->IsValid(); }

 private:
  explicit CCOMSubResource(AutomationHost& host) : m_host(host) {}
  CSubResourceWrapper& Wrapper() const { return *GetSubResourceWrapper(); }
  // A put's ending: the views follow in any case, a refusal is reported.
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

class CCOMSubResources final : public SubResourcesStub, public CGhostResource, public CVariantList {
 public:
  static Ref<CCOMSubResources> Create(AutomationHost& host, int parent, PlanDocumentRef document);

  HRESULT Add(const std::string& ResourceName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  // Every entry of the item's member goes, with the risk of its amount.
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMSubResources*>(this)->Revalidate(); }

 private:
  explicit CCOMSubResources(AutomationHost& host) : m_host(host) { SetKeyed(true); }
  void Fill();

  AutomationHost& m_host;
};

}  // namespace quel
