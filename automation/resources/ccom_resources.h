#pragma once
// The Resources collection: the plan's resources as they were when it was
// made (a new one on every Plan.Resources call), keyed by name (exact), and
// the plan's escalation dates of sub-resource amounts. Only its own Add and
// Remove change its list.
#include "automation/binding/plan_document_ref.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMResources final : public ResourcesStub, public CVariantList {
 public:
  static Ref<CCOMResources> Create(AutomationHost& host, PlanDocumentRef plan);

  HRESULT Add(const std::string& ResourceName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  // With the resource go its assignments and its places in other
  // resources' lists; a system resource stays (5768).
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  HRESULT put_EscalationDate(std::int32_t nItem, double Value) override;
  HRESULT get_EscalationDate(std::int32_t nItem, double* result) override;
  // A new count makes every escalated amount constant again.
  HRESULT put_EscalationDateCount(std::int32_t Value) override;
  HRESULT get_EscalationDateCount(std::int32_t* result) override;

  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  // A closed plan is refused (6880) rather than acted on.
  bool IsObjectValid() const override { return m_plan.Get() != nullptr; }

 private:
  CCOMResources(AutomationHost& host, PlanDocumentRef plan);

  AutomationHost& m_host;
  PlanDocumentRef m_plan;
};

}  // namespace quel
