/*
 * Takes snapshots of all tasks' baseline values before and after the command and writes one of
 * them back on Undo or Redo. Read() builds a snapshot and Write() applies it, both walking the
 * tasks by index, so a snapshot fits only a plan with the same number of tasks. The barchart is
 * kept as a view number and looked up on each use.
 */
#include "document/plan_services/baseline_undo.h"

#include <cstddef>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "document/view_notification.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

// The initializers run in the order in which the members are declared, and before_ needs
// barchartNumber_ already set because Read() looks up the barchart by it.
CUndoTargetTask::CUndoTargetTask(CBrenmoDoc& document, IDocumentView* barchart)
    : CUndoPlan(document, LoadResString(kStrBaselineUndo)),
      barchartNumber_(dynamic_cast<IBaselineBarsView*>(barchart) != nullptr ? document.GetViewNumber(barchart) : 0),
      before_(Read()) {}

CUndoTargetTask::State CUndoTargetTask::Read() const {
  const PlanRecords& records = GetDocument().GetRecords();
  State state;
  state.tasks.reserve(static_cast<std::size_t>(records.GetTaskCount()));
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    TaskBaseline values{task.OriginalDuration, task.TargetStart, task.TargetFinish, {}};
    // A task whose assignments do not lie within the table gets an empty budget list, so no record
    // outside the table is read.
    if (records.IsAssignmentBlockInTable(task)) {
      for (int a = 0; a < task.AssignmentCount; ++a)
        values.budgetUnits.push_back(records.GetAssignment(task.FirstAssignment + a)->Budget);
    }
    state.tasks.push_back(std::move(values));
  }
  // Without a barchart the flag stays false; Write() then normally finds no barchart either and
  // does not use it.
  if (const IBaselineBarsView* barchart = FindBarchart()) state.baselineBars = barchart->GetShowBaselineBars();
  return state;
}

// The cast gives null when the number leads to no view or to one without baseline bars, and both
// callers test for that.
IBaselineBarsView* CUndoTargetTask::FindBarchart() const {
  return dynamic_cast<IBaselineBarsView*>(GetDocument().FindViewByNumber(barchartNumber_));
}

void CUndoTargetTask::SaveAfterState() { after_ = Read(); }

int CUndoTargetTask::GetSize() const {
  int size = RecordHeapBytes(sizeof(*this), GetDescription()) + VectorHeapBytes(before_.tasks) +
             VectorHeapBytes(after_.tasks);
  // Each task's budget list has its own heap block, so the lists of both snapshots are added one
  // by one to the size of the task vectors.
  for (const State* state : {&before_, &after_}) {
    for (const TaskBaseline& task : state->tasks) size += VectorHeapBytes(task.budgetUnits);
  }
  return size;
}

bool CUndoTargetTask::Write(const State& state) {
  CBrenmoDoc& plan = GetDocument();
  PlanRecords& records = plan.GetRecords();
  // Checked before the first write, so a refusal changes nothing: a record made for 5 tasks
  // returns false on a plan that now has 6.
  if (records.GetTaskCount() != static_cast<int>(state.tasks.size())) return false;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    CTask& task = *records.GetTask(t);
    const TaskBaseline& values = state.tasks[static_cast<std::size_t>(t)];
    task.OriginalDuration = values.originalDuration;
    task.TargetStart = values.baselineStart;
    task.TargetFinish = values.baselineFinish;
    // Assignments changed by later steps are undone by their own records
    // first; a task whose count still differs keeps its budgets.
    if (!records.IsAssignmentBlockInTable(task) ||
        task.AssignmentCount != static_cast<int>(values.budgetUnits.size()))
      continue;
    for (int a = 0; a < task.AssignmentCount; ++a)
      records.GetAssignment(task.FirstAssignment + a)->Budget = values.budgetUnits[static_cast<std::size_t>(a)];
  }
  if (IBaselineBarsView* barchart = FindBarchart()) barchart->SetShowBaselineBars(state.baselineBars);
  // Comes last, so that whoever is told of the change finds all task values and the bar setting
  // already restored.
  plan.OnPlanDataChanged(1, plan.Context().IsTimeAnalysisSuspended());
  return true;
}

bool CUndoTargetTask::Undo() { return Write(before_); }

// Until SaveAfterState() has run, after_ holds no tasks, so Write() refuses it for any plan that
// has tasks.
bool CUndoTargetTask::Redo() { return Write(after_); }

}  // namespace quel
