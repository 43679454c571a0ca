#pragma once
// The wrapper of a plan as a whole: the operations the plan-level automation
// objects call on their plan (files, dates, fields), each checking its
// arguments and recording a refusal as an error number and text that the
// calling member reports. The operations that need no plan (open, new) work
// through the host. A wrapper is reached only after its handle's validity
// check, so every operation on the plan finds the plan open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class CTaskField;

class CQuelTabView;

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
  bool SetTaskStatistics(int type, const std::string& fieldName, int statistic, bool showProgress);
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

  // ---- Plan options (plan_wrapper_options.cpp) ----
  // The separators are one character each and differ from each other.
  enum class OptionText { CurrencySymbol, ThousandsSeparator, DecimalSymbol };
  std::string GetOptionText(OptionText which) const;
  bool SetOptionText(OptionText which, const std::string& text);
  // The numeric options as the automation members give and take them
  // (flags -1 or 0 out, any non-zero in); each setter checks its range.
  enum class OptionNumber {
    CurrencySymbolPrefixed,
    DecimalPlaces,
    DateFormat,
    ScheduleProgressedTasks,
    ScheduleStartToStartLags,
    ScheduleStretchTasks,
    ScheduleUnlinkedHammocks,
    CriticalityMethod,
    CriticalFloatLimit,
    VeryCriticalFloatLimit,
    TimeFormat,
    DurationFormat,
    DurationShowSubUnitLabel,
    DurationShowSubUnit,
    DurationDecimalPlaces,
    TimeHoursPerDay,
    TimeDaysPerWeek,
    TimeDefaultStartTime,
  };
  int GetOptionNumber(OptionNumber which) const;
  bool SetOptionNumber(OptionNumber which, int value);
  // Link types 0 to 3; the lag calendar as its text ("<Preceding Task>",
  // a calendar's exact name ...).
  bool GetDefaultLinkCalendar(int linkType, std::string& text);
  bool SetDefaultLinkCalendar(int linkType, const std::string& text);

  // ---- Plan user fields (plan_wrapper_user_fields.cpp) ----
  // Kinds 0 text, 1 integer, 2 decimal, 3 start date, 4 finish date, 5
  // flag; 0-based slots (30 texts and flags, 15 of the others). Dates are
  // client DATE values of a calendar day, 0.0 for none.
  bool GetUserText(int slot, std::string& text);
  bool SetUserText(int slot, const std::string& text);
  bool GetUserInteger(int slot, int& value);
  bool SetUserInteger(int slot, int value);
  bool GetUserDecimal(int slot, double& value);
  bool SetUserDecimal(int slot, double value);
  bool GetUserFlag(int slot, int& value);
  bool SetUserFlag(int slot, int value);
  bool GetUserDate(bool finish, int slot, double& value);
  bool SetUserDate(bool finish, int slot, double value);
  bool GetUserFieldDescription(int kind, int slot, std::string& text);
  bool SetUserFieldDescription(int kind, int slot, const std::string& text);

  // ---- Task user field definitions and codes (plan_wrapper_task_fields.cpp) ----
  // A field is found by its GUID, a code by its text (ignoring case and
  // surrounding blanks). These record refusals but run no after-change
  // step: the calling objects do.
  bool TaskUserFieldExists(const std::string& guid) const;
  bool TaskUserFieldCodeExists(const std::string& guid, const std::string& code) const;
  bool GetTaskUserFieldID(const std::string& guid, std::string& name);
  bool SetTaskUserFieldID(const std::string& guid, const std::string& name);
  bool GetTaskUserFieldType(const std::string& guid, int& type);
  // Types 1 to 8; refused while a task holds a value of the field.
  bool SetTaskUserFieldType(const std::string& guid, int type);
  bool AddTaskUserField(const std::string& name, int type, std::string& guid);
  bool RemoveTaskUserField(const std::string& guid);
  bool AddTaskUserFieldCode(const std::string& guid, const std::string& code, const std::string& description);
  bool SetTaskUserFieldCodeID(const std::string& guid, const std::string& code, const std::string& newCode);
  std::string GetTaskUserFieldCodeID(const std::string& guid, const std::string& code) const;
  bool SetTaskUserFieldCodeDescription(const std::string& guid, const std::string& code,
                                       const std::string& description);
  std::string GetTaskUserFieldCodeDescription(const std::string& guid, const std::string& code) const;
  bool RemoveTaskUserFieldCode(const std::string& guid, const std::string& code);
  // The GUIDs of the user fields, in field id order.
  std::vector<std::string> TaskUserFieldGuids() const;
  // The codes of a field as stored, in its order.
  std::vector<std::string> TaskUserFieldCodes(const std::string& guid) const;

  // ---- Plan windows (automation/views/plan_wrapper_workspaces.cpp) ----
  // The workspace file opened in a new window of the plan, which takes the
  // placement, sheets and views the file keeps; the plan is marked modified.
  // Null, refused with 5629, when the file did not load.
  CQuelTabView* LoadWorkspace(const std::string& path);
  // The plan window closed with its sheets and views, after the
  // after-change step; the plan stays open in its other windows.
  void RemoveWorkspace(const CQuelTabView& window);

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
  // The open plan when the plan user field kind and slot exist; else null
  // with the refusal recorded.
  CBrenmoDoc* SlotDocument(int kind, int slot);
  // The user field of the GUID; null with 5624 recorded when it is gone.
  CTaskField* UserFieldOf(const std::string& guid);
  // Stores through `store`, then the after-change step; true.
  template <typename Store>
  bool StoreAndAfterChange(Store store);

  AutomationHost& host_;
  PlanDocumentRef document_;
  // The sampling table of the risk sampled last, kept while that risk holds
  // the same distribution, so that samples drawn one call at a time cost a
  // comparison and a table lookup each.
  struct KeptSamplingTable;
  std::shared_ptr<KeptSamplingTable> samplingTable_;
  int errorNumber_ = 0;
  std::string errorText_;
};

template <typename Store>
bool CPlanWrapper::StoreAndAfterChange(Store store) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  store(*plan);
  // A problem of the scheduling that follows does not undo the change.
  AfterChange();
  errorNumber_ = 0;
  errorText_.clear();
  return true;
}

// The plan wrapper's numbers.
inline constexpr int kErrorPlanAnalysisProblem = 5620;
inline constexpr int kErrorPlanNeedsName = 5621;
inline constexpr int kErrorPlanCannotOpen = 5622;
inline constexpr int kErrorPlanNotSaved = 5623;
inline constexpr int kErrorPlanRiskText = 5640;
// Results taken out of the plan (percentiles, exports) fail with a text and
// no number of their own.
inline constexpr int kErrorRiskResultsText = 0;
inline constexpr int kErrorRiskNoDistribution = 5646;
inline constexpr int kErrorRiskDistributionInvalid = 5648;
inline constexpr int kErrorRiskResultsNotCurrent = 5649;
inline constexpr int kErrorPlanSensitivityMeasure = 5650;
inline constexpr int kErrorSensitivityNeedsSummary = 5651;
inline constexpr int kErrorRiskTaskMissing = 5652;
inline constexpr int kErrorPercentileFieldUnsuited = 5653;
inline constexpr int kErrorTaskUserFieldGone = 5624;
inline constexpr int kErrorTaskUserFieldExists = 5625;
inline constexpr int kErrorTaskUserFieldInUse = 5626;
inline constexpr int kErrorTaskUserFieldCodeExists = 5627;
inline constexpr int kErrorTaskUserFieldCodeRenamedOnto = 5628;
inline constexpr int kErrorCalendarMissing = 5630;
inline constexpr int kErrorPlanNotRestructured = 6461;
// A date the date type refuses carries this number with its own message.
inline constexpr int kErrorInvalidDate = 1;

}  // namespace quel
