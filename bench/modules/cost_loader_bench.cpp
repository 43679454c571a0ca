// The cost loading workbook of generated plans: 5,000 tasks by 50 cost
// items (the size), and 10,000 x 50 and 5,000 x 100 to show the
// growth. Each iteration opens the build's template, writes the estimate
// rows, the task-cost matrix and three shares per task, and saves the
// workbook. Target: linear in tasks x items, lookups by hash, the block's
// cells sharing one format. Run alone:
//   quel_cost_loader_bench --benchmark_filter=CostLoading

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/shell_port.h"
#include "modules/cost_loader/cost_workbook.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::costload {
namespace {

class SilentShell final : public ShellPort {
 public:
  bool OpenDocument(const std::filesystem::path&) override { return true; }
  bool StartProgram(const std::filesystem::path&, const std::string&, const std::filesystem::path&) override {
    return true;
  }
  bool OpenAddress(const std::string&) override { return true; }
};

// Every tenth task a summary over the nine after it; each task carries
// three of the items.
struct GeneratedCostPlan {
  GeneratedCostPlan(int taskCount, int itemCount) {
    std::mt19937 random(241);
    std::uniform_int_distribution<int> item(0, itemCount - 1);
    for (int i = 0; i < itemCount; ++i)
      rows.push_back({"ITEM" + std::to_string(i), "Cost item " + std::to_string(i), "Materials", "Normal",
                      1000.0 + i, "Triangle", 0.9, 1.0, 1.2});
    for (int t = 0; t < taskCount; ++t) {
      const bool summary = t % 10 == 0;
      const std::string id = "T" + std::to_string(t);
      tasks.push_back({id, "Task " + std::to_string(t), 5, 46023.0 + t % 365, summary, summary ? 0 : 1});
      TaskCosts costs{id, {}};
      for (int a = 0; a < 3; ++a) costs.assignments.emplace_back("ITEM" + std::to_string(item(random)), 10.0 + a);
      costs.assignments.emplace_back("_LABOR", 1.0);
      planTasks.push_back(std::move(costs));
    }
  }
  std::vector<EstimateRow> rows;
  std::vector<MatrixTask> tasks;
  std::vector<TaskCosts> planTasks;
};

std::filesystem::path BenchFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel-cost-loader-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

// `save` false: the workbook is built in memory only, to tell building from writing.
void RunCostLoadingWorkbook(benchmark::State& state, bool save) {
  const GeneratedCostPlan plan(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::filesystem::path templateFile = std::filesystem::path(QUEL_TEMPLATES_DIR) / "CostEstimateTemplate.xlsx";
  const std::filesystem::path output = BenchFolder() / "matrix.xlsx";
  SilentShell shell;
  std::size_t styles = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    ExcelApplication excel(shell, UserLocale{});
    ExcelWorkbook* book = excel.Workbooks().Open(templateFile);
    if (book == nullptr) throw std::runtime_error(excel.LastError());
    const std::optional<TemplateLayout> layout = ReadTemplateLayout(excel, templateFile.string());
    if (!layout) throw std::runtime_error("no layout");
    FillCostEstimate(*book, *layout, plan.rows);
    MatrixLists lists;
    CreateMatrixSheet(*book, *layout, "bench.plan", plan.tasks, lists);
    LoadCurrentShares(*book, plan.planTasks, lists);
    if (save && !book->SaveAs(output)) throw std::runtime_error(excel.LastError());
    styles = book->Model().StyleCount();
    cells = book->Model().FindSheet(kMatrixSheetName)->CellCount();
  }
  const double matrixCells = static_cast<double>(state.range(0)) * static_cast<double>(state.range(1));
  state.counters["styles"] = static_cast<double>(styles);
  state.counters["stored_cells"] = static_cast<double>(cells);
  // Seconds per task-item cell of the matrix.
  state.counters["per_matrix_cell"] =
      benchmark::Counter(matrixCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(BenchFolder());
}

void BM_CostLoadingWorkbook(benchmark::State& state) { RunCostLoadingWorkbook(state, true); }
void BM_CostLoadingWorkbookBuilt(benchmark::State& state) { RunCostLoadingWorkbook(state, false); }

BENCHMARK(BM_CostLoadingWorkbook)->Args({5000, 50})->Args({10000, 50})->Args({5000, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostLoadingWorkbookBuilt)->Args({5000, 50})->Args({10000, 50})->Args({5000, 100})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel::costload

BENCHMARK_MAIN();
