#pragma once
// A plan's PlanUserFields object: the plan's own user values (30 texts, 15
// integers, 15 decimals, 15 start and 15 finish dates, 30 flags; Item from
// 1) and a description of every slot. It keeps nothing of its own; a slot
// outside its kind fails with 5001 for gets and puts alike.
#include "automation/binding/ghost_plan.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMPlanUserFields final : public PlanUserFieldsStub, public CGhostPlan {
 public:
  static Ref<CCOMPlanUserFields> Create(AutomationHost& host, PlanDocumentRef plan);

  HRESULT get_Text(std::int32_t Item, std::string* result) override;
  HRESULT put_Text(std::int32_t Item, const std::string& Value) override;
  HRESULT get_Integers(std::int32_t Item, std::int32_t* result) override;
  HRESULT put_Integers(std::int32_t Item, std::int32_t Value) override;
  HRESULT get_Decimals(std::int32_t Item, double* result) override;
  HRESULT put_Decimals(std::int32_t Item, double Value) override;
  HRESULT put_FinishDates(std::int32_t Item, double Value) override;
  HRESULT get_FinishDates(std::int32_t Item, double* result) override;
  HRESULT put_StartDates(std::int32_t Item, double Value) override;
  HRESULT get_StartDates(std::int32_t Item, double* result) override;
  HRESULT put_Flags(std::int32_t Item, std::int16_t Value) override;
  HRESULT get_Flags(std::int32_t Item, std::int16_t* result) override;
  HRESULT put_FieldDescription(std::int32_t eType, std::int32_t Item, const std::string& Value) override;
  HRESULT get_FieldDescription(std::int32_t eType, std::int32_t Item, std::string* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMPlanUserFields(AutomationHost& host) : m_host(host) {}
  // A get's result: the value, or the wrapper's refusal.
  HRESULT AfterGet(bool done);
  // Every put ends here, taken or refused: the views are refreshed.
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

}  // namespace quel
