#include "views/common/arrangement_undo.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/files/plan_views_store.h"
#include "platform/archive.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

std::string StoreWorkspace(CQuelTabView& window) {
  CArchive archive = CArchive::ForStoring();
  window.SerializeWorkspace(archive, kViewSourceUndo);
  return archive.TakeBuffer();
}

std::string StoreSheet(CQuelSplitterView& sheet) {
  CArchive archive = CArchive::ForStoring();
  sheet.SerializeContents(archive, kViewSourceUndo);
  return archive.TakeBuffer();
}

CArchive LoadingArchive(const CBrenmoDoc& document, const std::string& bytes) {
  CArchive archive = CArchive::ForLoading(bytes);
  archive.SetContext(&document.Context());
  return archive;
}

int SnapshotSize(std::size_t own, const std::string& before, const std::string& after) {
  return static_cast<int>(own + before.size() + after.size());
}

}  // namespace

bool IsPlanWindow(const CBrenmoDoc& document, const CQuelTabView* window) {
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  if (workspaces == nullptr || window == nullptr) return false;
  for (int index = 0; index < workspaces->CountWindows(); ++index)
    if (workspaces->Window(index) == window) return true;
  return false;
}

bool IsPlanSheet(const CBrenmoDoc& document, const CQuelSplitterView* sheet) {
  // Compared by address only: the sheet may have gone.
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  if (workspaces == nullptr || sheet == nullptr) return false;
  for (int index = 0; index < workspaces->CountWindows(); ++index)
    if (workspaces->Window(index)->FindTab(sheet) >= 0) return true;
  return false;
}

CUndoWorkspace::CUndoWorkspace(CQuelTabView& window, std::string description)
    : CUndoPlan(*window.GetDocument(), std::move(description)), window_(window), before_(StoreWorkspace(window)) {}

int CUndoWorkspace::GetSize() const { return SnapshotSize(sizeof(*this), before_, after_); }

bool CUndoWorkspace::Undo() { return Restore(before_); }

bool CUndoWorkspace::Redo() { return Restore(after_); }

void CUndoWorkspace::SaveAfterState() { after_ = StoreWorkspace(window_); }

bool CUndoWorkspace::Restore(const std::string& bytes) {
  if (!IsPlanWindow(GetDocument(), &window_)) return false;
  CArchive archive = LoadingArchive(GetDocument(), bytes);
  for (int count = window_.GetTabsNum(); count > 0; --count) window_.RemoveSheet(0);
  window_.SerializeWorkspace(archive, kViewSourceUndo);
  return true;
}

CUndoSheet::CUndoSheet(CQuelSplitterView& sheet, std::string description)
    : CUndoPlan(*sheet.GetDocument(), std::move(description)), sheet_(sheet), before_(StoreSheet(sheet)) {}

int CUndoSheet::GetSize() const { return SnapshotSize(sizeof(*this), before_, after_); }

bool CUndoSheet::Undo() { return Restore(before_); }

bool CUndoSheet::Redo() { return Restore(after_); }

void CUndoSheet::SaveAfterState() { after_ = StoreSheet(sheet_); }

bool CUndoSheet::Restore(const std::string& bytes) {
  if (!IsPlanSheet(GetDocument(), &sheet_)) return false;
  CArchive archive = LoadingArchive(GetDocument(), bytes);
  for (int count = sheet_.GetPaneCount(); count > 0; --count) sheet_.RemoveView(sheet_.GetPane(0));
  sheet_.SerializeContents(archive, kViewSourceUndo);
  if (sheet_.m_nActivePane >= sheet_.GetPaneCount()) sheet_.m_nActivePane = 0;
  if (sheet_.m_pTabView != nullptr && sheet_.m_pTabView->GetActiveSheet() == &sheet_)
    sheet_.m_pTabView->SetFrameActiveView(sheet_.GetActivePaneView(true), true);
  return true;
}

}  // namespace quel
