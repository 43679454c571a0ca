#pragma once
// The keyboard nudge of one task as an undo step: the task's start before
// and after, and the nudge date of every task the nudge moved (a summary's
// nudge moves the children that start with it).
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"

namespace quel {

class CUndoNudge final : public CUndoPlan {
 public:
  struct NudgeDateChange {
    int task = 0;
    int before = 0;
    int after = 0;
  };

  // "nudge left" for a negative direction, otherwise "nudge right".
  CUndoNudge(CBrenmoDoc& document, int task, int direction, int startBefore, int startAfter,
             std::vector<NudgeDateChange> changes);

  int GetSize() const override;
  // One time analysis each; false, with nothing written, when a moved task
  // is no longer in the plan.
  bool Undo() override { return Write(true); }
  bool Redo() override { return Write(false); }

  int GetTask() const { return task_; }
  int GetStartBefore() const { return startBefore_; }
  int GetStartAfter() const { return startAfter_; }

 private:
  bool Write(bool before);

  int startBefore_;
  int startAfter_;
  int direction_;
  int task_;
  std::vector<NudgeDateChange> changes_;
};

// Nudges the task by `amount` sub-units (negative: to the left) as the
// keyboard does and adds the undo step when the task's start moved; false
// when it did not (no step).
bool NudgeTaskWithUndo(CBrenmoDoc& document, int task, int amount);

}  // namespace quel
