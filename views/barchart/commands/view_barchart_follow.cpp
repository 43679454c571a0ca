// The Gantt view's filters that follow a task: the chain of predecessors or
// successors of the current task, and the bookmarks with the mode that
// shows the bookmarked tasks alone.
#include <memory>
#include <optional>
#include <string>

#include "core/app/wait_cursor_scope.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/filters/filter.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/follow/task_follow_filters.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

// Narrows the task list to a chain or to bookmarked tasks by setting a criterion in the list's
// filter for one refilter, then restoring the filter the user defined. Settings flags, not the
// filter, therefore tell which mode is on, and the commands read those flags to decide between
// entering and leaving. The undo record is created before the change and takes its after-state
// once the filter is restored. Bookmarks themselves live on the task records and are changed
// without an undo step.
void CViewBarchart::OnFilterSuccessors() { ToggleChain(false); }

void CViewBarchart::OnFilterPredecessors() { ToggleChain(true); }

// Switches one chain on or off. When switching off, no criterion is added, so the refilter runs
// with the user's own filter and brings the other tasks back.
void CViewBarchart::ToggleChain(bool predecessors) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || taskList_->GetCount() == 0) return;
  // The two flags exclude each other: with successors shown, asking for predecessors ends with
  // predecessors 1 and successors 0.
  std::uint32_t& chain = predecessors ? settings_.m_filterPredecessors : settings_.m_filterSuccessors;
  std::uint32_t& other = predecessors ? settings_.m_filterSuccessors : settings_.m_filterPredecessors;
  const bool on = chain != 0;
  const std::optional<std::string> current = CurrentTaskId();
  // A chain needs a task to start from, but one already shown can be switched off without a
  // current task.
  if (!current.has_value() && !on) return;

  unsigned description = 0;
  if (predecessors)
    description = on ? kStrCancelPredecessorChain : kStrShowPredecessorChain;
  else
    description = on ? kStrCancelSuccessorChain : kStrShowSuccessorChain;
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  record->SetDescription(LoadResString(description));
  CFilter& filter = taskList_->GetFilter();
  // The criterion is written into the live filter, so a copy is needed to put it back. As it is
  // put back each time, one chain never builds on the criterion of the other.
  const CFilter kept = filter;
  if (!on) SetChainCriterion(filter, predecessors, *current);
  {
    const WaitCursorScope waitCursor(document->Context());
    RefilterTasks();
    RebuildRows();
  }
  if (current.has_value()) MoveToTaskId(current, false);
  // The list keeps the chain it was built with; the filter the view stores
  // and shows stays the user's own, in undo's after-state too.
  filter = kept;
  // Both flags are set before the after-state is saved, so that redo restores them together with
  // the filter.
  other = 0;
  chain = on ? 0 : 1;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  document->SetModifiedAndUpdate(true, true, true, this, 0);
}

// Flips the mark of each selected task on its own, so a mixed selection swaps its marks instead of
// becoming uniform.
void CViewBarchart::OnToggleBookmark() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  const CellBlock bounds = selection_.GetBounds();
  const int rows = rows_.RowCount();
  // A selection that starts or ends outside the task rows is ignored as a whole, not cut to fit.
  if (bounds.top < 0 || bounds.bottom >= rows || rows_.GetTaskAtRow(bounds.top) < 0 ||
      rows_.GetTaskAtRow(bounds.bottom) < 0)
    return;
  bool changed = false;
  for (int row = bounds.top; row <= bounds.bottom; ++row) {
    // Tested in the leftmost column alone, so gaps between separate row blocks are left unmarked.
    if (!selection_.Contains(bounds.left, row)) continue;
    if (CTask* task = document->GetRecords().TryGetTask(rows_.GetTaskAtRow(row))) {
      task->Bookmark = !task->Bookmark;
      changed = true;
    }
  }
  // The mark is stored with the plan; it is no undo step.
  if (changed) document->SetModifiedAndUpdate(true, true, true, this, 0);
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

// Runs over all tasks of the plan and not over the rows, so marks on filtered-out tasks are
// cleared too.
void CViewBarchart::OnClearBookmarks() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  bool changed = false;
  for (int index = 0; index < document->GetTaskCount(); ++index) {
    CTask& task = *document->GetTask(index);
    // Must be read before the mark is cleared. Once one mark was found the flag stays set, and the
    // plan is reported as changed just once.
    changed = changed || task.Bookmark;
    task.Bookmark = false;
  }
  if (changed) document->SetModifiedAndUpdate(true, true, true, this, 0);
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

// Searches the listed rows from the anchor in the given direction, so a bookmarked task hidden by
// the filter is not reached. With no match the selection stays.
void CViewBarchart::GoToBookmark(bool next) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  const int row = FindBookmarkedRow(rows_.RowCount(), selection_.GetAnchorRow(), next, [&](int candidate) {
    const CTask* task = document->GetRecords().TryGetTask(rows_.GetTaskAtRow(candidate));
    return task != nullptr && task->Bookmark;
  });
  if (row < 0) return;
  constexpr int keep = CCellSelection::kKeep;
  MoveToCell(keep, keep, keep, row, false, CellMove::New);
}

// Needs a plan, which the caller has to check first. The filter decides which tasks are listed,
// then they are sorted, and the rows are built last from the result.
void CViewBarchart::RefilterForBookmarks() {
  const WaitCursorScope waitCursor(GetDocument()->Context());
  RefilterTasks();
  RefreshTaskList(false);
  RebuildRows();
}

void CViewBarchart::ToggleBookmarkedOnly() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  if (settings_.m_bookmarkedOnly != 0) {
    // Leaving the mode is no undo step.
    RefilterForBookmarks();
    settings_.m_bookmarkedOnly = 0;
    FinishFilterSortChange();
    return;
  }
  // Created before the mode flag is set, so undo returns to the view without the mode.
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  settings_.m_bookmarkedOnly = 1;
  record->SetDescription(LoadResString(kStrShowBookmarkedOnly));
  CFilter& filter = taskList_->GetFilter();
  // Kept for the same reason as in ToggleChain: the bookmark criterion is meant for this one
  // refilter, and the restored filter goes into the after-state.
  const CFilter kept = filter;
  // Over a chain of predecessors the list shows the user's own filter.
  if (settings_.m_filterPredecessors == 0) SetBookmarkedCriterion(filter);
  RefilterForBookmarks();
  filter = kept;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterSortChange();
}

}  // namespace quel
