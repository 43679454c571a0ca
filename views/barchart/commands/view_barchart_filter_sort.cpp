// The Gantt view's filter and sort: applying a definition, applying the
// view's own again, and switching the filter off and on, each as one undo
// step of the plan.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/filters/filter.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Takes the record, makes the change, lets the record keep the new state and
// hands it to the plan's undo list.
template <typename Record, typename Change>
void RecordViewChange(CBrenmoDoc* document, IDocumentView& view, std::string description, Change&& change) {
  // The record is created before the change so that it can hold the old state. Without a plan the
  // change still runs, just with no undo step.
  std::unique_ptr<Record> record;
  if (document != nullptr) {
    record = std::make_unique<Record>(*document, view);
    // An empty text leaves the description the record was created with.
    if (!description.empty()) record->SetDescription(std::move(description));
  }
  change();
  if (record == nullptr) return;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
}

// A changed filter no longer shows a task's chain of predecessors or
// successors.
void ClearChainFilters(BarchartSettings& settings) {
  settings.m_filterPredecessors = 0;
  settings.m_filterSuccessors = 0;
}

}  // namespace

// A view without a task list counts as not ignoring its filter.
bool CViewBarchart::IsFilterIgnored() const { return taskList_ != nullptr && taskList_->GetFilter().GetIgnoreFilter(); }

// Gives the ID of the task at the selection's anchor, or nothing when that row holds no task. An
// ID stays valid across filtering and sorting, while a row number does not.
std::optional<std::string> CViewBarchart::CurrentTaskId() const {
  const CBrenmoDoc* document = GetDocument();
  const int task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
  if (document == nullptr || task < 0 || task >= document->GetTaskCount()) return std::nullopt;
  return document->GetTask(task)->ID;
}

// Does nothing without an ID or when the task is no longer listed, so the selection stays where it
// was. RefilterKeepingCurrentTask is the variant that falls back to the first row.
void CViewBarchart::MoveToTaskId(const std::optional<std::string>& id, bool toTop) {
  if (!id.has_value()) return;
  const int row = FindRowOfTask(*id, false);
  if (row < 0) return;
  // The scroll position is reset before the move, so that the move starts from the top of the
  // list.
  if (toTop) geometry_.m_firstVisibleRow = 0;
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep, row, false, CellMove::New);
}

// Filters again and puts the selection back on the same task, wherever its row is now.
void CViewBarchart::RefilterKeepingCurrentTask() {
  const std::optional<std::string> current = CurrentTaskId();
  RefilterTasks();
  constexpr int keep = CCellSelection::kKeep;
  if (current.has_value()) {
    int row = FindRowOfTask(*current, false);
    // A task filtered out leaves the list at its top.
    if (row < 0) {
      geometry_.m_firstVisibleRow = 0;
      row = 0;
    }
    MoveToCell(keep, keep, keep, row, false, CellMove::New);
  }
  // The row just below the last task is still allowed: with 8 rows left, an anchor at 12 is pulled
  // to 8 and one at 8 stays. This matters mainly when there was no current task to follow.
  if (selection_.GetAnchorRow() > rows_.RowCount()) MoveToCell(keep, keep, keep, rows_.RowCount(), false, CellMove::New);
}

// Called before the undo record is made, so that the mode is already gone when the record takes
// the old state.
void CViewBarchart::LeaveBookmarkedOnly() {
  if (settings_.m_bookmarkedOnly != 0) CancelSpecialMode();
}

// Common ending of the filter and sort commands. The redraw happens even without a plan; marking
// the plan as changed and showing the names in the status bar need one.
void CViewBarchart::FinishFilterSortChange() {
  if (IViewHost* host = GetHost()) host->Invalidate(true);
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(true, true, true, this, 0);
  std::string filterName;
  std::string sortName;
  document->ShowFilterSortInStatusBar(*GetFilterName(&filterName), *GetSortName(&sortName));
}

// Copies the given definition into the list's own filter, so later changes to the caller's object
// have no effect here.
void CViewBarchart::ApplyFilter(CFilter* filter) {
  if (filter == nullptr || taskList_ == nullptr) return;
  LeaveBookmarkedOnly();
  RecordViewChange<CUndoFilter>(GetDocument(), *this, {}, [&] {
    taskList_->GetFilter() = *filter;
    RefilterKeepingCurrentTask();
    // Done inside the recorded change, so the cleared chain marks are part of the state that redo
    // brings back.
    ClearChainFilters(settings_);
  });
  FinishFilterSortChange();
}

// Switches the filter off but keeps its criteria. OnIgnoreFilter is a toggle, so the test is
// needed: without it, a filter already off would be switched on again.
void CViewBarchart::ClearFilter() {
  if (!IsFilterIgnored()) OnIgnoreFilter();
}

// Copies the sort keys into the list and sorts at once. Unlike OnSortNow, it does not move the
// selection back to the current task.
void CViewBarchart::ApplySort(CSortSpec* sort) {
  if (sort == nullptr || taskList_ == nullptr) return;
  RecordViewChange<CUndoSort>(GetDocument(), *this, {}, [&] {
    taskList_->GetSortSpec().Copy(*sort);
    RefreshTaskList(false);
  });
  FinishFilterSortChange();
}

void CViewBarchart::OnFilterNow() {
  if (taskList_ == nullptr) return;
  LeaveBookmarkedOnly();
  // Taken here as well as in RefilterKeepingCurrentTask, because the second move below also
  // scrolls the list to its top.
  const std::optional<std::string> current = CurrentTaskId();
  RecordViewChange<CUndoFilter>(GetDocument(), *this, {}, [&] {
    taskList_->GetFilter().SetIgnoreFilter(false);
    RefilterKeepingCurrentTask();
    ClearChainFilters(settings_);
  });
  MoveToTaskId(current, true);
  FinishFilterSortChange();
}

void CViewBarchart::OnSortNow() {
  if (taskList_ == nullptr) return;
  const std::optional<std::string> current = CurrentTaskId();
  // The keys stay as they are; the step records the new order of the rows alone.
  RecordViewChange<CUndoSort>(GetDocument(), *this, {}, [&] { RefreshTaskList(false); });
  MoveToTaskId(current, false);
  FinishFilterSortChange();
}

void CViewBarchart::OnIgnoreFilter() {
  if (taskList_ == nullptr) return;
  LeaveBookmarkedOnly();
  // Read after the bookmark mode is left, and before the record, whose description depends on the
  // direction of the switch.
  const bool ignore = !IsFilterIgnored();
  RecordViewChange<CUndoFilter>(GetDocument(), *this, LoadResString(ignore ? kStrBarchartIgnoreFilter : kStrBarchartCancelIgnoreFilter),
                                [&] {
                                  taskList_->GetFilter().SetIgnoreFilter(ignore);
                                  RefilterKeepingCurrentTask();
                                  // Switching the filter back on leaves the chain marks alone;
                                  // ignoring it ends any chain shown.
                                  if (ignore) ClearChainFilters(settings_);
                                });
  FinishFilterSortChange();
}

}  // namespace quel
