#pragma once
// What the scatter plot window needs of its plan: the results file's view of
// the plan, the prompt, the plan file's path, its number forms and the
// stored settings. The plan document implements it in
// document_scatter_plan.h; tests use a fixture plan.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class CPageSetup;
class IPrompt;
class IRiskResultsPlan;

class IScatterPlan {
 public:
  virtual ~IScatterPlan() = default;

  virtual IRiskResultsPlan& ResultsPlan() = 0;
  virtual IPrompt& Prompt() = 0;
  // The plan file for which item choices are kept.
  virtual std::string PlanFile() = 0;
  // The plan's number forms: style 4 a number with the percent sign, 3 plain.
  virtual std::string FormatNumber(double value, int style, int decimals) = 0;

  // The plan's stored "SCATTERPLOT" text (empty when none), the per-user
  // default file, and storing a new text.
  virtual std::string StoredSettings() = 0;
  virtual std::filesystem::path DefaultSettingsFile() = 0;
  virtual void StoreSettings(std::string_view text) = 0;

  // The plan's page setup for the scatter plot; null when the plan keeps
  // none.
  virtual CPageSetup* GraphPageSetup() = 0;

  // The plan's remaining/total flag of its results, shared with its other
  // result windows: true reports durations, costs and resource quantities
  // as remaining plus actual.
  virtual bool ShowsTotals() = 0;
  virtual void SetShowsTotals(bool totals) = 0;
};

}  // namespace quel
