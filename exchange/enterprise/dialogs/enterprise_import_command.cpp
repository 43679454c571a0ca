/*
 * Runs one import from the settings to the importer's result, and hands the login on to the new
 * plan when it succeeds. The running flag and the hold on time analysis are scope objects, so
 * neither depends on how the import ends.
 */
#include "exchange/enterprise/dialogs/enterprise_import_command.h"

#include <exception>

#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/document_messages.h"
#include "exchange/enterprise/writeback/kept_vantry_connection.h"
#include "exchange/string_ids.h"

namespace quel::enterprise {

// Uses the same ImportFoldersIn layout that the importer is given, so both agree on the log
// folder.
std::filesystem::path VantryWarningsFile(const std::filesystem::path& privateTempFolder) {
  return ImportFoldersIn(privateTempFolder).log / "VantryImportWarningsAPI.txt";
}

int RunEnterpriseImportCommand(EnterpriseImportRun& run) {
  const std::optional<ImporterVersion> version = PrepareIntegrationSettings(run.integration);
  // Without a version nothing has started yet: the flag was never set and the bridge was not
  // waited for.
  if (!version) return 0;
  WaitForEndingBridge(run.bridge);
  const std::filesystem::path warnings = VantryWarningsFile(run.privateTempFolder);
  // Cleared on every way out, an exception's included.
  struct RunningFlag {
    // Only a reference, so the run must outlive this guard; an empty function is allowed and
    // skipped.
    const std::function<void(bool)>& set;
    explicit RunningFlag(const std::function<void(bool)>& setter) : set(setter) {
      if (set) set(true);
    }
    ~RunningFlag() {
      if (set) set(false);
    }
  } running(run.setImportRunning);
  int result = 0;
  try {
    // Declared inside the try, so it has ended before the handler shows its message, while the
    // running flag outside stays set until the function returns.
    TimeAnalysisSuspension suspension(run.context);
    CVantryJImport importer(*version, VantryImportSetup{run.context, run.plans, run.makeProgressWindow,
                                                         run.integration.ProgramFolder(), warnings,
                                                         ImportFoldersIn(run.privateTempFolder), run.handedOver,
                                                         run.saveAsTarget, run.dialogs});
    result = importer.Import();
    // The new plan keeps the import's login for its write-back.
    if (result == 1 && importer.NewPlan() != nullptr) KeepVantryConnection(*importer.NewPlan(), importer.Connection());
  } catch (const std::exception&) {
    if (ShowDocumentMessage(run.context, LoadResString(kStrVantryImportError), PromptButtons::YesNo,
                            PromptIcon::Warning, PromptResult::No)
            .result == PromptResult::Yes)
      run.context.Shell().OpenDocument(warnings);
  }
  return result;
}

}  // namespace quel::enterprise
