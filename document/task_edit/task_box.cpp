/*
 * Follows the active view and decides what the task details box shows. With a task to show, Follow
 * raises the selection event if the task changed, stores the task, updates the supported flags and
 * reselects the remembered page; otherwise it clears the task. In both cases onShow runs last, so
 * its listener reads the finished state.
 */
#include "document/task_edit/task_box.h"

#include "core/application_context.h"
#include "document/string_ids.h"
#include "model/records/task_record.h"

namespace quel {

namespace tp = task_pages;

CTaskBox::CTaskBox(ApplicationContext& context)
    : context_(context),
      box_(kStrBoxLabels, tp::kGeneral, 9, tp::kGeneral),
      risk_(kStrRiskLabels, tp::kDurationUncertainty, 5, tp::kDurationUncertainty),
      user_(kStrUserLabels, tp::kFirstUserPage, 7, tp::kFirstUserPage),
      split_(kStrSplitLabels, tp::kSplitDates, 2, tp::kSplitDates) {
  box_.SetSubGroup(tp::kRiskGroup, &risk_);
  box_.SetSubGroup(tp::kUserGroup, &user_);
  box_.SetSubGroup(tp::kSplitGroup, &split_);
}

void CTaskBox::UpdateSupported() {
  const CTask* task = GetTask();
  // Without a task the normal type applies. user_ is not updated because the type rule answers
  // true for its pages, 14 to 20, whatever the type.
  const int type = task != nullptr ? task->TaskType : kTaskNormal;
  box_.UpdateSupported(type);
  risk_.UpdateSupported(type);
  split_.UpdateSupported(type);
}

void CTaskBox::Follow(const TaskBoxViewState& view) {
  const bool planView = view.hasView && (view.viewType == kBarchartView || view.viewType == kPertView);
  if (planView && !view.hasCurrentTask) context_.events.FireSelectedTaskChange(view.document, -1);
  if (!planView || !view.hasCurrentTask || view.currentTask < 0) {
    SetTask(nullptr, -1);
  } else {
    // The event comes before the box shows the new task, and only when the
    // task changed.
    if (GetTaskIndex() != view.currentTask || GetDocument() != view.document)
      context_.events.FireSelectedTaskChange(view.document, view.currentTask);
    SetTask(view.document, view.currentTask);
    UpdateSupported();
    // With remember false this returns to the remembered page's tab and leaves the remembered page
    // as it was.
    box_.SelectPage(box_.GetCurrentPage(), false);
  }
  if (onShow) onShow();
}

}  // namespace quel
