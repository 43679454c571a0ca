#include "exchange/framework/import_risk_command.h"

#include <filesystem>
#include <fstream>

#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/framework/import.h"
#include "document/string_ids.h"
#include "exchange/string_ids.h"
#include "platform/files/private_folder.h"
#include "risk/inputs/plan_risk_list.h"

namespace quel {
namespace {

// The log's name, the same for every import, in the user's own folder.
constexpr const char* kRiskLogName = "Ris377.tmp.txt";

// Every risk of the plan deleted, the last first, and the undo steps that
// might bring back what no longer exists.
void DeleteAllRisks(CBrenmoDoc& plan) {
  plan.ClearUndoList();
  PlanRiskList& risks = plan.GetRiskList();
  HeldRiskDeletions held(risks);
  for (int index = risks.GetCount() - 1; index >= 0; --index) plan.DeleteRisk(index);
}

}  // namespace

bool ImportPlanRiskData(CBrenmoDoc& plan) {
  IPlanDocumentShell* shell = plan.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  if (dialogs == nullptr) return false;
  ApplicationContext& context = plan.Context();
  FileDialogFolders runFolders;
  FileDialogFolders* remembered = shell->GetRememberedFolders();
  CFilePrompt prompt(context, *dialogs, remembered != nullptr ? *remembered : runFolders);
  const FilePromptResult chosen =
      prompt.PromptOpen(DocTypeRiskProfile, {}, LoadResString(kStrRiskTextImportTitle), -1);
  if (chosen.accepted == 0) return false;
  if (ShowDocumentMessage(context, LoadResString(kStrRiskTextReplaceQuestion), PromptButtons::YesNo,
                          PromptIcon::Question, PromptResult::No)
          .result != PromptResult::Yes)
    return false;

  // The log goes to a folder only this user can read: it names the plan's
  // tasks and resources.
  const std::filesystem::path folder = PerUserFolderPlace("Quellarion");
  const std::filesystem::path logPath = folder / kRiskLogName;
  std::ofstream log;
  if (MakePrivateFolder(folder)) log.open(logPath, std::ios::binary | std::ios::trunc);
  if (!log) {
    ShowDocumentMessage(context, Format(LoadResString(kStrRiskTextLogNotOpened), logPath.string()));
    return false;
  }
  CImport run(context, plan);
  run.SetErrorFile(&log);
  run.DelimitedText().SetSeparator(',');
  bool replaced = false;
  const bool read = run.ImportRiskText(chosen.path, [&plan, &replaced] {
    DeleteAllRisks(plan);
    replaced = true;
  });
  log.close();
  run.SetStatusBarText(LoadResString(kStrReady));
  if (run.GetErrorCount() > 0) {
    // The desktop's program reads the log after this returns, so it stays;
    // the next import empties it.
    // Without a program to show it, the planner is told where it lies.
    if (!context.Shell().OpenDocument(logPath))
      ShowDocumentMessage(context, Format(LoadResString(kStrRiskTextLogNotShown), logPath.string()));
  } else {
    ShowDocumentMessage(context, read ? Format(LoadResString(kStrRiskTextImported), plan.GetRiskList().GetCount())
                                      : LoadResString(kStrRiskTextImportError),
                        PromptButtons::Ok, PromptIcon::Information);
    std::error_code error;
    std::filesystem::remove(logPath, error);
  }
  // A file that could not be used changed nothing.
  if (replaced) plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return read;
}

}  // namespace quel
