/*
 * Runs the task and risk sensitivity dialogs on a caller's settings struct and copies the dialog's
 * values back only when it was accepted. The plan command builds on the task variant: it loads the
 * plan's settings into a local copy, edits that, stores it and flags the plan as modified.
 */
#include "app/graphs/sensitivity_settings_command.h"

#include "document/brenmo_doc.h"
#include "document/risk/sensitivity_settings.h"
#include "document/risk/ui/sensitivity_settings_dialog.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "model/records/plan_records.h"
#include "platform/outside_program.h"

namespace quel {
namespace {

// Looks up a task's type by id when the dialog asks. An empty or unknown id gives
// kNoSensitivityReference. The callable holds the plan by reference, so it must not outlive it.
SensitivityTaskType PlanTaskTypes(CBrenmoDoc& plan) {
  return [&plan](const std::string& id) {
    const CTask* task = id.empty() ? nullptr : plan.GetRecords().FindTaskById(id);
    return task != nullptr ? task->TaskType : kNoSensitivityReference;
  };
}

std::function<void()> SensitivityHelp(CBrenmoDoc& plan) {
  return [&plan] { ShowHelpTopic(plan.Context(), "dlgrt_SensitivitySettings.html"); };
}

}  // namespace

bool RunTaskSensitivityDialog(CBrenmoDoc& plan, TaskSensitivitySettings& settings, QWidget* parent) {
  // Declared before the dialog, which is given its address, so that it is destroyed after it.
  DocumentTaskEditPlan tasks(plan);
  CRiskSensitivityDlg dialog(&tasks, PlanTaskTypes(plan), settings, parent);
  dialog.SetHelp(SensitivityHelp(plan));
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Values();
  return true;
}

bool RunRiskSensitivityDialog(CBrenmoDoc& plan, RiskSensitivitySettings& settings, QWidget* parent) {
  DocumentTaskEditPlan tasks(plan);
  CRiskSensitivityRisksDlg dialog(&tasks, PlanTaskTypes(plan), settings, parent);
  dialog.SetHelp(SensitivityHelp(plan));
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Values();
  return true;
}

bool EditPlanSensitivitySettings(CBrenmoDoc& plan, QWidget* parent) {
  TaskSensitivitySettings settings = LoadTaskSensitivitySettings(plan);
  if (!RunTaskSensitivityDialog(plan, settings, parent)) return false;
  StoreTaskSensitivitySettings(plan, settings);
  plan.SetModifiedFlag(true);
  return true;
}

}  // namespace quel
