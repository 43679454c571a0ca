// Sampling of risk inputs: building each distribution type's table, and one
// iteration's draw and lookup per input, with and without Latin hypercube.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "risk/risk.h"
#include "risk/sampling/iteration_samples.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/sample_all_risks.h"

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
  PreparedRiskInput prepared;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prepared.BuildSamplingTable(risk));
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
  PreparedRiskInput prepared;
  prepared.Prepare(risk);
  RiskDrawState draws;
  draws.Prepare(1, latinHypercube, iterations);
  RiskRandomGenerator generator(1);
  int iteration = 0;
  double sum = 0.0;
  for (auto _ : state) {
    if (iteration == iterations) {
      state.PauseTiming();
      draws.Prepare(1, latinHypercube, iterations);
      iteration = 0;
      state.ResumeTiming();
    }
    draws.Draw(0, generator);
    sum += prepared.ValueOfSample(risk, iteration++, draws.Sample(0));
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DrawAndLookup)->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1}});

// 10,000 inputs of every type, prepared for a run of 1,000 iterations.
struct BenchInputs {
  explicit BenchInputs(int count) {
    for (int i = 0; i < count; ++i) {
      owned.push_back(std::make_unique<CRisk>(MakeInput(i % kRiskTypeCount)));
      risks.push_back(owned.back().get());
    }
    prepared.Prepare(risks);
  }
  std::vector<std::unique_ptr<CRisk>> owned;
  std::vector<CRisk*> risks;
  PreparedRiskInputs prepared;
};

// One iteration's draws and values for a plan of 10,000 inputs.
void BM_SampleAllRisks(benchmark::State& state) {
  const int count = 10000;
  const int iterations = 1000;
  const bool latinHypercube = state.range(0) != 0;
  BenchInputs inputs(count);
  const RiskDrawOrder order(inputs.risks, false, {});
  RiskDrawState draws;
  draws.Prepare(inputs.risks.size(), latinHypercube, iterations);
  RiskRandomGenerator generator(1);
  int iteration = 0;
  double sum = 0.0;
  for (auto _ : state) {
    if (iteration == iterations) {
      state.PauseTiming();
      draws.Prepare(inputs.risks.size(), latinHypercube, iterations);
      iteration = 0;
      state.ResumeTiming();
    }
    order.Draw(draws, generator);
    for (std::size_t r = 0; r < inputs.risks.size(); ++r)
      sum += inputs.prepared.At(static_cast<int>(r)).ValueOfSample(*inputs.risks[r], iteration, draws.Sample(r));
    ++iteration;
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SampleAllRisks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sampler's share of a run alone: one iteration's numbers for 10,000
// inputs, drawn and handed over as a sample set, without looking up values.
// Items are input draws, so the time per item is the cost per input and
// iteration; a whole run of 1,000 iterations is timed so that Latin
// hypercube strata fill up as they do in a run.
void BM_SamplerDraw(benchmark::State& state) {
  const int count = 10000;
  const int iterations = 1000;
  const bool latinHypercube = state.range(0) != 0;
  BenchInputs inputs(count);
  const std::vector<int> depths(inputs.risks.size(), 0);
  RiskDrawState prepared;
  prepared.Prepare(inputs.risks.size(), latinHypercube, iterations);
  IterationSamples samples;
  for (auto _ : state) {
    RiskIterationSampler sampler(inputs.risks, depths, false, 0, prepared);
    RiskRandomGenerator generator(1);
    for (int i = 0; i < iterations; ++i) sampler.Draw(i, generator, samples);
    benchmark::DoNotOptimize(samples.values.data());
  }
  state.SetItemsProcessed(state.iterations() * count * iterations);
}
BENCHMARK(BM_SamplerDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
