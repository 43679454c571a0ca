/*
 * Inserts, edits and restacks the text boxes of a Gantt view and ties these actions to commands.
 * The boxes live in one vector in the view's settings and the selection is an index into it, so a
 * change of order must also set the selection. The command handlers look up the active view when
 * they run and pass it to the matching function. A completed change marks the document modified
 * and repaints the view; insert and edit also hand the document an undo record.
 */
#include "views/barchart/textboxes/barchart_text_box_commands.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/commands/text_box_undo.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

std::vector<CFreeTextItem>& ItemsOf(CViewBarchart& view) { return view.Settings().m_freeTextItems; }

// The stored index can be -1 for no selection or lie past a list that has shrunk, so both ends are
// checked before the list is indexed.
bool HasSelectedItem(CViewBarchart& view) {
  const int selected = view.SelectedFreeText();
  return selected >= 0 && selected < static_cast<int>(ItemsOf(view).size());
}

void RepaintView(CViewBarchart& view) {
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
}

// Moves the selected item to the front or the back of the list.
bool Restack(CViewBarchart& view, bool toFront) {
  if (!HasSelectedItem(view)) return false;
  std::vector<CFreeTextItem>& items = ItemsOf(view);
  const auto from = items.begin() + view.SelectedFreeText();
  // The check above proves the list is not empty, so end() - 1 is a valid position.
  const auto to = toFront ? items.begin() : items.end() - 1;
  if (from == to) return false;
  // Rotating keeps the other items in order. With A B C D and C selected, moving to the front
  // gives C A B D and index 0; with B selected, moving to the back gives A C D B and index 3.
  if (toFront)
    std::rotate(to, from, from + 1);
  else
    std::rotate(from, from + 1, items.end());
  // std::rotate does not reallocate, so `to` still marks the slot that now holds the moved item.
  view.SelectFreeText(static_cast<int>(to - items.begin()));
  if (CBrenmoDoc* document = view.GetDocument()) document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  RepaintView(view);
  return true;
}

}  // namespace

bool InsertTextBoxOnBarchart(CViewBarchart& view) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return false;
  CFreeTextItem item;
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  auto record = std::make_unique<CUndoTextBoxAdd>(*document, view, item);
  PlaceNewFreeTextItem(item, view.Geometry().m_firstVisibleRow, view.Settings().m_firstVisibleTime);
  std::vector<CFreeTextItem>& items = ItemsOf(view);
  items.insert(items.begin(), std::move(item));
  view.SelectFreeText(0);
  document->AddUndo(std::move(record), &view);
  RepaintView(view);
  return true;
}

bool EditSelectedFreeText(CViewBarchart& view, const FreeTextPropertiesDialog& dialog) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || !dialog || !HasSelectedItem(view)) return false;
  const int position = view.SelectedFreeText();
  // The dialog works on this copy, so Cancel has nothing to put back in the list.
  CFreeTextItem edited = ItemsOf(view)[static_cast<std::size_t>(position)];
  auto record = std::make_unique<CUndoTextBoxEdit>(*document, view, edited, position);
  if (!dialog(edited, view)) return false;
  // The dialog may have run a nested loop in which the list changed.
  if (position >= static_cast<int>(ItemsOf(view).size())) return false;
  // The list is looked up again by index, because a reference taken before the dialog could
  // dangle.
  ItemsOf(view)[static_cast<std::size_t>(position)] = edited;
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  RepaintView(view);
  // The record needs the edited item before its ownership passes to the document.
  record->SetItemAfter(edited);
  document->AddUndo(std::move(record), &view);
  return true;
}

bool SendSelectedFreeTextToBack(CViewBarchart& view) { return Restack(view, false); }

bool BringSelectedFreeTextToFront(CViewBarchart& view) { return Restack(view, true); }

void RegisterBarchartTextBoxCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                     FreeTextPropertiesDialog propertiesDialog) {
  target.OnUpdate(kInsertTextBoxCommand, [activeBarchart](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    CViewBarchart* barchart = activeBarchart();
    const CBrenmoDoc* document = barchart != nullptr ? barchart->GetDocument() : nullptr;
    state.Enable(document != nullptr && !document->IsRiskRunning());
  });
  target.OnCommand(kInsertTextBoxCommand, [activeBarchart](int) {
    if (CViewBarchart* barchart = activeBarchart()) InsertTextBoxOnBarchart(*barchart);
  });
  // These three act on an existing box, so they share one enabling rule: a view with a valid
  // selection.
  for (const int id : {kTextBoxPropertiesCommand, kSendToBackCommand, kBringToFrontCommand}) {
    target.OnUpdate(id, [activeBarchart](CommandState& state) {
      CViewBarchart* barchart = activeBarchart();
      state.Enable(barchart != nullptr && HasSelectedItem(*barchart));
    });
  }
  target.OnCommand(kTextBoxPropertiesCommand, [activeBarchart, dialog = std::move(propertiesDialog)](int) {
    if (CViewBarchart* barchart = activeBarchart()) EditSelectedFreeText(*barchart, dialog);
  });
  target.OnCommand(kSendToBackCommand, [activeBarchart](int) {
    if (CViewBarchart* barchart = activeBarchart()) SendSelectedFreeTextToBack(*barchart);
  });
  target.OnCommand(kBringToFrontCommand, [activeBarchart](int) {
    if (CViewBarchart* barchart = activeBarchart()) BringSelectedFreeTextToFront(*barchart);
  });
}

}  // namespace quel
