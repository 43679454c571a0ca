// Finding risks by key in a plan's risk list, as correlation texts and
// deletions do once per partner: every key of a list of 1,000 to 20,000
// risks looked up once, and as many keys the list does not hold.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"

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

// Keys no risk holds (the partners of deleted risks, keys of another plan),
// looked up once each; every risk's key was written through the list after
// it was appended, as an import that carries its GUIDs does.
void BM_MissEveryKey(benchmark::State& state) {
  PlanRecords records;
  PlanRiskList list(records, nullptr);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const int index = list.Append(list.MakeRisk(kRiskKindDuration, kRiskTypeTriangle));
    list.SetRiskKey(index, "{imported-" + std::to_string(i) + "}");
  }
  std::vector<std::string> missing;
  for (int i = 0; i < count; ++i) missing.push_back("{gone-" + std::to_string(i) + "}");
  for (auto _ : state) {
    long found = 0;
    for (const std::string& key : missing) found += list.FindRisk(key);
    benchmark::DoNotOptimize(found);
  }
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MissEveryKey)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
