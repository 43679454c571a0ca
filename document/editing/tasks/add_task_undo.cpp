/*
 * Undoes and repeats the insertion of one task, made in a task list view or in the PERT chart.
 * Each record copies the task right after the insertion and carries the numbering from before it.
 * Undo deletes the task and puts that numbering back; Redo inserts a task again and brings the
 * copied values back. The list record finds its task by ID and its view by number, while the PERT
 * record works by index and rebuilds the parent and predecessors from saved texts.
 */
#include "document/editing/tasks/add_task_undo.h"

#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_add_steps.h"
#include "document/editing/undo/task_heap_bytes.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

int InsertTaskInView(CBrenmoDoc& document, int viewNumber, int row) {
  IDocumentView* view = document.FindViewByNumber(viewNumber);
  // The cast of a null pointer gives null, so a view that was not found and a view without a task
  // list both end in -1.
  const auto* listView = dynamic_cast<const IUndoTaskListView*>(view);
  if (listView == nullptr) return -1;
  return document.InsertNewTask(view, row, true, listView->GetTaskRows(), true, true);
}

CUndoAddTask::CUndoAddTask(CBrenmoDoc& document, const IDocumentView* view, std::string_view taskId, int row,
                           SavedTaskNumbering numbering)
    : CUndoPlan(document, LoadResString(kStrAddTask)),
      m_strId(taskId),
      m_task(std::make_unique<CTask>()),
      m_nRow(row),
      m_numbering(std::move(numbering)),
      m_nView(document.GetViewNumber(view)) {
  int index = -1;
  if (document.LookupTaskIndex(m_strId, index)) *m_task = *document.GetTask(index);
}

CUndoAddTask::~CUndoAddTask() = default;

int CUndoAddTask::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strId) + TaskCopyHeapBytes(*m_task) +
         TextHeapBytes(m_numbering.defaultTaskId);
}

bool CUndoAddTask::Undo() {
  CBrenmoDoc& document = GetDocument();
  int index = -1;
  // The ID decides which task goes. When it is not found, nothing is deleted, but the numbering is
  // still put back and the result is true.
  if (document.LookupTaskIndex(m_strId, index))
    document.DeleteTask(document.FindViewByNumber(m_nView), index, false, true, false);
  m_numbering.Restore(document);
  AfterPlanChange(document);
  return true;
}

bool CUndoAddTask::Redo() {
  CBrenmoDoc& document = GetDocument();
  const int index = InsertTaskInView(document, m_nView, m_nRow);
  if (index < 0) return false;
  // The new task owns nothing of the tables yet, as the saved copy.
  *document.GetTask(index) = *m_task;
  // The assignment above also replaced the ID the insertion had given the task, so an index built
  // before it could miss the restored ID.
  document.GetRecords().InvalidateTaskIdIndex();
  AfterPlanChange(document);
  return true;
}

CUndoAddPertTask::CUndoAddPertTask(CBrenmoDoc& document, const IDocumentView* view, int taskIndex,
                                   SavedTaskNumbering numbering, int lastPlacedTask)
    : CUndoPERT(document, view, LoadResString(kStrAddTask)),
      m_task(std::make_unique<CTask>()),
      m_nTask(taskIndex),
      m_numbering(std::move(numbering)),
      m_nLastPlacedTask(lastPlacedTask) {
  if (const CTask* task = document.GetRecords().TryGetTask(taskIndex)) {
    // Taken as text while the links still stand: Redo clears the table blocks of its copy and has
    // only these texts to link from.
    m_strPredecessors = document.GetTaskFieldText(task_field::kPrecedingTasks, *task);
    m_strParent = document.GetTaskFieldText(task_field::kParentTask, *task);
    *m_task = *task;
  }
}

CUndoAddPertTask::~CUndoAddPertTask() = default;

int CUndoAddPertTask::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strPredecessors) +
         TextHeapBytes(m_strParent) + TaskCopyHeapBytes(*m_task) + TextHeapBytes(m_numbering.defaultTaskId);
}

bool CUndoAddPertTask::Undo() {
  CBrenmoDoc& document = GetDocument();
  auto* counters = FindViewAs<IPertBoxCounters>();
  // Undo and Redo move this count by one in opposite directions: 4 becomes 3 here and 4 again in
  // Redo.
  if (counters != nullptr) counters->SetFreeBoxCount(counters->GetFreeBoxCount() - 1);
  document.DeleteTask(nullptr, m_nTask, false, true, false);
  m_numbering.Restore(document);
  if (counters != nullptr) counters->SetLastPlacedTask(m_nLastPlacedTask);
  AfterPlanChange(document);
  return true;
}

bool CUndoAddPertTask::Redo() {
  CBrenmoDoc& document = GetDocument();
  CTask task = *m_task;
  // Clearing works on a local copy, so m_task stays as saved for a later Redo.
  ClearTableBlocks(task);
  if (!document.InsertTaskAt(task, m_nTask)) return false;
  int parent = -1;
  if (!m_strParent.empty() && document.LookupTaskIndex(m_strParent, parent)) {
    document.AddParentChildLinks(parent, m_nTask);
    document.GetTask(parent)->TaskType = kTaskSummary;
  }
  // The setter needs the task in the plan, so the predecessors follow the insertion.
  document.SetTaskField(m_nTask, task_field::kPrecedingTasks, document.GetTask(m_nTask), m_strPredecessors);
  if (auto* counters = FindViewAs<IPertBoxCounters>()) counters->SetFreeBoxCount(counters->GetFreeBoxCount() + 1);
  AfterPlanChange(document);
  return true;
}

}  // namespace quel
