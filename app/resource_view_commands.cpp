#include "app/resource_view_commands.h"

#include <utility>

#include "document/editing/ui/task_resources_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/task_resources_command.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

// The Gantt or PERT chart that is the active view, or null.
CViewBase* ActiveTaskChart(const CBrenmoDoc& plan) {
  CViewBase* view = GetActivePlanView(plan);
  return dynamic_cast<CViewBarchart*>(view) != nullptr || dynamic_cast<CViewPERT*>(view) != nullptr ? view : nullptr;
}

}  // namespace

void RegisterResourceViewCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent) {
  target.OnUpdate(kTaskResourcesCommand, [&plan](CommandState& state) {
    int task = -1;
    CViewBase* chart = ActiveTaskChart(plan);
    state.Enable(chart != nullptr && chart->GetCurrentTask(&task));
  });
  target.OnCommand(kTaskResourcesCommand, [&plan, dialogParent](int) {
    if (CViewBase* chart = ActiveTaskChart(plan))
      RunTaskResourcesCommand(*chart, [&](TaskResourcesEdit& edit) { return RunTaskResourcesDialog(edit, dialogParent()); });
  });
  target.OnUpdate(kSelectResourceCommand, [&plan](CommandState& state) {
    // Not while a cell is being edited.
    DisableCmdWhileEditing(state, dynamic_cast<CViewResGraph*>(GetActivePlanView(plan)) != nullptr);
  });
  target.OnCommand(kSelectResourceCommand, [&plan, dialogParent](int) {
    if (auto* graph = dynamic_cast<CViewResGraph*>(GetActivePlanView(plan)))
      graph->OnSelectResource([&](ResourcePickList& list) { return RunSelectResourceDialog(list, dialogParent()); });
  });
}

void ConnectResGraphCommands(CViewResGraph& graph, std::function<void(int command)> runCommand) {
  graph.SetResourcesCommand([run = std::move(runCommand)](int /*resource*/) {
    // The plan keeps no current resource yet: the command opens on its own.
    if (run) run(kPlanResourcesCommand);
  });
}

}  // namespace quel
