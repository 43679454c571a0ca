#pragma once
// The set-up and timed loop that the summary report's output benchmarks
// share: a plan with duration risks after 1,000 seeded iterations, 20
// output tasks asking for every graph, the outputs written once per
// benchmark iteration into a freshly built report document.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/risk/duration_risk_plan.h"
#include "document/plan_settings.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/risk_summary_task_list.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_outputs.h"

namespace quel {

// Runs the risk analysis and fills the report inputs; false (the state
// told) when the run did not complete.
inline bool PrepareSummaryOutputs(benchmark::State& state, DurationRiskPlan& bench, int tasks,
                                  SummaryReportInputs& inputs) {
  CBrenmoDoc& plan = *bench.plan;
  plan.SetPathName(bench.folder.path() / "bench.plan", false);
  plan.RunTimeAnalysis(0, 0);
  plan.Settings().risk.m_bRiskUserSeed = true;
  plan.Settings().risk.m_nUserSeed = 1;
  int iterations = 1000;
  if (!plan.RunRiskAnalysis(&iterations, false, false)) {
    state.SkipWithError("the risk analysis did not complete");
    return false;
  }
  plan.SetRiskRunning(false);
  inputs.options.checks.fill(true);
  inputs.resultsCurrent = true;
  inputs.reportFolder = bench.folder.path();
  for (int t = 0; t < 20; ++t) inputs.outputTasks.push_back(SummaryTaskRow{GeneratedTaskId(t * (tasks / 20))});
  return true;
}

// The time spent writing the outputs, over every benchmark iteration.
inline std::chrono::steady_clock::duration TimeSummaryOutputs(benchmark::State& state, DurationRiskPlan& bench,
                                                              const SummaryReportInputs& inputs) {
  std::chrono::steady_clock::duration total{};
  for (auto _ : state) {
    CXmlDocumentWrapper report(&bench.context);
    BuildSummaryReportDocument(*bench.plan, inputs, report);
    CXmlNodeWrapper root = report.GetRoot();
    const auto start = std::chrono::steady_clock::now();
    WriteSummaryRiskOutputs(*bench.plan, inputs, root);
    total += std::chrono::steady_clock::now() - start;
  }
  return total;
}

}  // namespace quel
