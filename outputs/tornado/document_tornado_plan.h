/*
 * Lets the tornado window work against ITornadoPlan while the data stays in the document. The
 * class holds little of its own: a reference to the document and the risk services built on it.
 * Calls either go straight to the document or, through ResultsPlan, to those services.
 */
#pragma once
// The plan document as the tornado graph window's plan.
#include "document/risk/risk_run_services.h"
#include "outputs/tornado/tornado_plan.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

class DocumentTornadoPlan final : public ITornadoPlan {
 public:
  explicit DocumentTornadoPlan(CBrenmoDoc& document);

  // The reference points into this object, so it must not be kept longer than the object itself.
  IRiskResultsPlan& ResultsPlan() override { return services_; }
  IPrompt& Prompt() override;
  TornadoSensitivityState SensitivityState() override;
  bool SensitivityMark(int task, int mark) override;
  void MarkSensitivityTasks() override;
  bool EnsureSensitivityCalculated(bool riskEvents) override;
  std::string BuiltPlanValue(std::string_view section, std::string_view key) override;
  int FindTaskTextField(std::string_view name) override;
  std::string TaskFieldText(const CTask& task, int field) override;
  double ParseNumber(std::string_view text) override;
  std::string FormatNumber(double value, int style, int decimals) override;
  std::string StoredSettings() override;
  std::filesystem::path DefaultSettingsFile() override;
  void StoreSettings(std::string_view text) override;
  void BookmarkTasks(const std::vector<int>& tasks) override;
  CPageSetup* GraphPageSetup() override;

 private:
  // Not owned: the document must outlive this object.
  CBrenmoDoc& document_;
  DocumentRiskRunServices services_;
};

// "TornadoGraphDefaultSettings.xml" in the per-user data folder.
std::filesystem::path TornadoDefaultSettingsFile(const ApplicationContext& context);

}  // namespace quel
