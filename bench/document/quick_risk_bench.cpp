// Quick risks over a large plan: 50,000 tasks, 100,000 links, 20,000
// assignments and 5,000 duration risks. Duration Quick Risk over every task
// with overwrite on (every task is changed) and Percentage Lags "make lag 10 %" over every task, then the time analysis
// the command runs. Reported per case: the time of the command, of Undo
// and of Redo, the time analyses per replay, and the size the undo record
// reports and the heap it holds. The passes read the quick-risk settings
// once per command and stay linear in tasks plus links.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/document/undo_step_measure.h"
#include "bench/scheduling/random_forward_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/risk/quick/duration_quick_risk.h"
#include "document/risk/quick/link_lag_quick_risk.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/analysis/time_analysis.h"

namespace quel {

namespace {

constexpr int kQuickRiskBenchTasks = 50000;
constexpr int kQuickRiskBenchLinks = 100000;
constexpr int kQuickRiskBenchAssignments = 20000;
constexpr int kQuickRiskBenchRisks = 5000;

struct QuickRiskBenchPlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  UndoBenchAnalysisCount analyses;
  std::vector<int> everyTask;

  QuickRiskBenchPlan() : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    doc.AddResource("R1", "", kLoadingNormal, 10.0, 0, false, true, false);
    const int resource = doc.GetRecords().GetResourceCount() - 1;
    CTask task = doc.GetRecords().GetDefaultTask();
    task.Calendar = 0;
    for (int i = 0; i < kQuickRiskBenchTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.RemainingDuration = 1 + i % 7;
      task.FirstLink = kStagedFirstLink;
      task.FirstAssignment = i < kQuickRiskBenchAssignments ? i : 0;
      task.AssignmentCount = i < kQuickRiskBenchAssignments ? 1 : 0;
      doc.AppendTask(task, false);
      everyTask.push_back(i);
    }
    for (int a = 0; a < kQuickRiskBenchAssignments; ++a) {
      CAssignment assignment;
      assignment.Resource = resource;
      assignment.Amount = 1.0;
      assignment.Loading = kLoadingNormal;
      doc.AppendAssignment(assignment);
    }
    AddRandomForwardLinks(doc, kQuickRiskBenchTasks, kQuickRiskBenchLinks);
    for (int r = 0; r < kQuickRiskBenchRisks; ++r) {
      auto risk = doc.GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeUniform);
      risk->SetMinimum(1.0);
      risk->SetMostLikely(2.0);
      risk->SetMaximum(3.0);
      doc.GetTask(r * (kQuickRiskBenchTasks / kQuickRiskBenchRisks))->DurationRisk = doc.AddRisk(std::move(risk));
    }
    doc.UpdateTaskLinkEnds(-1);
    doc.RunTimeAnalysis(0, 0);
    doc.GetTimeAnalysis().SetEvents(&analyses);
  }
};

QuickRiskBenchPlan& QuickRiskPlan() {
  static QuickRiskBenchPlan plan;
  return plan;
}

void BM_DurationQuickRiskEveryTask(benchmark::State& state) {
  QuickRiskBenchPlan& large = QuickRiskPlan();
  DurationQuickRiskSettings settings;
  settings.overwrite = true;
  settings.note = "quick";
  MeasureUndoStep(state, *large.plan, large.analyses, [&] {
    state.counters["tasks_changed"] = ApplyDurationQuickRisk(*large.plan, large.everyTask, settings);
  });
}
BENCHMARK(BM_DurationQuickRiskEveryTask)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PercentageLagsQuickRiskEveryTask(benchmark::State& state) {
  QuickRiskBenchPlan& large = QuickRiskPlan();
  MeasureUndoStep(state, *large.plan, large.analyses, [&] {
    ApplyLinkLagQuickRisk(*large.plan, large.everyTask, {10.0, kQuickLagMakePercent});
    large.plan->OnPlanDataChanged(1, false);
  });
}
BENCHMARK(BM_PercentageLagsQuickRiskEveryTask)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
