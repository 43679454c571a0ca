#include <memory>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/task_edit/task_sub_page.h"
#include "document/view_notification.h"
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

bool CTaskSubPage::CommitRiskChange(const CRisk& risk, const std::string& textBefore) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || FormatDistribution(risk) == textBefore) return false;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk, textBefore));
  MarkChanged(*plan);
  return true;
}

void CTaskSubPage::RecordRiskOnToggle(const CRisk& risk) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) return;
  plan->AddUndo(std::make_unique<CUndoRiskModify>(*plan, risk));
  MarkChanged(*plan);
}

}  // namespace quel
