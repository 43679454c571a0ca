// The Gantt chart's date span with ten displayed custom bars over plans of
// 12,500 to 50,000 tasks: every definition tested on every task, with
// conditions on a date, a duration and a number whose value texts are read
// once per pass. The time grows with the task count.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/barchart/styles/custom_bar_date_extent.h"

namespace quel {

namespace {

constexpr int kSpanBenchBars = 10;

struct SpanBenchPlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::vector<CCustomBars> bars;

  explicit SpanBenchPlan(int tasks) : plan(std::make_unique<CBrenmoDoc>(context)) {
    CBrenmoDoc& doc = *plan;
    doc.OnNewDocument();
    CTask task = doc.GetRecords().GetDefaultTask();
    for (int i = 0; i < tasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.RemainingDuration = 1 + i % 11;
      doc.AppendTask(task, false);
    }
    doc.RunTimeAnalysis(0, 0);
    const CTaskFields& fields = doc.GetTaskFields();
    for (int n = 0; n < kSpanBenchBars; ++n) {
      CCustomBars& bar = bars.emplace_back();
      bar.startField.SetField(fields, n % 2 == 0 ? task_field::kLateStart : task_field::kStart);
      bar.endField.SetField(fields, task_field::kLateFinish);
      bar.conditionOperator = n % 7;
      switch (n % 3) {
        case 0:
          bar.conditionField = task_field::kStart;
          bar.conditionValue = "01/06/2027";
          break;
        case 1:
          bar.conditionField = task_field::kRemainingDuration;
          bar.conditionValue = "5d";
          break;
        default:
          bar.conditionField = task_field::kTotalFinishFloat;
          bar.conditionValue = "3";
          break;
      }
    }
  }
};

SpanBenchPlan& SpanPlan(int tasks) {
  static std::map<int, std::unique_ptr<SpanBenchPlan>> plans;
  auto& plan = plans[tasks];
  if (plan == nullptr) plan = std::make_unique<SpanBenchPlan>(tasks);
  return *plan;
}

void BM_GanttSpanWithCustomBars(benchmark::State& state) {
  SpanBenchPlan& large = SpanPlan(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::pair<int, int> span = WidenByCustomBars(*large.plan, large.bars, {1 << 30, -(1 << 30)});
    benchmark::DoNotOptimize(span);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GanttSpanWithCustomBars)->Arg(12500)->Arg(25000)->Arg(50000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
