#pragma once
// The SensitivitySettings object: how the duration and cost sensitivities
// are measured (a Task object, or Nothing for the plan) and their
// calculation from the current results. The settings live in the plan; a
// change marks it modified.
#include "automation/risk/risk_plan_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMSensitivitySettings final : public RiskPlanObject<SensitivitySettingsStub> {
 public:
  static Ref<CCOMSensitivitySettings> Create(AutomationHost& host, PlanDocumentRef document);

  HRESULT put_DurationMethod(std::int32_t Value) override;
  HRESULT get_DurationMethod(std::int32_t* result) override;
  HRESULT DurationSettings(const Ref<Dispatch>& TaskOrPlan, std::int32_t eStDurFin,
                           std::int32_t eDurSensistivityAgainst, std::int16_t bCalculateNow) override;
  // The Tasks collection's object of the measured task; Nothing for the
  // plan or a task no longer there.
  HRESULT get_DurationMeasureOfTask(Ref<Dispatch>* result) override;
  HRESULT get_DurationMeasureOf(std::int32_t* result) override;
  HRESULT get_DurationAgainst(std::int32_t* result) override;
  HRESULT put_CostMethod(std::int32_t Value) override;
  HRESULT get_CostMethod(std::int32_t* result) override;
  HRESULT CostSettings(const Ref<Dispatch>& TaskOrPlan, std::int32_t eDurSensistivityAgainst,
                       std::int16_t bCalculateNow) override;
  HRESULT get_CostMeasureOfTask(Ref<Dispatch>* result) override;
  HRESULT get_CostAgainst(std::int32_t* result) override;

 private:
  using RiskPlanObject::RiskPlanObject;
  // The ID of the task object (empty for Nothing); false for a task object
  // whose task is gone, or another object.
  static bool MeasuredTaskId(const Ref<Dispatch>& taskOrPlan, std::string& id);
  Ref<Dispatch> TaskObjectOf(const std::string& id);
  HRESULT Refreshed(bool done);
};

}  // namespace quel
