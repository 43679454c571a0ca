// The PERT view's filter: applying a definition, applying the view's own
// again, ignoring it, the chain of predecessors or successors of the current
// task and "Show Only Bookmarked Tasks". Each change is laid out again at
// the next paint; all but leaving the bookmarked-only mode are undo steps.
#include <memory>
#include <string>

#include "core/app/wait_cursor_scope.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/filters/filter.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "views/common/follow/task_follow_filters.h"
#include "views/common/view_host.h"
#include "views/pert/view_pert.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Longer IDs are not taken as a chain's task.
constexpr std::size_t kLongestChainTaskId = 32;

}  // namespace

// The undo step has already put the list back, so only the network's layout and the picture are
// due. No new undo step is recorded and the plan is not marked here.
void CViewPERT::OnUndoTaskListRestored() {
  layoutDirty_ = true;
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

// The common end of each filter change, called after the list and the flags have their final
// values, since the names shown in the status bar are fetched here. Without a plan it stops after
// asking for the repaint.
void CViewPERT::FinishFilterChange(bool now) {
  layoutDirty_ = true;
  if (IViewHost* host = GetHost()) host->Invalidate(now);
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  std::string filterName;
  std::string sortName;
  document->ShowFilterSortInStatusBar(*GetFilterName(&filterName), *GetSortName(&sortName));
}

void CViewPERT::LeaveBookmarkedOnly() {
  if (bookmarkedOnly_) ToggleBookmarkedOnly();
}

// The definition is assigned to the list's own filter; a null one changes nothing. A new filter
// also ends both chains.
void CViewPERT::ApplyFilter(CFilter* filter) {
  CBrenmoDoc* document = GetDocument();
  if (filter == nullptr || taskList_ == nullptr || document == nullptr) return;
  // Comes before the undo record is made: leaving the mode is no undo step, so the record must
  // start from the list without it.
  LeaveBookmarkedOnly();
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  taskList_->GetFilter() = *filter;
  ApplyListFilter();
  settings_.filterPredecessors = false;
  settings_.filterSuccessors = false;
  // The after-state is taken only once filter, rows and chain flags are all set; taken earlier,
  // redo would bring back a half-made change.
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterChange(false);
}

void CViewPERT::ClearFilter() {
  // IgnoreFilter is a switch, so without this test a second clear would turn the filter on again.
  if (taskList_ != nullptr && !taskList_->GetFilter().GetIgnoreFilter()) IgnoreFilter();
}

void CViewPERT::ReapplyFilter() {
  CBrenmoDoc* document = GetDocument();
  if (taskList_ == nullptr || document == nullptr) return;
  LeaveBookmarkedOnly();
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  taskList_->GetFilter().SetIgnoreFilter(false);
  ApplyListFilter();
  settings_.filterPredecessors = false;
  settings_.filterSuccessors = false;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterChange(false);
}

void CViewPERT::IgnoreFilter() {
  CBrenmoDoc* document = GetDocument();
  if (taskList_ == nullptr || document == nullptr) return;
  LeaveBookmarkedOnly();
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  CFilter& filter = taskList_->GetFilter();
  // Flips the switch, and the new value picks the undo text: a filter in force becomes ignored, an
  // ignored one comes back.
  const bool ignore = !filter.GetIgnoreFilter();
  filter.SetIgnoreFilter(ignore);
  record->SetDescription(LoadResString(ignore ? kStrResGraphIgnoreFilter : kStrResGraphCancelIgnoreFilter));
  ApplyListFilter();
  // Chains are dropped only when ignoring starts; switching the filter back on leaves their flags
  // alone.
  if (ignore) {
    settings_.filterPredecessors = false;
    settings_.filterSuccessors = false;
  }
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterChange(false);
}

void CViewPERT::ToggleChain(bool predecessors) {
  CBrenmoDoc* document = GetDocument();
  if (taskList_ == nullptr || document == nullptr || taskList_->GetCount() == 0) return;
  const CTask* current = document->GetRecords().TryGetTask(state_.currentTask);
  if (current == nullptr || current->ID.size() > kLongestChainTaskId) return;
  // The references choose which flag is switched and which is cleared, so one body serves both
  // directions. With the predecessor chain on, a call for successors finds `on` false, sets the
  // successor flag and clears the predecessor one.
  bool& chain = predecessors ? settings_.filterPredecessors : settings_.filterSuccessors;
  bool& other = predecessors ? settings_.filterSuccessors : settings_.filterPredecessors;
  const bool on = chain;
  unsigned description = 0;
  if (predecessors)
    description = on ? kStrCancelPredecessorChain : kStrShowPredecessorChain;
  else
    description = on ? kStrCancelSuccessorChain : kStrShowSuccessorChain;
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  record->SetDescription(LoadResString(description));
  CFilter& filter = taskList_->GetFilter();
  const CFilter kept = filter;
  // The chain's criterion is put into the list's filter just for the pass below. When switching
  // off it is left out, so the pass runs with the user's own filter.
  if (!on) SetChainCriterion(filter, predecessors, current->ID);
  {
    const WaitCursorScope waitCursor(document->Context());
    taskList_->ApplyFilter(true);
    if (predecessors && on) taskList_->Sort();
    taskList_->BuildVisibleRows();
  }
  // The chain lives in the list's flags only; the view's filter stays the
  // user's own, in undo's after-state too.
  filter = kept;
  chain = !on;
  other = false;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterChange(false);
}

void CViewPERT::ToggleBookmarkedOnly() {
  CBrenmoDoc* document = GetDocument();
  if (taskList_ == nullptr || document == nullptr) return;
  if (bookmarkedOnly_) {
    {
      const WaitCursorScope waitCursor(document->Context());
      // The filter already holds the user's own definition, because switching on puts it back
      // after its pass; applying it again is enough to restore the rows.
      taskList_->ApplyFilter(false);
      taskList_->BuildVisibleRows();
    }
    // Cleared before the finish, so that the names in the status bar are asked for in the new
    // state.
    bookmarkedOnly_ = false;
    FinishFilterChange(true);
    return;
  }
  auto record = std::make_unique<CUndoFilter>(*document, *this);
  record->SetDescription(LoadResString(kStrShowBookmarkedOnly));
  CFilter& filter = taskList_->GetFilter();
  const CFilter kept = filter;
  if (!settings_.filterPredecessors) SetBookmarkedCriterion(filter);
  {
    const WaitCursorScope waitCursor(document->Context());
    taskList_->ApplyFilter(false);
    taskList_->BuildVisibleRows();
  }
  // The criterion has done its work on the rows and must go before the after-state is saved, or
  // redo would take it for the user's filter.
  filter = kept;
  bookmarkedOnly_ = true;
  record->SaveAfterState();
  document->AddUndo(std::move(record));
  FinishFilterChange(true);
}

}  // namespace quel
