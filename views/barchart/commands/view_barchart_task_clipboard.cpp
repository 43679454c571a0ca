// Whole tasks through the clipboard: Copy and Cut of the selected rows,
// Paste of copied tasks at the current row.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/app/clipboard_port.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/undo/undo_list.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "model/summaries/summary_children.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kUpdateAfterTaskCut = 3;
constexpr int kUpdateAfterTaskPaste = 0;

// The button set settles the other two choices: a plain Ok message warns and defaults to Ok,
// OkCancel asks with Ok as default, and YesNo asks with No as default.
PromptResult AskAboutTasks(CBrenmoDoc& document, unsigned int text, PromptButtons buttons) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = buttons;
  request.icon = buttons == PromptButtons::Ok ? PromptIcon::Warning : PromptIcon::Question;
  request.defaultResult = buttons == PromptButtons::YesNo ? PromptResult::No : PromptResult::Ok;
  return document.Context().Prompt().Ask(request).result;
}

}  // namespace

// Walks depth first from one task, adding a marked task before its children, so a summary precedes
// its sub-tasks in the set. An unmarked summary is not added but is still descended into. The flag
// is only ever raised here, so one result covers all the rows a caller walks with it.
void CViewBarchart::CollectCopiedTasks(int task, bool allChildren, const std::vector<int>& listRows,
                                       std::vector<int>& set, std::vector<char>& inSet,
                                       bool& summaryWithoutSubTasks) const {
  const CBrenmoDoc* document = GetDocument();
  const CTask* record = document->GetRecords().TryGetTask(task);
  if (record == nullptr) return;
  // Selecting a summary and one of its sub-tasks reaches the sub-task twice; inSet keeps it from
  // entering the set a second time.
  if (taskList_->IsTaskMarked(task) && inSet[static_cast<std::size_t>(task)] == 0) {
    inSet[static_cast<std::size_t>(task)] = 1;
    set.push_back(task);
  }
  if (record->TaskType != kTaskSummary) return;
  std::vector<int> children;
  bool markedChild = false;
  ForEachChildTask(document->GetRecords(), *record, [&](int child) {
    markedChild = markedChild || taskList_->IsTaskMarked(child);
    // A list row of -1 means the task list does not hold the child. Such a child still counts for
    // markedChild above, which is how hidden marked sub-tasks are noticed.
    if (allChildren || listRows[static_cast<std::size_t>(child)] >= 0) children.push_back(child);
  });
  if (!allChildren) {
    // Puts the children in the order the view lists them: with task 7 on row 2 and task 4 on row
    // 1, task 4 goes first. With allChildren some have no row to sort by, so the record order
    // stays.
    std::sort(children.begin(), children.end(), [&listRows](int a, int b) {
      return listRows[static_cast<std::size_t>(a)] < listRows[static_cast<std::size_t>(b)];
    });
  }
  const std::size_t before = set.size();
  for (const int child : children) CollectCopiedTasks(child, allChildren, listRows, set, inSet, summaryWithoutSubTasks);
  // Some child was marked, yet the walk below this summary added nothing.
  if (markedChild && set.size() == before) summaryWithoutSubTasks = true;
}

// Expects the tasks to be marked already. Returns nothing when the user cancels, an empty set when
// no task is marked, and otherwise the collected tasks, which CutTasks then deletes.
std::optional<std::vector<int>> CViewBarchart::WriteTasksToClipboard(ClipboardPort& clipboard, bool allLinks) {
  CBrenmoDoc* document = GetDocument();
  const int taskCount = document->GetTaskCount();
  int marked = 0;
  for (int task = 0; task < taskCount; ++task) marked += taskList_->IsTaskMarked(task) ? 1 : 0;
  if (marked == 0) return std::vector<int>();
  // Inverts the task list, from row to task into task to row, so that the walk can test and sort
  // children without searching the list.
  std::vector<int> listRows(static_cast<std::size_t>(taskCount), -1);
  for (int row = 0; row < taskList_->GetCount(); ++row) {
    const int task = taskList_->GetTaskAt(row);
    if (task >= 0 && task < taskCount) listRows[static_cast<std::size_t>(task)] = row;
  }
  const std::vector<int> rows = selection_.GetSelectedRows();
  // Each call starts from an empty set, so a second collection replaces the first instead of
  // adding to it.
  const auto collect = [&](bool allChildren, bool& summaryWithoutSubTasks) {
    std::vector<int> set;
    std::vector<char> inSet(static_cast<std::size_t>(taskCount), 0);
    for (const int row : rows)
      CollectCopiedTasks(rows_.GetTaskAtRow(row), allChildren, listRows, set, inSet, summaryWithoutSubTasks);
    return set;
  };
  bool summaryWithoutSubTasks = false;
  std::vector<int> set = collect(false, summaryWithoutSubTasks);
  bool unused = false;
  if (summaryWithoutSubTasks) {
    if (AskAboutTasks(*document, kStrAllSubTasksFiltered, PromptButtons::OkCancel) == PromptResult::Cancel)
      return std::nullopt;
    set = collect(true, unused);
  } else if (static_cast<int>(set.size()) < marked &&
             AskAboutTasks(*document, kStrSomeSubTasksFiltered, PromptButtons::YesNo) == PromptResult::Yes) {
    set = collect(true, unused);
  }
  const std::string bytes = WriteTaskStream(*document, set, allLinks);
  if (!bytes.empty()) clipboard.SetBytes(kClipTasks, {bytes.begin(), bytes.end()});
  return set;
}

void CViewBarchart::CopyTasks(ClipboardPort& clipboard) {
  if (GetDocument() == nullptr || taskList_ == nullptr) return;
  // Old marks must go first, since WriteTasksToClipboard counts and copies by mark, not by
  // selection alone.
  taskList_->ClearMarks();
  const std::vector<int> rows = selection_.GetSelectedRows();
  for (const bool summaryPass : {false, true})
    for (const int row : rows) taskList_->MarkTask(rows_.GetTaskAtRow(row), true, summaryPass, true);
  // The result is not needed: after a cancel or a copy there is nothing more to do here.
  WriteTasksToClipboard(clipboard, false);
}

// Refusals come before anything is touched, so a refused cut leaves marks, clipboard and plan as
// they were.
void CViewBarchart::CutTasks(ClipboardPort& clipboard) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  const std::vector<int> rows = selection_.GetSelectedRows();
  // Monitors are deleted, never cut; ignored tasks stay where they are.
  const auto anyRow = [&](auto refused) {
    return std::any_of(rows.begin(), rows.end(), [&](int row) {
      const CTask* task = document->GetTask(rows_.GetTaskAtRow(row));
      return task != nullptr && refused(*task);
    });
  };
  if (anyRow([](const CTask& task) { return task.TaskType == kTaskMonitor; })) {
    AskAboutTasks(*document, kStrMonitorCannotBeCut, PromptButtons::Ok);
    return;
  }
  if (anyRow([](const CTask& task) { return task.IgnoreTask; })) {
    AskAboutTasks(*document, kStrIgnoredCannotBeCut, PromptButtons::Ok);
    return;
  }
  taskList_->ClearMarks();
  for (const bool summaryPass : {false, true})
    for (const int row : rows) taskList_->MarkTask(rows_.GetTaskAtRow(row), false, summaryPass, true);
  const std::optional<std::vector<int>> set = WriteTasksToClipboard(clipboard, true);
  // Only a cancelled question ends here; an empty set goes on to the deletion, whose count of 0
  // ends the cut.
  if (!set) return;
  // Exactly the tasks that went on the clipboard leave the plan: sub-tasks
  // a filter hid and the user chose not to copy stay.
  taskList_->ClearMarks();
  // Remembered so that the description is set only on an undo step the deletion itself added, not
  // on an older one that was already newest.
  const CUndo* before = document->GetUndoHistory().GetNewestUndo();
  if (DeleteTasksAsOneStep(*document, this, *set) == 0) return;
  SelectCurrentCell();
  if (CUndo* deletion = document->GetUndoHistory().GetNewestUndo(); deletion != nullptr && deletion != before)
    deletion->SetDescription(LoadResString(kStrCutTasksUndo));
  document->UpdateTaskLinkEnds(-1);
  document->OnPlanDataChanged(1, false);
  Refresh();
  document->SetModifiedAndUpdate(true, true, true, nullptr, kUpdateAfterTaskCut);
}

// Returns the number of tasks pasted, 0 also when there is no document or the bytes cannot be
// read. The stream is read in full before the plan is changed.
int CViewBarchart::PasteTasks(std::string_view bytes) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return 0;
  TaskStream stream;
  if (!ReadTaskStream(*document, bytes, stream)) {
    AskAboutTasks(*document, kStrBrokenTaskStream, PromptButtons::Ok);
    return 0;
  }
  SelectCurrentCell();
  taskList_->ClearMarks();
  // The anchor row is read after SelectCurrentCell, so the paste position follows the selection
  // that call leaves.
  const int pasted = PasteTaskStream(*document, this, &taskRows_, selection_.GetAnchorRow(), stream, PlanRecords::kMaxTasks);
  // With nothing pasted, the plan is not marked as modified.
  if (pasted == 0) return 0;
  document->UpdateTaskLinkEnds(-1);
  document->OnPlanDataChanged(1, false);
  Refresh();
  document->SetModifiedAndUpdate(false, true, true, nullptr, kUpdateAfterTaskPaste);
  return pasted;
}

}  // namespace quel
