// The resource sheet of a five-year plan at 24 sub-units a day: one paint
// of 40 visible resources with Supply, Remaining and Over-demand (the
// series kept from the paint before, and folded again after a change of the
// plan), and an export of 1,000 resources with the three lines. Each
// resource's series come from its own assignments, folded a period at a
// time; the period bounds are found once per grid.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/views/chained_resource_plan.h"
#include "core/application_context.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

constexpr int kSubUnitsPerDay = 24;

struct SheetPlan {
  SheetPlan(int tasks, int resources, int chains) : plan(std::make_unique<CBrenmoDoc>(context)) {
    plan->OnNewDocument();
    std::string error;
    plan->RestructureSubUnits(kSubUnitsPerDay, nullptr, error);
    BuildChainedResourcePlan(*plan, tasks, resources, chains);
    view = std::make_unique<CViewResSheet>(plan.get());
    view->OnInitialUpdate();
    // A year into the plan, in weeks.
    view->Settings().zoomLevel = 3;
    view->Settings().firstVisibleDate = plan->PlanInfo().TimeNow + 365 * kSubUnitsPerDay;
    view->RecalcLayout();
  }
  ApplicationContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  std::unique_ptr<CViewResSheet> view;
};

SheetPlan& PaintPlan() {
  // 250 tasks a chain over about five years.
  static SheetPlan sheet(10000, 200, 40);
  return sheet;
}

// The first paint learns the metrics; then the view is sized for 40
// resources x 3 lines.
void SizeForFortyResources(SheetPlan& sheet, RecordingCanvas& canvas) {
  sheet.view->OnDraw(canvas);
  const ResSheetMetrics& metrics = sheet.view->Metrics();
  sheet.view->OnSize(1600, metrics.headerHeight + 2 + 40 * 3 * metrics.lineHeight + kResSheetScrollBarSize);
}

void BM_PaintResourceSheet(benchmark::State& state) {
  SheetPlan& sheet = PaintPlan();
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  SizeForFortyResources(sheet, canvas);
  for (auto _ : state) {
    canvas.Clear();
    sheet.view->OnDraw(canvas);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
  state.counters["commands"] = static_cast<double>(canvas.Commands().size());
}
BENCHMARK(BM_PaintResourceSheet)->Unit(benchmark::kMillisecond);

// The paint after a change of the plan: every visible resource's series is
// folded again.
void BM_PaintResourceSheetAfterPlanChange(benchmark::State& state) {
  SheetPlan& sheet = PaintPlan();
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  SizeForFortyResources(sheet, canvas);
  for (auto _ : state) {
    sheet.view->OnUpdate(nullptr, kHintRescheduled, nullptr);
    canvas.Clear();
    sheet.view->OnDraw(canvas);
    benchmark::DoNotOptimize(canvas.Commands().size());
  }
}
BENCHMARK(BM_PaintResourceSheetAfterPlanChange)->Unit(benchmark::kMillisecond);

void BM_ExportResourceSheet(benchmark::State& state) {
  static SheetPlan sheet(10000, 1000, 40);
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "quel_res_sheet_bench.csv";
  for (auto _ : state) benchmark::DoNotOptimize(sheet.view->ExportContents(path, false));
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_ExportResourceSheet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

}  // namespace quel
