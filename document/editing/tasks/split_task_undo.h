#pragma once
// Undo of Split Task: the task as it was, with everything that belonged to
// it, and the two pieces the split made.
#include <memory>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/undo_task_numbering.h"

namespace quel {

class CTask;
class CUndoDeleteTask;

class CUndoSplitTask final : public CUndoPlan {
 public:
  // Before the split of the task at `taskIndex`, shown at `row` of the
  // sending view.
  CUndoSplitTask(CBrenmoDoc& document, const IDocumentView* sender, int taskIndex, int row);
  ~CUndoSplitTask() override;

  // Once the split made its pieces.
  void SetPieces(int firstPiece, int secondPiece);

  int GetSize() const override;
  // Deletes both pieces and gives the task back its record, links,
  // assignments, field texts and risks; the task numbering is as before.
  bool Undo() override;
  // Splits the task again, recording nothing.
  bool Redo() override;

 private:
  std::unique_ptr<CTask> m_task;
  std::unique_ptr<CUndoDeleteTask> m_relations;
  int m_nRow;
  SavedTaskNumbering m_numbering;
  int m_nTask;
  int m_nFirstPiece = -1;
  int m_nSecondPiece = -1;
  int m_nView;
};

}  // namespace quel
