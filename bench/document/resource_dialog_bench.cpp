// The plan's Resources dialog with 1,000 and 10,000 resources: filling the
// grid, and the refresh one accepted edit runs (every row filled again).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/resources/resource_dialog_state.h"
#include "model/records/assignment_record.h"

namespace quel {

namespace {

struct ResourceDialogBenchPlan {
  explicit ResourceDialogBenchPlan(int resources) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    for (int r = 0; r < resources; ++r)
      plan->AddResource("R" + std::to_string(r), "Resource " + std::to_string(r), kLoadingNormal, 10.0, -1, false,
                        true, false);
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
};

void BM_ResourceDialogFill(benchmark::State& state) {
  ResourceDialogBenchPlan bench(static_cast<int>(state.range(0)));
  ResourceDialogState dialog(*bench.plan);
  for (auto _ : state) benchmark::DoNotOptimize(dialog.FillResourceGrid());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResourceDialogFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// One accepted edit: the description of the first resource, then the refresh.
void BM_ResourceDialogEditRefresh(benchmark::State& state) {
  ResourceDialogBenchPlan bench(static_cast<int>(state.range(0)));
  ResourceDialogState dialog(*bench.plan);
  dialog.Initialise();
  const int column = dialog.Grid().ColumnOf(kResFieldDescription);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(dialog.Grid().Cells().CommitText(1, column, std::to_string(++n)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResourceDialogEditRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

}  // namespace quel
