/*
 * Owns the tab views that stand for a plan's windows and keeps their order, the active one and the
 * callbacks that tell the outside about changes. New windows start from DefaultWindow and enter
 * the list through AdoptWindow, while a loaded list is built apart and swapped in. The free
 * functions reach this store through the document's views port and give null when another kind of
 * store, or none, is there.
 */
#include "views/common/plan_workspaces.h"

#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "views/common/arrangement_files.h"
#include "views/common/default_views.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/view_load7.h"

namespace quel {

PlanWorkspaces::PlanWorkspaces(CBrenmoDoc* document, ViewFactory factory)
    : document_(document), factory_(std::move(factory)) {
  // Pushed directly, since no callback can be set yet; DefaultWindow needs document_ and factory_,
  // which are initialised by now.
  windows_.push_back(DefaultWindow());
}

// Defined here because destroying the windows needs the full CQuelTabView type, which the header
// only declares.
PlanWorkspaces::~PlanWorkspaces() = default;

CQuelTabView* PlanWorkspaces::Window(int index) const {
  return index >= 0 && index < CountWindows() ? windows_[static_cast<std::size_t>(index)].get() : nullptr;
}

int PlanWorkspaces::IndexOf(const CQuelTabView* window) const {
  for (int index = 0; index < CountWindows(); ++index)
    if (windows_[static_cast<std::size_t>(index)].get() == window) return index;
  return -1;
}

CQuelTabView& PlanWorkspaces::AddWindow() { return AdoptWindow(DefaultWindow()); }

std::unique_ptr<CQuelTabView> PlanWorkspaces::MakeWindow() const {
  return std::make_unique<CQuelTabView>(document_, factory_);
}

// The window must not be null. The reference stays valid when the list grows, as the vector moves
// only the owning pointers.
CQuelTabView& PlanWorkspaces::AdoptWindow(std::unique_ptr<CQuelTabView> window) {
  CQuelTabView& added = *windows_.emplace_back(std::move(window));
  if (added_) added_(added);
  return added;
}

bool PlanWorkspaces::RemoveWindow(const CQuelTabView* window) {
  const int index = IndexOf(window);
  if (index < 0 || CountWindows() < 2) return false;
  // Only the address is kept in active_, so it is cleared before the window is destroyed.
  if (active_ == window) active_ = nullptr;
  if (removing_) removing_(*windows_[static_cast<std::size_t>(index)]);
  // Destroys the window; the caller's pointer is dangling once this returns true.
  windows_.erase(windows_.begin() + index);
  return true;
}

// Null only when the list is empty; with no active window set, the first one is given.
CQuelTabView* PlanWorkspaces::ActiveWindow() const {
  const int index = IndexOf(active_);
  return Window(index >= 0 ? index : 0);
}

void PlanWorkspaces::SetActiveWindow(const CQuelTabView* window) {
  if (IndexOf(window) >= 0) active_ = window;
}

// An index out of range throws std::out_of_range, unlike Window, which gives null.
void PlanWorkspaces::StoreWindow(int index, CArchive& archive, int source) {
  windows_.at(static_cast<std::size_t>(index))->SerializeWorkspace(archive, source);
}

void PlanWorkspaces::LoadWindows(int count, CArchive& archive, int source) {
  // Reading into a separate list leaves the plan's windows as they were if the archive throws
  // halfway.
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
  // It may point to a replaced window, which is destroyed when `loaded` goes out of scope, after
  // the callback.
  active_ = nullptr;
  if (replaced_) replaced_();
}

bool PlanWorkspaces::LoadWorkspaceFile(const std::filesystem::path& path, int type, bool addUndo) {
  if (windows_.empty()) return false;
  ArrangementLoadRequest request;
  request.path = path;
  request.type = type;
  request.addUndo = addUndo;
  request.onlyWindow = true;
  // The list is not empty here, so ActiveWindow gives a window to dereference.
  return LoadArrangementFile(*ActiveWindow(), request);
}

bool PlanWorkspaces::LoadVersion7Views(CArchive& archive, int count, int taskCount) {
  if (document_ == nullptr) return false;
  if (windows_.empty()) windows_.push_back(DefaultWindow());
  // One reader serves all the blocks, which follow one another in the archive.
  CViewLoad7 reader(*document_);
  for (int i = 0; i < count; ++i) {
    // A view whose retrieval the user cancelled is left out.
    if (!reader.Load(archive, *windows_.front(), taskCount, true) && !reader.Cancelled())
      throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                              "Cannot read \"" + archive.GetFileName() + "\": " + reader.Refusal());
  }
  // The window lays its tabs out again over the sheets added.
  windows_.front()->RelayoutTabs();
  // The window objects are the same as before, but the callback is what makes the windows showing
  // them build themselves anew with the added sheets.
  if (replaced_) replaced_();
  return true;
}

std::unique_ptr<CQuelTabView> PlanWorkspaces::DefaultWindow() {
  auto window = std::make_unique<CQuelTabView>(document_, factory_);
  // Without a document there is no program folder to ask for, and an empty path is passed.
  ApplyDefaultViews(*window, document_ != nullptr ? document_->Context().m_strProgramFolder : std::filesystem::path());
  return window;
}

PlanWorkspaces* GetPlanWorkspaces(const CBrenmoDoc& document) {
  return dynamic_cast<PlanWorkspaces*>(document.GetPlanViews());
}

CViewBase* GetActivePlanView(const CBrenmoDoc& document) {
  PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  CQuelTabView* window = workspaces != nullptr ? workspaces->ActiveWindow() : nullptr;
  return window != nullptr ? window->GetFrameActiveView() : nullptr;
}

CQuelTabView* OpenNewWindow(CBrenmoDoc& document) {
  PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  if (workspaces == nullptr) return nullptr;
  // The added callback has already run when this returns, before the plan is marked modified.
  CQuelTabView& window = workspaces->AddWindow();
  // Another window on the plan counts as a change of the plan.
  document.SetModifiedAndUpdate(true, true, true, nullptr, 0);
  document.UpdateFrameTitle();
  return &window;
}

}  // namespace quel
