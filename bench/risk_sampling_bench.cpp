// Sampling of risk inputs: building each distribution type's table, and one
// iteration's draw and lookup per input, with and without Latin hypercube.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "risk/engine/risk.h"
#include "risk/engine/sampling/sample_all_risks.h"

namespace quel {

namespace {

// A quantity input (kind 1, or 0 for a duration) of the given type with
// typical parameters; no plan, so the built-in bin count (500).
CRisk MakeInput(int type, int kind = kRiskKindAssignment) {
  CRisk risk(nullptr, kind, type);
  risk.SetParam(kRiskParamMin, 10);
  risk.SetParam(kRiskParamMostLikely, 12);
  risk.SetParam(kRiskParamMax, 20);
  risk.SetParam(kRiskParamMean, 14);
  risk.SetParam(kRiskParamStdDeviation, 3);
  risk.SetParam(kRiskParamShape, 3);
  if (type == kRiskTypeGeneral || type == kRiskTypeCumulative || type == kRiskTypeDiscrete) {
    risk.m_lstPoints = {{12, 40}, {15, 70}, {18, 90}};
  }
  return risk;
}

void BM_BuildTable(benchmark::State& state) {
  CRisk risk = MakeInput(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(risk.BuildSamplingTable());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildTable)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {kRiskKindDuration, kRiskKindAssignment}});

// One draw and its value, as each iteration of a run does per input.
void BM_DrawAndLookup(benchmark::State& state) {
  CRisk risk = MakeInput(static_cast<int>(state.range(0)));
  const bool latinHypercube = state.range(1) != 0;
  const int iterations = 10000;
  risk.PrepareRun({latinHypercube, iterations});
  RiskRandomGenerator generator(1);
  int iteration = 0;
  double sum = 0.0;
  for (auto _ : state) {
    if (iteration == iterations) {
      state.PauseTiming();
      risk.PrepareRun({latinHypercube, iterations});
      iteration = 0;
      state.ResumeTiming();
    }
    risk.DrawSample(generator);
    sum += risk.SampleValue(iteration++);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DrawAndLookup)->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1}});

// One iteration's draws for a plan of 10,000 inputs of every type.
void BM_SampleAllRisks(benchmark::State& state) {
  const int count = 10000;
  const int iterations = 1000;
  std::vector<std::unique_ptr<CRisk>> owned;
  std::vector<CRisk*> risks;
  for (int i = 0; i < count; ++i) {
    owned.push_back(std::make_unique<CRisk>(MakeInput(i % kRiskTypeCount)));
    risks.push_back(owned.back().get());
  }
  const RiskRunOptions options{state.range(0) != 0, iterations};
  for (CRisk* risk : risks) risk->PrepareRun(options);
  RiskRandomGenerator generator(1);
  int iteration = 0;
  double sum = 0.0;
  for (auto _ : state) {
    if (iteration == iterations) {
      state.PauseTiming();
      for (CRisk* risk : risks) risk->PrepareRun(options);
      iteration = 0;
      state.ResumeTiming();
    }
    SampleAllRisks(risks, generator, false, {});
    for (CRisk* risk : risks) sum += risk->SampleValue(iteration);
    ++iteration;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SampleAllRisks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
