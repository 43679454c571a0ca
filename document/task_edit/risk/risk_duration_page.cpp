#include "document/task_edit/risk/risk_duration_page.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/task_edit/risk/risk_point_file.h"
#include "document/task_edit/task_box_pages.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

CTaskBoxRiskDuration::CTaskBoxRiskDuration(IDeferredCalls& calls)
    : grid_(calls, [this](RiskGridNotice notice) { HearGrid(notice); }) {}

int CTaskBoxRiskDuration::GetPageId() const { return task_pages::kDurationUncertainty; }

void CTaskBoxRiskDuration::UpdatePage() {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr) {
    risk_ = nullptr;
    grid_.SetRisk(nullptr);
    controls_ = HideDistributionControls();
    gridEnabled_ = false;
    if (onRefresh) onRefresh();
    return;
  }
  const CTask* task = GetTask();
  risk_ = task != nullptr && task->DurationRisk >= 0 ? plan->GetRisk(task->DurationRisk) : nullptr;
  if (risk_ == nullptr) {
    controls_ = HideDistributionControls();
  } else {
    risk_->m_nTaskIndex = GetTaskIndex();
    controls_ = ShowDistributionControls(*risk_, grid_.Cells());
  }
  grid_.SetRisk(risk_);
  gridEnabled_ = controls_.gridEnabled && !plan->IsRiskRunning();
  if (onRefresh) onRefresh();
  if (onPreview) onPreview();
}

bool CTaskBoxRiskDuration::ToggleOn() {
  CBrenmoDoc* plan = GetDocument();
  CTask* task = GetTask();
  if (plan == nullptr || task == nullptr) return false;
  if (plan->IsRiskRunning(true)) {
    UpdatePage();
    return false;
  }
  if (risk_ != nullptr) {
    risk_->m_bRiskOn = risk_->m_bRiskOn != 0 ? 0 : 1;
    RecordRiskOnToggle(*risk_);
  } else if (plan->AddQuickTaskRisk(GetTaskIndex()) != 0 && task->DurationRisk >= 0) {
    if (const CRisk* added = plan->GetRisk(task->DurationRisk)) RecordRiskAdded(*added);
  }
  UpdatePage();
  return true;
}

void CTaskBoxRiskDuration::SetNotes(const std::string& notes) {
  CBrenmoDoc* plan = GetDocument();
  if (plan == nullptr || risk_ == nullptr || risk_->GetNotes() == notes) return;
  risk_->SetNotes(notes);
  // No undo step, but the plan has changed: closing it asks to save.
  if (!plan->IsModified()) {
    plan->SetModifiedFlag(true);
    plan->UpdateFrameTitle();
  }
  plan->UpdateViewBases(nullptr, kHintGeneral);
}

void CTaskBoxRiskDuration::HearGrid(RiskGridNotice notice) {
  switch (notice) {
    case RiskGridNotice::Snapshot:
      before_ = risk_ != nullptr ? FormatDistribution(*risk_) : std::string();
      break;
    case RiskGridNotice::Preview:
      if (onPreview) onPreview();
      break;
    case RiskGridNotice::Commit:
      if (risk_ != nullptr && CommitRiskChange(*risk_, before_)) before_ = FormatDistribution(*risk_);
      break;
    case RiskGridNotice::TypeChanged:
      if (risk_ == nullptr) break;
      UpdatePage();
      if (risk_ != nullptr && CommitRiskChange(*risk_, before_)) before_ = FormatDistribution(*risk_);
      break;
  }
}

void CTaskBoxRiskDuration::FinishChange(const std::string& before) {
  if (risk_ != nullptr) CommitRiskChange(*risk_, before);
  UpdatePage();
}

void CTaskBoxRiskDuration::InsertPoint() {
  if (risk_ == nullptr) return;
  const std::string before = FormatDistribution(*risk_);
  grid_.InsertPoint();
  FinishChange(before);
}

void CTaskBoxRiskDuration::DeletePoint() {
  if (risk_ == nullptr || GetDocument() == nullptr) return;
  const std::string before = FormatDistribution(*risk_);
  grid_.DeletePoint(GetDocument()->Context().Prompt());
  FinishChange(before);
}

bool CTaskBoxRiskDuration::SavePoints(const std::string& path) {
  if (risk_ == nullptr || GetDocument() == nullptr) return false;
  return SavePointFile(grid_.Cells(), path, GetDocument()->Context().Prompt());
}

bool CTaskBoxRiskDuration::LoadPoints(const std::string& path) {
  if (risk_ == nullptr || GetDocument() == nullptr) return false;
  const std::string before = FormatDistribution(*risk_);
  const bool loaded = LoadPointFile(*risk_, path, GetDocument()->Context().Prompt());
  FinishChange(before);
  return loaded;
}

}  // namespace quel
