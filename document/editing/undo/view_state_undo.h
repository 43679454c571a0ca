#pragma once
// Undo records of a view's own state, which change no plan data: its
// timescale zoom, the filter and sort of its task list, and its whole
// layout (the resource views' timescale). Each is made by
// the view where the change happens and replays on that view only; a record
// whose view has been closed changes nothing.
#include <memory>
#include <optional>
#include <string>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_size.h"

namespace quel {

class CArchive;
class CViewList;

// A time-scaled view whose zoom undo puts back: the zoom level together with
// the first visible time of the moment the zoom was made.
class IZoomUndoView {
 public:
  virtual ~IZoomUndoView() = default;
  virtual void RestoreZoom(int level, int firstVisibleTime) = 0;

 protected:
  IZoomUndoView() = default;
  IZoomUndoView(const IZoomUndoView&) = default;
  IZoomUndoView& operator=(const IZoomUndoView&) = default;
};

class CUndoZoom final : public CUndoViewBase {
 public:
  // "zoom".
  CUndoZoom(CBrenmoDoc& document, const IDocumentView& view, int levelBefore, int levelAfter, int firstVisibleTime);

  int GetSize() const override { return RecordHeapBytes(sizeof(*this), GetDescription()); }
  bool Undo() override { return Restore(levelBefore_); }
  bool Redo() override { return Restore(levelAfter_); }

 private:
  bool Restore(int level);

  int firstVisibleTime_;
  int levelBefore_;
  int levelAfter_;
};

// The view's task list before and after a filter (rows, outline and filter
// flags, the list's filter and sort). The view has to offer its list
// (IUndoTaskListView).
class CUndoTaskListState : public CUndoViewBase {
 public:
  ~CUndoTaskListState() override;

  int GetSize() const override;
  bool Undo() override { return Restore(before_.get(), undoClosedMessage_); }
  bool Redo() override { return Restore(after_.get(), redoClosedMessage_); }
  void SaveAfterState() override;

 protected:
  CUndoTaskListState(CBrenmoDoc& document, IDocumentView& view, unsigned description, unsigned undoClosedMessage,
                     unsigned redoClosedMessage);

 private:
  bool Restore(CViewList* list, unsigned closedMessage);

  std::unique_ptr<CViewList> before_;
  std::unique_ptr<CViewList> after_;
  unsigned undoClosedMessage_;
  unsigned redoClosedMessage_;
};

// "filter"; commands such as the ignore-filter toggle set their own text.
class CUndoFilter final : public CUndoTaskListState {
 public:
  CUndoFilter(CBrenmoDoc& document, IDocumentView& view);
};

// "sort"; sorting by a sheet column sets its own text.
class CUndoSort final : public CUndoTaskListState {
 public:
  CUndoSort(CBrenmoDoc& document, IDocumentView& view);
};

// A view whose whole settings a layout undo keeps as bytes: stores them into
// a storing archive, takes them back from a loading one and shows them.
class ILayoutUndoView {
 public:
  virtual ~ILayoutUndoView() = default;
  virtual void ExchangeLayout(CArchive& archive) = 0;

 protected:
  ILayoutUndoView() = default;
  ILayoutUndoView(const ILayoutUndoView&) = default;
  ILayoutUndoView& operator=(const ILayoutUndoView&) = default;
};

// The view's settings before and after a layout change, "retrieve view"
// until the command names it. A closed view changes nothing, silently.
class CUndoView final : public CUndoViewBase {
 public:
  // Keeps the view's settings as they are now; the view must offer
  // ILayoutUndoView.
  CUndoView(CBrenmoDoc& document, IDocumentView& view);

  int GetSize() const override;
  bool Undo() override { return Restore(before_); }
  bool Redo() override { return after_ ? Restore(*after_) : false; }
  void SaveAfterState() override;

 private:
  bool Restore(const std::string& layout);

  std::string before_;
  std::optional<std::string> after_;
};

}  // namespace quel
