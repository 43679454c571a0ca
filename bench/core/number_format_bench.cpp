#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/dates/plan_number_format.h"

namespace quel {

namespace {

PlanNumberSettings BenchSettings(bool regional) {
  PlanNumberSettings settings;
  settings.currencySymbol = regional ? "kr." : "$";
  if (regional) {
    settings.thousandsSeparator = ".";
    settings.decimalSymbol = ",";
    settings.regional = true;
  }
  return settings;
}

// Costs of a cost column: currency style with two decimals, as the sheet
// views write them for every visible row.
void BM_FormatNumberCurrency(benchmark::State& state) {
  const PlanNumberFormat format{BenchSettings(state.range(0) != 0)};
  double value = -987654.321;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.FormatNumber(value, PlanNumberFormat::kStyleCurrency, 2));
    value += 1234.567;
  }
}
BENCHMARK(BM_FormatNumberCurrency)->Arg(0)->Arg(1);

// Reading back what the views wrote (grid edits, imports, risk values).
void BM_ParseNumber(benchmark::State& state) {
  const PlanNumberFormat format{BenchSettings(state.range(0) != 0)};
  std::vector<std::string> texts;
  for (int i = 0; i < 64; ++i) {
    texts.push_back(format.FormatNumber(-5e5 + i * 17341.19, PlanNumberFormat::kStyleCurrency, 2));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.ParseNumber(texts[i++ % texts.size()], true));
  }
}
BENCHMARK(BM_ParseNumber)->Arg(0)->Arg(1);

}  // namespace

}  // namespace quel
