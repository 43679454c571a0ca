// Compare Plans on two real-shaped plans of 5,000 tasks (three outline
// levels, one to three predecessors of all four link types with lags,
// three calendars, 50 resources with assignments, ten user fields, duration
// risks on 40 % of the tasks, existence and branch risks), plan B changed
// in about 10 % of its tasks, links and dates, all 21 boxes ticked: timed
// from the run (dialog answered by script) to the filled report grid.
// Target: under a second. The counter rows is the report's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_window.h"
#include "modules/plan_comparer/compare_dialog.h"
#include "modules/plan_comparer/comparer_run.h"
#include "modules/plan_comparer/report_form.h"
#include "platform/profile/profile.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/plan_comparer/generated_plans.h"

namespace quel {
namespace {

namespace fs = std::filesystem;
using comparer::ComparePlansDialog;
using comparer::ComparePlansReportForm;

class BenchWindows final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    if (window.FormName() == comparer::kCompareDialogFormName) {
      auto& dialog = static_cast<ComparePlansDialog&>(window);
      dialog.ChooseBasePlan(basePlan);
      for (std::size_t i = 0; i < comparer::kCategoryCount; ++i) dialog.SetChecked(i, true);
      dialog.Compare();
      return true;
    }
    if (window.FormName() == comparer::kReportFormName) {
      grid = std::make_unique<QuelGrid>(host);
      grid->SetCols(4);
      static_cast<ComparePlansReportForm&>(window).Build(*grid, {});
      return true;
    }
    return false;
  }
  std::string basePlan;
  RecordingGridHost host;
  std::unique_ptr<QuelGrid> grid;
};

void BM_ComparePlans(benchmark::State& state) {
  const auto tasks = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("quel_compare_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ApplicationContext context;
  context.SetProfile(std::make_shared<Profile>(folder / "profile.ini"));
  HeadlessHost host(context);
  host.EventHub().SetStartupComplete(true);
  const Ref<Dispatch> application(CCOMApplication::Create(host));
  const Ref<Dispatch> plans = GetObjectValue(*application, "Plans");
  for (bool changed : {false, true}) {
    const Ref<Dispatch> plan = GetObjectValue(*plans, "Add");
    PutValue(*GetObjectValue(*plan, "Information"), "Title", {Variant::Text(changed ? "Beta" : "Alpha")});
    comparer::BuildGeneratedPlan(*plan, tasks, changed);
    CallMethod(*plan, "SaveAs", {Variant::Text((folder / (changed ? "b.plan" : "a.plan")).string())});
  }
  BenchWindows windows;
  windows.basePlan = (folder / "a.plan").string();
  ModuleHost moduleHost;
  moduleHost.windows = &windows;
  SetModuleHost(&moduleHost);
  comparer::ComparisonRequest request;
  for (auto _ : state) {
    comparer::RunPlanComparison(*application, request);
    benchmark::DoNotOptimize(windows.grid->Rows());
  }
  // One more run, counted: the object-model calls the report makes per
  // task pair, the figure that tells whether its cost grows with lookups.
  const std::uint64_t callsBefore = CallsByNameSoFar();
  comparer::RunPlanComparison(*application, request);
  state.counters["calls_per_task_pair"] =
      static_cast<double>(CallsByNameSoFar() - callsBefore) / static_cast<double>(tasks);
  SetModuleHost(nullptr);
  state.counters["rows"] = windows.grid ? windows.grid->Rows() : 0;
  state.SetItemsProcessed(state.iterations() * tasks);
  std::error_code error;
  fs::remove_all(folder, error);
}
BENCHMARK(BM_ComparePlans)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
