// The PERT view as a logic view: its settings, and the trace around the
// task selected in another pane of its sheet (or in itself, when it may
// track itself), laid out again with the task highlighted.
#include <functional>

#include "document/brenmo_doc.h"
#include "model/sorting/task_list.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/view_host.h"
#include "views/pert/view_pert.h"

namespace quel {

void CViewPERT::OnLogicViewSettings(const std::function<bool(LogicViewSettings&)>& runDialog) {
  if (GetDocument() == nullptr || !runDialog) return;
  LogicViewSettings values;
  values.viewKind = kLogicViewKindPert;
  values.logicView = settings_.logicView;
  values.showParents = true;
  values.backwardLevels = ClampLogicLevels(settings_.backwardRelationships);
  values.forwardLevels = ClampLogicLevels(settings_.forwardRelationships);
  values.options[kLogicTrackSelf] = settings_.trackLogicWithinItself;
  values.highlighter = settings_.highlighterColour;
  if (!runDialog(values)) return;
  // The view's own "Show Parent Tasks" switch is not the dialog's.
  settings_.logicView = values.logicView;
  settings_.backwardRelationships = ClampLogicLevels(values.backwardLevels);
  settings_.forwardRelationships = ClampLogicLevels(values.forwardLevels);
  settings_.highlighterColour = values.highlighter;
  settings_.trackLogicWithinItself = values.options[kLogicTrackSelf];
  state_.tracksLogicItself = settings_.logicView && settings_.trackLogicWithinItself;
  logicFocusTask_ = kPertNoFocusTask;
  if (!settings_.logicView) {
    ApplyListFilter();
    if (IViewHost* host = GetHost()) host->Invalidate(false);
  }
}

bool CViewPERT::FollowsSelectionOf(const IDocumentView* sender, int task) const {
  const CBrenmoDoc* document = GetDocument();
  if (!settings_.logicView || document == nullptr || task < 0 || task >= document->GetTaskCount()) return false;
  const auto* other = dynamic_cast<const CViewBase*>(sender);
  if (other == nullptr || other->m_pSplitterView != m_pSplitterView) return false;
  return sender != this || settings_.trackLogicWithinItself;
}

void CViewPERT::SetLogicFocusTask(int task) {
  if (taskList_ == nullptr) return;
  logicFocusTask_ = task;
  taskList_->TraceLogic(task, settings_.showParentTasks, ClampLogicLevels(settings_.backwardRelationships),
                        ClampLogicLevels(settings_.forwardRelationships));
  taskList_->Sort();
  taskList_->BuildVisibleRows();
  state_.currentTask = task;
  layoutDirty_ = true;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

void CViewPERT::ToggleLogicSwitch(bool& flag) {
  flag = !flag;
  state_.tracksLogicItself = settings_.logicView && settings_.trackLogicWithinItself;
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

}  // namespace quel
