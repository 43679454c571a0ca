#pragma once
// A task added in the barchart (Insert Task, a double click in the chart, a
// link dragged to the empty row, a paste beyond the last task) or in the
// PERT chart (a double click on an empty place).
#include <memory>
#include <string>
#include <string_view>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_task_numbering.h"

namespace quel {

class CTask;

// A new task at the row of the view's task list, as Insert Task makes it;
// -1 when the view is closed or the insertion is refused.
int InsertTaskInView(CBrenmoDoc& document, int viewNumber, int row);

class CUndoAddTask final : public CUndoPlan {
 public:
  // Right after the insertion: the new task's ID, the row it was inserted
  // at in the barchart `view`, and the task numbering from before it.
  CUndoAddTask(CBrenmoDoc& document, const IDocumentView* view, std::string_view taskId, int row,
               SavedTaskNumbering numbering);
  ~CUndoAddTask() override;

  int GetSize() const override;
  bool Undo() override;
  // False when the view is closed or the task cannot be inserted.
  bool Redo() override;

 private:
  std::string m_strId;
  std::unique_ptr<CTask> m_task;
  int m_nRow;
  SavedTaskNumbering m_numbering;
  int m_nView;
};

class CUndoAddPertTask final : public CUndoPERT {
 public:
  // Right after the insertion of the task at `taskIndex`, with the
  // numbering and the view's last placed task from before it.
  CUndoAddPertTask(CBrenmoDoc& document, const IDocumentView* view, int taskIndex, SavedTaskNumbering numbering,
                   int lastPlacedTask);
  ~CUndoAddPertTask() override;

  int GetSize() const override;
  bool Undo() override;
  bool Redo() override;

 private:
  std::string m_strPredecessors;
  std::string m_strParent;
  std::unique_ptr<CTask> m_task;
  int m_nTask;
  SavedTaskNumbering m_numbering;
  int m_nLastPlacedTask;
};

}  // namespace quel
