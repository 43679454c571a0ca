// The resource graph of a 50,000-task plan with 200 resources: one paint of
// a screen, and one step of a date drag followed by its paint, for the
// resource that carries 5,000 assignments, in plans of 24 and of 96
// sub-units a day. A paint profiles that one resource's assignments over
// the range from the plan's start, never all tasks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/views/chained_resource_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

constexpr int kTasks = 50000;
constexpr int kResources = 200;
// Task i follows task i - kChains: 200 chains of 250 tasks of 1-8 days,
// about five years end to end.
constexpr int kChains = 200;

void BuildPlan(CBrenmoDoc& plan) { BuildChainedResourcePlan(plan, kTasks, kResources, kChains); }

struct GraphPlan {
  explicit GraphPlan(int subUnitsPerDay) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    std::string error;
    if (subUnitsPerDay != 1) plan->RestructureSubUnits(subUnitsPerDay, nullptr, error);
    BuildPlan(*plan);
    view = std::make_unique<CViewResGraph>(plan.get());
    view->OnSize(1600, 900);
    view->OnInitialUpdate();
    // A year into the plan.
    view->Settings().firstVisibleDate = plan->PlanInfo().TimeNow + 365 * subUnitsPerDay;
    view->RecalcLayout();
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CViewResGraph> view;
};

GraphPlan& PlanOf(int subUnitsPerDay) {
  static GraphPlan hours(24);
  static GraphPlan quarters(96);
  return subUnitsPerDay == 24 ? hours : quarters;
}

void BM_PaintResourceGraph(benchmark::State& state) {
  GraphPlan& graph = PlanOf(static_cast<int>(state.range(0)));
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  for (auto _ : state) {
    canvas.Clear();
    graph.view->OnDraw(canvas);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
  state.counters["commands"] = static_cast<double>(canvas.Commands().size());
}
BENCHMARK(BM_PaintResourceGraph)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_DateDragStepAndPaint(benchmark::State& state) {
  GraphPlan& graph = PlanOf(static_cast<int>(state.range(0)));
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  graph.view->OnDraw(canvas);
  int x = 900;
  graph.view->OnLButtonDown(x, 2);
  for (auto _ : state) {
    x = x == 900 ? 860 : 900;
    graph.view->OnMouseMove(x, 2);
    canvas.Clear();
    graph.view->OnDraw(canvas);
  }
  graph.view->OnLButtonUp(x, 2);
}
BENCHMARK(BM_DateDragStepAndPaint)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);

// The first paint after a change of the plan: the profiles are folded again.
void BM_PaintAfterPlanChange(benchmark::State& state) {
  GraphPlan& graph = PlanOf(static_cast<int>(state.range(0)));
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  for (auto _ : state) {
    graph.plan->UpdateViewBases(nullptr, kHintRescheduled);
    canvas.Clear();
    graph.view->OnDraw(canvas);
  }
}
BENCHMARK(BM_PaintAfterPlanChange)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace quel
