#pragma once
// Undo records of a view's own state, which change no plan data: its
// timescale zoom, its outline, the filter and sort of its task list, and
// its whole layout (the resource views' timescale). Each is made by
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

// Tells the user in a message box (OK only) why a step of a closed view
// cannot replay; the text by its number.
void ShowViewClosedMessage(CBrenmoDoc& document, unsigned message);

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

// The Gantt chart's "show only bookmarked tasks" mode as undo puts it back:
// the switch leaves no undo step of its own and does not filter (the
// restored list already holds the rows).
class IBookmarkedOnlyView {
 public:
  virtual ~IBookmarkedOnlyView() = default;
  virtual bool IsBookmarkedOnly() const = 0;
  virtual void SetBookmarkedOnlyUnrecorded(bool on) = 0;

 protected:
  IBookmarkedOnlyView() = default;
  IBookmarkedOnlyView(const IBookmarkedOnlyView&) = default;
  IBookmarkedOnlyView& operator=(const IBookmarkedOnlyView&) = default;
};

// A view that shows the chain of predecessors or successors of a task; undo
// puts the two switches back with the list, without filtering again.
struct ChainFilterFlags {
  bool predecessors = false;
  bool successors = false;
};

class IChainFilterView {
 public:
  virtual ~IChainFilterView() = default;
  virtual ChainFilterFlags GetChainFlags() const = 0;
  virtual void SetChainFlagsUnrecorded(ChainFilterFlags flags) = 0;

 protected:
  IChainFilterView() = default;
  IChainFilterView(const IChainFilterView&) = default;
  IChainFilterView& operator=(const IChainFilterView&) = default;
};

// "filter"; commands such as the ignore-filter toggle set their own text.
// On a view with a bookmarked-only mode or chain switches, their state before
// and after goes back with the list.
class CUndoFilter final : public CUndoTaskListState {
 public:
  CUndoFilter(CBrenmoDoc& document, IDocumentView& view);

  bool Undo() override { return CUndoTaskListState::Undo() && RestoreModes(bookmarkBefore_, chainBefore_); }
  bool Redo() override { return CUndoTaskListState::Redo() && RestoreModes(bookmarkAfter_, chainAfter_); }
  void SaveAfterState() override;

 private:
  bool RestoreModes(bool bookmarkedOnly, ChainFilterFlags chain);

  bool bookmarkBefore_ = false;
  bool bookmarkAfter_ = false;
  ChainFilterFlags chainBefore_;
  ChainFilterFlags chainAfter_;
};

// One summary expanded ("expand task") or contracted ("contract task") in a
// view's outline; the task is found again by its ID. A closed view or a
// task no longer there changes nothing.
class CUndoOutlineTask : public CUndoViewBase {
 public:
  int GetSize() const override { return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(taskId_); }
  bool Undo() override { return Show(!expanded_); }
  bool Redo() override { return Show(expanded_); }

 protected:
  CUndoOutlineTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId, bool expanded);

 private:
  bool Show(bool expanded);

  std::string taskId_;
  bool expanded_;
};

class CUndoExpandTask final : public CUndoOutlineTask {
 public:
  CUndoExpandTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId);
};

class CUndoContractTask final : public CUndoOutlineTask {
 public:
  CUndoContractTask(CBrenmoDoc& document, IDocumentView& view, std::string taskId);
};

// The whole outline of a view's list before and after Contract All ("contract
// all") or Expand One Level ("expand all"). The visible rows are rebuilt
// from the flags put back. A closed view changes nothing and is not a
// failure.
class CUndoExpandContractAll final : public CUndoViewBase {
 public:
  explicit CUndoExpandContractAll(CBrenmoDoc& document, IDocumentView& view);
  ~CUndoExpandContractAll() override;

  int GetSize() const override;
  bool Undo() override { return Restore(before_.get()); }
  bool Redo() override { return Restore(after_.get()); }
  void SaveAfterState() override;
  // The after-state differs from the before-state (the command kept the
  // record only then).
  bool HasChanged() const;

 private:
  bool Restore(CViewList* list);

  std::unique_ptr<CViewList> before_;
  std::unique_ptr<CViewList> after_;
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
