/*
 * Each record replays on the free text items of a view it looks up again at every step. The add
 * record finds its item by its contents, while the delete and edit records go by an index into the
 * list. If the view cannot be found, a message is shown and the step returns false before anything
 * is changed. Adding and deleting also restore the scroll position the chart had when the record
 * was made; editing leaves it alone.
 */
#include "views/barchart/commands/text_box_undo.h"

#include <iterator>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_size.h"
#include "document/editing/undo/view_state_undo.h"
#include "platform/archive.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kNewItemWidth = 100;
constexpr int kNewItemHeight = 50;
// Anchors are kept in fifths of a row and of a time unit.
constexpr int kAnchorFifths = 5;
constexpr int kBytesPerPixel = 4;

// Turns an item into the bytes it is stored as, so that two items can be compared as strings.
// Anything Serialize does not write plays no part in the comparison. The copy keeps the caller's
// item const.
std::string StoredForm(const CFreeTextItem& item) {
  CFreeTextItem copy = item;
  CArchive archive = CArchive::ForStoring();
  copy.Serialize(archive);
  return archive.TakeBuffer();
}

std::vector<CFreeTextItem>& Items(CViewBarchart& view) { return view.Settings().m_freeTextItems; }

void ScrollBack(CViewBarchart& view, int firstVisibleRow, int firstVisibleTime) {
  view.ScrollRowsTo(firstVisibleRow);
  view.ScrollChartTo(firstVisibleTime);
}

void Repaint(CViewBarchart& view) {
  if (IViewHost* host = view.GetHost()) host->Invalidate();
}

// Refuses -1, which the records use for no place, and refuses every index when the list is empty.
bool ValidIndex(CViewBarchart& view, int index) {
  return index >= 0 && index < static_cast<int>(Items(view).size());
}

}  // namespace

// With first visible row 10 and first visible time 3, rowPos is 10 x 5 + 10 = 60 fifths, which is
// row 12, and timePos is 3 x 5 + 5 = 20 fifths, which is time 4.
void PlaceNewFreeTextItem(CFreeTextItem& item, int firstVisibleRow, int firstVisibleTime) {
  item.extentLeft = 0;
  item.extentTop = 0;
  item.extentRight = kNewItemWidth;
  item.extentBottom = kNewItemHeight;
  item.rowPos = firstVisibleRow * kAnchorFifths + 2 * kAnchorFifths;
  item.timePos = firstVisibleTime * kAnchorFifths + kAnchorFifths;
}

// Counts only what lies outside the item, because the item is a member of its record and sizeof of
// the record covers it.
int FreeTextItemHeapBytes(const CFreeTextItem& item) {
  return TextHeapBytes(item.text) + TextHeapBytes(item.image) + TextHeapBytes(item.horizTaskId) +
         TextHeapBytes(item.vertTaskId) + TextHeapBytes(item.logFont.lfFaceName);
}

// Only the record's own copy is placed; the item passed in stays as it was, and the placed copy
// reaches the list through Redo. The scroll position must be set before the body runs, since the
// placement is worked out from it.
CUndoTextBoxAdd::CUndoTextBoxAdd(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item)
    : CUndoViewBarchart(document, &view, LoadResString(item.isText != 0 ? kStrAddTextBoxUndo : kStrAddPictureUndo)),
      item_(item),
      firstVisibleRow_(view.Geometry().m_firstVisibleRow),
      firstVisibleTime_(view.Settings().m_firstVisibleTime) {
  // A picture comes placed and sized to its image.
  if (item_.isText != 0) PlaceNewFreeTextItem(item_, firstVisibleRow_, firstVisibleTime_);
}

int CUndoTextBoxAdd::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + FreeTextItemHeapBytes(item_);
  // A picture 200 wide and 100 high adds 200 x 100 x 4 = 80000 bytes.
  if (item_.isText == 0) size += item_.insertedWidth * item_.insertedHeight * kBytesPerPixel;
  return size;
}

bool CUndoTextBoxAdd::Undo() {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) {
    ShowViewClosedMessage(GetDocument(), kStrTextBoxAddUndoClosed);
    return false;
  }
  // The added item is the one with the recorded contents nearest the head.
  std::vector<CFreeTextItem>& items = Items(*view);
  // The recorded form is built once, before the loop. If no item matches, for instance because its
  // contents have changed since, the list stays as it is and the step still succeeds.
  const std::string added = StoredForm(item_);
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (StoredForm(*it) != added) continue;
    items.erase(it);
    // The erase makes the iterator invalid, so the loop has to end here.
    break;
  }
  // Removing an item shifts the ones behind it, so no old index is kept as the selection.
  view->SelectFreeText(-1);
  ScrollBack(*view, firstVisibleRow_, firstVisibleTime_);
  Repaint(*view);
  return true;
}

bool CUndoTextBoxAdd::Redo() {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) {
    ShowViewClosedMessage(GetDocument(), kStrTextBoxAddRedoClosed);
    return false;
  }
  ScrollBack(*view, firstVisibleRow_, firstVisibleTime_);
  // The insertion moves every other item up by one, and index 0 selected below is the new item.
  Items(*view).insert(Items(*view).begin(), item_);
  view->SelectFreeText(0);
  Repaint(*view);
  return true;
}

CUndoTextBoxDelete::CUndoTextBoxDelete(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item)
    : CUndoViewBarchart(document, &view,
                        LoadResString(item.isText != 0 ? kStrDeleteTextBoxUndo : kStrDeletePictureUndo)),
      item_(item),
      firstVisibleRow_(view.Geometry().m_firstVisibleRow),
      firstVisibleTime_(view.Settings().m_firstVisibleTime) {}

// The position is checked against the list as it stands now, so this has to be called while the
// item is still in it. With a single item, index 0 is valid before the removal but would become -1
// after it.
void CUndoTextBoxDelete::SetItemIndex(int position) {
  auto* view = FindViewAs<CViewBarchart>();
  itemIndex_ = view != nullptr && ValidIndex(*view, position) ? position : -1;
}

int CUndoTextBoxDelete::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + FreeTextItemHeapBytes(item_);
}

bool CUndoTextBoxDelete::Undo() {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) {
    ShowViewClosedMessage(GetDocument(), kStrTextBoxDeleteUndoClosed);
    return false;
  }
  std::vector<CFreeTextItem>& items = Items(*view);
  // An index equal to the list's size is not valid, but the tail is then the right place anyway:
  // once the last of 4 items is deleted, index 3 no longer exists and the copy goes to the end.
  const bool inside = ValidIndex(*view, itemIndex_);
  const auto at = inside ? items.begin() + itemIndex_ : items.end();
  itemIndex_ = static_cast<int>(std::distance(items.begin(), items.insert(at, item_)));
  ScrollBack(*view, firstVisibleRow_, firstVisibleTime_);
  Repaint(*view);
  return true;
}

bool CUndoTextBoxDelete::Redo() {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) {
    ShowViewClosedMessage(GetDocument(), kStrTextBoxDeleteRedoClosed);
    return false;
  }
  // Undo falls back to the tail, but Redo has no item to fall back on, so without a valid index it
  // fails with no message and changes nothing.
  if (!ValidIndex(*view, itemIndex_)) return false;
  Items(*view).erase(Items(*view).begin() + itemIndex_);
  ScrollBack(*view, firstVisibleRow_, firstVisibleTime_);
  view->SelectFreeText(-1);
  Repaint(*view);
  return true;
}

// Both copies start out as the item passed in, so until SetItemAfter is called Redo writes the
// same contents as Undo. A position outside the list is kept as -1, which makes both steps fail.
CUndoTextBoxEdit::CUndoTextBoxEdit(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item,
                                   int position)
    : CUndoViewBarchart(document, &view,
                        LoadResString(item.isText != 0 ? kStrModifyTextBoxUndo : kStrModifyPictureUndo)),
      before_(item),
      after_(item),
      itemIndex_(ValidIndex(view, position) ? position : -1) {}

void CUndoTextBoxEdit::SetItemAfter(const CFreeTextItem& item) { after_ = item; }

int CUndoTextBoxEdit::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + FreeTextItemHeapBytes(before_) +
         FreeTextItemHeapBytes(after_);
}

// Overwrites the item where it stands, so no index shifts and the selection is left alone. The
// undo flag only chooses the message for a closed view.
bool CUndoTextBoxEdit::Apply(const CFreeTextItem& contents, bool undo) {
  auto* view = FindViewAs<CViewBarchart>();
  if (view == nullptr) {
    ShowViewClosedMessage(GetDocument(), undo ? kStrTextBoxEditUndoClosed : kStrTextBoxEditRedoClosed);
    return false;
  }
  if (!ValidIndex(*view, itemIndex_)) return false;
  Items(*view)[static_cast<std::size_t>(itemIndex_)] = contents;
  Repaint(*view);
  return true;
}

}  // namespace quel
