#pragma once
// What the document's task edits need of the views' task lists: the rows a
// view shows, so that a task added at a row can take its place in the tree,
// and the task-change notice with which each list follows an added or moved
// task without filtering again.
#include "document/view_notification.h"

namespace quel {

// Task-change codes of ITaskListView::OnTaskChange.
inline constexpr int kTaskChangeInserted = 0;  // inserted at the given row of the sender's list
inline constexpr int kTaskChangeDeleted = 1;   // the task at the index was deleted
inline constexpr int kTaskChangeMoved = 5;     // the task's place in the tree changed
inline constexpr int kTaskChangeAppended = 6;  // appended at the end of the plan
// The task at the index was deleted as part of a rebuild of the plan (the
// lists are about to be refilled).
inline constexpr int kTaskChangeDeletedInRebuild = 11;
// A run of kTaskChangeDeleted notices with the plan unchanged between them
// begins, and ends: a list may take the deletions together at the end.
inline constexpr int kTaskChangeDeletionsBegin = 64;
inline constexpr int kTaskChangeDeletionsEnd = 65;
// The same for a run of kTaskChangeInserted notices (many tasks added as
// one edit): a list may place them together at the end.
inline constexpr int kTaskChangeInsertionsBegin = 66;
inline constexpr int kTaskChangeInsertionsEnd = 67;

// The shown rows of a view's task list.
class ITaskListRows {
 public:
  virtual ~ITaskListRows() = default;
  // Rows that are neither filtered out nor hidden under a collapsed summary.
  virtual int GetVisibleCount() const = 0;
  // The task index at a shown row; -1 for a row outside them.
  virtual int GetVisibleTask(int row) const = 0;

 protected:
  ITaskListRows() = default;
  ITaskListRows(const ITaskListRows&) = default;
  ITaskListRows& operator=(const ITaskListRows&) = default;
};

// A plan view that keeps a task list. The document finds it among its
// views (IDocumentView) and tells it of each added or moved task.
class ITaskListView {
 public:
  virtual ~ITaskListView() = default;
  // Views without a list (some hosted windows) are skipped.
  virtual bool HasTaskList() const = 0;
  // `sender` is the view the edit came from (null for none), `row` the row
  // of the sender's list for code kTaskChangeInserted.
  virtual void OnTaskChange(IDocumentView* sender, int task, int row, int code) = 0;

 protected:
  ITaskListView() = default;
  ITaskListView(const ITaskListView&) = default;
  ITaskListView& operator=(const ITaskListView&) = default;
};

}  // namespace quel
