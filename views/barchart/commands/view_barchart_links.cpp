// The Gantt view's Link Tasks, Unlink Tasks and Fill Down over the cell
// selection. Links are written as the user would type them into
// "Succeeding Tasks", so the field setter checks them; each command's edits
// are one undo step.
#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/application_context.h"
#include "core/app/wait_cursor_scope.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/text_paste_undo.h"
#include "document/view_notification.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "views/barchart/view_barchart.h"
#include "model/string_ids.h"
#include "views/string_ids.h"

namespace quel {

namespace {

namespace tf = task_field;

// Shown when a Monitor task is among the rows to link. LinkSelectedRows then gives up before it
// has made any edit.
constexpr int kMonitorLinkError = 115;
// One above the three real link types 0 to 2. It is no index into the words of LinkTypeWord:
// LinkSelectedRows writes a ladder as two entries, one of type 1 and one of type 2.
constexpr int kLadderLink = 3;
// SetModifiedAndUpdate's code after link and fill edits.
constexpr int kUpdateAfterFieldEdits = 1;

// The link-type word of a link entry: "fs", "ss" or "ff".
std::string LinkTypeWord(int type) {
  // The order is the type number: 0 "fs", 1 "ss", 2 "ff". Nothing is checked here, so a caller
  // must pass 0 to 2; kLadderLink would read past the end of the array.
  constexpr unsigned int kWords[] = {kStrFinishStartWord, kStrLinkTypeWord, kStrFinishFinishWord};
  return LoadResString(kWords[type]);
}

// Builds one entry in the typed form. Successor "A20", type 0 and lag "2d" give "A20[fs;2d]"; an
// empty lag leaves the semicolon in place, "A20[fs;]".
std::string LinkEntry(const std::string& successor, int type, const std::string& lag) {
  return successor + "[" + LinkTypeWord(type) + ";" + lag + "]";
}

// Creates the undo step at the first edit that needs it, so a pointer that is still null
// afterwards tells the caller that nothing was recorded. The caller keeps ownership, and the
// reference returned is good only until the caller moves the pointer away.
CUndoTextPaste& Keep(std::unique_ptr<CUndoTextPaste>& paste, CBrenmoDoc& document, unsigned int description) {
  if (paste == nullptr) {
    paste = std::make_unique<CUndoTextPaste>(document);
    paste->SetDescription(LoadResString(description));
  }
  return *paste;
}

}  // namespace

// Counts rows, not tasks. LinkSelectedRows counts again once rows without a task have dropped out.
bool CViewBarchart::CanLinkTasks() const { return CanEditStructure() && selection_.HasMultipleRows(false); }

// Links the selected tasks as a chain in the order GetSelectedRows gives them, each to the next:
// tasks 4, 7 and 9 get the links 4 to 7 and 7 to 9. The result is true when at least one edit was
// recorded. The second lag is used for a ladder alone.
bool CViewBarchart::LinkSelectedRows(int type, const std::string& lag, const std::string& secondLag) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || document->IsRiskRunning(true)) return false;
  // Keeps the index into LinkTypeWord's array in range; the ladder value is let through because it
  // is split up before it gets there.
  if (type < 0 || type > kLadderLink) return false;
  std::vector<int> tasks;
  for (const int row : selection_.GetSelectedRows()) {
    const CTask* record = document->GetTask(rows_.GetTaskAtRow(row));
    // A row without a task is left out of the chain, so the tasks on either side of it are linked
    // to each other.
    if (record == nullptr) continue;
    // One Monitor refuses the whole command. The test sits in the collecting loop, ahead of the
    // first edit, so there is nothing to take back.
    if (record->TaskType == kTaskMonitor) {
      ShowEditError(document->Context(), kMonitorLinkError, true);
      return false;
    }
    tasks.push_back(rows_.GetTaskAtRow(row));
  }
  if (tasks.size() < 2) return false;
  const WaitCursorScope waitCursor(document->Context());
  auto paste = std::make_unique<CUndoTextPaste>(*document);
  paste->SetDescription(LoadResString(kStrMultipleLinksUndo));
  {
    // One analysis after all the links, not one per link.
    const TimeAnalysisSuspension suspension(document->Context());
    for (std::size_t i = 0; i + 1 < tasks.size(); ++i) {
      // Both records are fetched by index on every pass, so no reference to a task is carried over
      // from before the previous edit.
      const CTask& successor = *document->GetTask(tasks[i + 1]);
      // The field is written as a whole, so the new entry is added to the text already there;
      // writing the entry alone would drop the task's other successors. "B[fs;0]" becomes
      // "B[fs;0];C[fs;2d]".
      std::string text = document->GetTaskFieldText(tf::kSucceedingTasks, *document->GetTask(tasks[i]));
      if (!text.empty()) text += ";";
      // Both halves of a ladder go into one text and so into one edit: start to start with the
      // first lag, finish to finish with the second.
      if (type == kLadderLink)
        text += LinkEntry(successor.ID, 1, lag) + ";" + LinkEntry(successor.ID, 2, secondLag);
      else
        text += LinkEntry(successor.ID, type, lag);
      // The edit arrives through the callback, and the paste takes ownership of it. A paste that
      // is still empty after the loop means that no link was recorded.
      EditTaskFieldInto(*document, tasks[i], tf::kSucceedingTasks, std::move(text),
                        [&paste](std::unique_ptr<CUndoTextEdit> edit) { paste->AddEdit(std::move(edit)); });
    }
  }
  // Has to be asked before the paste is moved into the undo list, since the pointer is null after
  // that.
  const bool linked = !paste->IsEmpty();
  if (linked) document->AddUndo(std::move(paste), this);
  document->OnPlanDataChanged(0, false);
  document->UpdateViewBases(nullptr, kHintGeneral);
  return linked;
}

// Removes the logic links that have both ends in the selection; links to tasks outside it stay.
// The links are taken out directly and not by editing text, and the field's text before and after
// is what the undo step stores.
void CViewBarchart::OnUnlinkTasks() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || document->IsRiskRunning(true)) return;
  const WaitCursorScope waitCursor(document->Context());
  std::vector<int> tasks;
  for (const int row : selection_.GetSelectedRows())
    if (const int task = rows_.GetTaskAtRow(row); task >= 0) tasks.push_back(task);
  // A sorted copy for the binary search below. The first list keeps the row order, in which the
  // tasks are worked through.
  std::vector<int> selected = tasks;
  std::sort(selected.begin(), selected.end());
  std::unique_ptr<CUndoTextPaste> paste;
  for (const int task : tasks) {
    const CTask& record = *document->GetTask(task);
    // The links are copied out first and removed afterwards, because removing one while walking
    // the entries by index would change the entries being walked.
    std::vector<std::tuple<int, int, int>> links;
    for (int i = 0; i < record.SuccessorCount; ++i) {
      // A task's entries lie together, predecessors first and successors after them. With
      // FirstLink 40 and PredecessorCount 2, the successors begin at entry 42. Looking at
      // successors alone is enough: a link between two selected tasks is found from its
      // predecessor's side.
      const CLink* link = document->GetLink(record.FirstLink + record.PredecessorCount + i);
      // Entries that hold the outline together are passed over, so unlinking a summary and its
      // sub-task does not take the sub-task out of the summary.
      if (link != nullptr && !IsHierarchyLinkKind(link->Kind) &&
          std::binary_search(selected.begin(), selected.end(), link->Task))
        links.emplace_back(link->Task, link->Lag, link->Kind);
    }
    // Without this a task that had no link to remove would still get an edit, and the command an
    // undo step that changes nothing.
    if (links.empty()) continue;
    // Must be read before the removal; afterwards the field no longer names the links that Undo
    // has to bring back.
    std::string old = document->GetTaskFieldText(tf::kSucceedingTasks, record);
    for (const auto& [successor, lag, kind] : links) document->RemoveLink(task, successor, lag, kind);
    std::string now = document->GetTaskFieldText(tf::kSucceedingTasks, *document->GetTask(task));
    Keep(paste, *document, kStrUnlinkTasksUndo)
        .AddEdit(std::make_unique<CUndoTextEdit>(*document, record.ID, tf::kSucceedingTasks, std::move(old),
                                                 std::move(now)));
  }
  if (paste != nullptr) document->AddUndo(std::move(paste), this);
  document->OnPlanDataChanged(0, false);
  document->SetModifiedAndUpdate(true, paste == nullptr ? false : true, true, nullptr, kUpdateAfterFieldEdits);
}

// Fill Down works on a block of cells, not on whole rows or columns. CanEditStructure also vouches
// for the document and the task list, and OnFillDown relies on that.
bool CViewBarchart::CanFillDown() const {
  return CanEditStructure() && selection_.IsCellMode() && selection_.IsUniformColumns() &&
         CurrentRow() < rows_.RowCount();
}

// Copies the text of the top selected cell of each column into the selected cells below it. The
// document pointer is used without a test of its own because CanFillDown is false when there is
// none.
void CViewBarchart::OnFillDown() {
  CBrenmoDoc* document = GetDocument();
  if (!CanFillDown()) return;
  const CellBlock bounds = selection_.GetBounds();
  // The bounds may run either way, depending on how the block was selected. Top 9 and bottom 4
  // give rows 4 to 9, with row 4 as the source.
  const int top = std::min(bounds.top, bounds.bottom);
  const int bottom = std::max(bounds.top, bounds.bottom);
  const CTask* source = document->GetTask(rows_.GetTaskAtRow(top));
  if (source == nullptr) return;
  const WaitCursorScope waitCursor(document->Context());
  auto paste = std::make_unique<CUndoTextPaste>(*document);
  paste->SetDescription(LoadResString(kStrFillDownUndo));
  {
    // Each edit waits for one analysis at the end; the flag is put back on
    // every way out.
    const TimeAnalysisSuspension suspension(document->Context());
    for (int column = std::min(bounds.left, bounds.right); column <= std::max(bounds.left, bounds.right); ++column) {
      // A column whose top cell is not selected has no source text, so it is left alone.
      if (!selection_.Contains(column, top)) continue;
      const int field = settings_.m_columns[static_cast<std::size_t>(column)].GetFieldId(document->GetTaskFields());
      // A column without a task field, or one that shows a calculated value, has nothing that
      // could be written.
      if (field < 0 || field == tf::kCalculatedValue) continue;
      // Read once for each column, when its turn comes and before any of its cells is written, so
      // every row gets the same text. The task at the top row was found to exist above.
      const std::string text = document->GetTaskFieldText(field, *document->GetTask(rows_.GetTaskAtRow(top)));
      const bool parents = field == tf::kParentTask;
      // One outline hint for the column, not one per row.
      if (parents) document->SetViewHint4On(false);
      for (int row = top; row <= bottom; ++row) {
        const int task = rows_.GetTaskAtRow(row);
        if (task < 0 || !selection_.Contains(column, row)) continue;
        EditTaskFieldInto(*document, task, field, text,
                          [&paste](std::unique_ptr<CUndoTextEdit> edit) { paste->AddEdit(std::move(edit)); }, false);
      }
      if (parents) {
        document->SetViewHint4On(true);
        document->SendViewHint4();
      }
    }
  }
  // Kept in a variable because it is needed twice: to decide on the undo step, and for the update
  // after the paste has been moved away.
  const bool filled = !paste->IsEmpty();
  if (filled) document->AddUndo(std::move(paste), this);
  document->OnPlanDataChanged(0, false);
  document->SetModifiedAndUpdate(true, filled, true, nullptr, kUpdateAfterFieldEdits);
}

}  // namespace quel
