/*
 * Answers the questions of IRiskResultsPlan from stored values instead of a calculated schedule.
 * AddTask and AddResource extend the record store and the lists removed and resourceTotals
 * together, so an index they return fits both the records and the matching list. The formatting
 * methods put their arguments into the text, which lets a test see from the written file what the
 * writer passed. The two reporting methods only append to lists that a test can read afterwards.
 */
#pragma once
// A plan for results-file tests: tasks, resources and assignments in a real
// record store, the results file at a given path, and every other value the
// results file asks for held in plain members that a test sets between
// iterations. Texts of values are simple and recognisable ("12d", "T40s",
// "$3.50", "12.50%"). Run errors and shown file errors are recorded.
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "risk/results/risk_results_plan.h"

namespace quel {

// The members are read at the time of each call, so a value changed between two calls is seen by
// the next one. GetRecords hands out a reference to a member, so this object must outlive its use.
class FixtureResultsPlan final : public IRiskResultsPlan {
 public:
  explicit FixtureResultsPlan(std::filesystem::path riskFile) : file(std::move(riskFile)) {}

  // Appends a task of the given type; its assignments (resource, amount,
  // risk slot) form its block of the assignment table.
  int AddTask(const std::string& id, const std::string& description, int type = kTaskNormal,
              const std::vector<CAssignment>& assignments = {}) {
    CTask task = records.GetDefaultTask();
    task.ID = id;
    task.Description = description;
    task.TaskType = type;
    // Must be read before the assignments are appended, because the present count is the index the
    // first of them will get. With three in the table and two to add, the block is 3 and 4. A task
    // without assignments gets a count of 0.
    task.FirstAssignment = records.GetAssignmentCount();
    task.AssignmentCount = static_cast<int>(assignments.size());
    for (const CAssignment& assignment : assignments) records.AppendAssignment(assignment);
    records.AppendTask(task);
    // One flag for each task, at the task's own index. A test sets it to take the task out of an
    // iteration.
    removed.push_back(false);
    return records.GetTaskCount() - 1;
  }
  static CAssignment Assignment(int resource, double amount, int risk) {
    CAssignment assignment;
    assignment.Resource = resource;
    assignment.Amount = amount;
    assignment.Risk = risk;
    return assignment;
  }
  int AddResource(const std::string& id, const std::string& description,
                  const std::vector<CSubResourceEntry>& entries = {}) {
    CResource resource;
    resource.ID = id;
    resource.Description = description;
    resource.SubResources = entries;
    records.AppendResource(resource);
    // Keeps one total for each resource, at the same index as its record.
    resourceTotals.push_back(0.0);
    return records.GetResourceCount() - 1;
  }
  // The pointer is not tested, so the index must be one that AddTask returned.
  CTask& Task(int index) { return *records.GetTask(index); }

  // ---- IRiskResultsPlan ------------------------------------------------------
  const PlanRecords& GetRecords() const override { return records; }
  std::filesystem::path GetRiskFilePath() const override { return file; }
  std::string GetPlanTitle() const override { return title; }
  RiskResultsOptions GetRiskResultsOptions() const override { return options; }
  RiskPlanConstants GetPlanConstants() const override { return constants; }
  double GetRiskFingerprint() const override { return fingerprint; }
  // With fingerprintBeside set, the number is supplied through a function. The value is copied
  // into it here, so changing fingerprint later does not alter a number already begun.
  PendingNumber BeginRiskFingerprint() const override {
    return fingerprintBeside ? PendingNumber([value = fingerprint] { return value; }) : PendingNumber(fingerprint);
  }
  RiskDocumentSettings GetDocumentSettings() const override { return documentSettings; }

  bool IsTaskRemovedInIteration(int task) const override {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Unknown tasks count as not removed.
    return task >= 0 && static_cast<std::size_t>(task) < removed.size() && removed[static_cast<std::size_t>(task)];
  }
  RiskPlanDates GetPlanDates() const override { return dates; }
  double GetPlanTotalCost() const override { return totalCost; }
  double GetTaskCost(char kind, int index) const override {
    // An unknown task costs 0, as does a kind other than the three letters below.
    const CTask* task = records.TryGetTask(index);
    if (task == nullptr) return 0.0;
    switch (kind) {
      case 'r':
        return task->RemainingCost;
      case 'b':
        return task->BudgetCost;
      case 'a':
        return task->ActualCost;
      default:
        return 0.0;
    }
  }
  void GetResourceTotals(std::span<double> totals) const override {
    // Copies up to the shorter of the two lengths. Slots of the span beyond the known totals keep
    // what the caller had in them.
    for (std::size_t i = 0; i < totals.size() && i < resourceTotals.size(); ++i) totals[i] = resourceTotals[i];
  }
  // Both numbers are written whatever irrCode is, so a test can pair any code with any values.
  int ComputeCashFlow(double& npvOut, double& irrOut) const override {
    npvOut = npv;
    irrOut = irr;
    return irrCode;
  }
  std::string GetIrrFailureReason(int code) const override { return Format("reason %d", code); }
  void AddRunError(const std::string& text) override { runErrors.push_back(text); }
  void ShowFileError(const CFileException& error) override { shownFileErrors.push_back(error.m_cause); }

  // A plain difference with no calendar behind it: from 10 to 25 is 15 for any task.
  int GetWorkingDuration(int /*task*/, int from, int to) const override { return to - from; }
  bool IsTaskInPlanCostSums(int /*task*/) const override { return true; }
  bool GetResourceQuantities(int resource, double& remaining, double& budget, double& actual) const override {
    // For an unknown resource the three outputs are left untouched. Every known one gets the same
    // three quantities.
    if (resource < 0 || resource >= records.GetResourceCount()) return false;
    remaining = resourceRemaining;
    budget = resourceBudget;
    actual = resourceActual;
    return true;
  }
  double GetNpvTarget() const override { return npvTarget; }
  double GetIrrTarget() const override { return irrTarget; }

  std::string FormatMagnitudeNumber(double value) const override { return "n" + FormatFixed(value, 2); }
  std::string FormatDuration(int subUnits, bool elapsed, int task) const override {
    // The task index is part of the text for working durations only: 12 for task 3 gives "12d@3",
    // and 12 elapsed gives "12e".
    return elapsed ? Format("%de", subUnits) : Format("%dd@%d", subUnits, task);
  }
  std::string FormatDate(int planTime, bool finishSense) const override {
    return Format("T%d%s", planTime, finishSense ? "f" : "s");
  }
  // Days of January 2000 (plan time 0 is the 1st at midnight), either sense.
  std::string FormatDateXml(int planTime, bool withTime, bool /*finishSense*/) const override {
    const int units = constants.subUnitsPerDay;
    const int day = planTime / units + 1;
    // With 24 sub-units a day, plan time 34 is day 2 with 10 units over, each worth 60 minutes, so
    // the time is 10:00. The sub-units must divide 1440 evenly, or the inner integer division
    // loses minutes. The month never advances, so plan times have to stay within 31 days and not
    // be negative.
    const int minutes = (planTime % units) * (24 * 60 / units);
    std::string text = Format("2000-01-%02d", day);
    if (withTime) text += Format("T%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
  }
  std::string FormatCurrency(double value) const override { return "$" + FormatFixed(value, 2); }
  std::string FormatPercent(double value, int decimals) const override { return FormatFixed(value, decimals) + "%"; }
  int GetCurrencyDecimals() const override { return currencyDecimals; }

  PlanRecords records;
  std::filesystem::path file;
  std::string title = "Site Plan";
  RiskResultsOptions options{1000, false, false, false};
  RiskPlanConstants constants;
  RiskDocumentSettings documentSettings;
  double fingerprint = 4096.5;
  // The fingerprint is made beside the writer: the header gets it only
  // when it is asked for.
  bool fingerprintBeside = false;
  std::vector<bool> removed;
  RiskPlanDates dates{1, 1, 1, 1};
  double totalCost = 0.0;
  std::vector<double> resourceTotals;
  double npv = 0.0;
  double irr = 0.0;
  int irrCode = 0;
  double resourceRemaining = 0.0;
  double resourceBudget = 0.0;
  double resourceActual = 0.0;
  double npvTarget = 0.0;
  double irrTarget = 0.0;
  int currencyDecimals = 2;
  std::vector<std::string> runErrors;
  std::vector<int> shownFileErrors;
};

}  // namespace quel
