/*
 * Adapts a CBrenmoDoc to IScatterPlan, so that the scatter plot window can work without knowing
 * the document class; the results view comes from a services object held beside it.
 */
#pragma once
// The plan document as the scatter plot window's plan.
#include "document/risk/risk_run_services.h"
#include "outputs/scatter/scatter_plan.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

class DocumentScatterPlan final : public IScatterPlan {
 public:
  explicit DocumentScatterPlan(CBrenmoDoc& document);

  IRiskResultsPlan& ResultsPlan() override { return services_; }
  IPrompt& Prompt() override;
  std::string PlanFile() override;
  std::string FormatNumber(double value, int style, int decimals) override;
  std::string StoredSettings() override;
  std::filesystem::path DefaultSettingsFile() override;
  void StoreSettings(std::string_view text) override;
  CPageSetup* GraphPageSetup() override;
  bool ShowsTotals() override;
  void SetShowsTotals(bool totals) override;

 private:
  // Held by reference, so the document must outlive this object.
  CBrenmoDoc& document_;
  // Lives as long as this object, which bounds the reference ResultsPlan() hands out.
  DocumentRiskRunServices services_;
};

// "ScatterGraphDefaultSettings.xml" in the per-user data folder.
std::filesystem::path ScatterDefaultSettingsFile(const ApplicationContext& context);

}  // namespace quel
