/*
 * Binds a plan's export and risk exchange commands to handlers that write a file through a
 * CDocPort or read risk data back. The rows of one table become pairs: an update rule that greys
 * the entry, and a handler that tests for a running analysis again before it opens the port. The
 * handlers keep the plan by pointer, so the plan must outlive the command table they are bound
 * into.
 */
#include "app/plan_export_command_table.h"

#include <QApplication>

#include <utility>

#include "app/string_ids.h"
#include "register/string_ids.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_command_binder.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/export/doc_port.h"
#include "exchange/framework/import_risk_command.h"
#include "exchange/ui/exchange_dialogs.h"
#include "platform/widgets/progress_window.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {
namespace {

constexpr const char* kRiskDataFileName = "PlanRiskData";

// One export entry: id keys the update rule and handler names the entry in the command table, so
// both must belong to the same command.
struct PlanExportCommand {
  int id;
  const char* handler;
  // The export type the dialog opens with.
  int type;
};

// The XER toolbar button opens with the version 5 entry, the File menu's
// XER export with version 6.
constexpr PlanExportCommand kPlanExports[] = {
    {kExportPlanCommand, "OnFileExport", kExportTypePlanXml},
    {kExportForeignCommand, "OnExportToMpp", kExportTypeMspXml},
    {kExportXerMenuCommand, "OnExportXerFile", kExportTypeXer6},
    {kExportXerToolbarCommand, "OnSaveAsXer6", kExportTypeXer5},
    {kExportXerCommand, "OnExportXer", kExportTypeXer6},
};

}  // namespace

bool ExportRisksOfPlan(CBrenmoDoc& plan) {
  IPlanDocumentShell* shell = plan.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  if (dialogs == nullptr) return false;
  // Used when the shell remembers no folders. It lasts for this call, so whatever the prompt keeps
  // in it is lost on return.
  FileDialogFolders runFolders;
  FileDialogFolders* remembered = shell->GetRememberedFolders();
  CFilePrompt prompt(plan.Context(), *dialogs, remembered != nullptr ? *remembered : runFolders);
  const FilePromptResult chosen =
      prompt.PromptSave(DocTypeRiskProfile, kRiskDataFileName, LoadResString(kStrRiskDataTitle), -1);
  if (chosen.accepted == 0) return false;
  CDocPort exporter(plan);
  const bool written = exporter.ExportRiskData(chosen.path);
  plan.Context().SetStatusText(LoadResString(kStrExportComplete));
  return written;
}

void AddPlanExportCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan) {
  CBrenmoDoc* doc = &plan;
  // A running analysis holds iteration values in the plan.
  const auto enabledWhenIdle = [doc](CommandState& state) {
    // On false the state stays as that call left it; going on would let Enable overwrite it.
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(!doc->IsRiskRunning());
  };
  // The command may arrive without its update (an accelerator).
  const auto exportable = [doc] { return !doc->IsRiskRunning(true); };
  for (const PlanExportCommand& command : kPlanExports) {
    handlers.updatesById[command.id] = enabledWhenIdle;
    // The type is held by value, one per handler: the toolbar row opens with kExportTypeXer5 and
    // the menu row with kExportTypeXer6, though both run this same body.
    handlers.Command(command.handler, [doc, exportable, type = command.type](int) {
      if (!exportable()) return;
      CDocPort port(*doc);
      // The Microsoft Project export shows its stages while Microsoft Project works.
      port.makeProgressWindow = []() -> std::unique_ptr<IProgressWindow> {
        // Under a plain QCoreApplication no widget may be made, so the port gets a null window.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
        return MakeImportProgressWindow(QApplication::activeWindow());
      };
      port.ExportPlan(type);
    });
  }
  handlers.Command("OnImportRisks", [doc, exportable](int) {
    if (exportable()) ImportPlanRiskData(*doc);
  });
  handlers.Command("OnExportRisks", [doc, exportable](int) {
    if (exportable()) ExportRisksOfPlan(*doc);
  });
}

void RegisterPlanExportCommands(CommandTarget& target, CBrenmoDoc& plan) {
  DocumentCommandHandlers handlers;
  AddPlanExportCommandHandlers(handlers, plan);
  AddDocumentUpdateRules(handlers, plan);
  BindDocumentCommandHandlers(target, handlers);
}

}  // namespace quel
