#pragma once
// The undo record of the Baseline command: every task's original duration,
// baseline start and finish and its assignments' budget units, before and
// after, and whether the barchart the command offered the baseline bars to
// showed them. The record is of the plan as a whole: a barchart closed in
// the meantime keeps the task values undoable and is left out.
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "document/plan_services/baseline_bars_view.h"

namespace quel {

class IDocumentView;

class CUndoTargetTask final : public CUndoPlan {
 public:
  // Before the command: the plan's tasks as they are, and the barchart
  // (a view with baseline bars, or null) whose bars the command may show.
  CUndoTargetTask(CBrenmoDoc& document, IDocumentView* barchart);
  void SaveAfterState() override;
  int GetSize() const override;
  // False, with nothing written, when the plan no longer has the tasks the
  // record was made for.
  bool Undo() override;
  bool Redo() override;

 private:
  struct TaskBaseline {
    int originalDuration = 0;
    int baselineStart = 0;
    int baselineFinish = 0;
    std::vector<double> budgetUnits;
    bool operator==(const TaskBaseline&) const = default;
  };
  struct State {
    std::vector<TaskBaseline> tasks;
    bool baselineBars = false;
  };

  State Read() const;
  bool Write(const State& state);
  IBaselineBarsView* FindBarchart() const;

  int barchartNumber_ = 0;
  State before_;
  State after_;
};

}  // namespace quel
