// The task sums a run on several threads adds beside its consumer, in
// iteration order, from the compact buffers the workers fill: the one
// serial stage every iteration passes besides the consumer, so its cost per
// iteration must stay well under an iteration's time over the worker count.
// `at_once`: iterations added in one walk over the tasks (1: one walk
// each). `neighbours`: 0, tasks start anywhere in a million periods (each
// start far from the last) and last up to 10,000; 1, each task starts a few
// periods from the one before it and lasts a few dozen, as the tasks of a
// plan in days mostly do. `bytes`: the values held in 8-bit steps (1) or
// 16-bit ones (0). Counter: nanoseconds per task and iteration.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "risk/run/iteration_task_values.h"
#include "risk/sampling/risk_random.h"

namespace quel {
namespace {

void BM_RiskIterationSums(benchmark::State& state) {
  const auto tasks = static_cast<std::size_t>(state.range(0));
  const auto atOnce = static_cast<std::size_t>(state.range(1));
  const bool neighbours = state.range(2) != 0;
  const bool bytes = state.range(3) != 0;
  constexpr std::size_t kBuffers = 16;
  const std::vector<double> usualCosts(tasks, 125.5);
  std::vector<IterationTaskValues> buffers(kBuffers);
  RiskRandomGenerator generator(7);
  for (IterationTaskValues& buffer : buffers) {
    buffer.Prepare(tasks, usualCosts, bytes);
    buffer.Begin();
    std::int32_t last = 40000;
    for (std::size_t t = 0; t < tasks; ++t) {
      TaskIterationValue v;
      v.exists = generator.NextRandom() > 0.02;
      v.critical = generator.NextRandom() > 0.7;
      v.start = neighbours ? last + static_cast<std::int32_t>(generator.NextRandom() * 40.0) - 10
                           : static_cast<std::int32_t>(generator.NextRandom() * 1e6);
      last = v.start;
      v.finish = v.start + static_cast<std::int32_t>(generator.NextRandom() * (neighbours ? 60.0 : 1e4));
      v.duration = v.finish - v.start;
      v.cost = 125.5;
      if (v.exists) {
        buffer.Set(t, v);
      } else {
        buffer.SetAbsent(t);
      }
    }
  }
  std::vector<TaskRiskAccumulator> sums(tasks);
  std::vector<const IterationTaskValues*> batch(atOnce);
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t j = 0; j < atOnce; ++j) batch[j] = &buffers[(next + j) % kBuffers];
    next += atOnce;
    AddRiskIterations(sums, batch);
    benchmark::DoNotOptimize(sums.data());
  }
  const double added = static_cast<double>(state.iterations()) * static_cast<double>(atOnce * tasks);
  state.counters["ns_per_task_iteration"] =
      benchmark::Counter(added, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RiskIterationSums)
    ->ArgsProduct({{1000, 5000, 50000}, {1, 4, 8, 16}, {0, 1}, {0, 1}})
    ->ArgNames({"tasks", "at_once", "neighbours", "bytes"});

}  // namespace
}  // namespace quel
