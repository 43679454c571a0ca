/*
 * Keeps what a barchart demote or promote changes on a task, and replays the step through the
 * view's row operations before writing the kept values back. The record for a row is built while
 * the row is still in its old place, and a promote is completed by SaveAfterValues once the row
 * has moved. Tasks are mostly found again by ID, as the row operations come between saving an
 * index and using it. Container records own the row records of one command and replay them inside
 * a single ReplayUnderOneAnalysis call. Nothing is replayed when the view is gone.
 */
#include "document/editing/tasks/outline_undo.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

#include <utility>

namespace quel {

namespace {

namespace tf = task_field;

// Gives -1 for an empty ID or one the plan does not know. Callers hand that straight to TryGetTask
// and test the pointer, so they need no check of their own.
int FindTask(CBrenmoDoc& document, std::string_view id) {
  int index = -1;
  return !id.empty() && document.LookupTaskIndex(id, index) ? index : -1;
}

// When there is no record at the index, saved stays false, and WriteDemoteState later leaves the
// plan alone instead of writing zeros and empty texts. Links and the duration function are kept as
// field text, so the state holds no positions in the link or risk tables.
DemoteTaskState ReadDemoteState(CBrenmoDoc& document, int index) {
  DemoteTaskState state;
  const CTask* task = document.GetRecords().TryGetTask(index);
  if (task == nullptr) return state;
  state.saved = true;
  state.remainingDuration = task->RemainingDuration;
  state.actualStart = task->ActualStart;
  state.actualFinish = task->ActualFinish;
  state.successors = document.GetTaskFieldText(tf::kSucceedingTasks, *task);
  state.predecessors = document.GetTaskFieldText(tf::kPrecedingTasks, *task);
  state.durationRisk = document.GetTaskFieldText(tf::kDurationFunction, *task);
  return state;
}

// The counterpart of ReadDemoteState: the numbers go straight into the record, while the texts go
// through SetTaskField, which has the links and the duration risk to rebuild from them.
void WriteDemoteState(CBrenmoDoc& document, int index, const DemoteTaskState& state) {
  CTask* task = document.GetRecords().TryGetTask(index);
  if (!state.saved || task == nullptr) return;
  task->RemainingDuration = state.remainingDuration;
  task->ActualStart = state.actualStart;
  task->ActualFinish = state.actualFinish;
  document.SetTaskField(index, tf::kSucceedingTasks, task, state.successors, false);
  document.SetTaskField(index, tf::kPrecedingTasks, task, state.predecessors, false);
  document.SetTaskField(index, tf::kDurationFunction, task, state.durationRisk, false);
}

// Counts just the strings' heap. The state itself is a member of its record and is already in that
// record's sizeof.
int StateBytes(const DemoteTaskState& state) {
  return TextHeapBytes(state.successors) + TextHeapBytes(state.predecessors) + TextHeapBytes(state.durationRisk);
}

// The children of the task: its successor-side parent entries, in order.
std::vector<int> ChildrenOf(CBrenmoDoc& document, const CTask& task) {
  std::vector<int> children;
  for (int i = 0; i < task.SuccessorCount; ++i) {
    // A task's links lie in one block, predecessors first. With FirstLink 10 and PredecessorCount
    // 2, the successors start at link 12.
    const CLink* link = document.GetLink(task.FirstLink + task.PredecessorCount + i);
    if (link != nullptr && link->Kind == kLinkParentEntry) children.push_back(link->Task);
  }
  return children;
}

// Looks at the predecessor half of the block, where a parent entry points up to the task's parent;
// the same kind in the successor half points down to a child, as in ChildrenOf.
bool HasParentEntry(CBrenmoDoc& document, const CTask& task) {
  for (int i = 0; i < task.PredecessorCount; ++i) {
    const CLink* link = document.GetLink(task.FirstLink + i);
    if (link != nullptr && link->Kind == kLinkParentEntry) return true;
  }
  return false;
}

}  // namespace

// ---- Demote ----

CUndoDemote::CUndoDemote(CBrenmoDoc& document, const IDocumentView* view, int row, std::string_view taskId,
                         std::string_view parentId)
    : CUndoViewBarchart(document, view, std::string()), m_nRow(row), m_strId(taskId), m_strParentId(parentId) {
  if (const CTask* task = document.GetRecords().TryGetTask(FindTask(document, m_strId))) {
    m_strSuccessors = document.GetTaskFieldText(tf::kSucceedingTasks, *task);
    m_strPredecessors = document.GetTaskFieldText(tf::kPrecedingTasks, *task);
  }
  const int parent = FindTask(document, m_strParentId);
  // A parent that is already something other than a normal task is not saved, so Undo leaves its
  // dates, links and duration function as they are.
  if (const CTask* task = document.GetRecords().TryGetTask(parent); task != nullptr && task->TaskType == kTaskNormal)
    m_parent = ReadDemoteState(document, parent);
  // Without an open barchart m_newParent stays unsaved, and Undo then writes nothing for it.
  if (const auto* rows = FindViewAs<IBarchartRowOperations>()) {
    m_nNewParent = rows->FindParentRow(row);
    m_newParent = ReadDemoteState(document, m_nNewParent);
  }
}

int CUndoDemote::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strId) + TextHeapBytes(m_strParentId) +
         TextHeapBytes(m_strSuccessors) + TextHeapBytes(m_strPredecessors) + StateBytes(m_parent) +
         StateBytes(m_newParent);
}

bool CUndoDemote::Undo() {
  CBrenmoDoc& document = GetDocument();
  auto* rows = FindViewAs<IBarchartRowOperations>();
  if (rows == nullptr) return false;
  const int task = FindTask(document, m_strId);
  // Read before PromoteRow, because afterwards the task no longer hangs under this parent, whose
  // summary dates still have to be worked out without it.
  const int currentParent = task >= 0 ? document.GetParentTaskIndex(task) : -1;
  rows->PromoteRow(m_nRow);
  if (currentParent >= 0) document.CalcSummaryDates(currentParent, true, false);
  // Comes after CalcSummaryDates, so that the saved dates and durations are the last ones written
  // to the parents.
  WriteDemoteState(document, FindTask(document, m_strParentId), m_parent);
  WriteDemoteState(document, m_nNewParent, m_newParent);
  // The task is looked up afresh, since the row operation and the parents' link texts have been
  // applied since the first lookup. Its own links go last.
  const int demoted = FindTask(document, m_strId);
  if (CTask* record = document.GetRecords().TryGetTask(demoted)) {
    document.SetTaskField(demoted, tf::kSucceedingTasks, record, m_strSuccessors, false);
    document.SetTaskField(demoted, tf::kPrecedingTasks, record, m_strPredecessors, false);
  }
  return true;
}

bool CUndoDemote::Redo() {
  CBrenmoDoc& document = GetDocument();
  auto* rows = FindViewAs<IBarchartRowOperations>();
  if (rows == nullptr) return false;
  const int parent = FindTask(document, m_strParentId);
  // The parent loses its duration function before it takes the child. Undo can bring the text back
  // from m_parent if the parent was a normal task when the record was made.
  if (CTask* record = document.GetRecords().TryGetTask(parent))
    document.SetTaskField(parent, tf::kDurationFunction, record, std::string(), false);
  rows->DemoteRow(m_nRow);
  const int task = FindTask(document, m_strId);
  if (task >= 0) document.RollUpParentDates(task, false);
  return true;
}

CUndoMultipleDemote::CUndoMultipleDemote(CBrenmoDoc& document, const IDocumentView* view)
    : CUndoViewBase(document, view, LoadResString(kStrDemote)) {}

CUndoMultipleDemote::~CUndoMultipleDemote() = default;

int CUndoMultipleDemote::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_rows);
}

// A null row is dropped, so IsEmpty stays true until a real record arrives.
void CUndoMultipleDemote::Add(std::unique_ptr<CUndoDemote> row) {
  if (row != nullptr) m_rows.push_back(std::move(row));
}

void CUndoMultipleDemote::SetDescriptionFor(std::string_view firstId, std::string_view lastId) {
  // The same ID twice selects the wording for one task: "A1" and "A1" give kStrDemoteTask, "A1"
  // and "A4" give kStrDemoteTasks.
  SetDescription(firstId == lastId ? Format(LoadResString(kStrDemoteTask), firstId)
                                   : Format(LoadResString(kStrDemoteTasks), firstId, lastId));
}

bool CUndoMultipleDemote::Undo() {
  // The row records would each refuse without their view, so this test returns before the outline
  // levels or the plan are touched.
  if (FindView() == nullptr) return false;
  CBrenmoDoc& document = GetDocument();
  document.RecalcOutlineLevels();
  ReplayUnderOneAnalysis(document, [this] { UndoAll(m_rows, true); });
  return true;
}

bool CUndoMultipleDemote::Redo() {
  if (FindView() == nullptr) return false;
  CBrenmoDoc& document = GetDocument();
  ReplayUnderOneAnalysis(document, [this, &document] {
    RedoAll(m_rows, false);
    // Checked once, after the last row is demoted, so that the check sees the finished outline and
    // not a state halfway through the rows.
    document.CheckLogicLoops(true);
  });
  return true;
}

// ---- Promote ----

CUndoPromote::CUndoPromote(CBrenmoDoc& document, const IDocumentView* view, int row, std::string_view taskId)
    : CUndoViewBarchart(document, view, std::string()), m_nRow(row), m_strId(taskId) {
  const int index = FindTask();
  const CTask* task = document.GetRecords().TryGetTask(index);
  if (task == nullptr) return;
  // The risk is copied whole, so the record does not depend on the plan's own risk surviving the
  // promotion.
  if (const CRisk* risk = document.GetRisk(task->DurationRisk)) m_pRisk = std::make_unique<CRisk>(*risk);
  m_nRemainingDuration = task->RemainingDuration;
  // These flags describe the outline before the promotion. Undo chooses its route by them, and
  // they can no longer be read from the plan once the row has moved.
  m_bWasTopLevel = task->SummaryLevel == 0;
  m_bHadParent = HasParentEntry(document, *task);
  m_bWasSummary = task->TaskType == kTaskSummary;
  m_nParent = document.GetParentTaskIndex(index);
  m_strSuccessors = document.GetTaskFieldText(tf::kSucceedingTasks, *task);
  m_strPredecessors = document.GetTaskFieldText(tf::kPrecedingTasks, *task);
  m_nActualStartBefore = task->ActualStart;
  m_nActualFinishBefore = task->ActualFinish;
  m_nTypeBefore = task->TaskType;
  m_nPercentMethodBefore = task->PercentCompleteDefinition;
}

// Defined here because the header only declares CRisk, and unique_ptr needs the full type to
// delete it.
CUndoPromote::~CUndoPromote() = default;

// The qualified name is needed: inside the class, plain FindTask means this member and hides the
// free function.
int CUndoPromote::FindTask() const { return quel::FindTask(GetDocument(), m_strId); }

// Has to be called between the promotion and any Redo. Redo writes these values without a test,
// and they are zero until this has run.
void CUndoPromote::SaveAfterValues() {
  const CTask* task = GetDocument().GetRecords().TryGetTask(FindTask());
  if (task == nullptr) return;
  m_nActualStartAfter = task->ActualStart;
  m_nActualFinishAfter = task->ActualFinish;
  m_nTypeAfter = task->TaskType;
}

int CUndoPromote::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + TextHeapBytes(m_strId) + TextHeapBytes(m_strSuccessors) +
         TextHeapBytes(m_strPredecessors) + (m_pRisk != nullptr ? static_cast<int>(sizeof(CRisk)) : 0);
}

bool CUndoPromote::Undo() {
  CBrenmoDoc& document = GetDocument();
  auto* rows = FindViewAs<IBarchartRowOperations>();
  const int index = FindTask();
  if (rows == nullptr || index < 0) return false;
  // Taken before any row moves: these are the children the task has now, after its promotion, and
  // the routes below work from this list.
  const std::vector<int> children = ChildrenOf(document, *document.GetTask(index));
  const int childCount = static_cast<int>(children.size());
  if (m_bWasTopLevel) {
    // Rows directly below the task are promoted from the last up: with m_nRow 5 and three
    // children, rows 8, 7 and 6.
    for (int i = childCount; i >= 1; --i) rows->PromoteRow(m_nRow + i);
  } else if (!m_bHadParent || m_bWasSummary) {
    // A single demote is enough for a task that had no parent entry or was already a summary; its
    // children are not handled one by one.
    rows->DemoteRow(rows->GetRowOfTask(index));
  } else {
    // The task was no summary before, so its present children came to it later. They are taken off
    // from the last to the first, the task is demoted alone, and they are then demoted again in
    // their order. Rows are asked for at each step because the step before may have shifted them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) rows->PromoteRow(rows->GetRowOfTask(*it));
    rows->DemoteRow(rows->GetRowOfTask(index));
    for (const int child : children) rows->DemoteRow(rows->GetRowOfTask(child));
  }
  const int task = FindTask();
  CTask* record = document.GetRecords().TryGetTask(task);
  // The rows have already been moved back by now, so a missing record still counts as undone.
  if (record == nullptr) return true;
  record->RemainingDuration = m_nRemainingDuration;
  document.SetTaskField(task, tf::kSucceedingTasks, record, m_strSuccessors, false);
  document.SetTaskField(task, tf::kPrecedingTasks, record, m_strPredecessors, false);
  // Written after the link texts, so that whatever setting those does to the dates, type or
  // percent method is overwritten.
  record->ActualStart = m_nActualStartBefore;
  record->ActualFinish = m_nActualFinishBefore;
  record->TaskType = m_nTypeBefore;
  record->PercentCompleteDefinition = m_nPercentMethodBefore;
  // The plan gets a copy of its own and the task takes the position AddRisk returns. The record
  // keeps m_pRisk, so a later Undo after a Redo can add it again.
  if (m_pRisk != nullptr) record->DurationRisk = document.AddRisk(std::make_unique<CRisk>(*m_pRisk));
  return true;
}

bool CUndoPromote::Redo() {
  auto* rows = FindViewAs<IBarchartRowOperations>();
  if (rows == nullptr) return false;
  rows->PromoteRow(m_nRow);
  // The values saved after the first promotion replace what PromoteRow leaves, so Redo ends with
  // the same dates and type.
  if (CTask* task = GetDocument().GetRecords().TryGetTask(FindTask())) {
    task->ActualStart = m_nActualStartAfter;
    task->ActualFinish = m_nActualFinishAfter;
    task->TaskType = m_nTypeAfter;
  }
  return true;
}

CUndoMultiplePromote::CUndoMultiplePromote(CBrenmoDoc& document, const IDocumentView* view)
    : CUndoViewBase(document, view, LoadResString(kStrPromote)) {}

CUndoMultiplePromote::~CUndoMultiplePromote() = default;

int CUndoMultiplePromote::GetSize() const {
  return RecordHeapBytes(sizeof(*this), GetDescription()) + SizeOfAll(m_rows);
}

void CUndoMultiplePromote::Add(std::unique_ptr<CUndoPromote> row) {
  if (row != nullptr) m_rows.push_back(std::move(row));
}

void CUndoMultiplePromote::SetDescriptionFor(std::string_view lastId, std::string_view firstId) {
  SetDescription(Format(LoadResString(kStrPromoteTasks), lastId, firstId));
}

// The result tells whether the view was there; what the single rows return is not passed on. The
// same holds for Redo.
bool CUndoMultiplePromote::Undo() {
  if (FindView() == nullptr) return false;
  ReplayUnderOneAnalysis(GetDocument(), [this] { UndoAll(m_rows, true); });
  return true;
}

bool CUndoMultiplePromote::Redo() {
  if (FindView() == nullptr) return false;
  ReplayUnderOneAnalysis(GetDocument(), [this] { RedoAll(m_rows, false); });
  return true;
}

}  // namespace quel
