// The tornado graph's refresh, which runs on every keystroke in "Show top"
// and the threshold edits: 50,000 tasks of a plan built from the risk
// register (every task kind shown, each task's "RiskTaskType" text read),
// one pass over the tasks and a partial sort for the kept bars. And the
// window's opening on results of 5,000 tasks x 1,000 iterations, including
// the sensitivity figures computed from the results file.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/outputs/bench_tornado_plan.h"
#include "platform/drawing/text_measurer.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {

namespace {

void RunRefresh(benchmark::State& state, int tab) {
  constexpr int kTasks = 50000;
  GeneratedResultsFile file("tornado-bench");
  file.AddTasks(kTasks, false);
  if (!file.WriteRun(2, [](int) {})) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  BenchTornadoPlan plan(file, kTasks);
  plan.settings = EveryKindSettings(tab);
  FixedTextMeasurer measurer;
  CTornadoDlgV8 window(plan, measurer);
  window.Initialise();
  for (auto _ : state) {
    window.Refresh();
    benchmark::DoNotOptimize(window.Bars().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTasks);
}

void BM_TornadoRefreshDurationSensitivity50k(benchmark::State& state) { RunRefresh(state, 0); }
void BM_TornadoRefreshCriticality50k(benchmark::State& state) { RunRefresh(state, 2); }
BENCHMARK(BM_TornadoRefreshDurationSensitivity50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TornadoRefreshCriticality50k)->Unit(benchmark::kMillisecond);

// Opening on 5,000 tasks x 1,000 iterations whose figures are not yet
// computed: the results check, the settings, the figures from the file and
// the first refresh.
void BM_TornadoOpenWithSensitivity5kx1000(benchmark::State& state) {
  constexpr int kTasks = 5000;
  constexpr int kIterations = 1000;
  GeneratedResultsFile file("tornado-open-bench");
  file.AddTasks(kTasks, false);
  unsigned seed = 3;
  const bool written = file.WriteRun(kIterations, [&](int) {
    for (int t = 0; t < kTasks; ++t) {
      seed = seed * 1103515245u + 12345u;
      file.plan.Task(t).RemainingDuration = static_cast<int>((seed >> 8) % 50u);
    }
    file.plan.dates = {1, 1, 500 + static_cast<int>((seed >> 4) % 300u), 0};
  });
  if (!written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  BenchTornadoPlan plan(file, kTasks);
  plan.settings = EveryKindSettings(0);
  FixedTextMeasurer measurer;
  for (auto _ : state) {
    plan.state.durationCurrent = false;
    CTornadoDlgV8 window(plan, measurer);
    window.Initialise();
    benchmark::DoNotOptimize(window.Bars().data());
  }
}
BENCHMARK(BM_TornadoOpenWithSensitivity5kx1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace quel
