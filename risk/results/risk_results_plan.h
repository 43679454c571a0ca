#pragma once
// What the risk results file needs of its plan. The plan document
// implements it; tests use a small fixture plan.
//
// The writer reads the task, assignment and resource tables through
// GetRecords() (IDs, descriptions, types, flags, dates, floats, durations,
// assignment risk slots and amounts, sub-resource entries); everything that
// is not a plain record field comes through the calls below. The tables must
// not change shape between the header and the last record of a run.
#include <filesystem>
#include <span>
#include <string>

#include "core/pending_number.h"
#include "risk/results/risk_results_types.h"

namespace quel {

class CFileException;
class PlanRecords;
struct ScheduleData;

class IRiskResultsPlan {
 public:
  virtual ~IRiskResultsPlan() = default;

  // ---- Shape and settings --------------------------------------------------
  virtual const PlanRecords& GetRecords() const = 0;
  // The results file of the plan (see MakeRiskResultsPath); empty when the
  // plan has never been saved.
  virtual std::filesystem::path GetRiskFilePath() const = 0;
  // The plan document's title, stored in the plan's names record.
  virtual std::string GetPlanTitle() const = 0;
  virtual RiskResultsOptions GetRiskResultsOptions() const = 0;
  virtual RiskPlanConstants GetPlanConstants() const = 0;
  // The fingerprint of the plan as the risk analysis sees it; a results file
  // is current while it holds the same value.
  virtual double GetRiskFingerprint() const = 0;
  // The same for the header of a new results file, which holds it only once
  // the file is complete: it may still be in the making beside the run, and
  // the plan may change once this returns.
  virtual PendingNumber BeginRiskFingerprint() const { return PendingNumber(GetRiskFingerprint()); }
  virtual RiskDocumentSettings GetDocumentSettings() const = 0;

  // ---- The current (just scheduled) iteration ------------------------------
  // The iteration has switched the task off (probabilistic existence or
  // branching); the task's own IgnoreTask flag is read from its record.
  virtual bool IsTaskRemovedInIteration(int task) const = 0;
  // The iteration's results where the time analysis kept them from the
  // records (TimeAnalysis::KeptRiskResults); null: the records hold them.
  virtual const ScheduleData* GetKeptResults() const { return nullptr; }
  virtual RiskPlanDates GetPlanDates() const = 0;
  virtual double GetPlanTotalCost() const = 0;
  // A task's own cost: 'r' remaining, 'b' budget, 'a' actual.
  virtual double GetTaskCost(char kind, int task) const = 0;
  // One total per resource of the plan (totals.size() is the resource
  // count), as the plan's per-resource totals give them. Must not allocate:
  // it is called once per iteration.
  virtual void GetResourceTotals(std::span<double> totals) const = 0;
  // The NPV and the internal rate of return (a fraction, not a percentage)
  // of the plan's cash flow with its NPV settings; returns the code of the
  // IRR calculation, 0 when it succeeded.
  virtual int ComputeCashFlow(double& npv, double& irr) const = 0;
  // The reason text of a non-zero IRR code.
  virtual std::string GetIrrFailureReason(int code) const = 0;
  // Adds a message to the run's error list.
  virtual void AddRunError(const std::string& text) = 0;
  // Shows the message of a file error that the results file cannot word
  // itself (headless: it becomes the last error).
  virtual void ShowFileError(const CFileException& error) = 0;

  // ---- Reference values of the readers ---------------------------------------
  // The working duration in sub-units between two plan times on the task's
  // calendar.
  virtual int GetWorkingDuration(int task, int from, int to) const = 0;
  // False for tasks that stay out of the plan's cost sums (roll-up marker).
  virtual bool IsTaskInPlanCostSums(int task) const = 0;
  // Sums over the tasks not ignored of the resource's remaining, budget and
  // actual quantities (including what it receives as a sub-resource); false
  // for a resource the plan does not have.
  virtual bool GetResourceQuantities(int resource, double& remaining, double& budget, double& actual) const = 0;
  virtual double GetNpvTarget() const = 0;
  virtual double GetIrrTarget() const = 0;

  // ---- Texts of values ---------------------------------------------------------
  // A number with thousands separators and decimals by magnitude (none from
  // 1000 up, one from 100, two from 10, else three).
  virtual std::string FormatMagnitudeNumber(double value) const = 0;
  // A duration in sub-units: elapsed (24 hours a day, 7 days a week) or
  // working time on the task's calendar.
  virtual std::string FormatDuration(int subUnits, bool elapsed, int task) const = 0;
  // A plan time as the plan's date text, in start or finish sense.
  virtual std::string FormatDate(int planTime, bool finishSense) const = 0;
  // A plan time as an XML date "YYYY-MM-DD", with "THH:MM:00" when withTime.
  virtual std::string FormatDateXml(int planTime, bool withTime, bool finishSense) const = 0;
  virtual std::string FormatCurrency(double value) const = 0;
  virtual std::string FormatPercent(double value, int decimals) const = 0;
  virtual int GetCurrencyDecimals() const = 0;
};

}  // namespace quel
