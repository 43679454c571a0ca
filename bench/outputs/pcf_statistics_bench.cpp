// The cash-flow window's statistics step on the largest collection it is
// meant for: 10,000 iterations by 1,095 daily periods, per period and
// cumulative (each iteration's running sums), percentiles 20 and 80.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "outputs/cashflow/pcf_statistics.h"

namespace quel {
namespace {

// The generator's seed is fixed, so repeated runs of one build work on the same values. Both
// counts are widened before they are multiplied, so the product is not formed in int; 10,000 by
// 1,095 makes 10,950,000 doubles, about 88 MB.
std::vector<double> MakePcfBenchValues(int iterations, int periods) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> spend(0.0, 1000.0);
  std::vector<double> values(static_cast<std::size_t>(iterations) * static_cast<std::size_t>(periods));
  for (double& value : values) value = spend(random);
  return values;
}

void BM_PcfStatisticsPerPeriodAndCumulative(benchmark::State& state) {
  const int iterations = static_cast<int>(state.range(0));
  const int periods = static_cast<int>(state.range(1));
  const std::vector<double> source = MakePcfBenchValues(iterations, periods);
  const std::vector<int> percentiles = {20, 80};
  for (auto _ : state) {
    // A new copy for each pass, because AccumulateIterations below turns the values into running
    // sums in place. The copying is part of the measured time.
    std::vector<double> values = source;
    PcfStatistics perPeriod = ComputePcfStatistics(values, iterations, periods, percentiles, false);
    // Has to come after the per-period statistics, which need the values before they are summed.
    AccumulateIterations(values, iterations, periods);
    PcfStatistics cumulative = ComputePcfStatistics(values, iterations, periods, percentiles, false);
    benchmark::DoNotOptimize(perPeriod.rows.data());
    benchmark::DoNotOptimize(cumulative.rows.data());
  }
}
BENCHMARK(BM_PcfStatisticsPerPeriodAndCumulative)->Args({1000, 1095})->Args({10000, 1095})->Unit(benchmark::kMillisecond);

void BM_PcfRegroupWeeksIntoMonths(benchmark::State& state) {
  const int iterations = 10000;
  const int periods = 157;
  const std::vector<double> source = MakePcfBenchValues(iterations, periods);
  std::vector<int> displayOf(static_cast<std::size_t>(periods));
  // Four source periods go to one display period: 0 to 3 to 0, 4 to 7 to 1. The last, 156, goes to
  // 39, alone in its group.
  for (int j = 0; j < periods; ++j) displayOf[static_cast<std::size_t>(j)] = j / 4;
  for (auto _ : state) {
    std::vector<double> values = source;
    benchmark::DoNotOptimize(AggregateToDisplayPeriods(values, iterations, periods, displayOf));
  }
}
BENCHMARK(BM_PcfRegroupWeeksIntoMonths)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
