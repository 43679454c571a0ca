// Finding risks by key in a plan's risk list, as correlation texts and
// deletions do once per partner: every key of a list of 1,000 to 20,000
// risks looked up once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/engine/plan_risk_list.h"
#include "risk/engine/risk.h"
#include "risk/engine/risk_codes.h"

namespace quel {

namespace {

void BM_FindEveryRiskByKey(benchmark::State& state) {
  PlanRecords records;
  PlanRiskList list(records, nullptr);
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) {
    const int index = list.Append(list.MakeRisk(kRiskKindDuration, kRiskTypeTriangle));
    keys.push_back(list.GetRisk(index)->m_strKey);
  }
  for (auto _ : state) {
    long found = 0;
    for (const std::string& key : keys) found += list.FindRisk(key);
    benchmark::DoNotOptimize(found);
  }
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindEveryRiskByKey)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
