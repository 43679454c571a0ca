/*
 * Edits the probability and the links option of the current task's existence risk, recording
 * changes through CommitRiskChange. UpdatePage finds the risk and fills the controls; the editing
 * methods then work on that risk_, so it must run again when the task changes. before_ holds the
 * text taken ahead of a change.
 */
#include "document/task_edit/risk/risk_existence_page.h"

#include "document/brenmo_doc.h"
#include "document/task_edit/task_box_pages.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

int CTaskBoxRiskTaskExists::GetPageId() const { return task_pages::kExistenceRisk; }

void CTaskBoxRiskTaskExists::UpdatePage() {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  risk_ = plan != nullptr && task != nullptr ? plan->GetRisk(task->ExistenceRisk) : nullptr;
  if (risk_ != nullptr) {
    risk_->m_nTaskIndex = GetTaskIndex();
    controls_ = FillExistencePage(*risk_);
  } else {
    controls_ = FillEmptyExistencePage();
  }
  // Overrides what the fill functions returned: the probability is locked without a plan and while
  // an analysis runs.
  if (plan == nullptr || plan->IsRiskRunning()) controls_.probabilityEnabled = false;
  if (onRefresh) onRefresh();
}

bool CTaskBoxRiskTaskExists::ToggleOn() {
  const bool done = ToggleRiskOn(risk_, &CBrenmoDoc::AddExistenceRisk);
  UpdatePage();
  return done;
}

void CTaskBoxRiskTaskExists::ProbabilityFocused() {
  before_ = risk_ != nullptr ? FormatDistribution(*risk_) : std::string();
}

void CTaskBoxRiskTaskExists::ProbabilityChanged(std::string_view text) {
  CBrenmoDoc* plan = GetDocument();
  // A damaged risk without its entry has nothing to set.
  if (plan == nullptr || risk_ == nullptr || risk_->m_lstTaskExist.empty()) return;
  // Taken again at each keystroke, which makes each its own step: typing 50 over 100 records 100
  // to 5, then 5 to 50.
  before_ = FormatDistribution(*risk_);
  risk_->m_lstTaskExist.front().m_dProbability = plan->ParseNumber(text, true);
  CommitRiskChange(*risk_, before_);
}

void CTaskBoxRiskTaskExists::ProbabilityLeft() {
  if (risk_ != nullptr) CommitRiskChange(*risk_, before_);
}

// Compares numbers, not spellings. Exact equality works because ProbabilityChanged stored the
// result of the same ParseNumber call.
bool CTaskBoxRiskTaskExists::IsShownProbability(std::string_view text) const {
  const CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || risk_ == nullptr || risk_->m_lstTaskExist.empty()) return false;
  return plan->ParseNumber(text, true) == risk_->m_lstTaskExist.front().m_dProbability;
}

bool CTaskBoxRiskTaskExists::SetRemoveLinks(bool remove) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || risk_ == nullptr) return false;
  if (plan->IsRiskRunning(true)) {
    // The clicked option may already look selected, so the page is shown again from the unchanged
    // risk.
    UpdatePage();
    return false;
  }
  // Must precede the assignment below, or the commit would compare the new text with itself.
  before_ = FormatDistribution(*risk_);
  risk_->m_nProbabilityType = remove ? kRiskRemoveLinksToOtherTasks : kRiskKeepLinksToOtherTasks;
  CommitRiskChange(*risk_, before_);
  UpdatePage();
  return true;
}

void CTaskBoxRiskTaskExists::SetNotes(const std::string& notes) { SetRiskNotes(risk_, notes); }

}  // namespace quel
