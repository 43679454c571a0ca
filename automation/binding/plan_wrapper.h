#pragma once
// The wrapper of a plan as a whole: the operations the plan-level automation
// objects call on their plan (files, dates, fields), each checking its
// arguments and recording a refusal as an error number and text that the
// calling member reports. The operations that need no plan (open, new) work
// through the host. A wrapper is reached only after its handle's validity
// check, so every operation on the plan finds the plan open.
#include <cstdint>
#include <string>

#include "automation/binding/plan_document_ref.h"
#include "platform/automation/result_codes.h"

namespace quel {

class AutomationHost;
class CBrenmoDoc;
class CRiskFile;
class PlanDates;
class Variant;

// The yes/no analysis options a script reads and sets one by one.
enum class RiskOptionFlag {
  kResourceLevelAfterEachIteration,
  kCalculateSensitivityForTaskCosts,
  kCalculateSensitivityForTaskDurations,
  kCreateProbabilisticCashFlowValues,
  kSaveNpvAndIrrValues,
  kSaveResourceData,
  kIgnoreCorrelationBetweenRisks,
  kRestoreIgnoredTasks,
};

class CPlanWrapper {
 public:
  CPlanWrapper(AutomationHost& host, PlanDocumentRef document) : host_(host), document_(std::move(document)) {}
  virtual ~CPlanWrapper() = default;

  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // After a change through automation: the plan is marked modified and, with
  // automatic time analysis on, scheduled at once; a problem of that
  // analysis is recorded (5620) and returned, the change itself stands.
  int AfterChange();

  // Save (plain), Save As and Export (keep the plan's own path).
  bool SavePlanAs(const std::string& path, bool plainSave, bool keepPath);
  // Saves first when asked (a failed save does not stop the close), then
  // closes the plan without close events or questions.
  bool ClosePlan(bool save, const std::string& path);
  bool OpenPlan(const std::string& path, bool suppressNotes, CBrenmoDoc*& opened);
  // The program's new-plan command; refused when it leaves no active plan.
  bool NewPlan(CBrenmoDoc*& created);
  std::string GetPath() const;
  // Dates target 0 copies no dates, 1 the baseline dates, 2-16 user dates 1-15.
  bool Baseline(int datesTarget, bool remainingToOriginalDuration, bool remainingToBudgetCost,
                bool remainingToBudgetResources);
  // Kinds 0 start to start, 1 start to finish, 2 finish to start, 3 finish
  // to finish; a whole number of the plan's sub-units.
  bool GetWorkingTime(double first, double second, int kind, int& count);
  // Unit 0 days, 1 sub-units.
  bool GetNextWorkingDate(double start, int duration, int unit, double& date);
  bool GetFieldDescription(int fieldId, std::string& text);

  // ---- Risk analysis (automation/risk/plan_wrapper_risk_run.cpp) ----
  // Runs the analysis with the plan's options as the program's command does
  // (its start events, progress window and messages); the after-analysis
  // events follow whether or not it completed. True when it completed.
  bool Analyse();
  // One iteration's value (iterations from 1) of a task (by ID, empty: the
  // plan), a resource (type 0) or the cash flow (6 IRR, 7 NPV).
  bool RiskResult(int iteration, int type, const std::string& item, Variant& value);
  // The results file is current; its status text is left as the error text.
  bool RskFileIsValid();
  // Every iteration's values of the listed tasks ("<Entire Plan>" the plan),
  // resources and cash-flow items ("NPV", "IRR") as delimited text.
  bool ExportRiskData(const std::string& path, const std::string& tasks, const std::string& resources,
                      const std::string& cashFlows);
  // The value of risk `index`'s (from 0) distribution at the cumulative
  // probability, to four decimals.
  bool SampleFromDistribution(int index, double probability, double& value);
  // The next number of the plan's random generator, in (0, 1).
  double GetRand();

  // ---- Percentiles and statistics (automation/risk/plan_wrapper_risk_percentiles.cpp) ----
  // Task types 1 duration, 2 start, 3 finish, 4 float, 5 cost; plan types
  // add 0 resource, 6 IRR, 7 NPV. Plan user field kinds 0 text, 1 integer,
  // 2 decimal, 3 start date, 4 finish date. A field unsuited to the type
  // (and statistic) is refused with 5653.
  bool SetTaskPercentiles(int type, const std::string& fieldName, double percentile, bool showProgress);
  bool GetTaskPercentile(const std::string& taskId, int type, double percentile, Variant& value);
  bool SetPlanPercentiles(int type, int fieldKind, int slot, double percentile, const std::string& resource);
  bool GetPlanPercentile(int type, double percentile, const std::string& resource, Variant& value);
  bool SetTaskStatistics(int type, const std::string& fieldName, int statistic);
  bool GetTaskStatistic(const std::string& taskId, int type, int statistic, Variant& value);
  bool SetPlanStatistics(int type, int fieldKind, int slot, int statistic, const std::string& resource);
  bool GetPlanStatistic(int type, int statistic, const std::string& resource, Variant& value);
  // 0 below the distribution, 100 at or above its end; 0 when there is no
  // distribution (a task without data, plan start and float).
  bool GetCumulativePercentageAtTaskValue(const std::string& taskId, int type, const Variant& value,
                                          double& percentage);
  bool GetCumulativePercentageAtPlanValue(int type, const Variant& value, const std::string& resource,
                                          double& percentage);
  // A client's value in the result's units: durations and float from their
  // text, dates from their text in start or finish sense, amounts as numbers.
  double ValueInResultUnits(const Variant& value, int type);

  // ---- Distribution analyzer and XML (automation/risk/plan_wrapper_risk_xml.cpp) ----
  // Adds a result distribution to the distribution analyzer's data file.
  bool AddToDistributionAnalyzer(int type, const std::string& item);
  // The same for a distribution of the client's numbers (dates for types 2
  // and 3): a one-dimensional array of R8 or DATE values, else
  // DISP_E_TYPEMISMATCH in `result`.
  bool AddToDistributionAnalyzer2(const Variant& values, const std::string& name, int type, HRESULT& result);
  // Appends one "Distribution" to the "Distributions" of an XML file.
  bool ExportToXML(int type, const std::string& item, const std::string& path);

  // ---- Analysis and convergence options (automation/risk/plan_wrapper_risk_options.cpp) ----
  // Analysis options: a setter checks, stores, then runs the after-change
  // step; a refused value changes nothing. Getters always succeed.
  bool GetIterations(int& value);
  bool SetIterations(int value);
  // 1 Monte Carlo, 2 Latin hypercube, 3 convergence.
  bool GetSimulationType(int& value);
  bool SetSimulationType(int value);
  bool GetUseRandomNumberSeed(bool& value);
  bool SetUseRandomNumberSeed(bool value);
  // 1 to 999,999,999: a seed of 0 would stall the generator.
  bool GetRandomNumberSeed(int& value);
  bool SetRandomNumberSeed(std::int64_t value);
  bool GetRiskFlag(RiskOptionFlag flag, bool& value);
  bool SetRiskFlag(RiskOptionFlag flag, bool value);
  // Convergence options: stored and the plan marked modified, with no
  // analysis. Changes are percentages, read back rounded to 4 decimals.
  bool GetMeanPlanCostIterations(int& value);
  bool SetMeanPlanCostIterations(int value);
  bool GetMeanPlanFinishIterations(int& value);
  bool SetMeanPlanFinishIterations(int value);
  bool GetMeanPlanCostChange(double& value);
  bool SetMeanPlanCostChange(double value);
  bool GetMeanPlanFinishChange(double& value);
  bool SetMeanPlanFinishChange(double value);
  // 0 either plan finish or cost, 1 finish, 2 cost, 3 both.
  bool GetConvergedWhen(int& value);
  bool SetConvergedWhen(int value);

  // ---- Sensitivity settings (automation/risk/plan_wrapper_sensitivity.cpp) ----
  // Stored and the plan marked modified, with no analysis. Methods 0
  // Pearson, 1 Spearman rank; measures 0 start, 1 duration, 2 finish;
  // against 0 all tasks, 1 logical predecessors, 2 child tasks. An empty
  // task ID measures the plan (its duration against all tasks only).
  bool GetDurationMethod(int& value);
  bool SetDurationMethod(int value);
  bool GetCostMethod(int& value);
  bool SetCostMethod(int value);
  bool SetDurationSensitivitySettings(const std::string& taskId, int measure, int against, bool calculateNow);
  bool SetCostSensitivitySettings(const std::string& taskId, int against, bool calculateNow);
  std::string GetDurationMeasureOfTask();
  std::string GetCostMeasureOfTask();
  bool GetDurationMeasureOf(int& value);
  bool GetDurationAgainst(int& value);
  bool GetCostAgainst(int& value);
  // From the current results, with the progress window; refused (5649)
  // when the results are missing or out of date.
  bool CalculateSensitivity();
  // ---- Plan information (plan_wrapper_information.cpp) ----
  // The texts are stored as given. Which text: the enumeration below.
  enum class InfoText { Title, SubTitle1, SubTitle2, Planner, Company, Manager, Notes };
  std::string GetInfoText(InfoText which) const;
  bool SetInfoText(InfoText which, const std::string& text);
  // Dates are client DATE values; 0.0 reads for a date the plan lacks.
  double GetStartDate() const;
  // On the time axis and not after the data date.
  bool SetStartDate(double value);
  double GetDataDate() const;
  // The start of the value's day, on the axis and after every actual date.
  bool ChangeDataDate(double value);
  double GetDCFStartDate() const;
  // The value's day; 0.0 or a day off the axis leaves no DCF start date.
  bool SetDCFStartDate(double value);
  double GetFinishDateCalculated() const;
  int GetStartWeek() const;
  bool SetStartWeek(int week);
  int GetWeekStartDay() const;
  bool SetWeekStartDay(int day);
  int GetDCFCashDirection() const;
  bool SetDCFCashDirection(int direction);
  // A percentage; the plan keeps the fraction.
  double GetDCFDiscountRate() const;
  bool SetDCFDiscountRate(double percent);
  int GetDCFPeriod() const;
  bool SetDCFPeriod(int period);
  int GetPlanningUnit() const;
  // Day, hour or quarter hour (1, 24, 96); converts the whole plan.
  bool SetPlanningUnit(int subUnitsPerDay);
  // Sums over the tasks that count: not summaries, monitors or tasks
  // absent in this risk iteration.
  enum class CostSum { Budget, Actual, Remaining, Total };
  double GetCostSum(CostSum which) const;

 private:
  // The wrapper of a plan that closed refuses every operation (6880).
  CBrenmoDoc* OpenDocument();
  bool Refuse(int number, unsigned int stringId);
  bool RefuseWithText(int number, std::string text);
  // The date's plan time in the given sense; a date off the plan's time
  // axis is refused.
  bool PlaceOnAxis(const PlanDates& dates, double value, bool finish, int& time);
  // Stores a risk setting when it is in range (else 5001, nothing changed);
  // convergence and sensitivity settings mark the plan modified, analysis
  // options run the after-change step.
  template <typename Store>
  bool StoreRiskOption(bool inRange, bool analysisOption, Store store);
  // The plan's results file when it holds current results; otherwise the
  // file's status text becomes the error text (5640).
  bool OpenCurrentResults(CRiskFile& file);
  // Selects a result distribution: a task's (empty ID: the plan's), a
  // resource's (type 0) or the cash flow's (6, 7).
  bool SelectDistribution(CRiskFile& file, int type, const std::string& item);
  // Stores through `store`, then the after-change step; true.
  template <typename Store>
  bool StoreAndAfterChange(Store store);

  AutomationHost& host_;
  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The plan wrapper's numbers.
inline constexpr int kErrorPlanAnalysisProblem = 5620;
inline constexpr int kErrorPlanNeedsName = 5621;
inline constexpr int kErrorPlanCannotOpen = 5622;
inline constexpr int kErrorPlanNotSaved = 5623;
inline constexpr int kErrorPlanRiskText = 5640;
inline constexpr int kErrorRiskNoDistribution = 5646;
inline constexpr int kErrorRiskDistributionInvalid = 5648;
inline constexpr int kErrorRiskResultsNotCurrent = 5649;
inline constexpr int kErrorPlanSensitivityMeasure = 5650;
inline constexpr int kErrorSensitivityNeedsSummary = 5651;
inline constexpr int kErrorRiskTaskMissing = 5652;
inline constexpr int kErrorPercentileFieldUnsuited = 5653;
inline constexpr int kErrorPlanNotRestructured = 6461;
// A date the date type refuses carries this number with its own message.
inline constexpr int kErrorInvalidDate = 1;

}  // namespace quel
