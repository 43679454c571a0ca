// The user field linker's "All Links" list of a generated plan: 50,000
// tasks in chains of 100 with about 75,000 links (each task after its
// chain neighbour, every second one also after the task two before it,
// every fortieth after the task three before), user fields on every third
// link, against half that plan. Target: linear in links (the link data's
// index finds each row's fields without a search). Run alone:
//   quel_user_field_linker_bench --benchmark_filter=AllLinks

#include <benchmark/benchmark.h>

#include <string>

#include "bench/modules/user_field_linker_bench_plan.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_lists.h"

namespace quel {
namespace {

using namespace userfields;

void BM_AllLinksList(benchmark::State& state) {
  LinkerBenchPlan plan("user-field-linker-bench", static_cast<int>(state.range(0)));
  const Ref<Dispatch>& planObject = plan.planObject;
  const std::vector<std::string>& ids = plan.ids;
  LinkData data;
  data.Open(*plan.app, *planObject);
  for (std::size_t i = 0; i < ids.size(); i += 3) data.SetLinkUserField(ids[i], 1 + static_cast<int>(i % 5), "note");
  LinkList list;
  for (auto _ : state) {
    PopulateAllLinksList(list, *planObject, data);
    benchmark::DoNotOptimize(list.Rows().data());
  }
  state.counters["links"] = static_cast<double>(list.Rows().size());
  state.counters["us_per_link"] = benchmark::Counter(static_cast<double>(list.Rows().size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllLinksList)->Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
