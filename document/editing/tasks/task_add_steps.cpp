/*
 * Builds the record a new task starts from, clears a record's places in the link, assignment and
 * split tables, and passes plan changes on to the document.
 */
#include "document/editing/tasks/task_add_steps.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

CTask MakeTaskFromDefault(const CBrenmoDoc& plan) {
  CTask task = plan.GetRecords().GetDefaultTask();
  task.PercentCompleteDefinition = plan.Settings().defaultTask.TaskPCNorm;
  ClearTableBlocks(task);
  return task;
}

// Positions and counts are cleared together, so no loop over a count can reach another task's
// entries.
void ClearTableBlocks(CTask& task) {
  task.FirstLink = 0;
  task.PredecessorCount = 0;
  task.SuccessorCount = 0;
  task.FirstAssignment = 0;
  task.AssignmentCount = 0;
  task.SummaryAssignmentCount = 0;
  task.FirstSplit = 0;
  task.SplitCount = 0;
}

int ReportPlanChange(CBrenmoDoc& plan) {
  return plan.OnPlanDataChanged(1, false);
}

}  // namespace quel
