#include "app/plans/plan_document_list.h"

#include <algorithm>

#include "app/plans/recent_file_list.h"
#include "document/brenmo_doc.h"
#include "document/plan_session.h"
#include "document/schedule_check/schedule_check_start.h"
#include "exchange/exchange_formats.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

PlanDocumentList::PlanDocumentList(ApplicationContext& context, RecentFileList& recentFiles)
    : context_(context), recentFiles_(recentFiles) {
  RegisterBarchartView(viewKinds_);
  RegisterPertView(viewKinds_);
  RegisterResGraphView(viewKinds_);
  RegisterResSheetView(viewKinds_);
}

PlanDocumentList::~PlanDocumentList() {
  // Windows go before their documents.
  while (!plans_.empty()) Discard(*plans_.back());
}

// The one order in which a plan goes, whether the user closes it or the
// program ends: (1) the panes that follow a plan (the task details box) let
// go of it, (2) its window closes (IPlanWindows::RemovePlan, or the windows'
// own end, which lets the panes go of every plan first), (3) the document
// closes, (4) it is freed. Nothing that holds a plan outlives step 4.

CBrenmoDoc& PlanDocumentList::Create() {
  CBrenmoDoc& added = CreateUnshown();
  ShowWindows(added);
  return added;
}

void PlanDocumentList::ShowWindows(CBrenmoDoc& plan) {
  if (windows_ != nullptr) windows_->ShowPlan(plan);
}

CBrenmoDoc& PlanDocumentList::CreateUnshown() {
  auto plan = std::make_unique<CBrenmoDoc>(context_);
  plan->SetDocumentShell(this);
  plan->SetFrameHost(this);
  plan->SetForeignWriter(&PlanForeignWriters());
  plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), viewKinds_));
  return *plans_.emplace_back(std::move(plan));
}

std::unique_ptr<CBrenmoDoc> PlanDocumentList::Detach(CBrenmoDoc& plan) {
  const auto found =
      std::find_if(plans_.begin(), plans_.end(), [&](const auto& held) { return held.get() == &plan; });
  if (found == plans_.end()) return nullptr;
  std::unique_ptr<CBrenmoDoc> detached = std::move(*found);
  plans_.erase(found);
  return detached;
}

void PlanDocumentList::Discard(CBrenmoDoc& plan) {
  std::unique_ptr<CBrenmoDoc> detached = Detach(plan);
  if (!detached) return;
  if (windows_ != nullptr) windows_->RemovePlan(*detached);
  // Taken from the list first, so the document sees whether it was the last.
  detached->OnCloseDocument();
  // Freed here, last.
}

bool PlanDocumentList::Close(CBrenmoDoc& plan) {
  if (!Contains(&plan) || plan.IsRiskRunning(true)) return false;
  if (enterpriseImportRunning_ || std::find(beingImported_.begin(), beingImported_.end(), &plan) != beingImported_.end()) return false;
  // A schedule check keeps the window's events flowing while it reads the
  // plan: a close from its window or the program must wait for its end.
  if (IsScheduleCheckRunning(plan)) return false;
  // So does a run that holds the plan (the enterprise write-back).
  if (plan.GetSession().IsHeld()) return false;
  if (!plan.SaveModified()) return false;
  Discard(plan);
  return true;
}

bool PlanDocumentList::CloseAll() {
  while (!plans_.empty()) {
    if (!Close(*plans_.front())) return false;
  }
  return true;
}

bool PlanDocumentList::Contains(const CBrenmoDoc* plan) const {
  return std::any_of(plans_.begin(), plans_.end(), [&](const auto& held) { return held.get() == plan; });
}

void PlanDocumentList::EndImportOf(const CBrenmoDoc& plan) {
  const auto found = std::find(beingImported_.begin(), beingImported_.end(), &plan);
  if (found != beingImported_.end()) beingImported_.erase(found);
}

bool PlanDocumentList::IsAnyPlanRunningRiskAnalysis() const {
  return std::any_of(plans_.begin(), plans_.end(), [](const auto& plan) { return plan->IsRiskRunning(); });
}

IFileDialogSystem* PlanDocumentList::GetFileDialogSystem() {
  return windows_ != nullptr ? windows_->FileDialogs() : nullptr;
}

FileDialogFolders* PlanDocumentList::GetRememberedFolders() {
  return windows_ != nullptr ? windows_->RememberedFolders() : nullptr;
}

void PlanDocumentList::AddToRecentFileList(const std::filesystem::path& path) { recentFiles_.Add(path); }

void PlanDocumentList::AfterLastPlanClosed() {
  if (windows_ != nullptr) windows_->AfterLastPlanClosed();
}

void PlanDocumentList::UpdateFrameTitle(CBrenmoDoc& plan) {
  if (windows_ != nullptr) windows_->ShowTitle(plan);
}

}  // namespace quel
