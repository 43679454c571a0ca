// The report data import's task lists on large plans: the common tasks of
// three plans of 50,000 tasks (a hash set of each further plan's IDs, then
// one sort by label), and ">>" moving them all into the chosen list (one
// merge). Both should grow as n log n, not n squared.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/prompt.h"
#include "platform/profile/profile.h"
#include "reports/data_import/report_import_data_dlg.h"
#include "reports/data_import/report_import_plan.h"

namespace quel {
namespace {

// A plan of the benchmark: tasks "T<n>" from `first` on, every `step`-th
// number, so that the plans share a part of their IDs.
class ImportBenchPlan final : public IReportImportPlan {
 public:
  ImportBenchPlan(int tasks, int first, int step) {
    for (int t = 0; t < tasks; ++t) {
      ids_.push_back("T" + std::to_string(first + t * step));
      descriptions_.push_back("Task of the plan " + std::to_string(t));
    }
  }
  std::string DocumentTitle() const override { return "Plan" + ids_.front(); }
  std::string PlanTitle() const override { return {}; }
  bool HasCurrentResults() override { return true; }
  bool KeepsNpvAndIrr() const override { return true; }
  std::size_t TaskCount() const override { return ids_.size(); }
  std::string_view TaskId(std::size_t task) const override { return ids_[task]; }
  std::string_view TaskDescription(std::size_t task) const override { return descriptions_[task]; }
  bool RunRiskAnalysis() override { return true; }
  IRiskResultsPlan& ResultsPlan() override { std::abort(); }

 private:
  std::vector<std::string> ids_;
  std::vector<std::string> descriptions_;
};

class ImportBenchPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

void BM_ReportImportCommonTasks(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ImportBenchPlan first(tasks, 0, 1);
  ImportBenchPlan second(tasks, tasks / 4, 1);
  ImportBenchPlan third(tasks, 0, 2);
  Profile profile(std::filesystem::temp_directory_path() / "quel-report-import-bench.ini");
  ImportBenchPrompt prompt;
  std::size_t common = 0;
  for (auto _ : state) {
    CReportImportDataDlg dialog({&first, &second, &third}, profile, prompt);
    dialog.OnInitDialog();
    common = dialog.CommonTasks().size();
    benchmark::DoNotOptimize(common);
  }
  state.counters["common_tasks"] = static_cast<double>(common);
  state.SetComplexityN(tasks);
}
BENCHMARK(BM_ReportImportCommonTasks)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReportImportMoveAll(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  ImportBenchPlan first(tasks, 0, 1);
  ImportBenchPlan second(tasks, tasks / 4, 1);
  ImportBenchPlan third(tasks, 0, 2);
  Profile profile(std::filesystem::temp_directory_path() / "quel-report-import-bench.ini");
  ImportBenchPrompt prompt;
  CReportImportDataDlg dialog({&first, &second, &third}, profile, prompt);
  dialog.OnInitDialog();
  for (auto _ : state) {
    dialog.MoveAllToImport();
    benchmark::DoNotOptimize(dialog.ImportTasks().size());
    dialog.MoveAllToCommon();
  }
  state.counters["moved"] = static_cast<double>(dialog.CommonTasks().size());
  state.SetComplexityN(tasks);
}
BENCHMARK(BM_ReportImportMoveAll)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace quel
