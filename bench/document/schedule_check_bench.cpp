// The schedule check's two passes with every check on, over plans of 5,000
// and 50,000 tasks with two links each (finish-to-start with a lag, and
// start-to-start to the tenth task before with a lead), triangle duration
// risks on every third task and two calendars; the time per task should stay
// flat between the sizes. A second benchmark runs the shipped style sheet
// over a report of about 50,000 findings.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/schedule_check/schedule_check.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

namespace quel {
namespace {

std::unique_ptr<CBrenmoDoc> MakeCheckedPlan(ApplicationContext& context, int tasks) {
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  plan->AddCalendar("Site");
  plan->AddCalendar("Office");
  CTask task = plan->GetRecords().GetDefaultTask();
  for (int t = 0; t < tasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 10;
    task.Calendar = t % 3 == 0 ? -1 : t % 2;
    task.ConstraintType = t % 50 == 0 ? 3 : 0;
    plan->AppendTask(task, false);
  }
  for (int t = 1; t < tasks; ++t) {
    plan->AddLink(t - 1, t, t % 7, kLinkFinishToStart, false);
    if (t >= 10) plan->AddLink(t - 10, t, -(t % 3), kLinkStartToStart, false);
  }
  for (int t = 0; t < tasks; t += 3) {
    auto risk = plan->GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->SetParam(kRiskParamMin, 5);
    risk->SetParam(kRiskParamMostLikely, 6);
    risk->SetParam(kRiskParamMax, t % 2 == 0 ? 20 : 8);
    plan->GetTask(t)->DurationRisk = plan->AddRisk(std::move(risk));
  }
  return plan;
}

void BM_ScheduleCheckPasses(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ApplicationContext context;
  auto plan = MakeCheckedPlan(context, tasks);
  int warnings = 0;
  for (auto _ : state) {
    CScheduleCheck check(plan.get());
    check.Options().AddToPlan = 1;
    check.Prepare();
    check.PreparePlan();
    check.CheckPlan();
    warnings = check.Progress().Warnings();
    benchmark::DoNotOptimize(warnings);
  }
  state.counters["warnings"] = static_cast<double>(warnings);
  state.counters["ns_per_task"] =
      benchmark::Counter(static_cast<double>(tasks), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScheduleCheckPasses)->Arg(5000)->Arg(50000)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ScheduleCheckReportTransform(benchmark::State& state) {
  ApplicationContext context;
  context.m_strProgramFolder = std::filesystem::path(QUEL_BENCH_RESOURCES);
  // About 50,000 findings.
  auto plan = MakeCheckedPlan(context, 13500);
  CScheduleCheck check(plan.get());
  check.Prepare();
  check.PreparePlan();
  check.CheckPlan();
  check.WritePlanSummary();
  const std::filesystem::path output = std::filesystem::temp_directory_path() / "quel-bench-schedule-check.html";
  const std::vector<xslParameterStruct> parameters = check.AddStyleSheetParameters();
  CXmlDocumentWrapper report = check.Report();
  for (auto _ : state) {
    const bool done = report.TransformToFile(std::filesystem::path(QUEL_BENCH_RESOURCES) / "Others" /
                                               kScheduleCheckStyleSheet,
                                           output, parameters);
    benchmark::DoNotOptimize(done);
  }
  state.counters["findings"] = static_cast<double>(check.Progress().Warnings());
  std::error_code error;
  std::filesystem::remove(output, error);
}
BENCHMARK(BM_ScheduleCheckReportTransform)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
