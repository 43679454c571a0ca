// Calculated columns over a plan of about 50,000 tasks, as a sort or a
// column total evaluates them: a short and a long formula on every row, the
// summary aggregate over a five-level structure, twenty monitor rows, the
// supply of a resource over a year of quarter hours, and the set-up of 100
// columns. Each reports the time per row and the heap bytes a pass takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/formulas/calc.h"
#include "document/formulas/formula_columns.h"
#include "document/monitor_filters.h"
#include "model/fields/field_name.h"
#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/filters/filter_field_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/summaries/monitor_tasks.h"

namespace quel {

namespace {

constexpr int kBranching = 9;
constexpr int kLevels = 5;
constexpr int kRoots = 7;  // 7 x (1 + 9 + 81 + 729 + 6561) = 51,667 tasks

// 10 tokens once bracketed, and about 60.
const char* const kShortFormula = "RDUR * 2 + 1";
const char* const kLongFormula =
    "@IF(RDUR > [3], RDUR * 2 + 1, RDUR - 1) + @ROUND(PCOM / 3, 2) * 4 - @MAX(RDUR, ODUR, [1]) / 2 + "
    "@ABS(PCOM - 50) + @LENGTH(ID) * 3";

// Tasks in outline order; each summary's block holds its parent entry, then
// one entry per child.
void BuildStructure(CBrenmoDoc& plan, int levels) {
  std::vector<int> parent;
  std::vector<int> level;
  std::vector<std::vector<int>> children;
  auto add = [&](auto& self, int up, int depth) -> void {
    const int index = static_cast<int>(parent.size());
    parent.push_back(up);
    level.push_back(depth);
    children.emplace_back();
    if (up >= 0) children[static_cast<std::size_t>(up)].push_back(index);
    if (depth + 1 < levels)
      for (int c = 0; c < kBranching; ++c) self(self, index, depth + 1);
  };
  for (int r = 0; r < kRoots; ++r) add(add, -1, 0);
  int next = 0;
  for (std::size_t i = 0; i < parent.size(); ++i) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "T" + std::to_string(i);
    task.Calendar = plan.GetStandardCalendar();
    task.RemainingDuration = task.OriginalDuration = 1 + static_cast<int>(i % 9);
    task.PercentComplete = static_cast<double>(i % 100);
    task.TaskType = children[i].empty() ? kTaskNormal : kTaskSummary;
    task.SummaryLevel = level[i];
    task.PredecessorCount = parent[i] >= 0 ? 1 : 0;
    task.SuccessorCount = static_cast<int>(children[i].size());
    task.FirstLink = next;
    next += task.PredecessorCount + task.SuccessorCount;
    plan.AppendTask(task, false);
  }
  for (std::size_t i = 0; i < parent.size(); ++i) {
    auto append = [&](int other) {
      CLink link;
      link.Task = other;
      link.Kind = kLinkParentEntry;
      plan.AppendLinkRecord(link);
    };
    if (parent[i] >= 0) append(parent[i]);
    for (int child : children[i]) append(child);
  }
}

struct FormulaPlan {
  explicit FormulaPlan(int levels = kLevels) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    BuildStructure(*plan, levels);
    columns = std::make_unique<FormulaColumns>(*plan);
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<FormulaColumns> columns;
};

FormulaPlan& SharedPlan() {
  static FormulaPlan shared;
  return shared;
}

void ReportPerRow(benchmark::State& state, std::size_t rows, std::size_t bytes, std::size_t passes) {
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(rows),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.counters["heap_bytes_per_row"] =
      static_cast<double>(bytes) / static_cast<double>(passes == 0 ? 1 : passes) / static_cast<double>(rows);
}

void EveryRow(benchmark::State& state, const char* formula, char mode) {
  FormulaPlan& shared = SharedPlan();
  shared.columns->SetColumns({FormulaColumnDef{formula, FormulaColumnDef::kCalculatedField, mode, 2}});
  const int count = shared.plan->GetTaskCount();
  state.counters["tokens"] = static_cast<double>(shared.columns->Tokens(0).size());
  const std::size_t before = bench::AllocatedBytes();
  std::size_t passes = 0;
  for (auto _ : state) {
    double sum = 0.0;
    for (int t = 0; t < count; ++t) sum += shared.columns->EvaluateCell(0, t).value;
    benchmark::DoNotOptimize(sum);
    ++passes;
  }
  ReportPerRow(state, static_cast<std::size_t>(count), bench::AllocatedBytes() - before, passes);
}

void BM_FormulaShortOnEveryRow(benchmark::State& state) { EveryRow(state, kShortFormula, 'f'); }
BENCHMARK(BM_FormulaShortOnEveryRow)->Unit(benchmark::kMillisecond);

void BM_FormulaLongOnEveryRow(benchmark::State& state) { EveryRow(state, kLongFormula, 'f'); }
BENCHMARK(BM_FormulaLongOnEveryRow)->Unit(benchmark::kMillisecond);

// Every summary row of the five-level structure in mode s: each row sums
// its direct subtasks, which sum theirs.
void BM_FormulaSumModeOverStructure(benchmark::State& state) { EveryRow(state, kShortFormula, 's'); }
BENCHMARK(BM_FormulaSumModeOverStructure)->Unit(benchmark::kMillisecond);

// Twenty monitor rows, each over a filter on the task ID, in one pass.
void BM_FormulaTwentyMonitors(benchmark::State& state) {
  FormulaPlan local(kLevels);
  CBrenmoDoc& plan = *local.plan;
  std::vector<int> monitors;
  for (int m = 0; m < 20; ++m) {
    const int index = plan.AppendNewTask(false);
    plan.GetTask(index)->ID = "M" + std::to_string(m);
    plan.GetRecords().InvalidateTaskIdIndex();
    if (plan.MakeMonitorTask(index, false) != kMonitorDone) continue;
    CFilter filter(&plan.GetTaskFields());
    FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
    criterion.FieldName = CFieldName(plan.GetTaskFields(), filter_field::kId);
    criterion.Test = kFilterEqual;
    criterion.Selection = "T" + std::to_string(m + 1);
    criterion.Position = 1;
    plan.SetMonitorFilter(index, filter);
    monitors.push_back(index);
  }
  local.columns->SetColumns({FormulaColumnDef{kShortFormula, FormulaColumnDef::kCalculatedField, 's', 2}});
  for (auto _ : state) {
    MonitorFilterPass pass(plan.GetMonitorFilters());
    double sum = 0.0;
    for (int monitor : monitors) sum += local.columns->EvaluateCell(0, monitor).value;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["monitors"] = static_cast<double>(monitors.size());
  state.counters["tasks"] = static_cast<double>(plan.GetTaskCount());
}
BENCHMARK(BM_FormulaTwentyMonitors)->Unit(benchmark::kMillisecond);

// @TSUP over one year in a plan of 96 sub-units a day: the cost must not
// follow the span.
void BM_FormulaSupplyOverAYear(benchmark::State& state) {
  FormulaPlan local(1);
  CBrenmoDoc& plan = *local.plan;
  std::string error;
  plan.RestructureSubUnits(96, nullptr, error);
  plan.AddResource("R", "", kLoadingNormal, 1.0, -1, false, true, false);
  plan.RebuildResourceCalendars();
  CResource& resource = *plan.GetResource(plan.FindResourceById("R"));
  resource.SupplyType = state.range(0) == 0 ? kSupplyConstant : kSupplyProfiled;
  resource.SupplyAmount = 2.0;
  local.columns->SetColumns({FormulaColumnDef{"@TSUP(\"R\", [1/1/2005], [31/12/2005])",
                                              FormulaColumnDef::kCalculatedField, 'f', 2}});
  if (resource.SupplyType == kSupplyProfiled) {
    // A new amount every month.
    for (int month = 1; month <= 12; ++month) {
      double when = 0;
      local.columns->Calc().ParseDateLiteral("1/" + std::to_string(month) + "/2005", when);
      resource.Supplies.push_back(SupplyPoint{static_cast<double>(month), static_cast<std::int32_t>(when), 0});
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(local.columns->EvaluateCell(0, 0).value);
}
BENCHMARK(BM_FormulaSupplyOverAYear)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The column set-up: 100 calculated columns compiled, bracketed and checked,
// each referring to the one before it, and each loop-checked.
void BM_FormulaSetUpOfHundredColumns(benchmark::State& state) {
  FormulaPlan local(1);
  std::vector<FormulaColumnDef> defs;
  defs.push_back(FormulaColumnDef{kLongFormula, FormulaColumnDef::kCalculatedField, 'f', 2});
  for (int c = 2; c <= 100; ++c)
    defs.push_back(FormulaColumnDef{"COL" + std::to_string(c - 1) + " * 2 + @ROUND(PCOM / 3, 2)",
                                    FormulaColumnDef::kCalculatedField, 'f', 2});
  for (auto _ : state) {
    local.columns->SetColumns(defs);
    int refused = 0;
    for (int c = 1; c <= 100; ++c) {
      std::string tokens;
      std::string pool;
      local.columns->Calc().Compile(defs[static_cast<std::size_t>(c - 1)].formula, tokens, pool);
      CCalc::AddPrecedenceBrackets(tokens);
      refused += local.columns->Calc().CheckColumnLoops(tokens, c, c, 100, defs) != 0;
    }
    benchmark::DoNotOptimize(refused);
  }
}
BENCHMARK(BM_FormulaSetUpOfHundredColumns)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
