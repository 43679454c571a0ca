// Changing a plan's network: adding 100,000 links to a 50,000-task plan, on
// the importers' bulk path and one by one (each half moves only its own
// task's block, into the slack of the link table, and each link is put to
// the kept order of what the tasks hang on, which settles most links
// without a walk); single links added; the loop walk in
// that plan and on a chain of 160,000 tasks, for the whole network and for
// one new link (which walks what it can reach, or checks the whole network
// when that is most of the plan).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/application_context.h"
#include "model/records/link_record.h"
#include "model/links/logic_loop_check.h"
#include "model/links/plan_network.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"

namespace quel {

namespace {

constexpr int kPlanTasks = 50000;
constexpr int kPlanLinks = 100000;
constexpr int kChainTasks = PlanRecords::kMaxTasks;

struct Plan {
  ApplicationContext context;
  PlanRecords store;
  PlanNumberFormat numbers;
  PlanResources resources{context, store, numbers};
  PlanNetwork network{context, store, resources};

  explicit Plan(int tasks) {
    CTask task = store.GetDefaultTask();
    for (int i = 0; i < tasks; ++i) {
      task.ID = "T" + std::to_string(i);
      task.FirstLink = kStagedFirstLink;
      network.AppendTask(task, false);
    }
  }
};

// Links from each task to one of the next 20 (so no loops), in a fixed
// pseudo-random order: two per task on average.
std::vector<std::pair<int, int>> MakeLinks() {
  std::vector<std::pair<int, int>> links;
  links.reserve(kPlanLinks);
  std::uint64_t state = 88172645463325252ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  while (static_cast<int>(links.size()) < kPlanLinks) {
    const int from = static_cast<int>(next() % (kPlanTasks - 1));
    const int to = std::min(kPlanTasks - 1, from + 1 + static_cast<int>(next() % 20));
    links.emplace_back(from, to);
  }
  return links;
}

LinkValues FinishToStart() {
  LinkValues values;
  values.kind = kLinkFinishToStart;
  return values;
}

void ImportLinks(Plan& plan, const std::vector<std::pair<int, int>>& links) {
  for (const auto& [from, to] : links) {
    plan.network.AddImportedLinkHalf(from, to, 0, kLinkFinishToStart, true, 0.0);
    plan.network.AddImportedLinkHalf(to, from, 0, kLinkFinishToStart, false, 0.0);
  }
  plan.network.FinishImportedLinks(true);
}

// Adding links one by one: the last 1,000 of the 100,000 links, each with
// its loop check, into the plan that holds the other 99,000 (placed on the
// bulk path): the cost per link in a plan of that size. (All 100,000 one by
// one take minutes; importers use the bulk path.)
void BM_AddLastThousandLinksOneByOne(benchmark::State& state) {
  constexpr int kAdded = 1000;
  const auto links = MakeLinks();
  const std::vector<std::pair<int, int>> first(links.begin(), links.end() - kAdded);
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<Plan>(kPlanTasks);
    ImportLinks(*plan, first);
    state.ResumeTiming();
    int added = 0;
    for (auto link = links.end() - kAdded; link != links.end(); ++link)
      added += plan->network.AddLink(link->first, link->second, FinishToStart(), false) ? 1 : 0;
    benchmark::DoNotOptimize(added);
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAdded);
}
BENCHMARK(BM_AddLastThousandLinksOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same links on the importers' bulk path.
void BM_ImportLinks(benchmark::State& state) {
  const auto links = MakeLinks();
  for (auto _ : state) {
    state.PauseTiming();
    auto plan = std::make_unique<Plan>(kPlanTasks);
    state.ResumeTiming();
    ImportLinks(*plan, links);
    benchmark::DoNotOptimize(plan->store.GetLinkCount());
    state.PauseTiming();
    plan.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPlanLinks);
}
BENCHMARK(BM_ImportLinks)->Unit(benchmark::kMillisecond);

// One link added to and removed from the plan of 50,000 tasks and 100,000
// links, between tasks in the middle of the table.
void BM_AddAndRemoveOneLink(benchmark::State& state) {
  Plan plan(kPlanTasks);
  ImportLinks(plan, MakeLinks());
  const int from = kPlanTasks / 2;
  const int to = from + 25;
  for (auto _ : state) {
    const bool added = plan.network.AddLink(from, to, FinishToStart(), false);
    plan.network.RemoveLink(from, to, 0, kLinkFinishToStart);
    benchmark::DoNotOptimize(added);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddAndRemoveOneLink)->Unit(benchmark::kMicrosecond);

// Single links added to that plan, each a new one (from a task to the 21st
// after it, which no generated link joins), from tasks spread over the
// plan: the cost of one link as a user adds it, loop check included. (The
// first link makes the kept order; the others find it current.)
void BM_AddOneLink(benchmark::State& state) {
  Plan plan(kPlanTasks);
  ImportLinks(plan, MakeLinks());
  int from = 0;
  for (auto _ : state) {
    from = (from + 7919) % (kPlanTasks - 21);
    benchmark::DoNotOptimize(plan.network.AddLink(from, from + 21, FinishToStart(), false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddOneLink)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The store's part of that: one link's two halves placed as AddLink places
// them, without the loop check, and taken out again, from a task near the
// start, in the middle and near the end of the plan (each change moves only
// its owner's block).
void BM_AddAndRemoveOneLinkHalves(benchmark::State& state) {
  Plan plan(kPlanTasks);
  ImportLinks(plan, MakeLinks());
  const int from = static_cast<int>(state.range(0));
  const int to = from + 21;
  const LinkValues values = FinishToStart();
  for (auto _ : state) {
    const bool added =
        plan.network.AddLinkHalf(from, to, values, true) && plan.network.AddLinkHalf(to, from, values, false);
    plan.network.RemoveLink(from, to, 0, kLinkFinishToStart);
    benchmark::DoNotOptimize(added);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddAndRemoveOneLinkHalves)
    ->Unit(benchmark::kMicrosecond)
    ->Arg(100)
    ->Arg(kPlanTasks / 2)
    ->Arg(kPlanTasks - 100);

// The loop walk in that plan: of the whole network, and of one link from
// its middle task, which can reach half the plan and so starts walking and
// then checks the whole network (AddLink walks only for a link the kept
// order cannot take).
void BM_CheckWholePlan(benchmark::State& state) {
  Plan plan(kPlanTasks);
  ImportLinks(plan, MakeLinks());
  for (auto _ : state) benchmark::DoNotOptimize(plan.network.CheckLogicLoops(false));
  state.SetItemsProcessed(state.iterations() * kPlanTasks);
}
BENCHMARK(BM_CheckWholePlan)->Unit(benchmark::kMillisecond);

void BM_CheckLinkFromMidPlan(benchmark::State& state) {
  Plan plan(kPlanTasks);
  ImportLinks(plan, MakeLinks());
  for (auto _ : state) benchmark::DoNotOptimize(plan.network.LinkClosesLoop(kPlanTasks / 2, kPlanTasks / 2 + 25, 2));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckLinkFromMidPlan)->Unit(benchmark::kMillisecond);

// Chain T0 -> T1 -> ... -> T159998; T159999 is left loose.
std::unique_ptr<Plan> MakeChain() {
  auto plan = std::make_unique<Plan>(kChainTasks);
  for (int i = 0; i + 2 < kChainTasks; ++i) {
    plan->network.AddImportedLinkHalf(i, i + 1, 0, kLinkFinishToStart, true, 0.0);
    plan->network.AddImportedLinkHalf(i + 1, i, 0, kLinkFinishToStart, false, 0.0);
  }
  plan->network.FinishImportedLinks(true);
  return plan;
}

// The check of the whole network, as callers run it after imports.
void BM_CheckWholeChain(benchmark::State& state) {
  const auto plan = MakeChain();
  for (auto _ : state) benchmark::DoNotOptimize(plan->network.CheckLogicLoops(false));
  state.SetItemsProcessed(state.iterations() * kChainTasks);
}
BENCHMARK(BM_CheckWholeChain)->Unit(benchmark::kMillisecond);

// The check of one new link from the chain's end: it reaches all of the
// chain, so it checks the whole network.
void BM_CheckLinkFromChainEnd(benchmark::State& state) {
  const auto plan = MakeChain();
  for (auto _ : state) benchmark::DoNotOptimize(plan->network.LinkClosesLoop(kChainTasks - 2, kChainTasks - 1, 2));
  state.SetItemsProcessed(state.iterations() * kChainTasks);
}
BENCHMARK(BM_CheckLinkFromChainEnd)->Unit(benchmark::kMillisecond);

// Near the chain's start it walks only the few tasks before it.
void BM_CheckLinkNearChainStart(benchmark::State& state) {
  const auto plan = MakeChain();
  for (auto _ : state) benchmark::DoNotOptimize(plan->network.LinkClosesLoop(3, kChainTasks - 1, 2));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckLinkNearChainStart)->Unit(benchmark::kMicrosecond);

// A link closing the whole chain into a loop: found, and taken out again.
void BM_RefuseLinkClosingTheChain(benchmark::State& state) {
  const auto plan = MakeChain();
  for (auto _ : state) benchmark::DoNotOptimize(plan->network.AddLink(kChainTasks - 2, 0, FinishToStart(), false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RefuseLinkClosingTheChain)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
