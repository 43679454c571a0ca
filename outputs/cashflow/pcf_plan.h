#pragma once
// What the probabilistic cash-flow window needs of its plan. The plan
// document implements it in document_pcf_plan.h.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class CPageSetup;
class IPrompt;
class PlanCashFlow;
class PlanRecords;

class IPcfPlan {
 public:
  virtual ~IPcfPlan() = default;

  virtual PlanCashFlow& CashFlow() = 0;
  // The tasks, whose nudge dates the early and late series move.
  virtual PlanRecords& Records() = 0;
  virtual IPrompt& Prompt() = 0;
  // The risk results file; the data file lies beside it.
  virtual std::filesystem::path ResultsFile() = 0;

  // The stored window settings, the per-user default file, storing a text.
  virtual std::string StoredSettings() = 0;
  virtual std::filesystem::path DefaultSettingsFile() = 0;
  virtual void StoreSettings(std::string_view text) = 0;

  // Discounting: the yearly rate as a fraction, the period type, the start
  // date and whether the first period is discounted too.
  virtual double DiscountRate() = 0;
  virtual int DiscountPeriod() = 0;
  virtual int DiscountStartDate() = 0;
  virtual bool DiscountFirstPeriod() = 0;
  virtual void StoreDiscount(double rate, int period, int start) = 0;

  virtual int DataDate() = 0;
  virtual void RunTimeAnalysis() = 0;

  // The plot's look text kept with the plan ("PCFIOPlotFormatting").
  virtual std::string StoredPlotLook() = 0;
  virtual void StorePlotLook(std::string_view text) = 0;
  // A date typed by the planner: 0 for an empty or unreadable text.
  virtual int ParseDate(std::string_view text) = 0;
  // False, with the date unchanged, for a text that is not a date.
  virtual bool TryParseDate(std::string_view text, int& date) = 0;
  // The plan's page setup of the cash-flow window (null: none).
  virtual CPageSetup* GraphPageSetup() = 0;
  // Opens a help topic.
  virtual void ShowHelp(std::string_view topic) = 0;

  // A value of the resource (by ID) as the table shows it, a period start.
  virtual std::string FormatValue(double value, std::string_view resourceId) = 0;
  virtual std::string FormatStartDate(int date) = 0;
  // Numbers as the exports and the earned-value dialog write them: the
  // plan's currency form, plain digits with `decimals` (-1: the plan's
  // cost decimals) and the trimmed decimal form.
  virtual std::string FormatCost(double value) = 0;
  virtual std::string FormatPlain(double value, int decimals) = 0;
  virtual std::string FormatTrimmed(double value) = 0;
  // A number typed by the planner in the plan's form; false when the text
  // is not one.
  virtual bool ParseNumber(std::string_view text, double& value) = 0;
  // The plan's title, file and cost units as the copied data names them.
  virtual std::string PlanTitle() = 0;
  virtual std::string PathName() = 0;
  virtual std::string CostUnits() = 0;
  // "ID - Name" of a resource by index; the default cash-flow resource.
  virtual std::string ResourceText(int resource) = 0;
  virtual std::string ResourceId(int resource) = 0;
  virtual std::string ResourceDescription(int resource) = 0;
  virtual int DefaultCashFlowResource() = 0;

  // The collection period of the plan's risk analysis; a run collecting
  // the cash flow by the period type (false when it did not complete).
  virtual int CollectionPeriod() = 0;
  virtual bool RunRiskAnalysisCollectingBy(int periodType) = 0;
};

}  // namespace quel
