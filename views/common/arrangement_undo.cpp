/*
 * Each record serializes its arrangement to a byte string when constructed, so it must be made
 * before the change; SaveAfterState takes the second snapshot once the change is done. Undo and
 * Redo share one Restore, which empties the target and reads the chosen snapshot back through a
 * loading archive. Until SaveAfterState has run, only Undo has a snapshot to read, which is enough
 * for LoadArrangementFile to roll back a failed load.
 */
#include "views/common/arrangement_undo.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_views_store.h"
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

// The window count, then each window's workspace.
std::string StoreWorkspaces(const CBrenmoDoc& document) {
  CArchive archive = CArchive::ForStoring();
  PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  const int count = workspaces != nullptr ? workspaces->CountWindows() : 0;
  // Restore reads this count first to choose how to read the rest; a plan without workspaces
  // stores 0.
  archive.WriteInt32(count);
  for (int index = 0; index < count; ++index) workspaces->StoreWindow(index, archive, kViewSourceUndo);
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

// The record's own size plus both snapshots: 100 bytes with snapshots of 2000 and 2500 give 4600.
int SnapshotSize(std::size_t own, const std::string& before, const std::string& after) {
  return static_cast<int>(own + before.size() + after.size());
}

}  // namespace

// Compares addresses only and does not dereference the window, so a record may ask about one that
// is already gone.
bool IsPlanWindow(const CBrenmoDoc& document, const CQuelTabView* window) {
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(document);
  if (workspaces == nullptr || window == nullptr) return false;
  for (int index = 0; index < workspaces->CountWindows(); ++index)
    if (workspaces->Window(index) == window) return true;
  return false;
}

CUndoWorkspaces::CUndoWorkspaces(CBrenmoDoc& document)
    : CUndoPlan(document, {}), before_(StoreWorkspaces(document)) {}

int CUndoWorkspaces::GetSize() const { return SnapshotSize(sizeof(*this), before_, after_); }

bool CUndoWorkspaces::Undo() { return Restore(before_); }

bool CUndoWorkspaces::Redo() { return Restore(after_); }

void CUndoWorkspaces::SaveAfterState() { after_ = StoreWorkspaces(GetDocument()); }

bool CUndoWorkspaces::Restore(const std::string& bytes) {
  PlanWorkspaces* workspaces = GetPlanWorkspaces(GetDocument());
  // Without the plan's windows there is nothing to give the sheets back to.
  if (workspaces == nullptr || workspaces->CountWindows() == 0) return false;
  CArchive archive = LoadingArchive(GetDocument(), bytes);
  const int count = archive.ReadInt32();
  // The count is already consumed here, so either branch continues at the first window's data.
  // After opening a workspace took the plan from one window to two, Undo reads 1, finds 2 and goes
  // to LoadWindows.
  if (count == workspaces->CountWindows()) {
    // The shown windows keep their frames and take their sheets back.
    for (int index = 0; index < count; ++index) {
      CQuelTabView& window = *workspaces->Window(index);
      for (int tabs = window.GetTabsNum(); tabs > 0; --tabs) window.RemoveSheet(0);
      window.SerializeWorkspace(archive, kViewSourceUndo);
    }
  } else {
    workspaces->LoadWindows(count, archive, kViewSourceUndo);
  }
  return true;
}

CUndoWorkspace::CUndoWorkspace(CQuelTabView& window, std::string description)
    : CUndoPlan(*window.GetDocument(), std::move(description)), window_(window), before_(StoreWorkspace(window)) {}

int CUndoWorkspace::GetSize() const { return SnapshotSize(sizeof(*this), before_, after_); }

bool CUndoWorkspace::Undo() { return Restore(before_); }

bool CUndoWorkspace::Redo() { return Restore(after_); }

void CUndoWorkspace::SaveAfterState() { after_ = StoreWorkspace(window_); }

bool CUndoWorkspace::Restore(const std::string& bytes) {
  // This test must come before any use of window_, a reference that does not keep its window
  // alive.
  if (!IsPlanWindow(GetDocument(), &window_)) return false;
  CArchive archive = LoadingArchive(GetDocument(), bytes);
  for (int count = window_.GetTabsNum(); count > 0; --count) window_.RemoveSheet(0);
  window_.SerializeWorkspace(archive, kViewSourceUndo);
  return true;
}

// The tab index is kept instead of the sheet's address, because restoring a whole workspace
// removes the sheets and builds them anew.
CUndoSheet::CUndoSheet(CQuelSplitterView& sheet, std::string description)
    : CUndoPlan(*sheet.GetDocument(), std::move(description)),
      window_(*sheet.m_pTabView),
      tab_(sheet.m_pTabView->FindTab(&sheet)),
      before_(StoreSheet(sheet)) {}

int CUndoSheet::GetSize() const { return SnapshotSize(sizeof(*this), before_, after_); }

bool CUndoSheet::Undo() { return Restore(before_); }

bool CUndoSheet::Redo() { return Restore(after_); }

void CUndoSheet::SaveAfterState() {
  if (CQuelSplitterView* sheet = window_.GetTabWnd(tab_)) after_ = StoreSheet(*sheet);
}

bool CUndoSheet::Restore(const std::string& bytes) {
  CQuelSplitterView* sheet = IsPlanWindow(GetDocument(), &window_) ? window_.GetTabWnd(tab_) : nullptr;
  if (sheet == nullptr) return false;
  CArchive archive = LoadingArchive(GetDocument(), bytes);
  // The count is taken before the loop; the remaining panes move up, so index 0 is the next one
  // each time.
  for (int count = sheet->GetPaneCount(); count > 0; --count) sheet->RemoveView(sheet->GetPane(0));
  sheet->SerializeContents(archive, kViewSourceUndo);
  // The active index can lie past the restored panes: index 2 with two panes left falls back to 0.
  if (sheet->m_nActivePane >= sheet->GetPaneCount()) sheet->m_nActivePane = 0;
  // The old panes are gone, so the frame needs a view from the restored ones; a sheet on another
  // tab must not take the activation.
  if (window_.GetActiveSheet() == sheet) window_.SetFrameActiveView(sheet->GetActivePaneView(true), true);
  return true;
}

}  // namespace quel
