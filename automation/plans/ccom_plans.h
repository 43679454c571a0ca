#pragma once
// The Plans collection: the Plan objects of the open plans in the order they
// were opened or created, read again at every Item, Count and enumeration,
// and the opening and creating of plans. It is bound to no plan and takes no
// text keys.
#include "automation/binding/ghost_plan.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMPlans final : public PlansStub, public CGhostPlan, public CVariantList {
 public:
  static Ref<CCOMPlans> Create(AutomationHost& host);
  ~CCOMPlans() override;

  HRESULT OpenPlan(const std::string& FileName, std::int16_t bSuppressPlanNotes, Ref<Dispatch>* result) override;
  HRESULT Add(Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;

 private:
  explicit CCOMPlans(AutomationHost& host);
  void Fill();

  AutomationHost& m_host;
};

}  // namespace quel
