/*
 * Answers the distribution graph's requests by passing them to the plan document it was built on,
 * which it holds on to, so the document must outlive it. Stored settings are read from the plan's
 * texts and saved there too, with the default settings file handed along.
 */
#include "risk/outputs/distribution_graph/document_distribution_graph_plan.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/plan_texts.h"
#include "risk/outputs/common/distribution_graph_settings.h"

namespace quel {

DocumentDistributionGraphPlan::DocumentDistributionGraphPlan(CBrenmoDoc& document)
    : document_(document), services_(document) {}

IPrompt& DocumentDistributionGraphPlan::Prompt() { return document_.Context().Prompt(); }

HistogramPlanFacts DocumentDistributionGraphPlan::SettingsFacts(CRiskFile& results) {
  return GetHistogramPlanFacts(document_, results, -1);
}

std::string DocumentDistributionGraphPlan::StoredSettings() {
  return document_.GetPlanTexts().GetPlanData(kHistogramPlanData);
}

std::filesystem::path DocumentDistributionGraphPlan::DefaultSettingsFile() {
  return DistributionGraphDefaultSettingsFile(document_.Context());
}

void DocumentDistributionGraphPlan::StoreSettings(const DistributionGraphSettings& settings) {
  settings.SaveToPlan(document_.GetPlanTexts(), false, DefaultSettingsFile());
}

void DocumentDistributionGraphPlan::RerunWithResourceResults() {
  // The option must be on before the run starts, or that run would not save the resource results
  // it is made for. It stays on afterwards.
  document_.Settings().risk.m_bSaveResInfo = true;
  document_.RunRiskAnalysis(nullptr, false, false);
  document_.SetRiskRunning(false);
}

}  // namespace quel
