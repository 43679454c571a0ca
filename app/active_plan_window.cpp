/*
 * Follows the chain from the application to its plan windows, the active plan, that plan's
 * workspaces and their active window, and gives null as soon as one link is missing.
 */
#include "app/active_plan_window.h"

#include "app/brenmo_app.h"
#include "app/plan_windows.h"
#include "views/common/plan_workspaces.h"

namespace quel {

CQuelTabView* ActivePlanWindow(CBrenmoApp& app) {
  PlanWindows* windows = app.GetPlanWindows();
  CBrenmoDoc* plan = windows != nullptr ? windows->ActivePlan() : nullptr;
  PlanWorkspaces* workspaces = plan != nullptr ? GetPlanWorkspaces(*plan) : nullptr;
  return workspaces != nullptr ? workspaces->ActiveWindow() : nullptr;
}

}  // namespace quel
