#pragma once
// The tasks' nudge dates and suspend-and-resume periods before and after a
// plan-wide edit of them (levelling, Reset). Once the after-state is taken
// the record keeps only the tasks that changed; the command keeps the record
// only when there is one.
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoTaskPS final : public CUndoPlan {
 public:
  // Takes every task's nudge date and periods as they are before the edit.
  CUndoTaskPS(CBrenmoDoc& document, std::string description);
  // After the edit.
  void SaveAfterState() override;
  bool HasChanged() const { return !m_changes.empty(); }

  int GetSize() const override;
  // Write the changed tasks only, under one time analysis; the user's
  // manual-analysis setting is kept. False, with nothing written, when the
  // plan no longer has the tasks the record was made for.
  bool Undo() override { return Write(true); }
  bool Redo() override { return Write(false); }

 private:
  struct TaskState {
    int nudgeDate = 0;
    // The text of the suspend-and-resume dates field.
    std::string periods;
  };
  struct TaskChange {
    int task = 0;
    TaskState before;
    TaskState after;
  };
  std::vector<TaskState> Read() const;
  bool Write(bool before);

  int m_taskCount;
  // Every task's state until the after-state is taken.
  std::vector<TaskState> m_before;
  std::vector<TaskChange> m_changes;
};

}  // namespace quel
