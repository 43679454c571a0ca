// The Gantt view's commands on the plan's structure: inserting, deleting and
// dissolving tasks, emptying cells, and moving tasks in the outline. Each
// makes one undo step, or none when nothing changed.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "core/app/wait_cursor_scope.h"
#include "core/edit_error.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/tasks/delete_task_undo.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/tasks/outline_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/text_paste_undo.h"
#include "document/editing/undo/undo_list.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/logic_loop_check.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"

namespace quel {

namespace {

namespace tf = task_field;

// The error CheckStructureShown reports when the rows on screen do not show the plan's outline.
constexpr int kStructureNotShownError = 111;
// SetModifiedAndUpdate's code after tasks went.
constexpr int kUpdateAfterDelete = 3;

bool IsMonitor(const CTask& task) { return task.TaskType == kTaskMonitor; }
// The kinds that cannot hold sub-tasks; both searches for a new parent, in FindDemoteParent and
// PromoteRow, skip them.
bool IsMonitorOrHammock(const CTask& task) { return task.TaskType == kTaskMonitor || task.TaskType == kTaskHammock; }

void ShowMessage(CBrenmoDoc& document, std::string text) {
  PromptRequest request;
  request.text = std::move(text);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Information;
  document.Context().Prompt().Ask(request);
}

// The tasks the entries name, of the kinds below `below`, predecessors or
// successors.
std::vector<int> LinkedTasks(CBrenmoDoc& document, const CTask& task, bool predecessors) {
  std::vector<int> tasks;
  // Predecessor entries come first and successor entries follow. With FirstLink 10 and
  // PredecessorCount 3, the predecessors are entries 10 to 12 and the successors start at 13.
  const int first = task.FirstLink + (predecessors ? 0 : task.PredecessorCount);
  const int count = predecessors ? task.PredecessorCount : task.SuccessorCount;
  for (int i = 0; i < count; ++i) {
    const CLink* link = document.GetLink(first + i);
    // Kinds below kLinkParentEntry are logic links; the rest is left out. A neighbour joined by
    // two links, such as a ladder, is listed twice.
    if (link != nullptr && link->Kind < kLinkParentEntry) tasks.push_back(link->Task);
  }
  return tasks;
}

// The task's logic link entries, both directions.
int LogicLinkCount(CBrenmoDoc& document, int task) {
  // Counts entries, not neighbours, so losing one of two links to the same task still shows in the
  // number. OnDemoteTask compares this count before and after a move.
  const CTask* record = document.GetTask(task);
  if (record == nullptr) return 0;
  return static_cast<int>(LinkedTasks(document, *record, true).size() + LinkedTasks(document, *record, false).size());
}

// Every task below `root`, depth first.
void AppendDescendants(CBrenmoDoc& document, int root, std::vector<int>& out) {
  // Works with its own stack instead of recursion. The root itself is not added. The size limit
  // ends the walk should the parent entries ever form a ring.
  std::vector<int> pending{root};
  const int limit = document.GetTaskCount();
  while (!pending.empty() && static_cast<int>(out.size()) <= limit) {
    const CTask* task = document.GetTask(pending.back());
    pending.pop_back();
    if (task == nullptr) continue;
    for (int i = 0; i < task->SuccessorCount; ++i) {
      const CLink* link = document.GetLink(task->FirstLink + task->PredecessorCount + i);
      // Seen from a summary, a parent entry among its successors leads to a child; logic links are
      // not followed.
      if (link == nullptr || link->Kind != kLinkParentEntry) continue;
      out.push_back(link->Task);
      pending.push_back(link->Task);
    }
  }
}

}  // namespace

// The common condition of the structure, link and fill commands. Code that runs after it may use
// the document and the task list without testing them for null.
bool CViewBarchart::CanEditStructure() const {
  const CBrenmoDoc* document = GetDocument();
  return document != nullptr && taskList_ != nullptr && !document->IsRiskRunning();
}

bool CViewBarchart::CanDissolveTask() const {
  return CanEditStructure() && selection_.GetSelectedRows().size() == 1 && rows_.GetTaskAtRow(CurrentRow()) >= 0;
}

bool CViewBarchart::CanPromoteOrDemote() const {
  if (!CanEditStructure()) return false;
  if (selection_.IsAllMode() || selection_.IsColumnMode()) return true;
  return !selection_.HasMultipleRows(false) || selection_.HasMultipleRows(true);
}

// Outline commands go by the rows on screen, so those rows must show the real outline. Reports the
// error itself; callers just stop on false. They must have tested the task list first, as it is
// used here without a check.
bool CViewBarchart::CheckStructureShown(bool orderBy) {
  const CFilter& filter = taskList_->GetFilter();
  if (filter.GetIgnoreFilter()) return true;
  const CSortSpec& sort = taskList_->GetSortSpec();
  const bool filtered = filter.GetCriteriaCount() > 0;
  // A filter matters only when it has criteria: with none the first part decides, with one or more
  // the parents must be shown too. Sorting by group code counts only for callers that pass true,
  // which demoting and promoting do and inserting does not.
  const bool shown = sort.GetKeepSummaryStructure() && (!filtered || filter.GetShowParentTasks()) &&
                     !(orderBy && sort.GetOrderByGroupCode());
  if (!shown) ShowEditError(GetDocument()->Context(), kStructureNotShownError, true);
  return shown;
}

// The common ending of commands that changed the outline. The view is refreshed only after the
// link ends and plan data have been brought up to date, and the current cell is selected last, on
// the new rows.
void CViewBarchart::FinishStructureChange() {
  CBrenmoDoc* document = GetDocument();
  document->UpdateTaskLinkEnds(-1);
  document->OnPlanDataChanged(0, false);
  Refresh();
  SelectCurrentCell();
}

// ---- Insert ----

void CViewBarchart::OnInsertTask() {
  CBrenmoDoc* document = GetDocument();
  if (!CanEditStructure() || !CheckStructureShown(false)) return;
  // Has to be saved before the insertion, because the undo step needs the numbering as it stood
  // without the new task.
  const SavedTaskNumbering numbering = SavedTaskNumbering::Save(*document);
  const int row = CurrentRow();
  const BarchartTaskRows taskRows(rows_);
  const int index = document->InsertNewTask(this, row, true, &taskRows, true, false);
  // A negative index means that nothing was inserted, so there is neither an undo step nor an
  // update.
  if (index < 0) return;
  document->AddUndo(std::make_unique<CUndoAddTask>(*document, this, document->GetTask(index)->ID, row, numbering),
                    this);
  document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  Refresh();
}

// ---- Delete ----

bool CViewBarchart::DeleteRowTasks(const std::vector<int>& rows) {
  CBrenmoDoc* document = GetDocument();
  std::vector<int> tasks;
  for (const int row : rows) {
    const int task = rows_.GetTaskAtRow(row);
    const CTask* record = document->GetTask(task);
    if (record == nullptr) continue;
    tasks.push_back(task);
    // Deleting a summary takes its whole subtree along. A sub-task selected together with its
    // summary enters the list twice, so the list is not a set.
    if (record->TaskType == kTaskSummary) AppendDescendants(*document, task, tasks);
  }
  if (tasks.empty()) return false;
  taskList_->ClearMarks();
  return DeleteTasksAsOneStep(*document, this, tasks) > 0;
}

void CViewBarchart::OnDeleteTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  const WaitCursorScope waitCursor(document->Context());
  if (DeleteRowTasks(selection_.GetSelectedRows())) FinishStructureChange();
  document->SetModifiedAndUpdate(true, true, true, nullptr, kUpdateAfterDelete);
}

// What is deleted depends on the selection, tried in this order: a selected free text, then whole
// rows as tasks, and otherwise the contents of the selected cells. The free text comes before
// CanEditStructure, since removing it does not touch the plan's structure.
void CViewBarchart::OnEditDelete() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  if (DeleteSelectedFreeText()) {
    document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
    return;
  }
  if (!CanEditStructure()) return;
  if (selection_.IsRowMode() || selection_.IsAllMode()) {
    OnDeleteTask();
    return;
  }
  ClearSelectedCells();
  document->SetModifiedAndUpdate(true, true, true, nullptr, kUpdateAfterDelete);
}

// Writes an empty text into each selected cell that has a field to empty and collects the edits in
// one undo step. Nothing is announced to the document when no edit was recorded.
void CViewBarchart::ClearSelectedCells() {
  CBrenmoDoc* document = GetDocument();
  auto paste = std::make_unique<CUndoTextPaste>(*document);
  paste->SetDescription(LoadResString(kStrClearCellsUndo));
  const int columns = settings_.ColumnCount();
  {
    // One analysis after all cells: a row's start does not move between
    // the cells it is emptied by.
    const TimeAnalysisSuspension suspension(document->Context());
    for (const int row : selection_.GetSelectedRows()) {
      const int task = rows_.GetTaskAtRow(row);
      for (int column = 0; column < columns; ++column) {
        // Asked again before every cell and not just once for the row, so the loop leaves the row
        // as soon as its task cannot be found. Rows that never had a task end here too.
        if (document->GetRecords().TryGetTask(task) == nullptr) break;
        if (!selection_.Contains(column, row)) continue;
        int field = settings_.m_columns[static_cast<std::size_t>(column)].GetFieldId(document->GetTaskFields());
        // An ID is never emptied; a calculated column has no field to empty.
        if (field < 0 || field == tf::kId || field == tf::kCalculatedValue) continue;
        // The start shown is calculated: what a start cell holds of its own
        // is the nudge, so emptying it removes the nudge and Undo gives back
        // the nudge the task had (none for most), not a new one at the date
        // the sheet showed.
        if (field == tf::kStart) field = tf::kNudgedDate;
        EditTaskFieldInto(*document, task, field, std::string(),
                          [&paste](std::unique_ptr<CUndoTextEdit> edit) { paste->AddEdit(std::move(edit)); });
      }
    }
  }
  if (paste->IsEmpty()) return;
  document->AddUndo(std::move(paste), this);
  document->OnPlanDataChanged(0, false);
}

// ---- Dissolve ----

void CViewBarchart::OnDissolveTask() {
  CBrenmoDoc* document = GetDocument();
  if (!CanEditStructure()) return;
  const WaitCursorScope waitCursor(document->Context());
  if (selection_.HasMultipleRows(false)) {
    ShowMessage(*document, LoadResString(kStrDissolveOneTaskOnly));
    return;
  }
  const int task = rows_.GetTaskAtRow(CurrentRow());
  const CTask* record = document->GetTask(task);
  if (record == nullptr) return;
  // Formatted now because the ID is read from the record, which is gone once the task has been
  // deleted.
  const std::string description = Format(LoadResString(kStrDissolveTask), record->ID);
  // The neighbours' link texts before the bridge, predecessors first.
  std::vector<std::unique_ptr<CUndoTextEdit>> edits;
  // Pairs of task and field already stored. A predecessor joined by two links comes up twice but
  // needs one edit; a task that is both predecessor and successor needs two, one for each field.
  std::vector<std::pair<int, int>> seen;
  for (const bool predecessors : {true, false}) {
    // The link is written in the neighbour's opposite field: a predecessor names the dissolved
    // task under its successors, a successor under its predecessors.
    const int field = predecessors ? tf::kSucceedingTasks : tf::kPrecedingTasks;
    for (const int neighbour : LinkedTasks(*document, *record, predecessors)) {
      const CTask* other = document->GetTask(neighbour);
      if (other == nullptr || std::find(seen.begin(), seen.end(), std::pair{neighbour, field}) != seen.end()) continue;
      seen.emplace_back(neighbour, field);
      // Only the old text can be given at this point, since the bridge has not been made yet; the
      // new text is passed empty.
      edits.push_back(
          std::make_unique<CUndoTextEdit>(*document, other->ID, field, document->GetTaskFieldText(field, *other), ""));
    }
  }
  // Joins the neighbours to each other while the task still has its links; after the deletion
  // there would be nothing to join them by. Without predecessor entries there is nothing to
  // bridge.
  if (record->PredecessorCount > 0) document->DeleteTaskKeepLogic(this, task, true);
  // The view has not been refreshed since the command began, so the current row still stands for
  // the same task.
  if (!DeleteRowTasks({CurrentRow()})) return;
  // The deletion has just put its own step on the undo list. The neighbours' texts are added to
  // that step, so one Undo brings back both the task and its links. Another step recorded between
  // the two would take its place here, the cast would fail and the texts would be dropped.
  if (auto* deletion = dynamic_cast<CUndoMultipleTaskDelete*>(document->GetUndoHistory().GetNewestUndo())) {
    deletion->SetDescription(description);
    for (auto& edit : edits) deletion->AddLinkEdit(std::move(edit));
  }
  FinishStructureChange();
  document->SetModifiedAndUpdate(true, true, true, nullptr, kUpdateAfterDelete);
}

// ---- Demote and promote ----

bool CViewBarchart::FindDemoteParent(int row, int& parent) const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || row < 0 || row >= rows_.RowCount()) return false;
  const CTask* task = document->GetTask(rows_.GetTaskAtRow(row));
  if (task == nullptr || IsMonitor(*task)) return false;
  // Takes the nearest shown row above that is no deeper than the task and may hold sub-tasks. For
  // a task at level 2 below rows of levels 2 and 3, the level 3 row is passed over and the level 2
  // row is taken. The output is left untouched when none is found.
  for (int above = row - 1; above >= 0; --above) {
    const int candidate = rows_.GetTaskAtRow(above);
    const CTask* record = document->GetTask(candidate);
    if (record == nullptr || record->SummaryLevel > task->SummaryLevel || IsMonitorOrHammock(*record) ||
        !taskList_->IsTaskShown(candidate))
      continue;
    parent = candidate;
    return true;
  }
  return false;
}

// The number returned is the task index that FindDemoteParent found, or -1, and not a row number.
int CViewBarchart::FindParentRow(int row) const {
  int parent = -1;
  return FindDemoteParent(row, parent) ? parent : -1;
}

// True only when the task really has another parent afterwards. The row above may be the task's
// present parent, and then the move changes nothing.
bool CViewBarchart::DemoteRow(int row) {
  CBrenmoDoc* document = GetDocument();
  int parent = -1;
  if (!FindDemoteParent(row, parent)) return false;
  const int task = rows_.GetTaskAtRow(row);
  const int before = document->GetParentTaskIndex(task);
  document->DemoteTaskUnder(task, parent);
  document->UpdateViewTaskLists(this, task, row, 3);
  // The document refuses a parent that is no sibling: nothing changed then.
  return document->GetParentTaskIndex(task) != before;
}

// Moves the task out of its summary and puts the siblings that followed it underneath it, so that
// the rows keep their order. Returns false when the task cannot be promoted.
bool CViewBarchart::PromoteRow(int row) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || row < 0 || row >= rows_.RowCount()) return false;
  const int task = rows_.GetTaskAtRow(row);
  const CTask* record = document->GetTask(task);
  if (record == nullptr || IsMonitor(*record)) return false;
  // Level and ID are copied because the edits below change the task, and the search for siblings
  // needs the level it had at the start.
  const int level = record->SummaryLevel;
  // The last row at the top level has no level above it and no siblings below it to take in.
  if (level == 0 && row == rows_.RowCount() - 1) return false;
  const std::string id = record->ID;
  std::string error;
  int errorCode = 0;
  // A task with a parent gets a new one. A task at the top level keeps its place and can only take
  // in its following siblings, which is refused when it already has sub-tasks.
  if (document->GetParentTaskIndex(task) >= 0) {
    // The new parent: the nearest shown row above, shallower than the old one.
    std::string parentId;
    for (int above = row - 1; above >= 0; --above) {
      const CTask* candidate = document->GetTask(rows_.GetTaskAtRow(above));
      // At level 2 a candidate must be at level 0. At level 1 no row is shallow enough, so the
      // parent ID stays empty and the task goes to the top level.
      if (candidate == nullptr || candidate->SummaryLevel >= level - 1 ||
          IsMonitorOrHammock(*candidate) || !taskList_->IsTaskShown(rows_.GetTaskAtRow(above)))
        continue;
      parentId = candidate->ID;
      break;
    }
    if (!document->SetTaskParentFromText(task, parentId, true, false, error, errorCode, false)) return false;
  } else if (document->HasChildTask(*record)) {
    return false;
  }
  // The following siblings come under the task.
  std::vector<int> siblings;
  // The siblings are gathered before any of them moves, as each move changes levels. Below a level
  // 2 task, rows of levels 3, 2, 3, 2, 1 give the two at level 2: deeper rows come along with
  // their own parent, and the first shallower row ends the search.
  for (int below = row + 1; below < rows_.RowCount(); ++below) {
    const int candidate = rows_.GetTaskAtRow(below);
    const CTask* other = document->GetTask(candidate);
    if (other == nullptr) continue;
    if (other->SummaryLevel < level) break;
    if (other->SummaryLevel > level || IsMonitor(*other) || !taskList_->IsTaskShown(candidate)) continue;
    siblings.push_back(candidate);
  }
  for (const int sibling : siblings) {
    // Fetched again for each sibling, because taking in the first one can make the task a summary.
    // Its duration function is cleared while it is still an ordinary task.
    CTask* self = document->GetTask(task);
    if (self->TaskType != kTaskSummary) document->SetTaskField(task, tf::kDurationFunction, self, std::string(), false);
    document->SetTaskParentFromText(sibling, id, true, false, error, errorCode, false);
  }
  // The task and the subtree it now heads, one level up from where it stood.
  document->SetOutlineLevel(task, std::max(level - 1, 0));
  // Repeated until a check no longer reports a removed loop, because one removal can leave another
  // loop standing. The body is empty; the check does the work.
  while (document->CheckLogicLoops(true) == kLogicLoopRemoved) {
  }
  document->UpdateViewTaskLists(this, task, row, 4);
  document->UpdatePercentLags(task, false);
  return true;
}

// Works from the top row down, collects the moves in one undo step and stops at the first task
// that cannot be demoted. Tasks moved before that stay moved and are recorded.
void CViewBarchart::OnDemoteTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || document->IsRiskRunning(true) || !CheckStructureShown(true))
    return;
  const std::vector<int> rows = selection_.GetSelectedRows();
  auto multiple = std::make_unique<CUndoMultipleDemote>(*document, this);
  const CTask* first = rows.empty() ? nullptr : document->GetTask(rows_.GetTaskAtRow(rows.front()));
  const CTask* last = rows.empty() ? nullptr : document->GetTask(rows_.GetTaskAtRow(rows.back()));
  if (first != nullptr && last != nullptr) multiple->SetDescriptionFor(first->ID, last->ID);
  // Task IDs, not rows: the rows move as tasks are demoted.
  std::vector<std::string> ids;
  for (const int row : rows)
    if (const CTask* task = document->GetTask(rows_.GetTaskAtRow(row))) ids.push_back(task->ID);
  std::vector<int> moved;
  std::string unlinked;
  for (const std::string& id : ids) {
    int task = -1;
    if (!document->LookupTaskIndex(id, task)) continue;
    const int row = rows_.FindRowOfTaskIndex(task);
    // A task found by its ID but no longer shown in a row is skipped.
    if (row < 0) continue;
    // A child of a task moved in this command moves along with it.
    if (std::find(moved.begin(), moved.end(), document->GetParentTaskIndex(task)) != moved.end()) continue;
    // The old parent is stored by ID for the undo record; an empty ID stands for a task at the top
    // level.
    const int parent = document->GetParentTaskIndex(task);
    const std::string parentId = parent >= 0 ? document->GetTask(parent)->ID : std::string();
    // Created before the move, while the task is still where Undo has to return it.
    auto record = std::make_unique<CUndoDemote>(*document, this, row, id, parentId);
    int newParent = -1;
    // The coming parent is looked up here only to count its links; DemoteRow finds the same one
    // again, as nothing changes in between. If there is none, DemoteRow fails as well and the loop
    // ends before the index is used.
    const int linksBefore = FindDemoteParent(row, newParent) ? LogicLinkCount(*document, newParent) : 0;
    const bool demoted = DemoteRow(row);
    document->RollUpParentDates(task, false);
    if (!demoted) break;
    // A summary is never linked to its own sub-tasks: the links the new
    // parent had with the task go, and the user is told which.
    if (LogicLinkCount(*document, newParent) < linksBefore)
      unlinked += (unlinked.empty() ? "" : ", ") + id + " - " + document->GetTask(newParent)->ID;
    moved.push_back(task);
    multiple->Add(std::move(record));
  }
  document->CheckLogicLoops(true);
  // An empty step is thrown away, so a command that moved nothing leaves the undo list alone.
  if (!multiple->IsEmpty()) document->AddUndo(std::move(multiple), this);
  FinishStructureChange();
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  // Shown last, when the undo step has been stored and the views show the new outline.
  if (!unlinked.empty()) ShowMessage(*document, Format(LoadResString(kStrDemoteRemovedLinks), unlinked));
}

void CViewBarchart::OnPromoteTask() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || document->IsRiskRunning(true) || !CheckStructureShown(true))
    return;
  const std::vector<int> rows = selection_.GetSelectedRows();
  if (rows.empty()) return;
  std::vector<std::string> ids;
  for (const int row : rows) {
    const CTask* task = document->GetTask(rows_.GetTaskAtRow(row));
    // A row without a task ends the collecting, whereas demoting skips such a row and goes on.
    if (task == nullptr) break;
    // With several rows selected, one task at the top level cancels the whole command. A single
    // one is let through, since PromoteRow can still put its following siblings under it.
    if (rows.size() > 1 && task->SummaryLevel == 0) return;
    ids.push_back(task->ID);
  }
  if (ids.empty()) return;
  auto multiple = std::make_unique<CUndoMultiplePromote>(*document, this);
  multiple->SetDescriptionFor(ids.back(), ids.front());
  // From the bottom up, because a promoted task takes in the siblings below it. Of the level 1
  // siblings A, B and C with A and B selected, B goes first to level 0 and takes C. A then finds B
  // at a shallower level and stops there. The other way round, A would have taken B in.
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    int task = -1;
    if (!document->LookupTaskIndex(*id, task)) continue;
    const int row = rows_.FindRowOfTaskIndex(task);
    if (row < 0) continue;
    auto record = std::make_unique<CUndoPromote>(*document, this, row, *id);
    // A refused task is passed over and its record dropped, while the remaining ones are still
    // tried.
    if (!PromoteRow(row)) continue;
    document->CalcSummaryDates(task, true, false);
    // Saved after the summary dates have been worked out again, so that the record holds the final
    // values and not those in between.
    record->SaveAfterValues();
    multiple->Add(std::move(record));
  }
  if (!multiple->IsEmpty()) document->AddUndo(std::move(multiple), this);
  FinishStructureChange();
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

}  // namespace quel
