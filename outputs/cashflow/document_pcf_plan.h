/*
 * Adapts a plan document to the IPcfPlan interface, through which the cash-flow window reads plan
 * data, stores its settings and starts analyses. The object keeps only a reference to the document
 * and an optional callback for the risk analysis, so it is cheap to create.
 */
#pragma once
// The plan document as the cash-flow window's plan.
#include <functional>

#include "outputs/cashflow/pcf_plan.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

class DocumentPcfPlan final : public IPcfPlan {
 public:
  // `runAnalysis` runs the plan's risk analysis as the program does (with
  // its progress window) and tells whether it completed; none: the plan
  // runs it by itself.
  explicit DocumentPcfPlan(CBrenmoDoc& document, std::function<bool()> runAnalysis = {})
      : document_(document), runAnalysis_(std::move(runAnalysis)) {}

  PlanCashFlow& CashFlow() override;
  PlanRecords& Records() override;
  IPrompt& Prompt() override;
  std::filesystem::path ResultsFile() override;
  std::string StoredSettings() override;
  std::filesystem::path DefaultSettingsFile() override;
  void StoreSettings(std::string_view text) override;
  double DiscountRate() override;
  int DiscountPeriod() override;
  int DiscountStartDate() override;
  bool DiscountFirstPeriod() override;
  void StoreDiscount(double rate, int period, int start) override;
  int DataDate() override;
  void RunTimeAnalysis() override;
  std::string StoredPlotLook() override;
  void StorePlotLook(std::string_view text) override;
  // Gives 0 when the text does not read; TryParseDate reports the failure instead.
  int ParseDate(std::string_view text) override;
  bool TryParseDate(std::string_view text, int& date) override;
  void ShowHelp(std::string_view topic) override;
  CPageSetup* GraphPageSetup() override;
  std::string FormatValue(double value, std::string_view resourceId) override;
  std::string FormatStartDate(int date) override;
  std::string FormatCost(double value) override;
  std::string FormatPlain(double value, int decimals) override;
  std::string FormatTrimmed(double value) override;
  bool ParseNumber(std::string_view text, double& value) override;
  std::string PlanTitle() override;
  std::string PathName() override;
  std::string CostUnits() override;
  std::string ResourceText(int resource) override;
  // Falls back to "_COST" for an index without a resource.
  std::string ResourceId(int resource) override;
  std::string ResourceDescription(int resource) override;
  int DefaultCashFlowResource() override;
  int CollectionPeriod() override;
  // Changes the plan's risk settings before running and does not put them back.
  bool RunRiskAnalysisCollectingBy(int periodType) override;

 private:
  // Not owned: the document must outlive this object.
  CBrenmoDoc& document_;
  // May be empty; it is tested at each run, and then the document runs the analysis itself.
  std::function<bool()> runAnalysis_;
};

// "PCFDefaultSettings.xml" in the per-user data folder.
std::filesystem::path PcfDefaultSettingsFile(const ApplicationContext& context);

}  // namespace quel
