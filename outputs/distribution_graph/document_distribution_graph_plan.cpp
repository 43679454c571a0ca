/*
 * Answers the distribution graph's questions by forwarding each one to the plan document, so
 * settings, number formats and dates come from the open plan. Nothing is cached here: each call
 * reads the document again, and changes such as the totals flag or stored settings go straight
 * back into it. A rerun also goes through the document, after the option that saves resource
 * results has been switched on.
 */
#include "outputs/distribution_graph/document_distribution_graph_plan.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/print/page_setup.h"
#include "document/print/plan_page_setups.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "outputs/common/distribution_graph_settings.h"

namespace quel {

// The document is kept by reference and also handed to the run services, so it must outlive this
// object.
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

// Writes into the same plan texts that StoredSettings reads from; the default settings file is
// only passed along as a path.
void DocumentDistributionGraphPlan::StoreSettings(const DistributionGraphSettings& settings) {
  settings.SaveToPlan(document_.GetPlanTexts(), false, DefaultSettingsFile());
}

// The option must be set before the run, since it decides whether resource results are saved. It
// stays on in the plan's settings afterwards.
void DocumentDistributionGraphPlan::RerunWithResourceResults() {
  document_.Settings().risk.m_bSaveResInfo = true;
  document_.RunRiskAnalysis(nullptr, false, false);
  // Clears the running state once the run call has returned, as the interface promises its
  // callers.
  document_.SetRiskRunning(false);
}

HistogramRunFacts DocumentDistributionGraphPlan::RunFacts() {
  const PlanSettings& settings = document_.Settings();
  HistogramRunFacts facts;
  facts.discountRate = settings.npv.DiscountRate;
  facts.decimals = document_.GetNumberFormat().Settings().costDecimals;
  // Index 0 is the plan finish and 1 the total cost, in the settings as in the facts, so the pairs
  // are copied index by index.
  for (int measure = 0; measure < 2; ++measure) {
    facts.convergenceTolerance[measure] = settings.risk.m_dRiskConvergenceTol[measure];
    facts.convergenceTestIterations[measure] = settings.risk.m_nRiskConvergenceIncs[measure];
  }
  return facts;
}

std::string DocumentDistributionGraphPlan::FormatNumber(double value, int style, int decimals) {
  return document_.FormatNumber(value, style, decimals);
}

std::string DocumentDistributionGraphPlan::FormatDecimal(double value) {
  return document_.GetNumberFormat().FormatDecimal(value);
}

bool DocumentDistributionGraphPlan::ParseDate(std::string_view text, int& date, bool finish) {
  return document_.ParseDate(text, date, finish);
}

bool DocumentDistributionGraphPlan::ShowsTotals() { return document_.Settings().risk.m_bRiskShowTotals; }

void DocumentDistributionGraphPlan::SetShowsTotals(bool totals) { document_.Settings().risk.m_bRiskShowTotals = totals; }

CPageSetup* DocumentDistributionGraphPlan::GraphPageSetup() {
  // The cast gives null both when the document has no page setups and when they are of another
  // type; either way the caller gets null.
  auto* pageSetups = dynamic_cast<PlanPageSetups*>(document_.GetPlanPageSetups());
  return pageSetups != nullptr ? pageSetups->Find(kPageSetupDistributionGraph) : nullptr;
}

}  // namespace quel
