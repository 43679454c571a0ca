/*
 * Passes reads and writes of one task's existence risk on to the task wrapper, inside WithRisk. No
 * value is kept here, so a read gives what the wrapper finds at that moment, and setters turn the
 * wrapper's true or false into a result through AfterPut. The correlation parent comes in as
 * another object of this class and goes out as a newly made one.
 */
#include "automation/risk/ccom_task_risk_existence.h"

#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorExistenceTaskNotValid = 6200;

}  // namespace

Ref<CCOMTaskRiskExistence> CCOMTaskRiskExistence::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTaskRiskExistence>(new CCOMTaskRiskExistence(host, task));
}

HRESULT CCOMTaskRiskExistence::put_ProbabilityType(std::int32_t Value) {
  return WithRisk([&] {
    return AfterPut(Wrapper().SetExistenceProbabilityType(Value));
  });
}
HRESULT CCOMTaskRiskExistence::get_ProbabilityType(std::int32_t* result) {
  return WithRisk([&] {
    *result = Wrapper().GetExistenceProbabilityType();
    return S_OK;
  });
}
HRESULT CCOMTaskRiskExistence::put_Probability(double Value) {
  return WithRisk([&] {
    return AfterPut(Wrapper().SetExistenceProbability(Value));
  });
}
HRESULT CCOMTaskRiskExistence::get_Probability(double* result) {
  return WithRisk([&] {
    *result = Wrapper().GetExistenceProbability();
    return S_OK;
  });
}
HRESULT CCOMTaskRiskExistence::get_RiskId(std::int32_t* result) {
  return WithRisk([&] {
    *result = static_cast<std::int32_t>(Wrapper().GetExistenceRiskId());
    return S_OK;
  });
}

HRESULT CCOMTaskRiskExistence::putref_CorrelationParentRisk(const Ref<Dispatch>& Value) {
  return WithRisk([&] {
    // Null is the request to untie the risk, so Nothing skips the checks and goes straight to the
    // wrapper. An object of another class, or one whose task is gone, is refused before anything
    // is written.
    CTaskWrapper* parent = nullptr;
    if (Value) {
      auto* other = dynamic_cast<CCOMTaskRiskExistence*>(Value.Get());
      if (other == nullptr || !other->Revalidate()) {
        CCOMHelper::RefreshAfterChange(*GetDocument());
        return ReportErrorString(Interface(), kErrorExistenceTaskNotValid, kStrAutomationTaskPartNotValid);
      }
      parent = other->GetWrapper();
    }
    return AfterPut(Wrapper().SetCorrelationParentRisk(parent));
  });
}

HRESULT CCOMTaskRiskExistence::get_CorrelationParentRisk(Ref<Dispatch>* result) {
  return WithRisk([&] {
    int task = -1;
    if (!Wrapper().GetCorrelationParentRisk(task)) return WrapperError();
    // A true return with a negative task means untied, which is a success; only a false return is
    // an error. Otherwise a fresh handle is set on the parent's task, so a task of 7 gives an
    // object for task 7.
    if (task < 0) {
      *result = Ref<Dispatch>();
      return S_OK;
    }
    CGhostTask owner;
    owner.Init(task, GetDocumentRef());
    *result = Ref<Dispatch>(Create(m_host, owner).Get());
    return S_OK;
  });
}

}  // namespace quel
