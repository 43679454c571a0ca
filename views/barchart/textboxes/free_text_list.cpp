/*
 * Runs an editing session over the text boxes and pictures of a Gantt view. The constructor copies
 * the list and the selection and prepares an undo record; Delete and Edit then change the view's
 * own list directly. Finish either puts the copies back or gives the record to the document, and
 * it works only once.
 */
#include "views/barchart/textboxes/free_text_list.h"

#include <algorithm>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_layout_undo.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {

std::vector<std::string> FreeTextListLines(const std::vector<CFreeTextItem>& items) {
  std::vector<std::string> lines;
  int pictures = 0;
  // Only pictures advance the counter: text, picture, text, picture gives the two texts and
  // pictures 1 and 2.
  for (const CFreeTextItem& item : items)
    lines.push_back(item.isText != 0 ? item.text : Format(LoadResString(kStrPictureListLine), ++pictures));
  return lines;
}

FreeTextListSession::FreeTextListSession(CViewBarchart& view)
    : view_(view), before_(view.Settings().m_freeTextItems), selectedBefore_(view.SelectedFreeText()) {
  // The record is made before the session changes anything; without a document there is none, and
  // OK then keeps the changes without an undo step.
  if (CBrenmoDoc* document = view.GetDocument()) {
    record_ = std::make_unique<CUndoLoadBarchartView>(*document, view);
    record_->SetDescription(LoadResString(kStrEditFreeTextListUndo));
  }
}

FreeTextListSession::~FreeTextListSession() {
  if (!finished_) Finish(false);
}

int FreeTextListSession::Count() const { return static_cast<int>(view_.Settings().m_freeTextItems.size()); }

std::vector<std::string> FreeTextListSession::Lines() const { return FreeTextListLines(view_.Settings().m_freeTextItems); }

int FreeTextListSession::Delete(int position) {
  std::vector<CFreeTextItem>& items = view_.Settings().m_freeTextItems;
  if (position < 0 || position >= Count()) return -1;
  items.erase(items.begin() + position);
  // Positions after the erased box have shifted, so the old index could name another box.
  view_.SelectFreeText(-1);
  if (IViewHost* host = view_.GetHost()) host->Invalidate(true);
  // The next box moves into the gap: of three boxes, deleting 0 returns 0, while deleting 2
  // returns 1.
  return items.empty() ? -1 : std::min(position, Count() - 1);
}

bool FreeTextListSession::Edit(int position, const FreeTextPropertiesDialog& dialog) {
  if (position < 0 || position >= Count() || !dialog) return false;
  CFreeTextItem edited = view_.Settings().m_freeTextItems[static_cast<std::size_t>(position)];
  // The count is checked again because the list may be shorter once the dialog returns.
  if (!dialog(edited, view_) || position >= Count()) return false;
  view_.Settings().m_freeTextItems[static_cast<std::size_t>(position)] = std::move(edited);
  if (IViewHost* host = view_.GetHost()) host->Invalidate(true);
  return true;
}

void FreeTextListSession::Finish(bool ok) {
  if (finished_) return;
  finished_ = true;
  CBrenmoDoc* document = view_.GetDocument();
  if (!ok) {
    view_.Settings().m_freeTextItems = before_;
    view_.SelectFreeText(selectedBefore_);
  } else if (document != nullptr && record_ != nullptr) {
    document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
    // The after state is taken once all edits are in, and before the record is moved away.
    record_->SaveAfterState();
    document->AddUndo(std::move(record_));
  }
  if (IViewHost* host = view_.GetHost()) host->Invalidate(true);
}

}  // namespace quel
