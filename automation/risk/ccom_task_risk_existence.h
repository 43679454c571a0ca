#pragma once
// The TaskRiskExistence object: the existence risk of one task, for as long
// as a client holds it. It keeps no risk data: every member finds its task
// again (6200 once it is gone) and works on the task's current existence
// risk (6201 while the task has none), so it stays usable when the risk is
// deleted and made again.
#include "automation/risk/task_risk_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMTaskRiskExistence final : public TaskRiskInput<TaskRiskExistenceStub, 9> {
 public:
  static Ref<CCOMTaskRiskExistence> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_ProbabilityType(std::int32_t Value) override;
  HRESULT get_ProbabilityType(std::int32_t* result) override;
  HRESULT put_Probability(double Value) override;
  HRESULT get_Probability(double* result) override;
  HRESULT get_RiskId(std::int32_t* result) override;
  // Nothing unties the risk; a risk whose parents lead back here is refused
  // (6221), a task of another plan too (5001).
  HRESULT putref_CorrelationParentRisk(const Ref<Dispatch>& Value) override;
  // A new object on the task that owns the parent risk; Nothing when untied.
  HRESULT get_CorrelationParentRisk(Ref<Dispatch>* result) override;

 private:
  CCOMTaskRiskExistence(AutomationHost& host, const CGhostTask& task) : TaskRiskInput(host, task) {}
};

}  // namespace quel
