// Laying out a PERT network of 50,000 tasks: without links (every task its
// own chain, all in column 0: the first-fit search's worst case), as one
// long chain, and as a random acyclic plan of 100,000 links under three
// levels of summaries. The grid is allocated once and reused.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "views/pert/pert_layout.h"
#include "views/pert/pert_network_layout.h"

namespace quel {
namespace {

constexpr int kTasks = 50000;
constexpr int kRandomLinks = 100000;

enum class Shape { Unlinked, Chain, RandomWithSummaries };

struct LayoutPlan {
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> document = std::make_unique<CBrenmoDoc>(context);
  PertNetworkTasks listed;
  PertNetworkGrid grid;

  explicit LayoutPlan(Shape shape) {
    document->OnNewDocument();
    CTask task = document->GetRecords().GetDefaultTask();
    for (int t = 0; t < kTasks; ++t) {
      task.ID = "T" + std::to_string(t);
      // Every 1,000th task heads a summary, every 100th and 10th one below it.
      task.TaskType = shape == Shape::RandomWithSummaries && t % 10 == 0 ? kTaskSummary : kTaskNormal;
      document->AppendTask(task, false);
    }
    const auto link = [this](int from, int to, int kind) {
      document->AddImportedLinkHalf(from, to, 0, kind, true, 0.0);
      document->AddImportedLinkHalf(to, from, 0, kind, false, 0.0);
    };
    if (shape == Shape::Chain)
      for (int t = 1; t < kTasks; ++t) link(t - 1, t, kLinkFinishToStart);
    if (shape == Shape::RandomWithSummaries) {
      for (int t = 1; t < kTasks; ++t) {
        const int parent = t % 1000 == 0 ? -1 : t % 100 == 0 ? t / 1000 * 1000 : t % 10 == 0 ? t / 100 * 100 : t / 10 * 10;
        if (parent < 0) continue;
        link(parent, t, kLinkParentEntry);
        link(t, parent, kLinkChildEntry);
      }
      std::mt19937 random(11);
      std::uniform_int_distribution<int> from(0, kTasks - 60);
      std::uniform_int_distribution<int> span(1, 50);
      for (int made = 0; made < kRandomLinks;) {
        const int a = from(random);
        const int b = a + span(random);
        if (a % 10 == 0 || b % 10 == 0) continue;  // between sub-tasks only
        link(a, b, kLinkFinishToStart);
        ++made;
      }
    }
    document->FinishImportedLinks(false);
    listed.shown.assign(kTasks, 1);
    listed.passes.assign(kTasks, 1);
  }
};

void LayOut(benchmark::State& state, Shape shape) {
  LayoutPlan plan(shape);
  PertLayout layout;
  int result = 0;
  int columns = 0;
  int rows = 0;
  for (auto _ : state) {
    PertNetworkLayout network(plan.document->GetRecords(), plan.listed, plan.grid);
    result = network.Run();
    network.CopyTo(layout);
    columns = network.ColumnCount();
    rows = network.RowCount();
    benchmark::DoNotOptimize(layout.ColumnCount());
  }
  state.counters["columns"] = columns;
  state.counters["rows"] = rows;
  state.counters["result"] = result;
}

void BM_PertLayoutUnlinked(benchmark::State& state) { LayOut(state, Shape::Unlinked); }
void BM_PertLayoutOneChain(benchmark::State& state) { LayOut(state, Shape::Chain); }
void BM_PertLayoutRandomWithSummaries(benchmark::State& state) { LayOut(state, Shape::RandomWithSummaries); }

BENCHMARK(BM_PertLayoutUnlinked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PertLayoutOneChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PertLayoutRandomWithSummaries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
