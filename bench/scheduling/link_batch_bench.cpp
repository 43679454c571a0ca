// Recording links in a batch, as the importers and undo do: on a plan of
// 10,000 and 50,000 tasks with no links yet, a summary over every ten tasks
// (parent-child entries) and two logic links per task, each link as its
// two halves; the batch's own work and its one-pass commit, per link.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "model/dates/plan_number_format.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

struct BatchPlan {
  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};

  explicit BatchPlan(int tasks) {
    CTask task = store.GetDefaultTask();
    for (int i = 0; i < tasks; ++i) {
      task.ID = "T" + std::to_string(i);
      network.AppendTask(task, false);
    }
  }
};

void BM_LinkBatch(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  std::int64_t links = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<BatchPlan>(tasks);
    state.ResumeTiming();
    {
      LinkBatch batch(plan->store, plan->network);
      for (int parent = 0; parent + 9 < tasks; parent += 10)
        for (int child = parent + 1; child < parent + 10; ++child) batch.AddParentChildLinks(parent, child);
      std::uint64_t random = 88172645463325252ULL;
      LinkValues values;
      values.kind = kLinkFinishToStart;
      for (int l = 0; l < 2 * tasks; ++l) {
        random ^= random << 13;
        random ^= random >> 7;
        random ^= random << 17;
        const int from = static_cast<int>(random % static_cast<std::uint64_t>(tasks - 1));
        const int to = std::min(tasks - 1, from + 1 + static_cast<int>((random >> 20) % 20));
        if (batch.AddLinkHalf(from, to, values, true)) batch.AddLinkHalf(to, from, values, false);
      }
      batch.Commit();
    }
    state.PauseTiming();
    links = plan->store.GetLinkCount() / 2;
    plan.reset();
    state.ResumeTiming();
  }
  state.counters["links"] = static_cast<double>(links);
  // Seconds per link, shown with their unit ("12.3us").
  state.counters["time_per_link"] = benchmark::Counter(
      static_cast<double>(links), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LinkBatch)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

}  // namespace quel
