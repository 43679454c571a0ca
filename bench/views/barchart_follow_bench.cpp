// The filters that follow a task over a Gantt view of 50,000 tasks and
// 100,000 links (each task drives the next two, so the
// last has none): the chain of successors
// of the first task (the whole plan) switched on and off, and a logic view
// built again around another task, one level each way.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/views/gantt_bench_screen.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

constexpr int kFollowTasks = 50000;

struct FollowScreen : GanttBenchScreen {
  FollowScreen()
      : GanttBenchScreen(
            kFollowTasks,
            [](int i, CTask& task) {
              task.ID = "C" + std::to_string(i);
              task.RemainingDuration = 1 + i % 4;
            },
            true) {
    const auto link = [this](int from, int to) {
      plan->AddImportedLinkHalf(from, to, 0, kLinkFinishToStart, true, 0.0);
      plan->AddImportedLinkHalf(to, from, 0, kLinkFinishToStart, false, 0.0);
    };
    for (int i = 0; i < kFollowTasks; ++i)
      for (const int next : {i + 1, i + 2})
        if (next < kFollowTasks) link(i, next);
    plan->FinishImportedLinks(false);
    view->OnUpdate(nullptr, kHintGeneral, nullptr);
  }
};

FollowScreen& Screen() {
  static FollowScreen screen;
  return screen;
}

void BM_BarchartSuccessorChainOnAndOff(benchmark::State& state) {
  FollowScreen& screen = Screen();
  screen.view->GoToTask(0, false);
  for (auto _ : state) {
    screen.view->OnFilterSuccessors();
    screen.view->OnFilterSuccessors();
    state.PauseTiming();
    screen.plan->ClearUndoList();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFollowTasks);
}
BENCHMARK(BM_BarchartSuccessorChainOnAndOff)->Unit(benchmark::kMillisecond);

void BM_BarchartLogicViewRetrace(benchmark::State& state) {
  FollowScreen& screen = Screen();
  screen.view->Settings().m_logicView = 1;
  int task = 1;
  for (auto _ : state) {
    screen.view->FollowTaskInLogicView(task);
    task = (task * 7919) % (kFollowTasks - 1) + 1;
  }
  screen.view->Settings().m_logicView = 0;
  screen.view->RefilterTasks();
}
BENCHMARK(BM_BarchartLogicViewRetrace)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
