// The Gantt view as a logic view: its settings, the commands of the logic
// view toolbar, and the trace it shows around the task selected in another
// pane of its sheet (or in itself, when it may track itself).
#include <functional>
#include <string>

#include "document/brenmo_doc.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/view_host.h"

namespace quel {

// Turns the stored integers into the booleans the settings dialog works with; TakeLogicSettings is
// the way back. A field added to one of the two has to be added to the other, or it is lost on the
// way through the dialog.
LogicViewSettings CViewBarchart::LogicSettings() const {
  LogicViewSettings values;
  values.viewKind = kLogicViewKindGantt;
  values.logicView = settings_.m_logicView != 0;
  values.showParents = settings_.m_logicShowParents != 0;
  // The levels are clamped on the way out as well as on the way in, so a stored value outside the
  // range never reaches the dialog.
  values.backwardLevels = ClampLogicLevels(settings_.m_logicPredecessorLevels);
  values.forwardLevels = ClampLogicLevels(settings_.m_logicSuccessorLevels);
  // Filled by position, while TakeLogicSettings reads by named index. The order here has to stay
  // the order of those indexes: align horizontally, track self, align vertically, predecessors
  // then successors.
  values.options = {settings_.m_logicAlignHorizontally != 0, settings_.m_logicTrackSelf != 0,
                    settings_.m_logicAlignVertically != 0, settings_.m_logicPredThenSucc != 0};
  values.highlighter = settings_.m_logicHighlightColour;
  return values;
}

void CViewBarchart::TakeLogicSettings(const LogicViewSettings& values) {
  settings_.m_logicView = values.logicView ? 1 : 0;
  settings_.m_logicShowParents = values.showParents ? 1 : 0;
  settings_.m_logicPredecessorLevels = ClampLogicLevels(values.backwardLevels);
  settings_.m_logicSuccessorLevels = ClampLogicLevels(values.forwardLevels);
  settings_.m_logicAlignHorizontally = values.options[kLogicAlignHorizontally] ? 1 : 0;
  settings_.m_logicTrackSelf = values.options[kLogicTrackSelf] ? 1 : 0;
  settings_.m_logicAlignVertically = values.options[kLogicAlignVertically] ? 1 : 0;
  settings_.m_logicPredThenSucc = values.options[kLogicPredThenSucc] ? 1 : 0;
  settings_.m_logicHighlightColour = values.highlighter;
}

// The dialog works on a copy of the settings, which is taken over only when the callback returns
// true, so a cancelled dialog changes no setting. An empty callback ends the command at once.
void CViewBarchart::OnLogicViewSettings(const std::function<bool(LogicViewSettings&)>& runDialog) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || !runDialog) return;
  LogicViewSettings values = LogicSettings();
  if (runDialog(values)) {
    TakeLogicSettings(values);
    // The task traced under the old settings is forgotten, whether the logic view is now on or
    // off.
    logicTask_ = kNoLogicTask;
    // With the logic view on, the task at the anchor row is announced as a selection change, as
    // though the user had just gone to it. With it off, the view's own filter has to be run again
    // to replace the traced tasks.
    if (settings_.m_logicView != 0) {
      const int task = rows_.GetTaskAtRow(selection_.GetAnchorRow());
      // An anchor on a row without a task gives a negative index, and then nothing is announced.
      if (task >= 0) document->UpdateViewTaskLists(this, task, 0, kLogicSelectionChange);
    } else {
      RefilterTasks();
      RefreshTaskList(false);
      if (IViewHost* host = GetHost()) host->Invalidate(true);
    }
  }
  // Also reached after a cancelled dialog, so the status bar is brought up to date either way.
  std::string filterName;
  std::string sortName;
  document->ShowFilterSortInStatusBar(*GetFilterName(&filterName), *GetSortName(&sortName));
}

// Decides whether a selection made in the sender should start a trace here. The task index must
// lie within the plan, from 0 to one below the task count.
bool CViewBarchart::FollowsSelectionOf(const IDocumentView* sender, int task) const {
  const CBrenmoDoc* document = GetDocument();
  // The followingLogic_ test stops a loop: FollowTaskInLogicView moves the current cell itself,
  // and that move must not start another trace.
  if (settings_.m_logicView == 0 || followingLogic_ || document == nullptr || task < 0 ||
      task >= document->GetTaskCount())
    return false;
  // A null sender, or one that is no CViewBase, fails the cast and is not followed. Neither is a
  // view that belongs to another splitter.
  const auto* other = dynamic_cast<const CViewBase*>(sender);
  if (other == nullptr || other->m_pSplitterView != m_pSplitterView) return false;
  // A pane may always follow its neighbours, but itself only when that option is on.
  return sender != this || settings_.m_logicTrackSelf != 0;
}

// Replaces the rows with the logic around one task and puts the cursor on it. The steps depend on
// their order: trace, refresh the list, rebuild the rows, and only then look for the task's new
// row.
void CViewBarchart::FollowTaskInLogicView(int task) {
  if (taskList_ == nullptr) return;
  // Set after the one early return and cleared at the end. A return added in between would leave
  // it set, and FollowsSelectionOf would then refuse every later selection.
  followingLogic_ = true;
  logicTask_ = task;
  // Has to be read before the trace, while the anchor still refers to the old rows.
  const int anchorBefore = selection_.GetAnchorRow();
  taskList_->TraceLogic(task, settings_.m_logicShowParents != 0, ClampLogicLevels(settings_.m_logicPredecessorLevels),
                        ClampLogicLevels(settings_.m_logicSuccessorLevels));
  // Predecessors first, then the task, then its successors, while asked;
  // the view's own sort keeps its setting.
  CSortSpec& sort = taskList_->GetSortSpec();
  // The trace order is lent to the sort for a single refresh. Without putting the old value back,
  // the setting would stay changed after the trace.
  const bool traceOrder = sort.GetTraceOrder();
  sort.SetTraceOrder(settings_.m_logicPredThenSucc != 0);
  RefreshTaskList(false);
  sort.SetTraceOrder(traceOrder);
  RebuildRows();
  int row = -1;
  // Stops at the first match. If the task is not among the new rows, the row stays -1 and the
  // cursor is not moved.
  for (int candidate = 0; candidate < rows_.RowCount() && row < 0; ++candidate)
    if (rows_.GetTaskAtRow(candidate) == task) row = candidate;
  if (IsTrackingSelf() && anchorBefore != rows_.RowCount()) skipNextMove_ = true;
  geometry_.m_firstVisibleRow = 0;
  if (row >= 0) {
    constexpr int keep = CCellSelection::kKeep;
    MoveToCell(keep, keep, keep, row, false, CellMove::New);
    const int fit = RowsThatFit(geometry_);
    // Set to the top a second time, so that scrolling done by MoveToCell does not decide where the
    // trace starts.
    geometry_.m_firstVisibleRow = 0;
    if (settings_.m_logicAlignVertically != 0 && fit < row) geometry_.m_firstVisibleRow = row - fit + 1;
  }
  followingLogic_ = false;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

}  // namespace quel
