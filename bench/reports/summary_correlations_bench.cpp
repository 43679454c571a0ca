// The summary report's correlations: one duration input correlated with
// 5,000 others, written by AddCorrelations (each partner found through the
// risk list's key index, not by a scan of the list), and the whole
// Correlations section of that plan: the hub's pairs and each partner's
// pair back to the hub.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/summary_report_plan_inputs.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/risk.h"

namespace quel {
namespace {

// Builds a star of duration risks: the risk of task 0 is the hub, and SetCorrelation ties it at
// 0.3 to the risk of each task from 1 to partners, so the plan holds partners + 1 tasks. One
// benchmark then times a single AddCorrelations call for the hub, the other the section written
// for all the task indices. Both load an empty Correlations element in each pass, and that small
// set-up is part of the measured time.
struct CorrelatedBenchPlan {
  explicit CorrelatedBenchPlan(int partners) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    CTask task = plan->GetRecords().GetDefaultTask();
    for (int t = 0; t <= partners; ++t) {
      task.ID = GeneratedTaskId(t);
      task.Description = "Task";
      task.RemainingDuration = 5 + t % 9;
      plan->AppendTask(task, false);
    }
    // The three values ascend for every t, lying in 2 to 4, 5 to 13 and 20 to 26: t = 8 gives 4,
    // 13 and 21.
    for (int t = 0; t <= partners; ++t) plan->SetTaskDurationRisk(2 + t % 3, 5 + t % 9, 20 + t % 7, t, true);
    CRisk& hub = *plan->GetRisk(plan->GetTask(0)->DurationRisk);
    for (int t = 1; t <= partners; ++t) SetCorrelation(hub, *plan->GetRisk(plan->GetTask(t)->DurationRisk), 0.3);
  }

  // Declared before the plan, which is constructed from it and must be destroyed first.
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

void BM_SummaryAddCorrelations(benchmark::State& state) {
  const int partners = static_cast<int>(state.range(0));
  CorrelatedBenchPlan bench(partners);
  const CTask& task = *bench.plan->GetTask(0);
  const CRisk& hub = *bench.plan->GetRisk(task.DurationRisk);
  int written = 0;
  for (auto _ : state) {
    // A new document per pass, so the child count below covers one pass and not a running total.
    CXmlDocumentWrapper report(&bench.context);
    report.LoadXml("<Correlations/>");
    CXmlNodeWrapper node = report.GetRoot();
    AddCorrelations(*bench.plan, hub, &task, nullptr, node);
    written = node.GetChildCount();
    benchmark::DoNotOptimize(written);
  }
  state.counters["correlations"] = written;
  state.SetComplexityN(partners);
}
BENCHMARK(BM_SummaryAddCorrelations)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SummaryCorrelationsSection(benchmark::State& state) {
  const int partners = static_cast<int>(state.range(0));
  CorrelatedBenchPlan bench(partners);
  std::vector<int> tasks;
  // Index 0 is the hub, so 5,000 partners give 5,001 entries.
  for (int t = 0; t <= partners; ++t) tasks.push_back(t);
  int written = 0;
  for (auto _ : state) {
    CXmlDocumentWrapper report(&bench.context);
    report.LoadXml("<Correlations/>");
    CXmlNodeWrapper node = report.GetRoot();
    WriteSummaryCorrelations(*bench.plan, tasks, node, nullptr);
    written = node.GetChildCount();
    benchmark::DoNotOptimize(written);
  }
  state.counters["correlations"] = written;
  state.SetComplexityN(partners);
}
BENCHMARK(BM_SummaryCorrelationsSection)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace quel
