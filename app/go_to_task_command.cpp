/*
 * Lets the user pick a task and makes it current in the active Gantt or PERT pane. The command
 * handler wraps the picker dialog in a GoToTaskPicker and hands it to the GoToTask overload for
 * the pane's type. Each overload reads the last ID from the profile, runs the picker and writes
 * the new ID back before moving. The Gantt overload opens collapsed summaries itself, while the
 * PERT one leaves the whole move to its view.
 */
#include "app/go_to_task_command.h"

#include <vector>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/profile/profile.h"
#include "views/barchart/view_barchart.h"
#include "views/pert/view_pert.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

constexpr const char* kGoToTaskSection = "Edit";
constexpr const char* kGoToTaskKey = "GotoTask";
// The picker's layout is kept in the plan under this name.
constexpr const char* kGoToTaskSelector = "GotoTask";

CViewBase* ActivePane(CBrenmoApp& app) {
  CQuelTabView* window = ActivePlanWindow(app);
  return window != nullptr ? window->GetActivePaneView() : nullptr;
}

CViewBarchart* ActiveGantt(CBrenmoApp& app) { return dynamic_cast<CViewBarchart*>(ActivePane(app)); }
CViewPERT* ActivePert(CBrenmoApp& app) { return dynamic_cast<CViewPERT*>(ActivePane(app)); }

// Opens the collapsed summaries above the task, so that it has a row.
void RevealTask(CViewBarchart& view, int task) {
  CTaskList* list = view.GetTaskList();
  const CBrenmoDoc* document = view.GetDocument();
  if (list == nullptr || document == nullptr) return;
  std::vector<int> above;
  // Collects the parents from the inside out. The count is capped at the number of tasks, so the
  // walk ends even if the parent links form a loop.
  for (int parent = CBrenmoDoc::GetParentTaskIndex(document->GetRecords(), task);
       parent >= 0 && above.size() < static_cast<std::size_t>(document->GetTaskCount());
       parent = CBrenmoDoc::GetParentTaskIndex(document->GetRecords(), parent))
    above.push_back(parent);
  bool opened = false;
  // Opens the outermost summary first: for a task in B inside A, `above` is {B, A} and A is
  // expanded before B.
  for (auto parent = above.rbegin(); parent != above.rend(); ++parent) {
    if (!list->IsTaskCollapsed(*parent)) continue;
    list->ExpandTask(*parent, true);
    opened = true;
  }
  // Rows are rebuilt once after all the expansions, and not at all when everything was already
  // open.
  if (opened) view.RebuildRows();
}

}  // namespace

// A null profile is allowed: the picker then starts on an empty ID and nothing is remembered.
bool GoToTask(CViewBarchart& view, Profile* profile, const GoToTaskPicker& pick) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return false;
  const std::string last = profile != nullptr ? profile->GetProfileString(kGoToTaskSection, kGoToTaskKey) : "";
  const std::optional<std::string> picked = pick(last);
  if (!picked) return false;
  // Cancelling has returned by now and leaves the remembered ID alone. The ID is written before it
  // is looked up, so it is kept even when no task is found.
  if (profile != nullptr) profile->WriteProfileString(kGoToTaskSection, kGoToTaskKey, *picked);
  const int task = picked->empty() ? -1 : document->GetTaskIndexById(*picked);
  if (task < 0) return false;
  // Must come before the move, because a task under a collapsed summary has no row to go to.
  RevealTask(view, task);
  return view.GoToTask(task, true);
}

bool GoToTask(CViewPERT& view, Profile* profile, const GoToTaskPicker& pick) {
  if (view.GetDocument() == nullptr) return false;
  const std::string last = profile != nullptr ? profile->GetProfileString(kGoToTaskSection, kGoToTaskKey) : "";
  const std::optional<std::string> picked = pick(last);
  if (!picked) return false;
  if (profile != nullptr) profile->WriteProfileString(kGoToTaskSection, kGoToTaskKey, *picked);
  return view.GoToPickedTask(*picked);
}

void RegisterGoToTaskCommand(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  target.OnUpdate(kGoToTaskCommand, [&app](CommandState& state) {
    DisableCmdWhileEditing(state, ActiveGantt(app) != nullptr || ActivePert(app) != nullptr);
  });
  target.OnCommand(kGoToTaskCommand, [&app](int) {
    CViewBase* view = ActivePane(app);
    if (view == nullptr || view->GetDocument() == nullptr) return;
    CBrenmoDoc& document = *view->GetDocument();
    QWidget* parent = app.MainFrame();
    // Captures the document by reference, which is enough because the picker is only called inside
    // the GoToTask calls below.
    const GoToTaskPicker pick = [&document, parent](const std::string& current) -> std::optional<std::string> {
      const std::optional<TaskPickResult> picked = PickTask(document, current, false, kGoToTaskSelector, parent);
      if (!picked) return std::nullopt;
      return picked->id;
    };
    // The casts choose the overload; for a pane of another type both give null and the command
    // does nothing.
    if (CViewBarchart* gantt = ActiveGantt(app)) GoToTask(*gantt, &app.GetProfile(), pick);
    if (CViewPERT* pert = ActivePert(app)) GoToTask(*pert, &app.GetProfile(), pick);
  });
}

}  // namespace quel
