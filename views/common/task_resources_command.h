#pragma once
// The Task Resources command of the Gantt chart and the PERT chart: the
// "Resources" dialog for the view's current task, then one undo step for
// whatever the dialog changed, the plan rescheduled and every view told.
#include <functional>

namespace quel {

class CViewBase;
class TaskResourcesEdit;

// Shows the dialog over the edit; true when it ended with OK.
using TaskResourcesDialogRunner = std::function<bool(TaskResourcesEdit& edit)>;

// Runs the command on the view's current task with the units-assigned
// field; false when the view has no current task (nothing happens then) or
// the dialog was cancelled (the task is then put back as it was).
bool RunTaskResourcesCommand(CViewBase& view, const TaskResourcesDialogRunner& runDialog);

}  // namespace quel
