// The weather window on a generated 50,000-task plan with 5 event calendars
// of 24 monthly periods and a window calendar of 24 windows: opening it (the
// lists and the task tree rebuilt from the plan), Close's CommitPeriodList
// and CommitWindowList of the 24 rows shown, which write every row with the
// automatic analysis and the views' refresh off, and the task tree's Fill
// and Find.
// `analyses_per_commit` counts the time analyses a commit runs (one, when
// the plan analyses automatically, after the last write).
//   quel_weather_window_bench --benchmark_filter=Window
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>
#include <string>

#include "bench/modules/bench_application_registry.h"
#include "automation/headless/headless_host.h"
#include "bench/risk/chained_risk_plan.h"
#include "core/app/application_events.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/weather/weather_event_calendars.h"
#include "modules/weather/workbooks/weather_workbook_export.h"
#include "modules/weather/workbooks/weather_workbook_import.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "core/app/shell_port.h"
#include "modules/weather/weather_task_tree.h"
#include "modules/weather/weather_window_calendars.h"
#include "modules/weather/weather_window_model.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"

namespace quel {
namespace {

class AnalysisCounter final : public IApplicationEvents {
 public:
  explicit AnalysisCounter(ApplicationEventHub& hub) : hub_(hub) { hub_.Join(*this); }
  ~AnalysisCounter() override { hub_.Leave(*this); }
  AnalysisCounter(const AnalysisCounter&) = delete;
  AnalysisCounter& operator=(const AnalysisCounter&) = delete;
  void PlanAfterTimeAnalysis(CBrenmoDoc* /*plan*/) override { ++analyses; }
  int analyses = 0;

 private:
  ApplicationEventHub& hub_;
};

struct WeatherWindowBenchPlan {
  ApplicationContext context;
  HeadlessHost host{context};
  ClassRegistry registry;
  Ref<Dispatch> application;
  Ref<Dispatch> plan;

  WeatherWindowBenchPlan() {
    RegisterBenchApplication(registry, host);
    host.RunNewPlanCommand();
    FillChainedRiskPlan(*host.ActivePlanDocument(), 50000);
    plan = GetObjectValue(ProgramApplication(application), "ActivePlan");
    weather::WriteWeatherPlanFlag(plan.Get(), true);
    weather::EnsureWeatherSummary(*plan);
    const int from = static_cast<int>(OleDateTime(2027, 1, 1, 0, 0, 0).GetValue());
    for (int c = 0; c < 5; ++c) {
      const std::string name = "EVENTS " + std::to_string(c);
      weather::CreateWeatherCalendar(*plan, name, weather::kWeatherCalendarDescription);
      if (weather::AddMonthlyPeriods(*plan, name, from, from + 730) != 24) throw std::runtime_error("not 24 periods");
    }
    weather::CreateWeatherCalendar(*plan, "WINDOWS", weather::kWeatherWindowDescription);
    for (int w = 0; w < 24; ++w) weather::NewWindowTasks(*plan, "WINDOWS", from + 30 * w);
  }
  ~WeatherWindowBenchPlan() {
    plan = Ref<Dispatch>();
    application = Ref<Dispatch>();
    SetProcessClassRegistry(nullptr);
  }
};

WeatherWindowBenchPlan& BenchPlan() {
  static WeatherWindowBenchPlan plan;
  return plan;
}

void BM_WeatherWindowOpen(benchmark::State& state) {
  WeatherWindowBenchPlan& bench = BenchPlan();
  for (auto _ : state) {
    weather::WeatherWindowModel window(bench.plan, UserLocale{});
    window.Open();
    benchmark::DoNotOptimize(window.PeriodRows().size());
  }
}
BENCHMARK(BM_WeatherWindowOpen)->Unit(benchmark::kMillisecond);

// Commits the rows one tab shows, again and again, counting the analyses.
template <typename Commit, typename Rows>
void RunWeatherCommits(benchmark::State& state, Commit commit, Rows rows) {
  WeatherWindowBenchPlan& bench = BenchPlan();
  weather::WeatherWindowModel window(bench.plan, UserLocale{});
  window.Open();
  AnalysisCounter counter(bench.host.EventHub());
  std::int64_t commits = 0;
  for (auto _ : state) {
    commit(window);
    ++commits;
  }
  state.counters["rows"] = static_cast<double>(rows(window));
  state.counters["analyses_per_commit"] = static_cast<double>(counter.analyses) / static_cast<double>(commits);
}

void BM_WeatherWindowCommitPeriodList(benchmark::State& state) {
  RunWeatherCommits(
      state, [](weather::WeatherWindowModel& window) { window.CommitPeriodList(); },
      [](const weather::WeatherWindowModel& window) { return window.PeriodRows().size(); });
}
BENCHMARK(BM_WeatherWindowCommitPeriodList)->Unit(benchmark::kMillisecond);

void BM_WeatherWindowCommitWindowList(benchmark::State& state) {
  RunWeatherCommits(
      state, [](weather::WeatherWindowModel& window) { window.Windows().CommitWindowList(); },
      [](const weather::WeatherWindowModel& window) { return window.Windows().WindowRows().size(); });
}
BENCHMARK(BM_WeatherWindowCommitWindowList)->Unit(benchmark::kMillisecond);

// FillTaskTree and Find over the plan's 50,000 tasks (target: 2 s each).
void BM_WeatherTaskTreeFill(benchmark::State& state) {
  WeatherWindowBenchPlan& bench = BenchPlan();
  weather::WeatherTaskTree tree;
  for (auto _ : state) tree.Fill(*bench.plan);
  state.counters["nodes"] = static_cast<double>(tree.Nodes().size());
}
BENCHMARK(BM_WeatherTaskTreeFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WeatherTaskTreeFind(benchmark::State& state) {
  WeatherWindowBenchPlan& bench = BenchPlan();
  weather::WeatherTaskTree tree;
  for (auto _ : state) tree.Find(*bench.plan, "9");
  state.counters["nodes"] = static_cast<double>(tree.Nodes().size());
}
BENCHMARK(BM_WeatherTaskTreeFind)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// Export All Weather Data of 50 event calendars × 24 periods (target 1 s),
// on a plan of its own; the workbook is handed to a desktop that keeps it.
class KeepingShell final : public ShellPort {
 public:
  bool OpenDocument(const std::filesystem::path& file) override {
    shown = file;
    return true;
  }
  bool StartProgram(const std::filesystem::path& /*program*/, const std::string& /*argument*/,
                    const std::filesystem::path& /*workingFolder*/) override {
    return true;
  }
  bool OpenAddress(const std::string& /*address*/) override { return true; }
  std::filesystem::path shown;
};

void BM_WeatherWorkbookExport(benchmark::State& state) {
  ApplicationContext context;
  HeadlessHost host{context};
  ClassRegistry registry;
  RegisterBenchApplication(registry, host);
  host.RunNewPlanCommand();
  Ref<Dispatch> application;
  const Ref<Dispatch> plan = GetObjectValue(ProgramApplication(application), "ActivePlan");
  weather::WriteWeatherPlanFlag(plan.Get(), true);
  weather::EnsureWeatherSummary(*plan);
  const int from = static_cast<int>(OleDateTime(2027, 1, 1, 0, 0, 0).GetValue());
  for (int c = 0; c < 50; ++c) {
    const std::string name = "CAL " + std::to_string(c);
    weather::CreateWeatherCalendar(*plan, name, weather::kWeatherCalendarDescription);
    weather::AddMonthlyPeriods(*plan, name, from, from + 730);
  }
  KeepingShell shell;
  WorkbookExcelFactory excel(shell, UserLocale{});
  ModuleHost moduleHost;
  moduleHost.excel = &excel;
  SetModuleHost(&moduleHost);
  weather::WeatherWindowModel window(plan, UserLocale{});
  window.Open();
  for (auto _ : state) benchmark::DoNotOptimize(weather::ExportCalendars(window));
  if (state.range(0) == 1) {
    // The whole import of what was exported, over the plan's own weather.
    const std::filesystem::path file = shell.shown;
    double seconds = 0.0;
    for (int i = 0; i < 2; ++i) {
      const auto start = std::chrono::steady_clock::now();
      window.ImportSheets([&] {
        std::vector<weather::WeatherSheetRows> sheets;
        std::string error;
        std::vector<std::string> notes;
        weather::ReadWeatherWorkbook(file.string(), window.Locale(), sheets, error, notes);
        return sheets;
      }());
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["import_ms"] = 1e3 * seconds / 2.0;
  }
  SetModuleHost(nullptr);
  SetProcessClassRegistry(nullptr);
  state.counters["sheets"] = static_cast<double>(window.EventCalendars().size());
}
// Argument 1: also the whole import of the exported workbook (`import_ms`).
BENCHMARK(BM_WeatherWorkbookExport)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace quel

BENCHMARK_MAIN();
