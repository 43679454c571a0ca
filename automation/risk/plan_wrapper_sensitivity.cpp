// The plan wrapper's sensitivity settings: how the duration and cost
// sensitivities are measured, and their calculation from the current
// results. The settings are kept with the plan, so a change marks it
// modified (a close then asks to save); nothing is scheduled.
#include <string>

#include "automation/binding/plan_wrapper.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/risk/sensitivity_settings.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
// An empty task ID, which stands for the plan itself, is accepted for a duration measure with this
// code together with kAgainstAllTasks and with no other pair.
constexpr int kMeasureDuration = 1;
constexpr int kAgainstAllTasks = 0;
constexpr int kAgainstChildTasks = 2;

// The duration and cost methods take 0 or 1; a value such as 2 or -1 is refused before any setting
// is loaded or stored.
bool IsMethod(int value) { return value == 0 || value == 1; }
// One range serves the measure and both scopes: 0, 1 and 2 pass, 3 and -1 do not.
bool IsCode(int value) { return value >= 0 && value <= 2; }

// What may be measured: the plan (an empty ID) only when `planMeasured`
// holds, a task's child tasks only for a summary. 0, or the refusal's number.
int ReferenceRefusal(const CBrenmoDoc& plan, const std::string& taskId, bool planMeasured, int against) {
  // An empty ID skips the task lookup, so `planMeasured` alone decides. Measure 0 against 0 gives
  // kErrorPlanSensitivityMeasure in the duration call, measure 1 against 0 gives 0.
  if (taskId.empty()) return planMeasured ? 0 : kErrorPlanSensitivityMeasure;
  int index = -1;
  if (!plan.FindTaskIndexById(taskId, index)) return kErrorRiskTaskMissing;
  // GetTask gets an index the lookup has just confirmed. A scope outside 0 to 2, such as 7, passes
  // here with an existing task and is refused later by IsCode.
  if (against == kAgainstChildTasks && plan.GetTask(index)->TaskType != kTaskSummary)
    return kErrorSensitivityNeedsSummary;
  return 0;
}

// The default stands for kErrorSensitivityNeedsSummary, so a new refusal number in
// ReferenceRefusal needs its own case here or it is reported with the summary text.
unsigned int RefusalText(int number) {
  switch (number) {
    case kErrorPlanSensitivityMeasure: return kStrAutomationPlanSensitivityMeasure;
    case kErrorRiskTaskMissing: return kStrAutomationTaskDoesNotExist;
    default: return kStrAutomationSensitivityNeedsSummary;
  }
}

// Hands over the whole settings block, so `settings` has to come from a load with single fields
// changed; a freshly built block would carry defaults for the rest.
void StoreSettings(CBrenmoDoc& plan, const TaskSensitivitySettings& settings) {
  StoreTaskSensitivitySettings(plan, settings);
  plan.SetModifiedAndUpdate(true, true, false, nullptr, 0);
}

}  // namespace

// Loads the plan's settings at each call instead of keeping a copy in the wrapper. `value` stays
// untouched when there is no plan.
bool CPlanWrapper::GetDurationMethod(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = LoadTaskSensitivitySettings(*plan).durationMethod;
  return true;
}

bool CPlanWrapper::SetDurationMethod(int value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsMethod(value)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Loading first keeps the cost method, tasks and scopes as they were. The plan is marked
  // modified even when the new method equals the stored one.
  TaskSensitivitySettings settings = LoadTaskSensitivitySettings(*plan);
  settings.durationMethod = value;
  StoreSettings(*plan, settings);
  return true;
}

bool CPlanWrapper::GetCostMethod(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = LoadTaskSensitivitySettings(*plan).costMethod;
  return true;
}

bool CPlanWrapper::SetCostMethod(int value) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  // The range check stands before the load, so a refused method leaves the plan unmarked.
  if (!IsMethod(value)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  TaskSensitivitySettings settings = LoadTaskSensitivitySettings(*plan);
  settings.costMethod = value;
  StoreSettings(*plan, settings);
  return true;
}

bool CPlanWrapper::SetDurationSensitivitySettings(const std::string& taskId, int measure, int against,
                                                  bool calculateNow) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  const bool planMeasured = measure == kMeasureDuration && against == kAgainstAllTasks;
  // The task and its fit with the scope are checked before the first store, so a refusal here
  // leaves the settings and the modified mark alone.
  if (const int refusal = ReferenceRefusal(*plan, taskId, planMeasured, against))
    return Refuse(refusal, RefusalText(refusal));
  // Stored one by one: a code refused on the way leaves what was stored
  // before it.
  TaskSensitivitySettings settings = LoadTaskSensitivitySettings(*plan);
  settings.durationTask = taskId;
  StoreSettings(*plan, settings);
  if (!IsCode(measure)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  settings.measure = measure;
  StoreSettings(*plan, settings);
  // A valid task with measure 1 and against 5 gets this far: the task and the measure are stored,
  // the plan is marked, and the call then fails with 5001 and the old scope.
  if (!IsCode(against)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  settings.durationScope = against;
  StoreSettings(*plan, settings);
  // A failed calculation does not undo the settings, which are stored by now.
  return calculateNow ? CalculateSensitivity() : true;
}

bool CPlanWrapper::SetCostSensitivitySettings(const std::string& taskId, int against, bool calculateNow) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  // Cost has no measure code, so the scope alone decides whether an empty ID may stand for the
  // plan.
  if (const int refusal = ReferenceRefusal(*plan, taskId, against == kAgainstAllTasks, against))
    return Refuse(refusal, RefusalText(refusal));
  TaskSensitivitySettings settings = LoadTaskSensitivitySettings(*plan);
  settings.costTask = taskId;
  StoreSettings(*plan, settings);
  // The task is stored by now: a valid task with against 3 keeps the new costTask and the old
  // costScope.
  if (!IsCode(against)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  settings.costScope = against;
  StoreSettings(*plan, settings);
  return calculateNow ? CalculateSensitivity() : true;
}

// An empty string can mean that the plan itself is measured or that no plan is open; the return
// value of GetDurationMeasureOf tells the two apart.
std::string CPlanWrapper::GetDurationMeasureOfTask() {
  CBrenmoDoc* plan = OpenDocument();
  return plan != nullptr ? LoadTaskSensitivitySettings(*plan).durationTask : std::string();
}

std::string CPlanWrapper::GetCostMeasureOfTask() {
  CBrenmoDoc* plan = OpenDocument();
  return plan != nullptr ? LoadTaskSensitivitySettings(*plan).costTask : std::string();
}

bool CPlanWrapper::GetDurationMeasureOf(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = LoadTaskSensitivitySettings(*plan).measure;
  return true;
}

bool CPlanWrapper::GetDurationAgainst(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = LoadTaskSensitivitySettings(*plan).durationScope;
  return true;
}

bool CPlanWrapper::GetCostAgainst(int& value) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  value = LoadTaskSensitivitySettings(*plan).costScope;
  return true;
}

// Runs as a call of its own and as the last step of both settings calls. It clears errorNumber_
// and opens the plan again, so it takes nothing over from its caller.
bool CPlanWrapper::CalculateSensitivity() {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  std::string status;
  // Checked before the calculation so that results that are not current are refused, with the
  // reason the check leaves in `status` as the error text.
  if (!plan->CheckRiskResults(status)) return RefuseWithText(kErrorRiskResultsNotCurrent, status);
  return plan->EnsureSensitivityCalculated(true, 0);
}

}  // namespace quel
