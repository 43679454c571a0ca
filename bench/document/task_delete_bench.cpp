// Deleting many tasks of a 50,000-task plan with 100,000 links: the network's
// one-pass deletion (link halves leave their blocks without moving the rest
// of the link table; the task table closes up once) against deleting the
// same tasks one at a time from the last, each removal moving every later
// link record and block start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/scheduling/random_forward_links.h"
#include "core/application_context.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

constexpr int kTasks = 50000;
constexpr int kLinks = 100000;

struct DeletionPlan {
  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};

  DeletionPlan() {
    CTask task = store.GetDefaultTask();
    for (int i = 0; i < kTasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.FirstLink = kStagedFirstLink;
      network.AppendTask(task, false);
    }
    AddRandomForwardLinks(network, kTasks, kLinks);
  }
};

// n tasks spread over the plan, last first.
std::vector<int> SpreadFalling(int n) {
  std::vector<int> falling;
  const int step = kTasks / n;
  for (int i = n - 1; i >= 0; --i) falling.push_back(i * step);
  return falling;
}

void BM_DeleteTasksOnePass(benchmark::State& state) {
  const std::vector<int> falling = SpreadFalling(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<DeletionPlan>();
    state.ResumeTiming();
    const bool done = plan->network.DeleteTasks(falling, nullptr, nullptr);
    benchmark::DoNotOptimize(done);
    state.PauseTiming();
    state.counters["links_left"] = plan->store.GetLinkCount();
    plan.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteTasksOnePass)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeleteTasksOneByOne(benchmark::State& state) {
  const std::vector<int> falling = SpreadFalling(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<DeletionPlan>();
    state.ResumeTiming();
    for (const int index : falling) benchmark::DoNotOptimize(plan->network.DeleteTask(index));
    state.PauseTiming();
    state.counters["links_left"] = plan->store.GetLinkCount();
    plan.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteTasksOneByOne)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A summary deleted together with its k children (and a task before it
// that stays): each child leaves the summary's block while the summary is
// still in the plan.
struct SummaryPlan {
  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};

  explicit SummaryPlan(int children) {
    CTask task = store.GetDefaultTask();
    for (int i = 0; i < children + 2; ++i) {
      task.ID = "S" + std::to_string(i);
      network.AppendTask(task, false);
    }
    store.GetTask(1)->TaskType = kTaskSummary;
    LinkBatch links(store, network);
    for (int c = 2; c < children + 2; ++c) links.AddParentChildLinks(1, c);
    links.Commit();
  }
};

void BM_DeleteSummaryWithChildren(benchmark::State& state) {
  const int children = static_cast<int>(state.range(0));
  std::vector<int> falling;
  for (int i = children + 1; i >= 1; --i) falling.push_back(i);
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<SummaryPlan>(children);
    state.ResumeTiming();
    benchmark::DoNotOptimize(plan->network.DeleteTasks(falling, nullptr, nullptr));
    state.PauseTiming();
    state.counters["tasks_left"] = plan->store.GetTaskCount();
    plan.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteSummaryWithChildren)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
