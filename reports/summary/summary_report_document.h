#pragma once
// The summary risk report document: the root RiskSummaryReport with its
// fifteen sections in a fixed order, the plan summary (PlanData), the task
// counts (TaskSummary), the report tasks, and the plan's risk register with
// the register options. The style sheet turns it into the HTML report.
#include <filesystem>
#include <string>
#include <vector>

#include "reports/summary/risk_summary_options.h"
#include "reports/summary/risk_summary_task_list.h"

namespace quel {

class CBrenmoDoc;
class CRiskSummaryDlgProgress;
class CXmlDocumentWrapper;

struct SummaryReportInputs {
  RiskSummaryOptions options;        // as taken at "Build Report"
  bool resultsCurrent = false;       // the plan's results were current at open
  std::string registerXml;           // the plan's register text
  std::filesystem::path programFolder;
  std::vector<int> reportTasks;      // task indexes whose inputs are reported
  std::vector<SummaryTaskRow> outputTasks;  // the output grid's rows
  std::filesystem::path reportFolder;       // where the pictures go
  CRiskSummaryDlgProgress* progress = nullptr;  // the build's progress window, if shown
};

// Fills `report` (replacing what it held) from the plan.
void BuildSummaryReportDocument(const CBrenmoDoc& plan, const SummaryReportInputs& inputs,
                                CXmlDocumentWrapper& report);

// The plan-wide counts of PlanData and TaskSummary, from one pass over the
// task table.
struct SummaryPlanCounts {
  int normal = 0, summary = 0, milestone = 0, hammock = 0, monitor = 0;
  int taskTotal = 0, completed = 0, inProgress = 0, notStarted = 0;
  double budget = 0.0, remaining = 0.0, earned = 0.0, actual = 0.0;
  int links = 0;
  int resourceTeams = 0;
};
SummaryPlanCounts CountSummaryPlan(const CBrenmoDoc& plan);

}  // namespace quel
