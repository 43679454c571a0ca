#pragma once
// The TaskRiskExistence object: the existence risk of one task, for as long
// as a client holds it. It keeps no risk data: every member finds its task
// again (6200 once it is gone) and works on the task's current existence
// risk (6201 while the task has none), so it stays usable when the risk is
// deleted and made again.
#include "automation/risk/task_risk_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMTaskRiskExistence final : public TaskRiskObject<TaskRiskExistenceStub> {
 public:
  static Ref<CCOMTaskRiskExistence> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_ProbabilityType(std::int32_t Value) override;
  HRESULT get_ProbabilityType(std::int32_t* result) override;
  HRESULT put_Probability(double Value) override;
  HRESULT get_Probability(double* result) override;
  HRESULT get_RiskId(std::int32_t* result) override;
  HRESULT put_RiskOn(std::int16_t Value) override;
  HRESULT get_RiskOn(std::int16_t* result) override;
  HRESULT put_RiskFunction(const std::string& Value) override;
  HRESULT get_RiskFunction(std::string* result) override;
  HRESULT get_Description(std::string* result) override;
  // Nothing unties the risk; a risk whose parents lead back here is refused
  // (6221), a task of another plan too (5001).
  HRESULT putref_CorrelationParentRisk(const Ref<Dispatch>& Value) override;
  // A new object on the task that owns the parent risk; Nothing when untied.
  HRESULT get_CorrelationParentRisk(Ref<Dispatch>* result) override;
  HRESULT put_Notes(const std::string& Value) override;
  HRESULT get_Notes(std::string* result) override;

 private:
  CCOMTaskRiskExistence(AutomationHost& host, const CGhostTask& task) : TaskRiskObject(host, task) {}
  // The second half of the validity check: the task has an existence risk.
  HRESULT CheckRisk();
  template <typename Member>
  HRESULT WithRisk(Member member) {
    const HRESULT checked = CheckRisk();
    return Failed(checked) ? checked : member();
  }
};

}  // namespace quel
