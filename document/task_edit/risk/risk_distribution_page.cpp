/*
 * Connects the distribution grid to the plan's undo steps and to the preview. A derived page finds
 * its risk in UpdatePage and passes it to ShowRisk, which sets up the controls and the grid. Grid
 * edits come back as deferred notices in HearGrid, where before_ is the text a change is measured
 * against; the point buttons take their own text first and end in FinishChange.
 */
#include "document/task_edit/risk/risk_distribution_page.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/task_edit/risk/risk_point_file.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

// The grid's constructor posts no notice, so HearGrid cannot run before the members declared after
// grid_ are set up.
CTaskBoxRiskDistributionPage::CTaskBoxRiskDistributionPage(IDeferredCalls& calls)
    : grid_(calls, [this](RiskGridNotice notice) { HearGrid(notice); }) {}

// Without a plan the risk is dropped even if one is passed. onRefresh comes last of the state
// changes, so its listener sees the new controls and grid state.
void CTaskBoxRiskDistributionPage::ShowRisk(CRisk* risk) {
  CBrenmoDoc* plan = GetDocument();
  risk_ = plan != nullptr ? risk : nullptr;
  controls_ = risk_ != nullptr ? ShowDistributionControls(*risk_, grid_.Cells()) : HideDistributionControls();
  grid_.SetRisk(risk_);
  gridEnabled_ = plan != nullptr && controls_.gridEnabled && !plan->IsRiskRunning();
  if (onRefresh) onRefresh();
  if (plan != nullptr && onPreview) onPreview();
}

void CTaskBoxRiskDistributionPage::SetNotes(const std::string& notes) { SetRiskNotes(risk_, notes); }

void CTaskBoxRiskDistributionPage::HearGrid(RiskGridNotice notice) {
  switch (notice) {
    case RiskGridNotice::Snapshot:
      before_ = risk_ != nullptr ? FormatDistribution(*risk_) : std::string();
      break;
    case RiskGridNotice::Preview:
      if (onPreview) onPreview();
      break;
    case RiskGridNotice::Commit:
      // before_ moves on only after a successful commit, so that the next edit in the same cell
      // starts from the recorded text.
      if (risk_ != nullptr && CommitRiskChange(*risk_, before_)) before_ = FormatDistribution(*risk_);
      break;
    case RiskGridNotice::TypeChanged:
      if (risk_ == nullptr) break;
      // The rows must be laid out for the new type first. UpdatePage sets risk_ again, hence the
      // second null check.
      UpdatePage();
      if (risk_ != nullptr && CommitRiskChange(*risk_, before_)) before_ = FormatDistribution(*risk_);
      break;
  }
}

// Commits before UpdatePage, since that call may replace risk_.
void CTaskBoxRiskDistributionPage::FinishChange(const std::string& before) {
  if (risk_ != nullptr) CommitRiskChange(*risk_, before);
  UpdatePage();
}

void CTaskBoxRiskDistributionPage::InsertPoint() {
  if (risk_ == nullptr) return;
  const std::string before = FormatDistribution(*risk_);
  grid_.InsertPoint();
  FinishChange(before);
}

void CTaskBoxRiskDistributionPage::DeletePoint() {
  if (risk_ == nullptr || GetDocument() == nullptr) return;
  const std::string before = FormatDistribution(*risk_);
  grid_.DeletePoint(GetDocument()->Context().Prompt());
  FinishChange(before);
}

bool CTaskBoxRiskDistributionPage::SavePoints(const std::string& path) {
  if (risk_ == nullptr || GetDocument() == nullptr) return false;
  return SavePointFile(grid_.Cells(), path, GetDocument()->Context().Prompt());
}

bool CTaskBoxRiskDistributionPage::LoadPoints(const std::string& path) {
  if (risk_ == nullptr || GetDocument() == nullptr) return false;
  const std::string before = FormatDistribution(*risk_);
  const bool loaded = LoadPointFile(*risk_, path, GetDocument()->Context().Prompt());
  // Runs after a failed load too, so that the page shows whatever state the risk is in.
  FinishChange(before);
  return loaded;
}

}  // namespace quel
