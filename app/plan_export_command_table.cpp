#include "app/plan_export_command_table.h"

#include <utility>

#include "app/string_ids.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/export/doc_port.h"
#include "exchange/framework/import_risk_command.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {
namespace {

constexpr const char* kRiskDataFileName = "PlanRiskData";

struct PlanExportCommand {
  int id;
  // The export type the dialog opens with.
  int type;
};

// The XER toolbar button opens with the version 5 entry, the File menu's
// XER export with version 6.
constexpr PlanExportCommand kPlanExports[] = {
    {kExportPlanCommand, kExportTypePlanXml},     {kExportForeignCommand, kExportTypeForeign},
    {kExportXerMenuCommand, kExportTypeXer6},     {kExportXerToolbarCommand, kExportTypeXer5},
    {kExportXerCommand, kExportTypeXer6},
};

}  // namespace

bool ExportRisksOfPlan(CBrenmoDoc& plan) {
  IPlanDocumentShell* shell = plan.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  if (dialogs == nullptr) return false;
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

void RegisterPlanExportCommands(CommandTarget& target, std::function<CBrenmoDoc*()> activePlan) {
  const auto enabledWithPlan = [activePlan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    // A running analysis holds iteration values in the plan.
    const CBrenmoDoc* plan = activePlan();
    state.Enable(plan != nullptr && !plan->IsRiskRunning());
  };
  // The command may arrive without its update (an accelerator).
  const auto exportablePlan = [activePlan]() -> CBrenmoDoc* {
    CBrenmoDoc* plan = activePlan();
    return plan != nullptr && !plan->IsRiskRunning(true) ? plan : nullptr;
  };
  for (const PlanExportCommand& command : kPlanExports) {
    target.OnUpdate(command.id, enabledWithPlan);
    target.OnCommand(command.id, [exportablePlan, type = command.type](int) {
      if (CBrenmoDoc* plan = exportablePlan()) CDocPort(*plan).ExportPlan(type);
    });
  }
  target.OnUpdate(kImportRisksCommand, enabledWithPlan);
  target.OnCommand(kImportRisksCommand, [exportablePlan](int) {
    if (CBrenmoDoc* plan = exportablePlan()) ImportPlanRiskData(*plan);
  });
  target.OnUpdate(kExportRisksCommand, enabledWithPlan);
  target.OnCommand(kExportRisksCommand, [exportablePlan](int) {
    if (CBrenmoDoc* plan = exportablePlan()) ExportRisksOfPlan(*plan);
  });
}

}  // namespace quel
