/*
 * Serves the dates and cost figures of one task, each group through an object with its own copy of
 * the task's handle. Reads fetch the figure from the task's wrapper and return S_OK. Date puts
 * send the value with a flag telling whether it is a date, then end in AfterPut, which refreshes
 * the plan's views and reports a refusal. The costs have no puts, so that part changes nothing and
 * needs no refresh.
 */
#include "automation/tasks/ccom_task_dates.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "core/dates/ole_date_time.h"

namespace quel {

namespace {

// A date put hands over whether the value is a date at all; the field
// editor refuses one that is not with its own text.
bool IsDateValue(double value) { return value == 0.0 || OleDateTime(value).IsValid(); }

}  // namespace

// The handle is copied, so the object does not depend on the CCOMTask it came from. The host is
// held by reference and must outlive it.
Ref<CCOMDates> CCOMDates::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMDates>(new CCOMDates(host, task));
}

bool CCOMDates::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

// Refreshes before looking at the outcome, so a refused date also redraws the views. The error is
// read afterwards and must survive the refresh.
HRESULT CCOMDates::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  if (done) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

HRESULT CCOMDates::put_BaselineFinish(double Value) {
  // A value that is no date is still sent, with false beside it, so the refusal comes from the
  // wrapper and reaches the client through AfterPut. A value of 0.0 goes with true, without
  // OleDateTime being asked.
  return AfterPut(GetWrapper()->SetBaselineFinish(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_BaselineFinish(double* result) {
  *result = GetWrapper()->GetBaselineFinish();
  return S_OK;
}
HRESULT CCOMDates::put_BaselineStart(double Value) {
  return AfterPut(GetWrapper()->SetBaselineStart(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_BaselineStart(double* result) {
  *result = GetWrapper()->GetBaselineStart();
  return S_OK;
}
HRESULT CCOMDates::get_LateFinish(double* result) {
  *result = GetWrapper()->GetLateFinish();
  return S_OK;
}
HRESULT CCOMDates::get_LateStart(double* result) {
  *result = GetWrapper()->GetLateStart();
  return S_OK;
}
HRESULT CCOMDates::get_EarlyFinish(double* result) {
  *result = GetWrapper()->GetEarlyFinish();
  return S_OK;
}
HRESULT CCOMDates::get_EarlyStart(double* result) {
  *result = GetWrapper()->GetEarlyStart();
  return S_OK;
}
// Has no put, like the early, late and just-in-time dates.
HRESULT CCOMDates::get_Finish(double* result) {
  *result = GetWrapper()->GetFinish();
  return S_OK;
}
HRESULT CCOMDates::put_ActualFinish(double Value) {
  return AfterPut(GetWrapper()->SetActualFinish(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_ActualFinish(double* result) {
  *result = GetWrapper()->GetActualFinish();
  return S_OK;
}
HRESULT CCOMDates::put_ActualStart(double Value) {
  return AfterPut(GetWrapper()->SetActualStart(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_ActualStart(double* result) {
  *result = GetWrapper()->GetActualStart();
  return S_OK;
}
HRESULT CCOMDates::put_Start(double Value) { return AfterPut(GetWrapper()->SetStart(Value, IsDateValue(Value))); }
HRESULT CCOMDates::get_Start(double* result) {
  *result = GetWrapper()->GetStart();
  return S_OK;
}
HRESULT CCOMDates::put_NudgeDate(double Value) {
  return AfterPut(GetWrapper()->SetNudgeDate(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_NudgeDate(double* result) {
  *result = GetWrapper()->GetNudgeDate();
  return S_OK;
}
HRESULT CCOMDates::put_ConstraintDate(double Value) {
  return AfterPut(GetWrapper()->SetConstraintDate(Value, IsDateValue(Value)));
}
HRESULT CCOMDates::get_ConstraintDate(double* result) {
  *result = GetWrapper()->GetConstraintDate();
  return S_OK;
}
// A plain number, so there is no date flag. Constraint and its date are separate puts: setting
// both refreshes the views twice, the first time with only one of them changed.
HRESULT CCOMDates::put_Constraint(std::int32_t Value) { return AfterPut(GetWrapper()->SetConstraint(Value)); }
HRESULT CCOMDates::get_Constraint(std::int32_t* result) {
  *result = GetWrapper()->GetConstraint();
  return S_OK;
}
HRESULT CCOMDates::get_JustInTimeStart(double* result) {
  *result = GetWrapper()->GetJustInTimeStart();
  return S_OK;
}
HRESULT CCOMDates::get_JustInTimeFinish(double* result) {
  *result = GetWrapper()->GetJustInTimeFinish();
  return S_OK;
}

Ref<CCOMCosts> CCOMCosts::Create(AutomationHost& host, const CGhostTask& task) {
  // Only the handle is copied, no figures, so each read asks the wrapper again.
  return Ref<CCOMCosts>(new CCOMCosts(host, task));
}

bool CCOMCosts::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMCosts::get_Actual(double* result) {
  *result = GetWrapper()->GetActualCost();
  return S_OK;
}
HRESULT CCOMCosts::get_Budget(double* result) {
  *result = GetWrapper()->GetBudgetCost();
  return S_OK;
}
HRESULT CCOMCosts::get_Earned(double* result) {
  *result = GetWrapper()->GetEarnedCost();
  return S_OK;
}
HRESULT CCOMCosts::get_Remaining(double* result) {
  *result = GetWrapper()->GetRemainingCost();
  return S_OK;
}

}  // namespace quel
