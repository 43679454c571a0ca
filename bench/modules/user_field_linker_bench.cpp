// The user field linker's "All Links" list of a generated plan: 50,000
// tasks in chains of 100 with about 75,000 links (each task after its
// chain neighbour, every second one also after the task two before it,
// every fortieth after the task three before), user fields on every third
// link, against half that plan. Target: linear in links (the link data's
// index finds each row's fields without a search). Run alone:
//   quel_user_field_linker_bench --benchmark_filter=AllLinks

#include <benchmark/benchmark.h>

#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "automation/plans/plan_automation_link.h"
#include "bench/risk/generated_results_file.h"
#include "bench/scheduling/batched_links.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "modules/user_field_linker/link_data.h"
#include "modules/user_field_linker/link_ids.h"
#include "modules/user_field_linker/link_lists.h"

namespace quel {
namespace {

using namespace userfields;

void BM_AllLinksList(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  BenchFolder folder{"user-field-linker-bench"};
  ApplicationContext context;
  HeadlessHost host{context};
  host.EventHub().SetStartupComplete(true);
  host.RunNewPlanCommand();
  CBrenmoDoc& plan = *host.ActivePlanDocument();
  plan.SetPathName(folder.path() / "bench.plan", false);
  CTask task = plan.GetRecords().GetDefaultTask();
  LinkBatch links(plan.GetRecords(), plan.GetNetwork());
  std::vector<std::string> ids;
  const auto link = [&](int from, int to, int kind, std::int32_t type) {
    AddLinkThroughBatch(links, from, to, 0, kind);
    ids.push_back(MakeLinkId(GeneratedTaskId(from), type, GeneratedTaskId(to)));
  };
  for (int t = 0; t < tasks; ++t) {
    task.ID = GeneratedTaskId(t);
    task.RemainingDuration = 5;
    plan.AppendTask(task, false);
    const int inChain = t % 100;
    if (inChain >= 1) link(t - 1, t, kLinkFinishToStart, 2);
    if (inChain >= 2 && t % 2 == 0) link(t - 2, t, kLinkStartToStart, 0);
    if (inChain >= 3 && t % 40 == 3) link(t - 3, t, kLinkFinishToFinish, 3);
  }
  links.Commit();
  plan.UpdateTaskLinkEnds(-1);
  const Ref<CCOMApplication> app = CCOMApplication::Create(host);
  const Ref<Dispatch> planObject(&PlanAutomationLink::Of(host, plan).PlanObject());
  LinkData data;
  data.Open(*app, *planObject);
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
