/*
 * Rearranges the sheets and panes of a plan window and records the changes for undo. Removals and
 * moves follow one path: check the matching Can* rule, ask the user if something is to be removed,
 * build an undo record, change the window, then hand the record to the document. The record has to
 * exist before the change and take its after state once the change is done, so the order of these
 * steps matters. View commands find their target through the frame's active view, sheet commands
 * through the active tab index.
 */
#include "views/common/arrangement_commands.h"

#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "views/common/arrangement_undo.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/string_ids.h"

namespace quel {
namespace {

constexpr char kRemoveViewQuestion[] = "Are you sure you want to remove this view?";

// The window's active view and the sheet holding it; both null when the
// active view is no pane of the window's sheets.
struct ActivePane {
  CViewBase* view = nullptr;
  CQuelSplitterView* sheet = nullptr;
  // Stays -1 when no pane is found, so the move rules fail without a separate null check.
  int row = -1;
};

ActivePane FindActivePane(const CQuelTabView& window) {
  ActivePane pane;
  pane.view = window.GetFrameActiveView();
  if (pane.view == nullptr || pane.view->m_pSplitterView == nullptr) return {};
  pane.sheet = pane.view->m_pSplitterView;
  // A view can sit in a splitter that is not one of this window's tabs; it then counts as no pane
  // at all.
  if (window.FindTab(pane.sheet) < 0) return {};
  pane.row = pane.sheet->IndexOfPane(pane.view);
  return pane;
}

// Also false without a document, which is what lets the remove commands use GetDocument()
// unchecked afterwards.
bool Confirmed(const CQuelTabView& window, std::string text) {
  CBrenmoDoc* plan = window.GetDocument();
  if (plan == nullptr) return false;
  PromptRequest request;
  request.text = std::move(text);
  request.buttons = PromptButtons::OkCancel;
  request.icon = PromptIcon::Question;
  return plan->Context().Prompt().Ask(request).result == PromptResult::Ok;
}

// Call only after the change is complete and with a document present; the record passes to the
// document.
void AddRecord(CQuelTabView& window, std::unique_ptr<CUndo> record) {
  record->SaveAfterState();
  window.GetDocument()->AddUndo(std::move(record));
}

void MoveActiveSheet(CQuelTabView& window, bool left) {
  if (window.GetDocument() == nullptr) return;
  if (left ? !CanMoveSheetLeft(window) : !CanMoveSheetRight(window)) return;
  auto record = std::make_unique<CUndoWorkspace>(window, left ? "Move Sheet Left" : "Move Sheet Right");
  const int tab = window.GetActiveTab();
  if (left)
    window.MoveSheetLeft(tab);
  else
    window.MoveSheetRight(tab);
  AddRecord(window, std::move(record));
}

void MoveActiveView(CQuelTabView& window, bool up) {
  const ActivePane pane = FindActivePane(window);
  if (pane.sheet == nullptr || window.GetDocument() == nullptr) return;
  if (up ? !CanMoveViewUp(window) : !CanMoveViewDown(window)) return;
  // Covers just the one sheet, since a pane move leaves the tabs alone; sheet moves and removals
  // record the whole window instead.
  auto record = std::make_unique<CUndoSheet>(*pane.sheet, up ? "Move View Up" : "Move View Down");
  if (up)
    pane.sheet->MovePaneUp(pane.view);
  else
    pane.sheet->MovePaneDown(pane.view);
  window.GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  AddRecord(window, std::move(record));
}

}  // namespace

bool CanRemoveSheet(const CQuelTabView& window) { return window.GetTabsNum() > 1; }

bool CanMoveSheetLeft(const CQuelTabView& window) { return window.GetActiveTab() > 0; }

// With three tabs the last index is 2, so tab 1 can move right and tab 2 cannot.
bool CanMoveSheetRight(const CQuelTabView& window) { return window.GetActiveTab() < window.GetTabsNum() - 1; }

bool CanRemoveView(const CQuelTabView& window) {
  const ActivePane pane = FindActivePane(window);
  return pane.sheet != nullptr && pane.sheet->GetPaneCount() > 1;
}

bool CanMoveViewUp(const CQuelTabView& window) { return FindActivePane(window).row > 0; }

bool CanMoveViewDown(const CQuelTabView& window) {
  const ActivePane pane = FindActivePane(window);
  // The row test comes first because sheet is null whenever no pane was found.
  return pane.row >= 0 && pane.row < pane.sheet->GetPaneCount() - 1;
}

void RemoveActiveSheet(CQuelTabView& window) {
  // The rule is tested before the prompt, so a window's last sheet is refused without a question.
  if (!CanRemoveSheet(window) || !Confirmed(window, LoadResString(kStrRemoveSheetQuestion))) return;
  auto record = std::make_unique<CUndoWorkspace>(window, "Remove Sheet");
  window.GetDocument()->SetModifiedAndUpdate(true, true, false, nullptr, 0);
  window.RemoveSheet(window.GetActiveTab());
  // The neighbour that takes the tab's place brings its remembered pane back
  // as the window's active view.
  window.SetActiveTab(window.GetActiveTab());
  AddRecord(window, std::move(record));
}

void MoveActiveSheetLeft(CQuelTabView& window) { MoveActiveSheet(window, true); }

void MoveActiveSheetRight(CQuelTabView& window) { MoveActiveSheet(window, false); }

void RenameActiveSheet(CQuelTabView& window) {
  if (CQuelSplitterView* sheet = window.GetActiveSheet()) sheet->RenameSheet();
}

void RemoveActiveView(CQuelTabView& window) {
  const ActivePane pane = FindActivePane(window);
  // CanRemoveView repeats the lookup, so passing it also means pane.sheet is not null.
  if (!CanRemoveView(window) || !Confirmed(window, kRemoveViewQuestion)) return;
  auto record = std::make_unique<CUndoSheet>(*pane.sheet, "Remove View");
  pane.sheet->RemoveView(pane.view);
  window.GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  AddRecord(window, std::move(record));
}

void MoveActiveViewUp(CQuelTabView& window) { MoveActiveView(window, true); }

void MoveActiveViewDown(CQuelTabView& window) { MoveActiveView(window, false); }

}  // namespace quel
