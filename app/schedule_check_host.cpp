/*
 * Builds the set of callbacks and values through which a schedule check reaches the windows. The
 * two callbacks look up the view or window each time they are called, so they follow whatever is
 * active then, not what was active when the host was made. The progress window and the data folder
 * are fixed at creation.
 */
#include "app/schedule_check_host.h"

#include <memory>
#include <vector>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "document/schedule_check/ui/schedule_check_progress_dlg.h"
#include "model/sorting/task_list.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {

ScheduleCheckHost MakeScheduleCheckHost(CBrenmoApp& app, CBrenmoDoc& plan) {
  ScheduleCheckHost host;
  // Both callbacks copy this pointer, so the plan must outlive the host.
  CBrenmoDoc* doc = &plan;
  host.viewTasks = [doc] {
    std::vector<int> tasks;
    CViewBase* view = GetActivePlanView(*doc);
    CTaskList* list = view != nullptr ? view->GetTaskList() : nullptr;
    // Without an active view or a task list the result is empty; otherwise the tasks come in row
    // order.
    if (list == nullptr) return tasks;
    tasks.reserve(static_cast<std::size_t>(list->GetCount()));
    for (int row = 0; row < list->GetCount(); ++row) tasks.push_back(list->GetTaskAt(row));
    return tasks;
  };
  host.hasSheetTab = [doc](const std::string& name) {
    PlanWorkspaces* workspaces = GetPlanWorkspaces(*doc);
    CQuelTabView* window = workspaces != nullptr ? workspaces->ActiveWindow() : nullptr;
    if (window == nullptr) return false;
    for (int tab = 0; tab < window->GetTabsNum(); ++tab)
      if (window->GetTabLabel(tab) == name) return true;
    return false;
  };
  host.progressView = std::make_shared<CScheduleCheckProgressDlg>(app.MainFrame());
  host.appDataFolder = app.GetAppDataFolder(false);
  return host;
}

}  // namespace quel
