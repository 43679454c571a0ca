/*
 * Feeds the tornado window from a generated results file, with no document or dialog behind it.
 * The constructor writes figures and task kinds over the file's tasks, and the window reads them
 * back through the ITornadoPlan overrides. EnsureSensitivityCalculated replaces the made-up
 * duration figures with ones computed from the file's run, then marks them current in the public
 * state. The file needs its tasks before the plan is constructed and has to outlive it, because
 * the plan keeps a reference to the file and the addresses of its tasks.
 */
#pragma once
// The tornado graph's plan for the benchmarks: a generated results file's
// plan whose every task is a register task ("RealTask", "BaseTask" or
// "RiskImpact" in turn) with figures spread over -100 to 100; the figures
// are computed from the results file on request. And settings showing every
// task kind on a tab.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/risk/generated_results_file.h"
#include "core/prompt.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/run/sensitivity/sensitivity.h"
#include "risk/run/sensitivity/sensitivity_series.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "tests/risk/run/sensitivity/sensitivity_fixtures.h"

namespace quel {

// Every question takes its default answer.
class BenchTornadoPrompt final : public IPrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return {request.defaultResult, false}; }
};

class BenchTornadoPlan final : public ITornadoPlan {
 public:
  // The file must already hold at least this many tasks. Their addresses become the keys of
  // index_, so the task storage must not move afterwards.
  BenchTornadoPlan(GeneratedResultsFile& file, int tasks) : file_(file) {
    kinds_.reserve(static_cast<std::size_t>(tasks));
    unsigned seed = 7;
    for (int t = 0; t < tasks; ++t) {
      // A linear congruential step with a fixed start, so every run gets the same figures.
      // Unsigned arithmetic wraps by definition, and the shifts below skip the lowest bits, which
      // repeat soonest in such a generator.
      seed = seed * 1103515245u + 12345u;
      CTask& task = file_.plan.Task(t);
      // The remainder runs from 0 to 20000, giving -100.00 to 100.00 in hundredths: 12345 becomes
      // 23.45.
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
  // Works on a separate set of figures and copies them back at the end, so a calculation that does
  // not complete returns false with the tasks and the state untouched.
  bool EnsureSensitivityCalculated(bool) override {
    FixtureSensitivityPlan figures;
    const PlanRecords& records = file_.plan.GetRecords();
    // Added in plan order, because the copy back below matches the two sets by position.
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
  // The number 300 is private to this class: TaskFieldText answers the same number with the task's
  // kind. Other names get -1.
  int FindTaskTextField(std::string_view name) override { return name == "RiskTaskType" ? 300 : -1; }
  // The task is looked up by address, so a copy of a task, or one from another plan, makes at()
  // throw.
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

  // Public so that a benchmark can clear durationCurrent between passes. SensitivityState returns
  // a copy, so a change shows at the next call.
  TornadoSensitivityState state{true, true, "", "", 0, 1};
  std::string settings;

 private:
  GeneratedResultsFile& file_;
  BenchTornadoPrompt prompt_;
  std::unordered_map<const CTask*, int> index_;
  std::vector<std::string> kinds_;
};

// Settings with every task kind shown on every tab, top 10.
inline std::string EveryKindSettings(int tab) {
  TornadoSettings settings(nullptr, nullptr);
  settings.Window().SetInt(CTornadoSettings::kSelectedTab, tab, false);
  // Steps through the keys by number, so the task kind settings have to stay consecutive between
  // these two, both ends included. Just the tab passed in is changed.
  for (int key = CTornadoTabSettings::kShowNormal; key <= CTornadoTabSettings::kShowRiskImpact; ++key)
    settings.Tab(tab).SetBool(key, true, false);
  return settings.Write();
}

}  // namespace quel
