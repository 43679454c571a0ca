/*
 * Serves the report import's queries about one plan by reading the CBrenmoDoc it holds by
 * reference, so that document must outlive this object. The risk run goes to the caller's runner
 * if there is one, and the results reader is built once, then handed out again.
 */
#include "reports/data_import/report_import_plan.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/risk_run_services.h"
#include "model/records/task_record.h"

namespace quel {

DocumentReportImportPlan::DocumentReportImportPlan(CBrenmoDoc& plan, Runner runner)
    : plan_(plan), runner_(std::move(runner)) {}

// Defined here because the header only forward-declares IRiskResultsPlan, and deleting results_
// needs the complete type.
DocumentReportImportPlan::~DocumentReportImportPlan() = default;

std::string DocumentReportImportPlan::DocumentTitle() const { return plan_.GetTitle(); }

std::string DocumentReportImportPlan::PlanTitle() const { return plan_.PlanInfo().Title; }

bool DocumentReportImportPlan::HasCurrentResults() {
  std::string status;
  return plan_.CheckRiskResults(status);
}

bool DocumentReportImportPlan::KeepsNpvAndIrr() const { return plan_.Settings().risk.m_bGenerateNPVRiskInfo; }

std::size_t DocumentReportImportPlan::TaskCount() const { return static_cast<std::size_t>(plan_.GetTaskCount()); }

std::string_view DocumentReportImportPlan::TaskId(std::size_t task) const {
  return plan_.GetTask(static_cast<int>(task))->ID;
}

std::string_view DocumentReportImportPlan::TaskDescription(std::size_t task) const {
  return plan_.GetTask(static_cast<int>(task))->Description;
}

bool DocumentReportImportPlan::RunRiskAnalysis() {
  if (runner_) return runner_(plan_);
  // The run gets the address of this local copy, so a change it makes to the count does not reach
  // the plan's settings.
  int iterations = plan_.Settings().risk.m_nRiskIterations;
  const bool completed = plan_.RunRiskAnalysis(&iterations, false, false);
  // Cleared whether or not the run completed.
  plan_.SetRiskRunning(false);
  return completed;
}

IRiskResultsPlan& DocumentReportImportPlan::ResultsPlan() {
  if (!results_) results_ = std::make_unique<DocumentRiskRunServices>(plan_);
  return *results_;
}

}  // namespace quel
