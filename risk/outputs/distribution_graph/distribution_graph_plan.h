#pragma once
// What the distribution graph window needs of its plan: the results file's
// view of the plan, the prompt, the stored settings, and a new analysis run
// when resource results are missing. The plan document implements it in
// document_distribution_graph_plan.h; tests use a fixture plan.
#include <filesystem>
#include <string>

#include "risk/outputs/common/histogram_plan_facts.h"

namespace quel {

class CRiskFile;
class DistributionGraphSettings;
class IPrompt;
class IRiskResultsPlan;

class IDistributionGraphPlan {
 public:
  virtual ~IDistributionGraphPlan() = default;

  virtual IRiskResultsPlan& ResultsPlan() = 0;
  virtual IPrompt& Prompt() = 0;
  // What the settings check against the plan and the opened results.
  virtual HistogramPlanFacts SettingsFacts(CRiskFile& results) = 0;
  // The plan's stored "HISTOGRAM" text (empty when none) and the per-user
  // default settings file.
  virtual std::string StoredSettings() = 0;
  virtual std::filesystem::path DefaultSettingsFile() = 0;
  virtual void StoreSettings(const DistributionGraphSettings& settings) = 0;
  // Closes the error and warning lists an earlier run left open.
  virtual void CloseRiskMessageWindows() {}
  // Switches on saving resource results and runs the analysis again with
  // the plan's options; the plan is not left in the running state.
  virtual void RerunWithResourceResults() = 0;
};

}  // namespace quel
