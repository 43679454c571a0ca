#include "app/distribution_analyzer_command.h"

#include "app/brenmo_app.h"
#include "core/application_context.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "platform/profile/profile.h"

namespace quel {

std::filesystem::path DistributionAnalyzerDataFile(CBrenmoApp& app) {
  return AnalyzerDataPath(app.GetAppDataFolder(false));
}

void OpenDistributionAnalyzer(CBrenmoApp& app, QWidget* parent) {
  const bool remember = app.GetProfile().GetProfileInt(kAnalyzerProfileSection, kAnalyzerRememberKey, 0) != 0;
  CDistrAnalyzerDlg model(nullptr, DistributionAnalyzerDataFile(app), remember);
  DistrAnalyzerServices services;
  services.promptOpen = [&app]() -> std::filesystem::path {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptOpen(DocTypeRiskDistribution, {}, {}, -1).path;
  };
  services.promptSave = [&app]() -> std::filesystem::path {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(DocTypeRiskDistribution, "RiskDistribution", {}, -1).path;
  };
  DistrAnalyzerDialog::DoModal(model, app.Context().Prompt(), &app.GetProfile(), std::move(services), parent);
}

void DropDistributionAnalyzerDataAtStart(CBrenmoApp& app) {
  if (app.GetProfile().GetProfileInt(kAnalyzerProfileSection, kAnalyzerRememberKey, 0) != 0) return;
  DropAnalyzerDistributions(DistributionAnalyzerDataFile(app));
}

}  // namespace quel
