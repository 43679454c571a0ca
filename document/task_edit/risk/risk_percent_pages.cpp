/*
 * Runs the two percentage pages over one shared base: each subclass names the index on the task,
 * the document method that adds a risk, and the fill functions, while the base keeps the state.
 * UpdatePage looks the risk up again and refills grid and controls, then onRefresh lets the
 * outside redraw. Edits come back through the grid's notices, which HearGrid turns into new totals
 * or an undo step.
 */
#include "document/task_edit/risk/risk_percent_pages.h"

#include "document/brenmo_doc.h"
#include "document/task_edit/task_box_pages.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

namespace quel {

CTaskBoxRiskPercentPage::CTaskBoxRiskPercentPage(IDeferredCalls& calls)
    : grid_(calls, [this](ProbabilityGridNotice notice) { HearGrid(notice); }) {}

// risk_ is a borrowed pointer that is fetched afresh here, so the page must be updated after the
// task or its risk changes.
void CTaskBoxRiskPercentPage::UpdatePage() {
  CBrenmoDoc* plan = GetDocument();
  const CTask* task = GetTask();
  risk_ = plan != nullptr && task != nullptr ? plan->GetRisk(RiskIndexOf(*task)) : nullptr;
  if (plan == nullptr) {
    grid_.SetRisk(nullptr);
    controls_ = {};
  } else if (risk_ == nullptr) {
    controls_ = FillEmpty(*plan, GetTaskIndex());
  } else {
    risk_->m_nTaskIndex = GetTaskIndex();
    controls_ = Fill(*risk_, *plan);
    grid_.SetRisk(risk_);
  }
  gridEnabled_ = controls_.gridEnabled && plan != nullptr && !plan->IsRiskRunning();
  if (onRefresh) onRefresh();
}

bool CTaskBoxRiskPercentPage::ToggleOn() {
  // AddRisk only hands over a member pointer; ToggleRiskOn calls it when risk_ is null. The
  // UpdatePage that follows picks up a risk just added, and after a refusal it shows the real
  // state again.
  const bool done = ToggleRiskOn(risk_, AddRisk());
  UpdatePage();
  return done;
}

void CTaskBoxRiskPercentPage::SetNotes(const std::string& notes) { SetRiskNotes(risk_, notes); }

void CTaskBoxRiskPercentPage::HearGrid(ProbabilityGridNotice notice) {
  if (GetDocument() == nullptr) return;
  switch (notice) {
    case ProbabilityGridNotice::Percent:
      // The total is taken only when grid and page hold the same risk; otherwise the cell is
      // emptied rather than left with a stale sum.
      if (risk_ != nullptr && grid_.GetRisk() == risk_) UpdateTotalRow(*risk_, grid_.Cells());
      else ClearTotalCell(grid_.Cells());
      if (onTotals) onTotals();
      UpdateViewsShown(kHintGeneral);
      break;
    case ProbabilityGridNotice::Commit:
      // One step for the whole edit, against the risk as it was before its
      // first keystroke.
      if (risk_ != nullptr && grid_.GetRisk() == risk_ && grid_.BeforeText()) CommitRiskChange(*risk_, *grid_.BeforeText());
      // Dropped even when no step was recorded, so the next edit cannot be compared with this
      // one's starting text.
      grid_.ForgetBeforeText();
      break;
  }
}

int CTaskBoxRiskTaskBranch::GetPageId() const { return task_pages::kProbabilisticBranch; }
int CTaskBoxRiskTaskBranch::RiskIndexOf(const CTask& task) const { return task.BranchRisk; }
CTaskBoxRiskPercentPage::RiskMaker CTaskBoxRiskTaskBranch::AddRisk() const { return &CBrenmoDoc::AddBranchRisk; }
ProbabilityPageControls CTaskBoxRiskTaskBranch::Fill(CRisk& risk, const CBrenmoDoc& plan) {
  return FillBranchPage(risk, plan, Grid());
}
ProbabilityPageControls CTaskBoxRiskTaskBranch::FillEmpty(const CBrenmoDoc& plan, int task) {
  return FillEmptyBranchPage(plan, task, Grid());
}

int CTaskBoxRiskTaskLinks::GetPageId() const { return task_pages::kProbabilisticLinks; }
int CTaskBoxRiskTaskLinks::RiskIndexOf(const CTask& task) const { return task.LinksRisk; }
CTaskBoxRiskPercentPage::RiskMaker CTaskBoxRiskTaskLinks::AddRisk() const { return &CBrenmoDoc::AddLinkRisk; }
ProbabilityPageControls CTaskBoxRiskTaskLinks::Fill(CRisk& risk, const CBrenmoDoc& plan) {
  return FillLinkPage(risk, plan, Grid());
}
ProbabilityPageControls CTaskBoxRiskTaskLinks::FillEmpty(const CBrenmoDoc& plan, int task) {
  return FillEmptyLinkPage(plan, task, Grid());
}

}  // namespace quel
