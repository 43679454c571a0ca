/*
 * Gives the task pages one common way to change a risk. Additions, switches and distribution edits
 * each add an undo step and then mark the plan changed with the reschedule hint. Notes take a
 * lighter path, with neither undo step nor reschedule.
 */
#include <memory>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/task_edit/task_sub_page.h"
#include "document/view_notification.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

void MarkChanged(CBrenmoDoc& plan) { plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintRescheduled); }

}  // namespace

void CTaskSubPage::RecordRiskAdded(const CRisk& risk) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return;
  plan->AddUndo(std::make_unique<CUndoRiskAdd>(*plan, risk));
  MarkChanged(*plan);
}

// Call it after the edit: the risk's present text is compared with the one from before, and equal
// texts record nothing, so leaving a cell unchanged adds no undo step.
bool CTaskSubPage::CommitRiskChange(const CRisk& risk, const std::string& textBefore) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || FormatDistribution(risk) == textBefore) return false;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk, textBefore));
  MarkChanged(*plan);
  return true;
}

// No earlier text is passed, because switching leaves the distribution as it is. The callers flip
// m_bRiskOn first.
void CTaskSubPage::RecordRiskOnToggle(const CRisk& risk) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk));
  MarkChanged(*plan);
}

bool CTaskSubPage::ToggleRiskOn(CRisk* risk, CRisk* (CBrenmoDoc::*add)(int task)) {
  CBrenmoDoc* plan = GetDocument();
  // The running check comes last, so its message appears only when there is a task to switch.
  if (plan == nullptr || GetTask() == nullptr || plan->IsRiskRunning(true)) return false;
  if (risk != nullptr) {
    risk->m_bRiskOn = risk->m_bRiskOn != 0 ? 0 : 1;
    RecordRiskOnToggle(*risk);
  } else if (const CRisk* added = (plan->*add)(GetTaskIndex())) {
    RecordRiskAdded(*added);
  }
  return true;
}

void CTaskSubPage::SetRiskNotes(CRisk* risk, const std::string& notes) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || risk == nullptr || risk->GetNotes() == notes) return;
  risk->SetNotes(notes);
  // The frame title needs refreshing only when the plan turns from unmodified to modified.
  if (!plan->IsModified()) {
    plan->SetModifiedFlag(true);
    plan->UpdateFrameTitle();
  }
  UpdateViewsShown(kHintGeneral);
}

}  // namespace quel
