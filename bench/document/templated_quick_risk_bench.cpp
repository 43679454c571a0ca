// Templated quick risk: a correlated rule picking 1,000 and 5,000 tasks
// (n(n-1)/2 coefficients, kept as one group), its apply pass and its undo,
// and a run's correlation set-up on the risks it made; and counting the tasks of a field rule and of a filter
// rule over 50,000 tasks, which applies the filter once per count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "core/application_context.h"
#include "bench/document/native_load_bench_support.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"
#include "document/risk/quick/quick_risk_grid.h"
#include "document/risk/quick/quick_risk_template_apply.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/correlation/correlation_engine.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/sample_all_risks.h"

namespace quel {

namespace {

constexpr int kSetUpIterations = 1000;

class TemplatedAcceptingQuestions final : public ICorrelationQuestions {
 public:
  std::string DescribeRisk(const CRisk& risk) const override { return risk.m_strKey; }
  void ReportUnrepairable() override {}
  CorrelationRepairChoice AskRepair(const std::string&, double, double) override {
    return CorrelationRepairChoice::kThisRunOnly;
  }
};

// A plan of `count` Normal tasks whose user field "Phase" holds "Site".
struct TemplatedBenchPlan {
  explicit TemplatedBenchPlan(int count) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    const int phase = plan->GetTaskFields().FindOrAddUserField("Phase", kFieldTypeText);
    CTask task = plan->GetRecords().GetDefaultTask();
    task.Calendar = 0;
    task.RemainingDuration = 5;
    task.SetUserFieldValue(CTaskFieldAssigned(plan->GetTaskFields().GetField(phase), "Site"));
    for (int i = 0; i < count; ++i) {
      task.ID = "T" + std::to_string(i);
      plan->AppendTask(task, false);
    }
    grid = std::make_unique<CGridQuickRisk>(*plan);
    grid->SetUp({});
    grid->Cells().CommitText(1, kQuickRiskFieldColumn, "Phase");
    grid->Cells().CommitText(1, kQuickRiskValueColumn, "Site");
    grid->Cells().CommitText(1, kQuickRiskCorrelationColumn, "50");
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CGridQuickRisk> grid;
};

void BM_TemplatedQuickRiskCorrelatedRow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TemplatedBenchPlan bench(count);
    const std::size_t before = bench::AllocatedBytes();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ApplyQuickRiskRows(*bench.grid, {1}));
    state.PauseTiming();
    state.counters["apply_MB"] = static_cast<double>(bench::AllocatedBytes() - before) / 1e6;
    state.ResumeTiming();
  }
  state.counters["coefficients"] = static_cast<double>(count) * (count - 1) / 2;
}
BENCHMARK(BM_TemplatedQuickRiskCorrelatedRow)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Undoing the correlated row: its risks go, and their pairs with them.
void BM_TemplatedQuickRiskUndoCorrelatedRow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TemplatedBenchPlan bench(count);
    ApplyQuickRiskRows(*bench.grid, {1});
    const std::size_t before = bench::AllocatedBytes();
    state.ResumeTiming();
    bench.plan->OnUndo();
    state.PauseTiming();
    state.counters["undo_MB"] = static_cast<double>(bench::AllocatedBytes() - before) / 1e6;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TemplatedQuickRiskUndoCorrelatedRow)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reopening a plan saved after the correlated row: the file names every
// pair on both sides; the maps read keep the pairs as one group again.
void BM_TemplatedQuickRiskReopenCorrelatedRow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string bytes;
  {
    TemplatedBenchPlan bench(count);
    ApplyQuickRiskRows(*bench.grid, {1});
    PlanFileCompanion companion;
    PlanFileParts parts = BindPlanFileParts(*bench.plan, companion);
    CArchive archive = CArchive::ForStoring("correlated.plan");
    StorePlan(archive, parts);
    bytes = archive.TakeBuffer();
  }
  TimeNativePlanLoads(state, bytes);
}
BENCHMARK(BM_TemplatedQuickRiskReopenCorrelatedRow)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A run's correlation set-up on the risks the correlated row made: one group
// whose n x n matrix is decomposed, so 5,000 would take minutes.
void BM_TemplatedQuickRiskRunSetUp(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TemplatedBenchPlan bench(count);
  ApplyQuickRiskRows(*bench.grid, {1});
  std::vector<CRisk*> risks;
  for (int t = 0; t < count; ++t) risks.push_back(bench.plan->GetRisk(bench.plan->GetTask(t)->DurationRisk));
  TemplatedAcceptingQuestions questions;
  RiskRandomGenerator generator(1);
  for (auto _ : state) {
    state.PauseTiming();
    PreparedRiskInputs prepared;
    prepared.Prepare(risks);
    RiskDrawState draws;
    draws.Prepare(risks.size(), false, kSetUpIterations);
    const std::size_t before = bench::AllocatedBytes();
    state.ResumeTiming();
    benchmark::DoNotOptimize(SetUpCorrelations(risks, {false, kSetUpIterations}, draws, generator, questions));
    state.PauseTiming();
    state.counters["setup_MB"] = static_cast<double>(bench::AllocatedBytes() - before) / 1e6;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TemplatedQuickRiskRunSetUp)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counting a field rule and a filter rule over 50,000 tasks.
void BM_TemplatedQuickRiskCountRows(benchmark::State& state) {
  TemplatedBenchPlan bench(50000);
  QuickRiskFilterEntry entry{CFilter(&bench.plan->GetTaskFields()), false};
  entry.filter.GetCriterion(entry.filter.AppendCriterion()).Selection = "T1";
  bench.grid->PutFilter("Some", entry);
  const bool filter = state.range(0) != 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(filter ? bench.grid->CountRowTasks(1, "Advanced Filter", "Some")
                                    : bench.grid->CountRowTasks(1, "Phase", "Site"));
}
BENCHMARK(BM_TemplatedQuickRiskCountRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
