/*
 * Adapts an open plan document to the interface through which the distribution graph reads its
 * plan. It borrows the document but owns the run services built on it, which serve as the results
 * plan.
 */
#pragma once
// The plan document as the distribution graph window's plan.
#include "document/risk/risk_run_services.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"

namespace quel {

class CBrenmoDoc;

class DocumentDistributionGraphPlan final : public IDistributionGraphPlan {
 public:
  explicit DocumentDistributionGraphPlan(CBrenmoDoc& document);

  // The reference points into this object, so it must not be kept longer than the object itself.
  IRiskResultsPlan& ResultsPlan() override { return services_; }
  IPrompt& Prompt() override;
  HistogramPlanFacts SettingsFacts(CRiskFile& results) override;
  std::string StoredSettings() override;
  std::filesystem::path DefaultSettingsFile() override;
  void StoreSettings(const DistributionGraphSettings& settings) override;
  void RerunWithResourceResults() override;
  // Never null here, unlike the interface's default.
  CBrenmoDoc* Document() override { return &document_; }
  HistogramRunFacts RunFacts() override;
  std::string FormatNumber(double value, int style, int decimals) override;
  std::string FormatDecimal(double value) override;
  bool ParseDate(std::string_view text, int& date, bool finish) override;
  bool ShowsTotals() override;
  void SetShowsTotals(bool totals) override;
  CPageSetup* GraphPageSetup() override;

 private:
  // Not owned; it has to stay alive as long as this object.
  CBrenmoDoc& document_;
  DocumentRiskRunServices services_;
};

}  // namespace quel
