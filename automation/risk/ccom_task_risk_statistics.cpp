/*
 * Lets automation clients read and write the risk result numbers stored in a task. The properties
 * are plain forwards that name a wrapper member, and two helpers do the work: Put calls the
 * setter, refreshes the views and turns a failure into an error, while Get copies the getter's
 * value. The object is itself a task handle, and it turns to the host for whether a modal form is
 * showing.
 */
#include "automation/risk/ccom_task_risk_statistics.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "platform/automation/error_record.h"

namespace quel {

// The object copies the task handle it is given, so it does not depend on the caller's handle
// staying alive. The host is kept by reference and has to outlive the object.
Ref<CCOMTaskRiskStatistics> CCOMTaskRiskStatistics::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTaskRiskStatistics>(new CCOMTaskRiskStatistics(host, task));
}

bool CCOMTaskRiskStatistics::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Takes a pointer to a wrapper member, so one body serves all the setters. The outcome is held
// across the refresh, and the wrapper's error number and text are read only when it is false.
// False does not prove that the field is unchanged: a criticality index of 0.456 does not fit two
// decimals, so it is stored in two-decimal form and then reported with 5200.
HRESULT CCOMTaskRiskStatistics::Put(Setter set, double value) {
  CTaskWrapper& wrapper = *GetWrapper();
  const bool done = (wrapper.*set)(value);
  // Stored or refused, the views show the field as it now is.
  if (CBrenmoDoc* plan = GetDocument(); plan != nullptr) CCOMHelper::RefreshAfterChange(*plan);
  return done ? S_OK : ReportObjectError(Interface(), wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// There is no failure path here: the call gives S_OK with whatever the getter returns. A client
// therefore cannot tell from the result code that a date field is empty; it sees a 0.
HRESULT CCOMTaskRiskStatistics::Get(Getter get, double* result) {
  *result = (GetWrapper()->*get)();
  return S_OK;
}

// Setter and Getter fix the signatures, a bool member taking a double and a const member returning
// one. A field of another type would not compile through Put and Get and needs a path of its own.
HRESULT CCOMTaskRiskStatistics::put_PercentageTaskExisted(double Value) {
  return Put(&CTaskWrapper::SetPercentageTaskExisted, Value);
}
HRESULT CCOMTaskRiskStatistics::get_PercentageTaskExisted(double* result) {
  return Get(&CTaskWrapper::GetPercentageTaskExisted, result);
}
// Dates take the same path as the numbers, as plain doubles that include the time of day; nothing
// is converted at this level.
HRESULT CCOMTaskRiskStatistics::put_MeanStart(double Value) { return Put(&CTaskWrapper::SetMeanStart, Value); }
HRESULT CCOMTaskRiskStatistics::get_MeanStart(double* result) { return Get(&CTaskWrapper::GetMeanStart, result); }
HRESULT CCOMTaskRiskStatistics::put_MeanFinish(double Value) { return Put(&CTaskWrapper::SetMeanFinish, Value); }
HRESULT CCOMTaskRiskStatistics::get_MeanFinish(double* result) { return Get(&CTaskWrapper::GetMeanFinish, result); }
HRESULT CCOMTaskRiskStatistics::put_MeanCost(double Value) { return Put(&CTaskWrapper::SetMeanCost, Value); }
HRESULT CCOMTaskRiskStatistics::get_MeanCost(double* result) { return Get(&CTaskWrapper::GetMeanCost, result); }
HRESULT CCOMTaskRiskStatistics::put_DurationStdDeviation(double Value) {
  return Put(&CTaskWrapper::SetDurationStdDeviation, Value);
}
HRESULT CCOMTaskRiskStatistics::get_DurationStdDeviation(double* result) {
  return Get(&CTaskWrapper::GetDurationStdDeviation, result);
}
HRESULT CCOMTaskRiskStatistics::put_DurationSensitivity(double Value) {
  return Put(&CTaskWrapper::SetDurationSensitivity, Value);
}
HRESULT CCOMTaskRiskStatistics::get_DurationSensitivity(double* result) {
  return Get(&CTaskWrapper::GetDurationSensitivity, result);
}
HRESULT CCOMTaskRiskStatistics::put_DurationCruciality(double Value) {
  return Put(&CTaskWrapper::SetDurationCruciality, Value);
}
HRESULT CCOMTaskRiskStatistics::get_DurationCruciality(double* result) {
  return Get(&CTaskWrapper::GetDurationCruciality, result);
}
HRESULT CCOMTaskRiskStatistics::put_CriticalityIndex(double Value) {
  return Put(&CTaskWrapper::SetCriticalityIndex, Value);
}
HRESULT CCOMTaskRiskStatistics::get_CriticalityIndex(double* result) {
  return Get(&CTaskWrapper::GetCriticalityIndex, result);
}
HRESULT CCOMTaskRiskStatistics::put_CostStdDeviation(double Value) {
  return Put(&CTaskWrapper::SetCostStdDeviation, Value);
}
HRESULT CCOMTaskRiskStatistics::get_CostStdDeviation(double* result) {
  return Get(&CTaskWrapper::GetCostStdDeviation, result);
}
HRESULT CCOMTaskRiskStatistics::put_CostSensitivity(double Value) {
  return Put(&CTaskWrapper::SetCostSensitivity, Value);
}
HRESULT CCOMTaskRiskStatistics::get_CostSensitivity(double* result) {
  return Get(&CTaskWrapper::GetCostSensitivity, result);
}
HRESULT CCOMTaskRiskStatistics::put_MeanDuration(double Value) { return Put(&CTaskWrapper::SetMeanDuration, Value); }
HRESULT CCOMTaskRiskStatistics::get_MeanDuration(double* result) {
  return Get(&CTaskWrapper::GetMeanDuration, result);
}
// As with the other pairs, the index is not worked out from the deviations and sensitivities
// above: writing one field here does not bring the others into line.
HRESULT CCOMTaskRiskStatistics::put_ScheduleSensitivityIndex(double Value) {
  return Put(&CTaskWrapper::SetScheduleSensitivityIndex, Value);
}
HRESULT CCOMTaskRiskStatistics::get_ScheduleSensitivityIndex(double* result) {
  return Get(&CTaskWrapper::GetScheduleSensitivityIndex, result);
}

}  // namespace quel
