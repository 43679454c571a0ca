/*
 * Implements the script object that chooses how duration and cost sensitivities are measured. A
 * task object from the script is reduced to its ID before the plan's wrapper stores it, and the ID
 * is turned back into a task object on reading. An empty ID stands for the whole plan in both
 * directions. Changes go to the wrapper first, then the views are refreshed, then the outcome is
 * answered.
 */
#include "automation/risk/ccom_sensitivity_settings.h"

#include "automation/binding/ccom_helper.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/tasks/ccom_task.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"

namespace quel {

Ref<CCOMSensitivitySettings> CCOMSensitivitySettings::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMSensitivitySettings>(new CCOMSensitivitySettings(host, std::move(document)));
}

// Refreshes only after success, whereas the two method puts refresh after a refusal as well.
HRESULT CCOMSensitivitySettings::Refreshed(bool done) {
  if (done) CCOMHelper::RefreshAfterChange(*GetDocument());
  return Answer(done);
}

// Three outcomes: Nothing gives true with an empty ID, a live task gives true with its ID, and
// anything else gives false. The ID is cleared first, so a false return never leaves an old one
// behind.
bool CCOMSensitivitySettings::MeasuredTaskId(const Ref<Dispatch>& taskOrPlan, std::string& id) {
  id.clear();
  if (!taskOrPlan) return true;
  auto* task = dynamic_cast<CCOMTask*>(taskOrPlan.Get());
  // Revalidate must succeed before GetTask is used below, as the script may still hold an object
  // whose task has been deleted.
  if (task == nullptr || !task->Revalidate()) return false;
  id = task->GetTask()->ID;
  return true;
}

// Goes from ID to index to the plan's own task object. A blank ID, an ID not found or a missing
// plan object each give an empty reference, not an error.
Ref<Dispatch> CCOMSensitivitySettings::TaskObjectOf(const std::string& id) {
  CBrenmoDoc* plan = GetDocument();
  int index = -1;
  if (id.empty() || !plan->FindTaskIndexById(id, index)) return {};
  auto* planObject = dynamic_cast<CCOMPlan*>(PlanObjectOf(m_host, plan).Get());
  return planObject != nullptr ? planObject->TaskObjectAt(index) : Ref<Dispatch>();
}

HRESULT CCOMSensitivitySettings::put_DurationMethod(std::int32_t Value) {
  // The outcome is kept in a local so that the refresh can run between the change and the answer.
  const bool done = Wrapper().SetDurationMethod(Value);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return Answer(done);
}

HRESULT CCOMSensitivitySettings::get_DurationMethod(std::int32_t* result) {
  // Starts at 0, which is what the script receives if the wrapper leaves the value alone; the
  // getter itself reports no error.
  int value = 0;
  Wrapper().GetDurationMethod(value);
  *result = value;
  return S_OK;
}

HRESULT CCOMSensitivitySettings::DurationSettings(const Ref<Dispatch>& TaskOrPlan, std::int32_t eStDurFin,
                                                  std::int32_t eDurSensistivityAgainst, std::int16_t bCalculateNow) {
  std::string id;
  // An unusable object is refused before the wrapper is called, so no setting has changed and no
  // refresh is needed.
  if (!MeasuredTaskId(TaskOrPlan, id)) return ReportUnnumberedError(Interface(), {});
  return Refreshed(Wrapper().SetDurationSensitivitySettings(id, eStDurFin, eDurSensistivityAgainst, bCalculateNow != 0));
}

HRESULT CCOMSensitivitySettings::get_DurationMeasureOfTask(Ref<Dispatch>* result) {
  *result = TaskObjectOf(Wrapper().GetDurationMeasureOfTask());
  return S_OK;
}

HRESULT CCOMSensitivitySettings::get_DurationMeasureOf(std::int32_t* result) {
  int value = 0;
  Wrapper().GetDurationMeasureOf(value);
  *result = value;
  return S_OK;
}

HRESULT CCOMSensitivitySettings::get_DurationAgainst(std::int32_t* result) {
  int value = 0;
  Wrapper().GetDurationAgainst(value);
  *result = value;
  return S_OK;
}

HRESULT CCOMSensitivitySettings::put_CostMethod(std::int32_t Value) {
  const bool done = Wrapper().SetCostMethod(Value);
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return Answer(done);
}

HRESULT CCOMSensitivitySettings::get_CostMethod(std::int32_t* result) {
  int value = 0;
  Wrapper().GetCostMethod(value);
  *result = value;
  return S_OK;
}

// Works as DurationSettings does, but without the eStDurFin choice, which has no counterpart for
// cost.
HRESULT CCOMSensitivitySettings::CostSettings(const Ref<Dispatch>& TaskOrPlan, std::int32_t eDurSensistivityAgainst,
                                              std::int16_t bCalculateNow) {
  std::string id;
  if (!MeasuredTaskId(TaskOrPlan, id)) return ReportUnnumberedError(Interface(), {});
  return Refreshed(Wrapper().SetCostSensitivitySettings(id, eDurSensistivityAgainst, bCalculateNow != 0));
}

// An empty reference with S_OK can mean the plan is measured or the task is gone; the result alone
// does not tell which.
HRESULT CCOMSensitivitySettings::get_CostMeasureOfTask(Ref<Dispatch>* result) {
  *result = TaskObjectOf(Wrapper().GetCostMeasureOfTask());
  return S_OK;
}

HRESULT CCOMSensitivitySettings::get_CostAgainst(std::int32_t* result) {
  int value = 0;
  Wrapper().GetCostAgainst(value);
  *result = value;
  return S_OK;
}

}  // namespace quel
