#pragma once
// A plan for distribution graph tests: a fixture results plan whose results
// file the tests write from chosen samples, a scripted prompt, the stored
// settings text and a host that records what the window asked of it.
#include <algorithm>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class FixtureGraphPlan final : public IDistributionGraphPlan {
 public:
  explicit FixtureGraphPlan(const std::filesystem::path& riskFile) : results(riskFile) {}

  IRiskResultsPlan& ResultsPlan() override { return results; }
  IPrompt& Prompt() override { return prompt; }
  HistogramPlanFacts SettingsFacts(CRiskFile& file) override {
    HistogramPlanFacts facts;
    facts.planPath = "site.qpl";
    facts.hasTask = [this](std::string_view id) { return results.records.FindTaskById(id) != nullptr; };
    facts.resourceIndex = [this](std::string_view id) {
      for (int i = 0; i < results.records.GetResourceCount(); ++i)
        if (results.records.GetResource(i)->ID == id) return i;
      return -1;
    };
    facts.resultResourceCount = file.GetResourceCount();
    facts.resultsHaveNpv = file.HasNpv();
    facts.resultsHaveIrr = file.HasIrr();
    return facts;
  }
  std::string StoredSettings() override { return stored; }
  std::filesystem::path DefaultSettingsFile() override { return results.file.parent_path() / "none.xml"; }
  void StoreSettings(const DistributionGraphSettings& settings) override { stored = settings.BuildSettingsXml(); }
  void RerunWithResourceResults() override { ++reruns; }
  HistogramRunFacts RunFacts() override { return runFacts; }
  std::string FormatNumber(double value, int style, int decimals) override {
    return FormatFixed(value, decimals) + (style == 4 ? "%" : "");
  }
  std::string FormatDecimal(double value) override { return Format("%g", value); }
  void SetShowsTotals(bool totals) override { results.options.addActuals = totals; }

  FixtureResultsPlan results;
  ScriptedPrompt prompt;
  std::string stored;
  int reruns = 0;
  HistogramRunFacts runFacts;
};

class RecordingHistogramHost final : public IHistogramHost {
 public:
  void ActivateTreeTab(int tab) override { treeTabs.push_back(tab); }
  void ActivatePlotTab(int tab) override { plotTabs.push_back(tab); }
  void ShowPlotTabs(bool shown) override { plotTabsShown = shown; }
  void SelectTaskInPicker(std::string_view taskId) override { pickedTasks.emplace_back(taskId); }
  void FillResourceTree() override { ++treeFills; }
  void SelectResourceInTree(int resource) override { pickedResources.push_back(resource); }
  void GraphChanged() override { ++changes; }

  std::vector<int> treeTabs;
  std::vector<int> plotTabs;
  bool plotTabsShown = true;
  std::vector<std::string> pickedTasks;
  int treeFills = 0;
  std::vector<int> pickedResources;
  int changes = 0;
};

}  // namespace quel
