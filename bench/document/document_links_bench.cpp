// A planner building a plan link by link: 1,000 and 10,000 tasks appended,
// each linked to the task before it and to the tenth before it through the
// document, with the loop check of every link (items: links added). Each
// link goes into a block near the table's end, so only the few blocks after
// it move, and the kept order takes it at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

void BM_BuildPlanLinksThroughDocument(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  int links = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ApplicationContext context;
    auto plan = std::make_unique<CBrenmoDoc>(context);
    plan->OnNewDocument();
    CTask task = plan->GetRecords().GetDefaultTask();
    for (int t = 0; t < tasks; ++t) {
      task.ID = "T" + std::to_string(t);
      task.RemainingDuration = 1 + t % 10;
      plan->AppendTask(task, false);
    }
    links = 0;
    state.ResumeTiming();
    for (int t = 1; t < tasks; ++t) {
      links += plan->AddLink(t - 1, t, 0, kLinkFinishToStart, false) ? 1 : 0;
      if (t >= 10) links += plan->AddLink(t - 10, t, 0, kLinkStartToStart, false) ? 1 : 0;
    }
    benchmark::DoNotOptimize(links);
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * links);
}
BENCHMARK(BM_BuildPlanLinksThroughDocument)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
