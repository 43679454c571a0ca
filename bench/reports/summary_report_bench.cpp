// The summary risk report for plans of many tasks, a fifth of them with a
// duration risk: building the report document, and the document with its
// transform to HTML. Both should grow linearly with the tasks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_writer.h"

namespace quel {
namespace {

// Times report building on a generated plan whose tasks, risks and report inputs are made once,
// before the timed loop. Each pass starts from a new document that BuildSummaryReportDocument
// fills from the same const plan and inputs; the second benchmark also transforms it into a file,
// so its time covers both steps. The difference between the two at the same task count therefore
// approximates the cost of the transform.
std::unique_ptr<CBrenmoDoc> MakeSummaryBenchPlan(ApplicationContext& context, int tasks) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  for (int i = 0; i < tasks; ++i) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Description = "Task " + std::to_string(i);
    // Tasks 0, 3, 6 and so on carry an actual start, the others 0, so the report gets both kinds.
    task.ActualStart = i % 3 == 0 ? 10 : 0;
    plan->GetRecords().AppendTask(task);
  }
  // Risks are set by task index, so the tasks must exist first; 5,000 tasks give 1,000 risks, on
  // 0, 5, 10 and so on.
  for (int i = 0; i < tasks; i += 5) plan->SetTaskDurationRisk(1, 2, 4, i, true);
  return plan;
}

SummaryReportInputs SummaryBenchInputs(const CBrenmoDoc& plan) {
  SummaryReportInputs inputs;
  inputs.options.checks.fill(true);
  inputs.reportTasks = SummaryReportTasks(plan, kRiskSummaryAllTasks, {}, {});
  return inputs;
}

void BM_SummaryReportDocument(benchmark::State& state) {
  ApplicationContext context;
  const auto plan = MakeSummaryBenchPlan(context, static_cast<int>(state.range(0)));
  const SummaryReportInputs inputs = SummaryBenchInputs(*plan);
  for (auto _ : state) {
    CXmlDocumentWrapper report(&context);
    BuildSummaryReportDocument(*plan, inputs, report);
    benchmark::DoNotOptimize(report.GetRoot().GetChildCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SummaryReportDocument)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SummaryReportTransform(benchmark::State& state) {
  ApplicationContext context;
  const auto plan = MakeSummaryBenchPlan(context, static_cast<int>(state.range(0)));
  const SummaryReportInputs inputs = SummaryBenchInputs(*plan);
  const std::filesystem::path sheet = std::filesystem::path(QUEL_BENCH_RESOURCES) / "Others/SummaryRiskReport.xsl";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel-summary-bench";
  // The transform writes into this folder, so it must exist beforehand; one left from an earlier
  // run is accepted.
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    CXmlDocumentWrapper report(&context);
    BuildSummaryReportDocument(*plan, inputs, report);
    benchmark::DoNotOptimize(report.TransformToFile(sheet, folder / "report.html"));
  }
  // Outside the loop, so the deletion is not timed.
  std::filesystem::remove_all(folder);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SummaryReportTransform)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace quel
