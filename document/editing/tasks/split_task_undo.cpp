#include "document/editing/tasks/split_task_undo.h"

#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/task_add_view_lists.h"
#include "document/editing/undo/task_heap_bytes.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

std::string SplitText(const CBrenmoDoc& document, int taskIndex) {
  const CTask* task = document.GetRecords().TryGetTask(taskIndex);
  return Format(LoadResString(kStrSplitTask), task != nullptr ? task->ID : std::string());
}

// The saved record with what the record in the plan holds of the tables
// now: the blocks and counts of its links, assignments and suspensions,
// and its risk positions (the relations are put back afterwards, risks
// with new positions).
CTask WithCurrentTableBlocks(const CTask& saved, const CTask& current) {
  CTask task = saved;
  task.FirstLink = current.FirstLink;
  task.PredecessorCount = current.PredecessorCount;
  task.SuccessorCount = current.SuccessorCount;
  task.FirstAssignment = current.FirstAssignment;
  task.AssignmentCount = current.AssignmentCount;
  task.SummaryAssignmentCount = current.SummaryAssignmentCount;
  task.FirstSplit = current.FirstSplit;
  task.SplitCount = current.SplitCount;
  task.DurationRisk = current.DurationRisk;
  task.LinksRisk = current.LinksRisk;
  task.BranchRisk = current.BranchRisk;
  task.ExistenceRisk = current.ExistenceRisk;
  return task;
}

}  // namespace

CUndoSplitTask::CUndoSplitTask(CBrenmoDoc& document, const IDocumentView* sender, int taskIndex, int row)
    : CUndoPlan(document, SplitText(document, taskIndex)),
      m_task(std::make_unique<CTask>()),
      m_relations(std::make_unique<CUndoDeleteTask>(document, taskIndex)),
      m_nRow(row),
      m_numbering(SavedTaskNumbering::Save(document)),
      m_nTask(taskIndex),
      m_nView(document.GetViewNumber(sender)) {
  document.GetTaskCopy(taskIndex, *m_task);
}

CUndoSplitTask::~CUndoSplitTask() = default;

void CUndoSplitTask::SetPieces(int firstPiece, int secondPiece) {
  m_nFirstPiece = firstPiece;
  m_nSecondPiece = secondPiece;
}

int CUndoSplitTask::GetSize() const {
  // The task copy and the relations are held by this record alone: they
  // count towards the undo budget too.
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TaskCopyHeapBytes(*m_task) +
         TextHeapBytes(m_numbering.defaultTaskId) + HeapBlockBytes(sizeof(CUndoDeleteTask)) +
         m_relations->GetSize();
}

bool CUndoSplitTask::Undo() {
  CBrenmoDoc& document = GetDocument();
  const PlanRecords& records = document.GetRecords();
  if (document.IsRiskRunning(true) || m_nFirstPiece == m_nSecondPiece || !records.IsTaskIndex(m_nTask) ||
      !records.IsTaskIndex(m_nFirstPiece) || !records.IsTaskIndex(m_nSecondPiece))
    return false;
  IDocumentView* sender = document.FindViewByNumber(m_nView);
  {
    const TimeAnalysisSuspension suspension(document.Context());
    // The later piece first, so that the other keeps its index.
    document.DeleteTask(sender, std::max(m_nFirstPiece, m_nSecondPiece), false, true, false);
    document.DeleteTask(sender, std::min(m_nFirstPiece, m_nSecondPiece), false, true, false);
    m_numbering.Restore(document);
    // The pieces came after the task: its index is unchanged.
    CTask& task = *document.GetTask(m_nTask);
    task = WithCurrentTableBlocks(*m_task, task);
    document.GetRecords().InvalidateTaskIdIndex();
    m_relations->RestoreRelations();
    document.RollUpParentDates(m_nTask, false);
    document.UpdateViewTaskLists(sender, m_nTask, m_nRow, kTaskChangeMoved);
  }
  document.UpdateTaskLinkEnds(-1);
  AfterPlanChange(document);
  return true;
}

bool CUndoSplitTask::Redo() {
  CBrenmoDoc& document = GetDocument();
  return document.SplitTask(document.FindViewByNumber(m_nView), m_nTask, m_nRow, false);
}

}  // namespace quel
