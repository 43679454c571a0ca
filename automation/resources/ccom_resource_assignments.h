#pragma once
// A task's resource assignments as automation objects. ResourceAssignments
// is the task's list as it was when Task.ResourceAssignments was read,
// keyed by the resources' names (exact); only its own Add and Remove change
// it afterwards. A ResourceAssignment follows its assignment by the task's
// ID and the assigned resource and fails with 5920 once the task or the
// assignment is gone. Add, Remove and the making or deleting of a quantity
// risk are refused during a risk analysis.
#include <string>

#include "automation/resources/ghost_res_ass.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CResAssWrapper;

class CCOMResourceAssignment final : public ResourceAssignmentStub, public CGhostResAss {
 public:
  static Ref<CCOMResourceAssignment> Create(AutomationHost& host, const CGhostTask& task,
                                            const CAssignment& assignment, int position);

  HRESULT put_Amount(double Value) override;
  HRESULT get_Amount(double* result) override;
  HRESULT get_Earned(double* result) override;
  HRESULT get_Remaining(double* result) override;
  HRESULT put_Actual(double Value) override;
  HRESULT get_Actual(double* result) override;
  HRESULT put_Budget(double Value) override;
  HRESULT get_Budget(double* result) override;
  HRESULT get_Resource(Ref<Dispatch>* result) override;
  // Makes or deletes the quantity risk; a risk that is there afterwards
  // cannot be handed out yet (5003).
  HRESULT RiskAmount(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT put_Loading(std::int32_t Value) override;
  HRESULT get_Loading(std::int32_t* result) override;
  HRESULT get_EarnedCost(double* result) override;
  HRESULT get_RemainingCost(double* result) override;
  HRESULT get_ActualCost(double* result) override;
  HRESULT get_BudgetCost(double* result) override;

  // For the collection: the resource's name, empty once it is gone.
  std::string GetAssignmentKey();

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMResourceAssignment*>(this)->IsValid(); }

 private:
  CCOMResourceAssignment(AutomationHost& host, const CGhostTask& task) : CGhostResAss(task), m_host(host) {}
  CResAssWrapper& Wrapper() { return *GetResAssWrapper(); }
  // A put's ending on the wrapper the put went through (found once per
  // put): the views follow in any case, a refusal is reported.
  HRESULT AfterPut(CResAssWrapper& wrapper, bool done);

  AutomationHost& m_host;
};

class CCOMResourceAssignments final : public ResourceAssignmentsStub, public CGhostTask, public CVariantList {
 public:
  static Ref<CCOMResourceAssignments> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT Add(const std::string& ResourceName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  // The assignment goes with its quantity risk.
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMResourceAssignments*>(this)->Revalidate(); }

 private:
  CCOMResourceAssignments(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {
    SetKeyed(true);
  }
  void Fill();

  AutomationHost& m_host;
};

}  // namespace quel
