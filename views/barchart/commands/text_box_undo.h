#pragma once
// Undo records of the Gantt chart's text boxes and pictures: one added, one
// deleted, one changed (properties, or moved and sized with the mouse). Each
// keeps its own copy of the item and the chart's scroll position; a closed
// view shows why the step cannot replay and fails it.
#include <string>

#include "document/editing/undo/undo_bases.h"
#include "views/styles/free_text_item.h"

namespace quel {

class CViewBarchart;

// A new item's place: 100 by 50 pixels, two rows below the first row shown
// and one time unit after the chart's first time.
void PlaceNewFreeTextItem(CFreeTextItem& item, int firstVisibleRow, int firstVisibleTime);

// The heap an item's texts and image hold.
int FreeTextItemHeapBytes(const CFreeTextItem& item);

// The text box or picture is added at the head of the list and placed by
// PlaceNewFreeTextItem; made with a text box before it is placed, or with a
// picture already placed and sized. Undo
// removes that very item wherever it now stands (send to back reorders the
// list without a step).
class CUndoTextBoxAdd final : public CUndoViewBarchart {
 public:
  // "add text box" or "add picture".
  CUndoTextBoxAdd(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item);

  // With a picture, also the width x height x 4 bytes of its drawn image.
  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  CFreeTextItem item_;
  int firstVisibleRow_;
  int firstVisibleTime_;
};

// The item is removed from the list; SetItemIndex names its place before.
class CUndoTextBoxDelete final : public CUndoViewBarchart {
 public:
  // "delete text box" or "delete picture".
  CUndoTextBoxDelete(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item);
  // The item's index in the list (-1 when out of range).
  void SetItemIndex(int position);

  int GetSize() const override;
  // Puts the copy back before the item now at its index (at the tail when
  // there is none).
  bool Undo() override;
  bool Redo() override;

 private:
  CFreeTextItem item_;
  int itemIndex_ = -1;
  int firstVisibleRow_;
  int firstVisibleTime_;
};

// The item at `position` before and after a change of its contents.
class CUndoTextBoxEdit final : public CUndoViewBarchart {
 public:
  // "modify text box" or "modify picture".
  CUndoTextBoxEdit(CBrenmoDoc& document, CViewBarchart& view, const CFreeTextItem& item, int position);
  void SetItemAfter(const CFreeTextItem& item);

  int GetSize() const override;
  bool Undo() override { return Apply(before_, true); }
  bool Redo() override { return Apply(after_, false); }

 private:
  bool Apply(const CFreeTextItem& contents, bool undo);

  CFreeTextItem before_;
  CFreeTextItem after_;
  int itemIndex_;
};

}  // namespace quel
