#pragma once
// The intermediate bases of the undo records, and what records need of the
// views they were made in. Records made on one view name it by its number
// in the plan (CBrenmoDoc::GetViewNumber) and look it up at each replay, so
// a closed view is noticed and never touched.
#include <string>
#include <utility>

#include "document/editing/undo/undo_record.h"

namespace quel {

class CBrenmoDoc;
class CTaskList;
class IDocumentView;
class ITaskListRows;

// A view whose task list (rows, filter, outline state) undo snapshots and
// puts back, and whose shown rows place an inserted task.
class IUndoTaskListView {
 public:
  virtual ~IUndoTaskListView() = default;
  // Null for a view without a task list.
  virtual CTaskList* GetUndoTaskList() = 0;
  virtual const ITaskListRows* GetTaskRows() const = 0;
  // An undo step put the list's outline or rows back (visible rows already
  // rebuilt): the view shows them.
  virtual void OnUndoTaskListRestored() {}

 protected:
  IUndoTaskListView() = default;
  IUndoTaskListView(const IUndoTaskListView&) = default;
  IUndoTaskListView& operator=(const IUndoTaskListView&) = default;
};

// The barchart's row operations that Demote and Promote replay.
class IBarchartRowOperations {
 public:
  virtual ~IBarchartRowOperations() = default;
  virtual bool DemoteRow(int row) = 0;
  virtual bool PromoteRow(int row) = 0;
  // The task under which Demote puts the row's task; -1 none.
  virtual int FindParentRow(int row) const = 0;
  // The row showing the task; -1 none.
  virtual int GetRowOfTask(int task) const = 0;

 protected:
  IBarchartRowOperations() = default;
  IBarchartRowOperations(const IBarchartRowOperations&) = default;
  IBarchartRowOperations& operator=(const IBarchartRowOperations&) = default;
};

// The PERT view's count of freely placed boxes and the task it placed last.
class IPertBoxCounters {
 public:
  virtual ~IPertBoxCounters() = default;
  virtual int GetFreeBoxCount() const = 0;
  virtual void SetFreeBoxCount(int count) = 0;
  virtual int GetLastPlacedTask() const = 0;
  virtual void SetLastPlacedTask(int task) = 0;

 protected:
  IPertBoxCounters() = default;
  IPertBoxCounters(const IPertBoxCounters&) = default;
  IPertBoxCounters& operator=(const IPertBoxCounters&) = default;
};

// A record of the plan as a whole: no owning view.
class CUndoPlan : public CUndo {
 public:
  CBrenmoDoc& GetDocument() const { return m_doc; }

 protected:
  CUndoPlan(CBrenmoDoc& document, std::string description) : CUndo(std::move(description)), m_doc(document) {}

 private:
  CBrenmoDoc& m_doc;
};

// A record made on one view, which owns it.
class CUndoViewBase : public CUndo {
 public:
  CBrenmoDoc& GetDocument() const { return m_doc; }
  // Null once the view is closed.
  IDocumentView* FindView() const;
  // The view as one of its interfaces; null when closed or without it.
  template <typename Port>
  Port* FindViewAs() const {
    return dynamic_cast<Port*>(FindView());
  }

 protected:
  CUndoViewBase(CBrenmoDoc& document, const IDocumentView* view, std::string description);

 private:
  CBrenmoDoc& m_doc;
};

// Records of a barchart view and of a PERT view.
class CUndoViewBarchart : public CUndoViewBase {
 protected:
  using CUndoViewBase::CUndoViewBase;
};

class CUndoPERT : public CUndoViewBase {
 protected:
  using CUndoViewBase::CUndoViewBase;
};

}  // namespace quel
