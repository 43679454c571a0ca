/*
 * Binds a plan's resources command and gives its dialog four functions for files: two ask for a
 * path, and two write or read the resource file through the XML exchange.
 */
#include "app/plan_resources_command.h"

#include <filesystem>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/resource_view_commands.h"
#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/resources/ui/resource_dialog.h"
#include "exchange/framework/import.h"
#include "exchange/xml/xml_resource_export.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

namespace {

// The two prompts capture app by reference and are called after this function has returned, so the
// application must outlive the struct.
ResourceDialogFiles MakeResourceDialogFiles(CBrenmoApp& app) {
  ResourceDialogFiles files;
  files.promptSave = [&app](int type, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(type, name, title, -1).path;
  };
  files.promptOpen = [&app](int type, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptOpen(type, "", title, -1).path;
  };
  files.saveResources = [](CBrenmoDoc& plan, const std::string& path) {
    return WriteResourceExport(plan, std::filesystem::path(path));
  };
  files.loadResources = [](CBrenmoDoc& plan, const std::string& path, bool deleteAll) {
    CImport run(plan.Context(), plan);
    return ReadResourceExport(run, std::filesystem::path(path), deleteAll);
  };
  return files;
}

}  // namespace

void RegisterPlanResourcesCommand(CommandTarget& target, CBrenmoDoc& plan, CBrenmoApp& app) {
  target.OnUpdate(kPlanResourcesCommand, [&plan](CommandState& state) {
    // The resource table stays as it is while an analysis runs.
    DisableCmdWhileEditing(state, !plan.IsRiskRunning());
  });
  target.OnCommand(kPlanResourcesCommand, [&plan, &app](int) {
    // A command can arrive without its update rule having run, so the analysis is tested again
    // here, before the dialog opens on the resource table.
    if (plan.IsRiskRunning(true)) return;
    RunResourcesDialog(plan, MakeResourceDialogFiles(app), app.MainFrame());
  });
}

}  // namespace quel
