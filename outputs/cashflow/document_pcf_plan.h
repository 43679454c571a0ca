#pragma once
// The plan document as the cash-flow window's plan.
#include "outputs/cashflow/pcf_plan.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

class DocumentPcfPlan final : public IPcfPlan {
 public:
  explicit DocumentPcfPlan(CBrenmoDoc& document) : document_(document) {}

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
  void StoreDiscount(double rate, int period) override;
  int DataDate() override;
  void RunTimeAnalysis() override;
  std::string FormatValue(double value, std::string_view resourceId) override;
  std::string FormatStartDate(int date) override;
  std::string ResourceText(int resource) override;
  std::string ResourceId(int resource) override;
  int DefaultCashFlowResource() override;
  int CollectionPeriod() override;
  bool RunRiskAnalysisCollectingBy(int periodType) override;

 private:
  CBrenmoDoc& document_;
};

// "PCFDefaultSettings.xml" in the per-user data folder.
std::filesystem::path PcfDefaultSettingsFile(const ApplicationContext& context);

}  // namespace quel
