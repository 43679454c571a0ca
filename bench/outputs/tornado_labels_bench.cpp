// Cutting the tornado's bar labels to the chart's half width: 110 labels of
// 200 characters each (the shown bars and the 100 kept beyond them). The
// halving search measures O(log L) cuts per label, not L.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "outputs/tornado/tornado_label_fit.h"

namespace quel {
namespace {

void BM_TornadoShortenLabels110x200(benchmark::State& state) {
  std::vector<std::string> labels;
  for (int i = 0; i < 110; ++i) labels.push_back("T" + std::to_string(i) + " - " + std::string(195, 'w'));
  long measured = 0;
  const auto widthOf = [&measured](std::string_view text) {
    ++measured;
    return static_cast<int>(text.size()) * 7;
  };
  for (auto _ : state) {
    for (const std::string& label : labels) benchmark::DoNotOptimize(ShortenToWidth(label, 300, widthOf));
  }
  state.counters["measures/label"] =
      benchmark::Counter(static_cast<double>(measured) / (static_cast<double>(state.iterations()) * 110.0));
}
BENCHMARK(BM_TornadoShortenLabels110x200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quel
