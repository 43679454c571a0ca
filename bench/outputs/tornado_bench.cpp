// The tornado graph's refresh, which runs on every keystroke in "Show top"
// and the threshold edits: 50,000 tasks of a plan built from the risk
// register (every task kind shown, each task's "RiskTaskType" text read),
// one pass over the tasks and a partial sort for the kept bars. And the
// window's opening on results of 5,000 tasks x 1,000 iterations, including
// the sensitivity figures computed from the results file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "core/prompt.h"
#include "platform/drawing/text_measurer.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"
#include "tests/risk/run/sensitivity/sensitivity_fixtures.h"

namespace quel {

namespace {

class SilentPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

// The generated plan as the tornado's plan: every task a register task
// ("RealTask", "BaseTask" or "RiskImpact" in turn) with figures spread over
// -100 to 100; the figures are computed from the results file on request.
class BenchTornadoPlan final : public ITornadoPlan {
 public:
  BenchTornadoPlan(GeneratedResultsFile& file, int tasks) : file_(file) {
    kinds_.reserve(static_cast<std::size_t>(tasks));
    unsigned seed = 7;
    for (int t = 0; t < tasks; ++t) {
      seed = seed * 1103515245u + 12345u;
      CTask& task = file_.plan.Task(t);
      task.DurationSensitivity = static_cast<double>((seed >> 8) % 20001u) / 100.0 - 100.0;
      task.CriticalityIndex = static_cast<double>((seed >> 4) % 101u);
      task.TaskType = t % 50 == 0 ? kTaskSummary : kTaskNormal;
      index_[&task] = t;
      kinds_.push_back(t % 3 == 0 ? "RealTask" : t % 3 == 1 ? "BaseTask" : "RiskImpact");
    }
  }

  IRiskResultsPlan& ResultsPlan() override { return file_.plan; }
  IPrompt& Prompt() override { return prompt_; }
  TornadoSensitivityState SensitivityState() override { return state; }
  bool SensitivityMark(int, int) override { return true; }
  void MarkSensitivityTasks() override {}
  bool EnsureSensitivityCalculated(bool) override {
    FixtureSensitivityPlan figures;
    const PlanRecords& records = file_.plan.GetRecords();
    for (int t = 0; t < records.GetTaskCount(); ++t) figures.AddTask(records.GetTask(t)->ID);
    figures.settings = SensitivitySettings{true, true, 0, 0, 1, "", ""};
    CRiskFile results(&file_.plan);
    RiskFileSensitivitySeries series(results);
    HeadlessRiskProgressHost host;
    CRiskCancel progress(host, false);
    if (CalcSensitivityProductMoment(figures, series, progress, 0) != SensitivityOutcome::kCompleted) return false;
    for (int t = 0; t < records.GetTaskCount(); ++t)
      file_.plan.Task(t).DurationSensitivity = figures.Task(t).DurationSensitivity;
    state.durationCurrent = true;
    return true;
  }
  std::string BuiltPlanValue(std::string_view section, std::string_view key) override {
    return section == "RR2" && key == "SourcePlan" ? "register.qpl" : "";
  }
  int FindTaskTextField(std::string_view name) override { return name == "RiskTaskType" ? 300 : -1; }
  std::string TaskFieldText(const CTask& task, int field) override {
    return field == 300 ? kinds_[static_cast<std::size_t>(index_.at(&task))] : std::string();
  }
  double ParseNumber(std::string_view) override { return 0; }
  std::string FormatNumber(double value, int, int decimals) override { return FormatFixed(value, decimals); }
  std::string StoredSettings() override { return settings; }
  std::filesystem::path DefaultSettingsFile() override { return {}; }
  void StoreSettings(std::string_view) override {}
  void BookmarkTasks(const std::vector<int>&) override {}
  CPageSetup* GraphPageSetup() override { return nullptr; }

  TornadoSensitivityState state{true, true, "", "", 0, 1};
  std::string settings;

 private:
  GeneratedResultsFile& file_;
  SilentPrompt prompt_;
  std::unordered_map<const CTask*, int> index_;
  std::vector<std::string> kinds_;
};

// Settings with every task kind shown on every tab, top 10.
std::string EveryKindSettings(int tab) {
  TornadoSettings settings(nullptr, nullptr);
  settings.Window().SetInt(CTornadoSettings::kSelectedTab, tab, false);
  for (int key = CTornadoTabSettings::kShowNormal; key <= CTornadoTabSettings::kShowRiskImpact; ++key)
    settings.Tab(tab).SetBool(key, true, false);
  return settings.Write();
}

void RunRefresh(benchmark::State& state, int tab) {
  constexpr int kTasks = 50000;
  GeneratedResultsFile file("tornado-bench");
  file.AddTasks(kTasks, false);
  if (!file.WriteRun(2, [](int) {})) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  BenchTornadoPlan plan(file, kTasks);
  plan.settings = EveryKindSettings(tab);
  FixedTextMeasurer measurer;
  CTornadoDlgV8 window(plan, measurer);
  window.Initialise();
  for (auto _ : state) {
    window.Refresh();
    benchmark::DoNotOptimize(window.Bars().data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kTasks);
}

void BM_TornadoRefreshDurationSensitivity50k(benchmark::State& state) { RunRefresh(state, 0); }
void BM_TornadoRefreshCriticality50k(benchmark::State& state) { RunRefresh(state, 2); }
BENCHMARK(BM_TornadoRefreshDurationSensitivity50k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TornadoRefreshCriticality50k)->Unit(benchmark::kMillisecond);

// Opening on 5,000 tasks x 1,000 iterations whose figures are not yet
// computed: the results check, the settings, the figures from the file and
// the first refresh.
void BM_TornadoOpenWithSensitivity5kx1000(benchmark::State& state) {
  constexpr int kTasks = 5000;
  constexpr int kIterations = 1000;
  GeneratedResultsFile file("tornado-open-bench");
  file.AddTasks(kTasks, false);
  unsigned seed = 3;
  const bool written = file.WriteRun(kIterations, [&](int) {
    for (int t = 0; t < kTasks; ++t) {
      seed = seed * 1103515245u + 12345u;
      file.plan.Task(t).RemainingDuration = static_cast<int>((seed >> 8) % 50u);
    }
    file.plan.dates = {1, 1, 500 + static_cast<int>((seed >> 4) % 300u), 0};
  });
  if (!written) {
    state.SkipWithError("writing the results file failed");
    return;
  }
  BenchTornadoPlan plan(file, kTasks);
  plan.settings = EveryKindSettings(0);
  FixedTextMeasurer measurer;
  for (auto _ : state) {
    plan.state.durationCurrent = false;
    CTornadoDlgV8 window(plan, measurer);
    window.Initialise();
    benchmark::DoNotOptimize(window.Bars().data());
  }
}
BENCHMARK(BM_TornadoOpenWithSensitivity5kx1000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace quel
