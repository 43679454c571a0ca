#include "views/common/plan_workspaces.h"

#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "views/common/arrangement_files.h"
#include "views/common/default_views.h"
#include "views/common/quel_tab_view.h"

namespace quel {

PlanWorkspaces::PlanWorkspaces(CBrenmoDoc* document, ViewFactory factory)
    : document_(document), factory_(std::move(factory)) {
  windows_.push_back(DefaultWindow());
}

PlanWorkspaces::~PlanWorkspaces() = default;

CQuelTabView* PlanWorkspaces::Window(int index) const {
  return index >= 0 && index < CountWindows() ? windows_[static_cast<std::size_t>(index)].get() : nullptr;
}

void PlanWorkspaces::StoreWindow(int index, CArchive& archive, int source) {
  windows_.at(static_cast<std::size_t>(index))->SerializeWorkspace(archive, source);
}

void PlanWorkspaces::LoadWindows(int count, CArchive& archive, int source) {
  std::vector<std::unique_ptr<CQuelTabView>> loaded;
  for (int i = 0; i < count; ++i) {
    loaded.push_back(std::make_unique<CQuelTabView>(document_, factory_));
    loaded.back()->SerializeWorkspace(archive, source);
  }
  // A plan saved without windows opens with the default ones.
  if (loaded.empty()) loaded.push_back(DefaultWindow());
  // The windows read replace the shown ones; those go once their Qt
  // windows have been told and made anew.
  windows_.swap(loaded);
  if (replaced_) replaced_();
}

bool PlanWorkspaces::LoadWorkspaceFile(const std::filesystem::path& path, int type, bool addUndo) {
  if (windows_.empty()) return false;
  ArrangementLoadRequest request;
  request.path = path;
  request.type = type;
  request.replace = true;
  request.addUndo = addUndo;
  return LoadArrangementFile(*windows_.front(), request);
}

std::unique_ptr<CQuelTabView> PlanWorkspaces::DefaultWindow() {
  auto window = std::make_unique<CQuelTabView>(document_, factory_);
  ApplyDefaultViews(*window, document_ != nullptr ? document_->Context().m_strProgramFolder : std::filesystem::path());
  return window;
}

PlanWorkspaces* GetPlanWorkspaces(const CBrenmoDoc& document) {
  return dynamic_cast<PlanWorkspaces*>(document.GetPlanViews());
}

CViewBase* GetActivePlanView(const CBrenmoDoc& document) {
  PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  CQuelTabView* window = workspaces != nullptr ? workspaces->Window(0) : nullptr;
  return window != nullptr ? window->GetFrameActiveView() : nullptr;
}

}  // namespace quel
