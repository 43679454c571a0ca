/*
 * Picks the current task's duration risk for the shared distribution page and switches it on or
 * off. UpdatePage looks the risk up afresh each time, so ToggleOn calls it on leaving once it has
 * a plan and a task.
 */
#include "document/task_edit/risk/risk_duration_page.h"

#include "document/brenmo_doc.h"
#include "document/task_edit/task_box_pages.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

namespace quel {

int CTaskBoxRiskDuration::GetPageId() const { return task_pages::kDurationUncertainty; }

void CTaskBoxRiskDuration::UpdatePage() {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  // A negative DurationRisk means the task has none, and ShowRisk then gets null.
  CRisk* risk = plan != nullptr && task != nullptr && task->DurationRisk >= 0 ? plan->GetRisk(task->DurationRisk) : nullptr;
  if (risk != nullptr) risk->m_nTaskIndex = GetTaskIndex();
  ShowRisk(risk);
}

bool CTaskBoxRiskDuration::ToggleOn() {
  CBrenmoDoc* plan = GetDocument();
  CTask* task = GetTask();
  if (plan == nullptr || task == nullptr) return false;
  if (plan->IsRiskRunning(true)) {
    // Puts the controls back to the risk's real state after the refused click.
    UpdatePage();
    return false;
  }
  if (GetRisk() != nullptr) {
    GetRisk()->m_bRiskOn = GetRisk()->m_bRiskOn != 0 ? 0 : 1;
    RecordRiskOnToggle(*GetRisk());
  } else if (plan->AddQuickTaskRisk(GetTaskIndex()) != 0 && task->DurationRisk >= 0) {
    if (const CRisk* added = plan->GetRisk(task->DurationRisk)) RecordRiskAdded(*added);
  }
  UpdatePage();
  // True means the request was not refused; it is returned even when no risk could be added.
  return true;
}

}  // namespace quel
