/*
 * Binds the resource commands of a plan window to their dialogs and routes double clicks in the
 * resource views to commands. Each handler looks up the active view when it runs, because the user
 * may have switched views since registration. The handlers keep references to the plan and to the
 * file services, so these must live as long as the command target can call them. The dialog parent
 * is a function for the same reason: it is asked only when a dialog is about to open.
 */
#include "app/resource_view_commands.h"

#include <filesystem>
#include <string>
#include <utility>

#include "document/brenmo_doc.h"
#include "document/editing/ui/task_resources_dialog.h"
#include "document/files/file_prompt.h"
#include "document/resources/ui/resource_dialog.h"
#include "exchange/framework/import.h"
#include "exchange/xml/xml_resource_export.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/task_resources_command.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/res_graph_commands.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// The Gantt or PERT chart that is the active view, or null.
CViewBase* ActiveTaskChart(const CBrenmoDoc& plan) {
  // With no active view both casts give null, so callers need to test only the result.
  CViewBase* view = GetActivePlanView(plan);
  return dynamic_cast<CViewBarchart*>(view) != nullptr || dynamic_cast<CViewPERT*>(view) != nullptr ? view : nullptr;
}

// The callbacks store references, so context, dialogs and folders must outlive the returned
// struct. A fresh CFilePrompt is made for each prompt, and only the path of its answer is passed
// on.
ResourceDialogFiles MakeResourceDialogFiles(ApplicationContext& context, IFileDialogSystem& dialogs,
                                            FileDialogFolders& folders) {
  ResourceDialogFiles files;
  files.promptSave = [&context, &dialogs, &folders](int type, const std::string& name, const std::string& title) {
    CFilePrompt prompt(context, dialogs, folders);
    return prompt.PromptSave(type, name, title, -1).path;
  };
  files.promptOpen = [&context, &dialogs, &folders](int type, const std::string& title) {
    CFilePrompt prompt(context, dialogs, folders);
    return prompt.PromptOpen(type, "", title, -1).path;
  };
  files.saveResources = [](CBrenmoDoc& plan, const std::string& path) {
    return WriteResourceExport(plan, std::filesystem::path(path));
  };
  files.loadResources = [](CBrenmoDoc& plan, const std::string& path, bool deleteAll) {
    // The import run is made for one file and ends with the call.
    CImport run(plan.Context(), plan);
    return ReadResourceExport(run, std::filesystem::path(path), deleteAll);
  };
  return files;
}

}  // namespace

void RegisterResourceViewCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent) {
  target.OnUpdate(kTaskResourcesCommand, [&plan](CommandState& state) {
    int task = -1;
    CViewBase* chart = ActiveTaskChart(plan);
    // A chart alone is not enough: it must also report a current task. The task number itself is
    // not used here.
    state.Enable(chart != nullptr && chart->GetCurrentTask(&task));
  });
  // The chart is looked up again instead of relying on the enabled state, and without one the
  // command does nothing.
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

void RegisterPlanResourcesCommand(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent,
                                  ApplicationContext& context, IFileDialogSystem& dialogs, FileDialogFolders& folders) {
  target.OnUpdate(kPlanResourcesCommand, [&plan](CommandState& state) {
    // The resource table stays as it is while an analysis runs.
    DisableCmdWhileEditing(state, !plan.IsRiskRunning());
  });
  target.OnCommand(kPlanResourcesCommand, [&plan, dialogParent, &context, &dialogs, &folders](int) {
    OpenPlanResourcesDialog(plan, dialogParent(), context, dialogs, folders);
  });
}

void OpenPlanResourcesDialog(CBrenmoDoc& plan, QWidget* parent, ApplicationContext& context, IFileDialogSystem& dialogs,
                             FileDialogFolders& folders) {
  // The command's update handler checks this too, but callers that come here directly bypass it.
  if (plan.IsRiskRunning(true)) return;
  RunResourcesDialog(plan, MakeResourceDialogFiles(context, dialogs, folders), parent);
}

void ConnectResGraphCommands(CViewResGraph& graph, std::function<void(int command)> runCommand) {
  graph.SetResourcesCommand([run = std::move(runCommand)](int /*resource*/) {
    // The plan keeps no current resource yet: the command opens on its own.
    if (run) run(kPlanResourcesCommand);
  });
}

void ConnectResSheetCommands(CViewResSheet& sheet, std::function<void(int command)> runCommand) {
  // The first handler takes a copy because the second one moves runCommand; moving it here already
  // would leave the attributes command without a callback.
  sheet.SetResourcesCommand([run = runCommand](int /*resource*/) {
    if (run) run(kPlanResourcesCommand);
  });
  sheet.SetAttributesCommand([run = std::move(runCommand)] {
    if (run) run(kResGraphAttributesCommand);
  });
}

}  // namespace quel
