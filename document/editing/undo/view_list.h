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

  // The copy's size as the list reports it; 0 without a copy.
  int GetSize() const;
  // Copies the saved list into the view's list; false (nothing changed)
  // when the view is closed or there is no copy.
  bool Restore();

 private:
  CBrenmoDoc& m_doc;
  int m_nView;
  std::unique_ptr<CTaskList> m_pTaskList;
};

}  // namespace quel
