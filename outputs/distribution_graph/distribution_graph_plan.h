#pragma once
// What the distribution graph window needs of its plan: the results file's
// view of the plan, the prompt, the stored settings, and a new analysis run
// when resource results are missing. The plan document implements it in
// document_distribution_graph_plan.h; tests use a fixture plan.
#include <filesystem>
#include <string>
#include <string_view>

#include "outputs/common/histogram_plan_facts.h"

namespace quel {

class CBrenmoDoc;
class CPageSetup;
class CRiskFile;
class DistributionGraphSettings;
class IPrompt;
class IRiskResultsPlan;

// What the statistics rows show of the plan's risk options.
struct HistogramRunFacts {
  double discountRate = 0.0;  // yearly, a fraction
  int decimals = 2;           // the plan's cost decimals
  // Convergence of the mean plan finish [0] and total cost [1]: tolerance
  // in percent and the iterations over which it is tested.
  double convergenceTolerance[2] = {0.1, 0.1};
  int convergenceTestIterations[2] = {100, 100};
};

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

  // The plan document, whose task selector the task pane shows; null for
  // a plan without one (the pane then lists the results' tasks).
  virtual CBrenmoDoc* Document() { return nullptr; }

  // The plan's risk options; the defaults of a new plan unless overridden.
  virtual HistogramRunFacts RunFacts() { return {}; }
  // The plan's number texts: a style (0 plain, 1 grouped, 2 currency, 4
  // percent) with decimals, and a decimal with trailing zeros cut. Without
  // a plan's number settings: the point and no grouping.
  virtual std::string FormatNumber(double value, int style, int decimals);
  virtual std::string FormatDecimal(double value);

  // The plan's remaining/total flag of its results, shared with its other
  // result windows: true reports durations, costs and resource quantities
  // as remaining plus actual. Without a plan document, the results plan's
  // own option, which the window cannot change.
  // A date typed in the plan's date format as its plan time (finish sense
  // for an end); false for a text that is no date. Without a plan document
  // no text is a date.
  virtual bool ParseDate(std::string_view /*text*/, int& /*date*/, bool /*finish*/) { return false; }
  virtual bool ShowsTotals();
  virtual void SetShowsTotals(bool /*totals*/) {}
  // The plan's page setup of the distribution graph; null when it keeps
  // none.
  virtual CPageSetup* GraphPageSetup() { return nullptr; }
};

}  // namespace quel
