// Correlated sampling: the set-up of a run (groups, completion, repair,
// pre-drawing and re-ordering) for 50 correlated inputs over 10,000
// iterations, its parts on their own, and the per-iteration cost of inputs
// that only index their re-ordered numbers.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "risk/correlation/correlation_coefficients.h"
#include "risk/correlation/correlation_engine.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/sample_all_risks.h"

namespace quel {

namespace {

constexpr int kIterations = 10000;

// Takes the default answer: the adjusted coefficients, for this run only.
class AcceptingQuestions final : public ICorrelationQuestions {
 public:
  std::string DescribeRisk(const CRisk& risk) const override { return risk.m_strKey; }
  void ReportUnrepairable() override {}
  CorrelationRepairChoice AskRepair(const std::string&, double, double) override {
    return CorrelationRepairChoice::kThisRunOnly;
  }
};

// `count` Uniform quantity inputs in one group: each correlated with the
// next at 0.6 and with the fifth after it at -0.3 (the rest completed, and
// the whole needing a repair), with `independent` further inputs.
struct CorrelatedInputs {
  CorrelatedInputs(int count, int independent) {
    for (int i = 0; i < count + independent; ++i) {
      CRisk& risk = storage.emplace_back(nullptr, kRiskKindAssignment, kRiskTypeUniform);
      risk.m_strKey = "{" + std::to_string(100000 + i) + "}";
      risk.SetParam(kRiskParamMin, 10.0);
      risk.SetParam(kRiskParamMax, 20.0);
      list.push_back(&risk);
    }
    for (int i = 0; i + 1 < count; ++i) SetCorrelation(At(i), At(i + 1), 0.6);
    for (int i = 0; i + 5 < count; ++i) SetCorrelation(At(i), At(i + 5), -0.3);
  }
  CRisk& At(int i) { return *list[static_cast<std::size_t>(i)]; }
  void PrepareRun(bool latinHypercube) {
    prepared.Prepare(list);
    draws.Prepare(list.size(), latinHypercube, kIterations);
  }
  std::deque<CRisk> storage;
  std::vector<CRisk*> list;
  PreparedRiskInputs prepared;
  RiskDrawState draws;
};

// The whole set-up of a run, with and without Latin hypercube strata.
void BM_SetUpCorrelations(benchmark::State& state) {
  CorrelatedInputs inputs(static_cast<int>(state.range(0)), 0);
  const bool latinHypercube = state.range(1) != 0;
  AcceptingQuestions questions;
  RiskRandomGenerator generator(1);
  for (auto _ : state) {
    state.PauseTiming();
    inputs.PrepareRun(latinHypercube);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SetUpCorrelations(inputs.list, {false, kIterations}, inputs.draws, generator, questions));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * kIterations);
}
BENCHMARK(BM_SetUpCorrelations)->ArgsProduct({{10, 50, 100}, {0, 1}})->Unit(benchmark::kMillisecond);

// The re-ordering alone: 10,000 rows by n members.
void BM_ReorderForCorrelation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CMatrix target(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) target.Set(i, j, i == j ? 1.0 : RankToProductMoment(0.5));
  CMatrix original(kIterations, n);
  RiskRandomGenerator generator(7);
  for (int r = 0; r < kIterations; ++r)
    for (int c = 0; c < n; ++c) original.Set(r, c, generator.NextRandom());
  CMatrix samples;
  for (auto _ : state) {
    state.PauseTiming();
    samples = original;
    state.ResumeTiming();
    benchmark::DoNotOptimize(ReorderForCorrelation(samples, target));
  }
}
BENCHMARK(BM_ReorderForCorrelation)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The repair of an inconsistent n x n matrix (random coefficients).
void BM_RepairCorrelationMatrix(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CMatrix target(n, n);
  RiskRandomGenerator generator(3);
  for (int i = 0; i < n; ++i) {
    target.Set(i, i, 1.0);
    for (int j = i + 1; j < n; ++j) {
      const double value = RankToProductMoment(1.8 * generator.NextRandom() - 0.9);
      target.Set(i, j, value);
      target.Set(j, i, value);
    }
  }
  CMatrix out;
  for (auto _ : state) benchmark::DoNotOptimize(RepairCorrelationMatrix(target, out));
}
BENCHMARK(BM_RepairCorrelationMatrix)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// One iteration of a run's sampling with 50 correlated and 50 independent
// inputs: the correlated ones only index their numbers.
void BM_CorrelatedIteration(benchmark::State& state) {
  CorrelatedInputs inputs(50, 50);
  inputs.PrepareRun(false);
  AcceptingQuestions questions;
  RiskRandomGenerator generator(1);
  SetUpCorrelations(inputs.list, {false, kIterations}, inputs.draws, generator, questions);
  const RiskDrawOrder order(inputs.list, false, {});
  int iteration = 0;
  double sum = 0.0;
  for (auto _ : state) {
    order.Draw(inputs.draws, generator);
    for (std::size_t r = 0; r < inputs.list.size(); ++r)
      sum += inputs.prepared.At(static_cast<int>(r)).ValueOfSample(*inputs.list[r], iteration, inputs.draws.Sample(r));
    iteration = (iteration + 1) % kIterations;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CorrelatedIteration);

}  // namespace

}  // namespace quel
