#pragma once
// Undo records of a view's own state, which change no plan data: its
// timescale zoom, and the filter and sort of its task list. Each is made by
// the view where the change happens and replays on that view only; a record
// whose view has been closed changes nothing.
#include <memory>

#include "document/editing/undo_bases.h"
#include "document/editing/undo_size.h"

namespace quel {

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

}  // namespace quel
