// The criticality path report on a chain of 5,000 tasks (each with its one
// predecessor beside it: about 10,000 rows) through the in-process object
// model, and the export of that grid to a workbook file. Each task's values
// are read once (the counter task_reads), widths are measured once per
// distinct text and the workbook holds one style per distinct look; both
// should grow linearly with the rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/quelgrid/quel_grid.h"
#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/critical_path_report/path_report_builder.h"
#include "modules/grid_export/grid_export.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

// Times building the criticality path report into a grid, and exporting such a grid to a workbook.
// ChainPlan creates the plan through the object model, and both benchmarks select its last task.
// The report benchmark builds a new grid in each iteration; the export benchmark builds one grid
// before its loop and exports it repeatedly. For the export, a module host carries the workbook
// factory, which is given a desktop that opens nothing. That host is registered globally and has
// to be taken out again before it goes out of scope.
class NoDesktop final : public ShellPort {
 public:
  // Answers true without opening anything, so a caller carries on as if the document had been
  // shown and no other program starts during the timing.
  bool OpenDocument(const std::filesystem::path&) override { return true; }
  bool StartProgram(const std::filesystem::path&, const std::string&, const std::filesystem::path&) override {
    return true;
  }
  bool OpenAddress(const std::string&) override { return true; }
};

// A plan whose tasks T1 ... Tn each follow the one before.
struct ChainPlan {
  // The host takes the context, so context must stay declared before it. The application reference
  // is declared last and is therefore released before the host is destroyed.
  explicit ChainPlan(int tasks) : host(context) {
    host.EventHub().SetStartupComplete(true);
    application = Ref<Dispatch>(CCOMApplication::Create(host));
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application, "Plans"), "Add");
    const Ref<Dispatch> planTasks = GetObjectValue(*plan, "Tasks");
    for (int i = 0; i < tasks; ++i) {
      const Ref<Dispatch> task = GetObjectValue(*planTasks, "Add");
      PutValue(*task, "ID", {Variant::Text("T" + std::to_string(i + 1))});
      PutValue(*task, "Description", {Variant::Text("Chain task " + std::to_string(i + 1))});
      // The index runs from 50 to 99 and starts again: T1 has 50, T50 has 99, T51 has 50.
      PutValue(*GetObjectValue(*task, "RiskStatistics"), "CriticalityIndex", {Variant::R8(50 + (i % 50))});
      // T1 has nothing before it. Each later task names the one just added, for example T2 (i = 1)
      // names T1, so the predecessor already exists when the link is made. A chain of n tasks has
      // n - 1 links.
      if (i > 0)
        GetObjectValue(*GetObjectValue(*GetObjectValue(*task, "Links"), "Preceding"), "Add",
                       {Variant::Text("T" + std::to_string(i)), Variant::I4(2)});
    }
  }
  ApplicationContext context;
  HeadlessHost host;
  Ref<Dispatch> application;
};

void BM_CriticalPathReport(benchmark::State& state) {
  const auto tasks = static_cast<int>(state.range(0));
  ChainPlan chain(tasks);
  critpath::CriticalPathOptions options;
  // The last task has the whole chain before it, so with 5,000 tasks the report is asked for
  // T5000. An earlier task would leave those after it off its path.
  options.SelectedTaskID = "T" + std::to_string(tasks);
  RecordingGridHost gridHost;
  std::size_t reads = 0;
  int rows = 0;
  for (auto _ : state) {
    QuelGrid grid(gridHost);
    critpath::PathReportBuilder builder(*chain.application, options);
    builder.CreatePathReport(grid, {});
    // Copied out because builder and grid end with the iteration. The figure belongs to one
    // report, not to the sum of all iterations.
    reads = builder.TaskReads();
    rows = grid.Rows();
  }
  state.counters["rows"] = rows;
  state.counters["task_reads"] = static_cast<double>(reads);
  // Uses the rows of the last report for all iterations, which holds because each one reports on
  // the same plan with the same options.
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CriticalPathReport)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CriticalPathReportExport(benchmark::State& state) {
  const auto tasks = static_cast<int>(state.range(0));
  ChainPlan chain(tasks);
  critpath::CriticalPathOptions options;
  options.SelectedTaskID = "T" + std::to_string(tasks);
  RecordingGridHost gridHost;
  QuelGrid grid(gridHost);
  critpath::PathReportBuilder builder(*chain.application, options);
  // Done once before the loop, so the export times contain no report building.
  builder.CreatePathReport(grid, {});
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_path_report_bench_" + std::to_string(::getpid()));
  // The folder name contains the process ID, which keeps two runs at the same time apart. It must
  // exist before the environment variable below points to it.
  std::filesystem::create_directories(folder);
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  NoDesktop desktop;
  WorkbookExcelFactory excel(desktop, UserLocale{});
  ModuleHost moduleHost;
  // The host keeps a plain pointer, so excel, and the desktop it was given, must outlive the
  // exports. Both are declared earlier in this function and do.
  moduleHost.excel = &excel;
  SetModuleHost(&moduleHost);
  for (auto _ : state) {
    GridExport exported(*chain.application, CriticalPathExportSettings());
    benchmark::DoNotOptimize(exported.ExportGridToExcel(grid, 4, 1));
    if (!exported.ShowWorkbook()) state.SkipWithError("the workbook was not written");
  }
  // moduleHost is a local variable. Without this reset the registered pointer would dangle once
  // the function returns, and the next benchmark in the process could meet it.
  SetModuleHost(nullptr);
  state.counters["rows"] = grid.Rows();
  state.SetItemsProcessed(state.iterations() * grid.Rows());
  std::error_code error;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // end the benchmark run.
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_CriticalPathReportExport)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel

// Defines main, so this source makes a program of its own and cannot be linked with another one
// that uses the same macro.
BENCHMARK_MAIN();
