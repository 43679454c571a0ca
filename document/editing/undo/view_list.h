#pragma once
// A snapshot of one view's task list (rows, filter, outline state), kept by
// records whose replay must put a view's rows back. The view is named by
// its number, so a snapshot of a closed view restores nothing.
#include <memory>

namespace quel {

class CBrenmoDoc;
class CTaskList;
class IDocumentView;

class CViewList {
 public:
  // Copies the view's task list when it has one (IUndoTaskListView).
  CViewList(CBrenmoDoc& document, IDocumentView& view);
  ~CViewList();
  CViewList(const CViewList&) = delete;
  CViewList& operator=(const CViewList&) = delete;

  // The heap the copy holds (the list and its per-task arrays); 0 without
  // a copy.
  int GetSize() const;
  // Copies the saved list into the view's list, rebuilds its visible rows
  // from the flags put back and lets the view show them; false (nothing
  // changed) when the view is closed or there is no copy.
  bool Restore();
  // The copy's visible rows as it was taken; 0 without a copy.
  int GetVisibleCount() const;
  // Both copies hold the same collapsed and hidden flags for every task.
  bool HasSameOutline(const CViewList& other) const;

 private:
  CBrenmoDoc& m_doc;
  int m_nView;
  // The plan's task count when the copy was taken: its flag and mark arrays
  // are of that length.
  int m_nTasks = 0;
  std::unique_ptr<CTaskList> m_pTaskList;
};

}  // namespace quel
