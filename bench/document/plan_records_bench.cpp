// The plan's record store: making a large plan's task table, finding tasks
// by ID through the hashed index, and one pass over every task's schedule
// block as the time analysis makes it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/records/plan_records.h"

namespace quel {

namespace {

constexpr int kTaskCount = 100000;

std::vector<std::string> MakeIds(int count) {
  std::vector<std::string> ids;
  ids.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ids.push_back("A" + std::to_string(10 * (i + 1)));
  return ids;
}

std::unique_ptr<PlanRecords> MakePlan(const std::vector<std::string>& ids) {
  auto store = std::make_unique<PlanRecords>();
  CTask task = store->GetDefaultTask();
  for (const std::string& id : ids) {
    task.ID = id;
    store->AppendTask(task);
  }
  return store;
}

// Appends 100,000 tasks made from the default task, then finds each by ID.
void BM_CreateAndLookUp100kTasks(benchmark::State& state) {
  const std::vector<std::string> ids = MakeIds(kTaskCount);
  for (auto _ : state) {
    const auto store = MakePlan(ids);
    store->InvalidateTaskIdIndex();  // as after loading a plan: the first lookup builds the index
    std::int64_t sum = 0;
    for (const std::string& id : ids) {
      int index = -1;
      store->LookupTaskIndex(id, index);
      sum += index;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_CreateAndLookUp100kTasks)->Unit(benchmark::kMillisecond);

// Hashed lookups alone, on a current index.
void BM_LookUp100kTasks(benchmark::State& state) {
  const std::vector<std::string> ids = MakeIds(kTaskCount);
  const auto store = MakePlan(ids);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const std::string& id : ids) {
      int index = -1;
      store->LookupTaskIndex(id, index);
      sum += index;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_LookUp100kTasks)->Unit(benchmark::kMillisecond);

// Rebuilding the ID index of 100,000 tasks (after a delete or insert).
void BM_RebuildIdIndex100kTasks(benchmark::State& state) {
  const auto store = MakePlan(MakeIds(kTaskCount));
  for (auto _ : state) {
    store->InvalidateTaskIdIndex();
    int index = -1;
    store->LookupTaskIndex("A10", index);
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_RebuildIdIndex100kTasks)->Unit(benchmark::kMillisecond);

// A forward-pass-like walk: read durations and dates, write the early dates,
// chunk by chunk over the schedule blocks at the head of each record.
void BM_WalkScheduleFields100kTasks(benchmark::State& state) {
  const auto store = MakePlan(MakeIds(kTaskCount));
  PlanRecords::TaskTable& tasks = store->Tasks();
  for (auto _ : state) {
    std::int32_t date = 0;
    for (int c = 0; c < tasks.ChunkCount(); ++c) {
      for (CTask& task : tasks.ChunkRecords(c)) {
        const std::int32_t start = task.ActualStart > 0 ? task.ActualStart : date;
        task.EarlyStart = start;
        task.EarlyFinish = start + task.RemainingDuration;
        date = task.EarlyFinish % 1000;
      }
    }
    benchmark::DoNotOptimize(date);
  }
  state.SetItemsProcessed(state.iterations() * kTaskCount);
}
BENCHMARK(BM_WalkScheduleFields100kTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace quel
