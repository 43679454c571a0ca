#pragma once
// A multi-cell edit (paste of cells, Fill Down, Link and Unlink Tasks,
// clearing cells): the cell edits in the order made and the tasks the paste
// appended, replayed under one time analysis.
#include <memory>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoAddTask;
class CUndoTextEdit;

class CUndoTextPaste final : public CUndoPlan {
 public:
  explicit CUndoTextPaste(CBrenmoDoc& document);
  ~CUndoTextPaste() override;

  int GetSize() const override;
  // The cell edits from the first, then the added tasks from the last.
  bool Undo() override;
  // The added tasks from the first, then the cell edits from the first.
  bool Redo() override;

  void AddEdit(std::unique_ptr<CUndoTextEdit> edit);
  void AddTask(std::unique_ptr<CUndoAddTask> task);
  bool IsEmpty() const { return m_edits.empty() && m_addedTasks.empty(); }

 private:
  std::vector<std::unique_ptr<CUndoTextEdit>> m_edits;
  std::vector<std::unique_ptr<CUndoAddTask>> m_addedTasks;
};

}  // namespace quel
