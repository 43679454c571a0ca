#pragma once
namespace quel {

// Steps shared by the document's task edits (adding, nudging, splitting).
class CBrenmoDoc;
class CTask;
class ITaskListRows;
class PlanRecords;

// A copy of the plan's default task as a new task starts: the plan's
// percent-complete method of normal tasks, and no link, assignment or split
// records of its own (a default task read from a plan file may carry block
// positions that mean nothing for a new record).
CTask MakeTaskFromDefault(const CBrenmoDoc& plan);
// Leaves the task record without link, assignment or split records of its
// own (a copy that is to go back into the plan).
void ClearTableBlocks(CTask& task);

// The first task at or above the row of the list, going up, that is
// neither a monitor nor a hammock (those are not part of the tree a new row
// joins): a new task at the row joins its branch. -1 at the end of the list
// or when there is none.
int FindReferenceTask(const PlanRecords& records, const ITaskListRows& rows, int row);

// Reports a change of plan data: the plan is marked modified and the views
// refreshed, the analysis is marked pending and runs at once when automatic
// analysis is on. Returns the analysis result (0 when none ran).
int ReportPlanChange(CBrenmoDoc& plan);

}  // namespace quel
