/*
 * Answers the scatter plot window's questions by passing them on to the plan document, its plan
 * texts, settings and page setups. Nothing is cached here, so an answer reflects the document at
 * the moment of the call. Stored settings are read and written under one key, kScatterPlanData,
 * and the default file's path is worked out from the application context alone.
 */
#include "outputs/scatter/document_scatter_plan.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/plan_page_setups.h"
#include "model/plan_texts.h"
#include "platform/profile/initialisation_file.h"
#include "outputs/scatter/scatter_settings.h"

namespace quel {

DocumentScatterPlan::DocumentScatterPlan(CBrenmoDoc& document) : document_(document), services_(document) {}

IPrompt& DocumentScatterPlan::Prompt() { return document_.Context().Prompt(); }

std::string DocumentScatterPlan::PlanFile() { return document_.GetPathName().string(); }

std::string DocumentScatterPlan::FormatNumber(double value, int style, int decimals) {
  return document_.FormatNumber(value, style, decimals);
}

std::string DocumentScatterPlan::StoredSettings() { return document_.GetPlanTexts().GetPlanData(kScatterPlanData); }

std::filesystem::path DocumentScatterPlan::DefaultSettingsFile() {
  return ScatterDefaultSettingsFile(document_.Context());
}

void DocumentScatterPlan::StoreSettings(std::string_view text) {
  document_.GetPlanTexts().SetPlanData(kScatterPlanData, text);
}

// Null comes back both when the document's page setups are not PlanPageSetups and when Find gives
// none for the scatter plot; CScatterPlotDlg::PageSetup then uses a setup of its own.
CPageSetup* DocumentScatterPlan::GraphPageSetup() {
  auto* pageSetups = dynamic_cast<PlanPageSetups*>(document_.GetPlanPageSetups());
  return pageSetups != nullptr ? pageSetups->Find(kPageSetupScatter) : nullptr;
}

bool DocumentScatterPlan::ShowsTotals() { return document_.Settings().risk.m_bRiskShowTotals; }

void DocumentScatterPlan::SetShowsTotals(bool totals) { document_.Settings().risk.m_bRiskShowTotals = totals; }

std::filesystem::path ScatterDefaultSettingsFile(const ApplicationContext& context) {
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(context.m_strProgramFolder);
  return std::filesystem::path(GetAppDataFolder(ini, context.m_strProgramFolder, false)) /
         kScatterDefaultSettingsFileName;
}

}  // namespace quel
