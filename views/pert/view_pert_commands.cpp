// The PERT view's commands while it is the active view: box size, font and
// spacing, Layout Now, bookmarks, expand and contract, and deletion.
#include <algorithm>
#include <memory>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/follow/task_follow_filters.h"
#include "views/common/view_host.h"
#include "views/pert/pert_format_dialogs.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

// Builds the view's command table on first use and carries out its commands. Most entries lead to
// OnCommand, which either changes a setting and drops out of the switch to one shared repaint, or
// hands over to a method that sees to its own; the filter, chain and logic switches are called
// straight from the table. Setting or clearing bookmarks writes to the plan's tasks and so ends in
// MarkPlanModified, while expanding and contracting change only the view's own list and end in
// RefreshAfterOutline. Layout is never done here: layoutDirty_ is set and a repaint asked for.
constexpr int kSpacingStep = 5;
constexpr int kSmallestSpacing = 10;
constexpr int kBoxContentsKinds = 3;

constexpr int kCmdLayoutNowKey = 33001;
constexpr int kCmdBoxSize = 33003;
constexpr int kCmdExpandOrContract = 33006;
constexpr int kCmdIncreaseFont = 33007;
constexpr int kCmdReduceFont = 33008;
constexpr int kCmdIncreaseSpacing = 33009;
constexpr int kCmdReduceSpacing = 33010;
constexpr int kCmdDeleteTaskKey = 33032;
constexpr int kCmdDeleteTask = 33034;
constexpr int kCmdTaskDetails = 33037;
constexpr int kCmdExpandSummary = 33040;
constexpr int kCmdContractSummary = 33041;
constexpr int kCmdExpandOneLevel = 33042;
constexpr int kCmdContractToTop = 33043;
constexpr int kCmdLayoutNow = 33091;
constexpr int kCmdClearBookmarks = 33585;
constexpr int kCmdPreviousBookmark = 33586;
constexpr int kCmdNextBookmark = 33587;
constexpr int kCmdToggleBookmark = 33589;
constexpr int kCmdFilterPredecessors = 33188;
constexpr int kCmdFilterSuccessors = 33189;
constexpr int kCmdReapplyFilter = 33192;
constexpr int kCmdIgnoreFilter = 33199;
constexpr int kCmdBookmarkedOnly = 35878;
constexpr int kCmdTrackSelf = 35770;
constexpr int kCmdShowParent = 35805;

}  // namespace

// Fills the table once and returns the same one afterwards. The handlers hold a pointer to this
// view, which is sound because the view owns the table through commands_ and both go together.
CommandTarget& CViewPERT::Commands() {
  if (commands_ != nullptr) return *commands_;
  commands_ = std::make_unique<CommandTarget>();
  CommandTarget& target = *commands_;
  // For commands that stay enabled even while an edit is open.
  const auto always = [this, &target](int id) {
    target.OnCommand(id, [this](int command) { OnCommand(command); });
    target.OnUpdate(id, [](CommandState& state) { state.Enable(true); });
  };
  // For commands that must wait until an open edit is finished. The handler is the same as above;
  // only the enabling differs.
  const auto whileNotEditing = [this, &target](int id) {
    target.OnCommand(id, [this](int command) { OnCommand(command); });
    target.OnUpdate(id, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  };
  for (const int id : {kCmdBoxSize, kCmdIncreaseFont, kCmdReduceFont, kCmdIncreaseSpacing, kCmdReduceSpacing,
                       kCmdLayoutNowKey, kCmdDeleteTaskKey, kCmdExpandOrContract})
    always(id);
  for (const int id : {kCmdLayoutNow, kCmdToggleBookmark, kCmdClearBookmarks, kCmdNextBookmark,
                       kCmdPreviousBookmark, kCmdExpandSummary, kCmdContractSummary, kCmdExpandOneLevel,
                       kCmdContractToTop})
    whileNotEditing(id);
  target.OnCommand(kCmdDeleteTask, [this](int command) { OnCommand(command); });
  target.OnUpdate(kCmdDeleteTask, [this](CommandState& state) {
    bool enable = true;
    // While a risk run holds the plan the command is disabled and the handler returns, so that the
    // editing check below does not get the last word on the state.
    if (GetDocument() != nullptr && GetDocument()->DisableIfRiskRunning(enable)) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  });
  target.OnCommand(kCmdReapplyFilter, [this](int) { ReapplyFilter(); });
  target.OnUpdate(kCmdReapplyFilter, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kCmdIgnoreFilter, [this](int) { IgnoreFilter(); });
  target.OnUpdate(kCmdIgnoreFilter, [this](CommandState& state) {
    // The check mark is set only when the editing test leaves the command available. It shows the
    // filter's state at the time of asking, so undo needs no extra step to keep it right.
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(Filter().GetIgnoreFilter() ? 1 : 0);
  });
  target.OnCommand(kCmdFilterPredecessors, [this](int) { ToggleChain(true); });
  target.OnUpdate(kCmdFilterPredecessors, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(settings_.filterPredecessors ? 1 : 0);
  });
  target.OnCommand(kCmdFilterSuccessors, [this](int) { ToggleChain(false); });
  target.OnUpdate(kCmdFilterSuccessors, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(settings_.filterSuccessors ? 1 : 0);
  });
  target.OnCommand(kCmdBookmarkedOnly, [this](int) { ToggleBookmarkedOnly(); });
  target.OnUpdate(kCmdBookmarkedOnly, [this](CommandState& state) {
    state.Enable(true);
    state.SetCheck(bookmarkedOnly_ ? 1 : 0);
  });
  // The setting is passed by reference, so one method can flip either logic switch.
  target.OnCommand(kCmdTrackSelf, [this](int) { ToggleLogicSwitch(settings_.trackLogicWithinItself); });
  target.OnUpdate(kCmdTrackSelf, [this](CommandState& state) {
    state.Enable(settings_.logicView);
    // The stored switch may be on while the logic view is off; the check mark then stays away, as
    // the command has no effect to show.
    state.SetCheck(settings_.logicView && settings_.trackLogicWithinItself ? 1 : 0);
  });
  target.OnCommand(kCmdShowParent, [this](int) { ToggleLogicSwitch(settings_.showParentTasks); });
  target.OnUpdate(kCmdShowParent, [this](CommandState& state) {
    state.Enable(settings_.logicView);
    state.SetCheck(settings_.showParentTasks ? 1 : 0);
  });
  for (const int id : {kPertCmdCustomBox, kPertCmdBoxStyles, kPertCmdChartFonts}) {
    target.OnCommand(id, [this](int command) {
      // The dialog hook is looked up when the command runs, not when the table is built, so a hook
      // installed later is still found. With none installed the command does nothing, and its
      // update handler disables it.
      if (PertFormatDialogs()) PertFormatDialogs()(*this, command);
    });
    target.OnUpdate(id, [](CommandState& state) {
      if (DisableCmdWhileEditing(state, true)) state.Enable(static_cast<bool>(PertFormatDialogs()));
    });
  }
  return target;
}

// Only deletion can give true. Cases that break share the repaint at the end; cases that return
// have already asked for what they need.
bool CViewPERT::OnCommand(int command) {
  IViewHost* host = GetHost();
  switch (command) {
    case kCmdLayoutNow:
    case kCmdLayoutNowKey:
      // Undo records made against the old layout would put boxes back
      // where they no longer belong.
      if (GetDocument() != nullptr) GetDocument()->ClearUndoList();
      // Marks the network as due only; the paint requested below lays it out.
      layoutDirty_ = true;
      break;
    // Steps through the kinds in a ring: 0, 1, 2 and back to 0.
    case kCmdBoxSize: settings_.contentsKind = (settings_.contentsKind + 1) % kBoxContentsKinds; break;
    case kCmdIncreaseFont:
      ++settings_.fontSize;
      RecalcFonts();
      break;
    case kCmdReduceFont:
      // The size stops at 1, so it can never reach zero; at 1 the command leaves it unchanged.
      if (settings_.fontSize > 1) --settings_.fontSize;
      RecalcFonts();
      break;
    case kCmdIncreaseSpacing:
      settings_.verticalSpacing += kSpacingStep;
      settings_.horizontalSpacing += kSpacingStep;
      break;
    case kCmdReduceSpacing:
      // Both gaps must be above the limit before either shrinks, which keeps their difference
      // constant. With 15 and 20 one step gives 10 and 15; the next does nothing, because the
      // first gap has reached 10.
      if (settings_.verticalSpacing > kSmallestSpacing && settings_.horizontalSpacing > kSmallestSpacing) {
        settings_.verticalSpacing -= kSpacingStep;
        settings_.horizontalSpacing -= kSpacingStep;
      }
      break;
    case kCmdDeleteTask:
    case kCmdDeleteTaskKey: return DeleteCurrentTask();
    case kCmdTaskDetails:
      if (host != nullptr) host->ShowTaskDetails();
      return false;
    case kCmdToggleBookmark: ToggleBookmark(); return false;
    case kCmdClearBookmarks: ClearBookmarks(); return false;
    case kCmdNextBookmark: GoToBookmark(true); return false;
    case kCmdPreviousBookmark: GoToBookmark(false); return false;
    case kCmdContractSummary: ContractSummary(true); return false;
    case kCmdExpandSummary: ContractSummary(false); return false;
    case kCmdContractToTop: ContractToTopLevel(); return false;
    case kCmdExpandOneLevel: ExpandOneLevel(); return false;
    case kCmdExpandOrContract:
      // A collapsed current task gives false here and is expanded; an open one gives true and is
      // contracted. An empty list is left alone.
      if (taskList_ != nullptr && taskList_->GetVisibleCount() > 0)
        ContractSummary(!(state_.currentTask >= 0 && taskList_->IsTaskCollapsed(state_.currentTask)));
      return false;
    default: return false;
  }
  if (host != nullptr) host->Invalidate(false);
  return false;
}

void CViewPERT::MarkPlanModified() {
  if (CBrenmoDoc* document = GetDocument()) document->SetModifiedAndUpdate(true, true, true, this, 0);
}

// Without a plan or a valid current task nothing happens, not even a repaint.
void CViewPERT::ToggleBookmark() {
  CBrenmoDoc* document = GetDocument();
  CTask* task = document != nullptr ? document->GetRecords().TryGetTask(state_.currentTask) : nullptr;
  if (task == nullptr) return;
  task->Bookmark = !task->Bookmark;
  // The flag is stored with the plan.
  MarkPlanModified();
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

void CViewPERT::ClearBookmarks() {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  bool changed = false;
  for (int index = 0; index < document->GetTaskCount(); ++index) {
    CTask& task = *document->GetTask(index);
    // The old flag is read before it is cleared. Once one bookmark has been met, `changed` stays
    // true, so a plan without bookmarks is not marked modified.
    changed = changed || task.Bookmark;
    task.Bookmark = false;
  }
  if (changed) MarkPlanModified();
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

// The search runs over visible positions, not task indexes, so bookmarked tasks hidden by a filter
// or a collapsed summary are passed over.
void CViewPERT::GoToBookmark(bool next) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  const int count = taskList_->GetVisibleCount();
  int current = -1;
  // Turns the current task into its position in the list. It stays -1 when the task is not
  // visible, and the search is then told that there is no current row.
  for (int position = 0; position < count && current < 0; ++position)
    if (taskList_->GetVisibleTaskAt(position) == state_.currentTask) current = position;
  const int found = FindBookmarkedRow(count, current, next, [&](int position) {
    return document->GetTask(taskList_->GetVisibleTaskAt(position))->Bookmark;
  });
  if (found >= 0) {
    state_.currentTask = taskList_->GetVisibleTaskAt(found);
    // The place comes from the last layout, so the scroll goes to the cell where the box was put
    // then.
    const PertTaskPlace& place = state_.layout.PlaceOf(state_.currentTask);
    ScrollToCell(PertPositionsShowingCell(place.column, place.row));
  }
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

void CViewPERT::ContractSummary(bool contract) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  const CTask* task = document->GetRecords().TryGetTask(state_.currentTask);
  // For anything but a summary the list and layout stay as they are, yet the refresh below still
  // runs.
  if (task != nullptr && task->TaskType == kTaskSummary) {
    if (contract)
      taskList_->CollapseTask(state_.currentTask, false);
    else
      taskList_->ExpandTask(state_.currentTask, false);
    layoutDirty_ = true;
  }
  RefreshAfterOutline();
}

void CViewPERT::ContractToTopLevel() {
  if (taskList_ == nullptr) return;
  layoutDirty_ = true;
  taskList_->CollapseAll();
  RefreshAfterOutline();
}

void CViewPERT::ExpandOneLevel() {
  if (taskList_ == nullptr) return;
  layoutDirty_ = true;
  taskList_->ExpandOneLevel();
  RefreshAfterOutline();
}

// The outline is the view's own: the plan is not modified.
void CViewPERT::RefreshAfterOutline() {
  // The rows come first: both the repaint and the other views' update may read the visible list,
  // which would otherwise still show the old outline. Callers have checked that taskList_ is not
  // null.
  taskList_->BuildVisibleRows();
  if (IViewHost* host = GetHost()) host->Invalidate(false);
  if (CBrenmoDoc* document = GetDocument()) document->UpdateViewBases(this, kHintGeneral);
}

}  // namespace quel
