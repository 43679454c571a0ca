#pragma once
// A plan document with a risk results file written for it: the results
// file's view of the document (records, texts of values from the plan's own
// formats, everything else from plain members), a percentile host that hands
// it out and records what the services showed, and a writer that runs a
// results file of n iterations whose values a test sets per iteration.
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "document/risk/risk_percentile_fields.h"
#include "document/fields/task_field_writer_host.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "tests/document/document_test_context.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class DocumentResultsPlan final : public IRiskResultsPlan {
 public:
  DocumentResultsPlan(CBrenmoDoc& plan, std::filesystem::path file) : plan_(plan), file_(std::move(file)) {}

  const PlanRecords& GetRecords() const override { return plan_.GetRecords(); }
  std::filesystem::path GetRiskFilePath() const override { return file_; }
  std::string GetPlanTitle() const override { return "Percentiles"; }
  RiskResultsOptions GetRiskResultsOptions() const override { return options; }
  RiskPlanConstants GetPlanConstants() const override {
    RiskPlanConstants constants;
    constants.subUnitsPerDay = plan_.GetSubUnitsPerDay();
    return constants;
  }
  double GetRiskFingerprint() const override { return fingerprint; }
  RiskDocumentSettings GetDocumentSettings() const override { return {}; }
  bool IsTaskRemovedInIteration(int /*task*/) const override { return false; }
  RiskPlanDates GetPlanDates() const override { return dates; }
  double GetPlanTotalCost() const override { return totalCost; }
  double GetTaskCost(char /*kind*/, int task) const override {
    const CTask* record = plan_.GetRecords().TryGetTask(task);
    return record != nullptr ? record->RemainingCost : 0.0;
  }
  void GetResourceTotals(std::span<double> totals) const override {
    for (std::size_t r = 0; r < totals.size(); ++r) totals[r] = r < resourceTotals.size() ? resourceTotals[r] : 0.0;
  }
  int ComputeCashFlow(double& npvOut, double& irrOut) const override {
    npvOut = npv;
    irrOut = irr;
    return 0;
  }
  std::string GetIrrFailureReason(int /*code*/) const override { return {}; }
  void AddRunError(const std::string& /*text*/) override {}
  void ShowFileError(const CFileException& /*error*/) override {}
  int GetWorkingDuration(int /*task*/, int from, int to) const override { return to - from; }
  bool IsTaskInPlanCostSums(int /*task*/) const override { return true; }
  bool GetResourceQuantities(int /*resource*/, double& remaining, double& budget, double& actual) const override {
    remaining = budget = actual = 0.0;
    return true;
  }
  double GetNpvTarget() const override { return 0.0; }
  double GetIrrTarget() const override { return 0.0; }
  std::string FormatMagnitudeNumber(double value) const override { return FormatFixed(value, 2); }
  std::string FormatDuration(int subUnits, bool elapsed, int /*task*/) const override {
    return plan_.FormatDuration(subUnits, elapsed);
  }
  std::string FormatDate(int planTime, bool finishSense) const override {
    return plan_.FormatDate(planTime, finishSense);
  }
  std::string FormatDateXml(int planTime, bool withTime, bool finishSense) const override {
    return plan_.GetDates().FormatDateXml(planTime, withTime, finishSense);
  }
  std::string FormatCurrency(double value) const override { return plan_.FormatCost(value); }
  std::string FormatPercent(double value, int decimals) const override {
    return FormatFixed(value, decimals) + "%";
  }
  int GetCurrencyDecimals() const override { return 2; }

  RiskResultsOptions options{10, false, false, false};
  double fingerprint = 77.0;
  RiskPlanDates dates{0, 0, 0, 0};
  double totalCost = 0.0;
  std::vector<double> resourceTotals;
  double npv = 0.0;
  double irr = 0.0;

 private:
  CBrenmoDoc& plan_;
  std::filesystem::path file_;
};

// The host: results from the plan above, an optional scripted window, and a
// record of titles, main-window switches and decoration calls.
class RecordingPercentileHost final : public IRiskPercentileHost {
 public:
  explicit RecordingPercentileHost(IRiskResultsPlan* results) : results_(results) {}

  IRiskResultsPlan* GetRiskResultsPlan() override { return results_; }
  IRiskProgressHost* GetProgressHost() override { return window; }
  void SetProgressTitle(const std::string& title) override { titles.push_back(title); }
  void EnableMainWindow(bool enable) override { mainWindow.push_back(enable); }
  bool AddPercentileDecorations(CBrenmoDoc& /*plan*/) override {
    ++decorationCalls;
    return decorationsSucceed;
  }

  ScriptedRiskProgressHost* window = nullptr;
  std::vector<std::string> titles;
  std::vector<bool> mainWindow;
  int decorationCalls = 0;
  bool decorationsSucceed = true;

 private:
  IRiskResultsPlan* results_;
};

// The task editor's host of a plain document, with user-field values
// stored by the document's own user-field writer.
class UserFieldWriterHost final : public DocumentTaskFieldWriterHost {
 public:
  explicit UserFieldWriterHost(CBrenmoDoc& plan) : DocumentTaskFieldWriterHost(plan) {}
  int SetTaskUserFieldValue(CTask& task, int fieldId, const std::string& text, int codeCheck, int durationUnit,
                            bool showMessages, const TaskFieldColumn* column) override {
    return Document().SetTaskUserFieldValue(task, fieldId, text, codeCheck != 0, durationUnit, showMessages,
                                            column);
  }
};

class PercentileResultsFixture {
 public:
  PercentileResultsFixture()
      : doc(context.MakeNewPlan()), results(*doc, folder.path() / "plan.rsk"), host(&results), fieldWriter(*doc) {
    doc->SetRiskPercentileHost(&host);
    doc->SetTaskFieldWriterHost(&fieldWriter);
  }

  int AddTask(const std::string& id, const std::string& description) {
    CTask task = doc->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = description;
    doc->AppendTask(task, false);
    return doc->GetTaskCount() - 1;
  }
  CTask& Task(int index) { return *doc->GetTask(index); }

  // Writes a complete results file; setIteration(i) puts iteration i's
  // values into the plan's records and the results plan's members.
  bool WriteResults(int iterations, const std::function<void(int)>& setIteration) {
    results.options.iterations = iterations;
    return WriteResultsRun(results, iterations, setIteration);
  }

  // The stored value of the task's user field of that name; "<none>" when
  // the task holds none or the plan has no such field.
  std::string StoredValue(int task, const std::string& fieldName) const {
    int id = -1;
    if (!doc->GetTaskFields().FindUserFieldByName(id, fieldName)) return "<none>";
    const CTaskFieldAssigned* value = doc->GetTask(task)->FindUserFieldValue(doc->GetTaskFields().GetField(id).Guid);
    return value != nullptr ? std::string(value->GetValue()) : "<none>";
  }

  TempDir folder;
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc;
  DocumentResultsPlan results;
  RecordingPercentileHost host;
  UserFieldWriterHost fieldWriter;
};

}  // namespace quel
