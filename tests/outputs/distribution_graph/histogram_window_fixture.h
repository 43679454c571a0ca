/*
 * Gives the distribution graph tests a plan, a host and a ready results file in a temporary
 * folder. The test fixture sets up records and samples in the plan and writes them to the results
 * file. Its `Open` then builds a settings text, stores it in the plan and creates the window,
 * which reads both through the plan interface. What the window does comes back as the host's
 * lists, the plan's `stored` text and the `reruns` count. The plan, measurer and host must outlive
 * a window, since it works on references to them.
 */
#pragma once
// A plan for distribution graph tests: a fixture results plan whose results
// file the tests write from chosen samples, a scripted prompt, the stored
// settings text and a host that records what the window asked of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"
#include "platform/drawing/text_measurer.h"
#include "risk/results/risk_results_file.h"

namespace quel {

class FixtureGraphPlan final : public IDistributionGraphPlan {
 public:
  explicit FixtureGraphPlan(const std::filesystem::path& riskFile) : results(riskFile) {}

  IRiskResultsPlan& ResultsPlan() override { return results; }
  IPrompt& Prompt() override { return prompt; }
  // The two lambdas hold `this`, so the facts must not be used after the plan is gone. The count
  // and the two flags are taken from `file` at the time of the call. A resource ID that is not in
  // the records gives -1.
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
  // Counts the request and writes nothing, so the results are still without resource values when
  // the call returns.
  void RerunWithResourceResults() override { ++reruns; }
  HistogramRunFacts RunFacts() override { return runFacts; }
  std::string FormatNumber(double value, int style, int decimals) override {
    return FormatFixed(value, decimals) + (style == 4 ? "%" : "");
  }
  std::string FormatDecimal(double value) override { return Format("%g", value); }
  void SetShowsTotals(bool totals) override { results.options.addActuals = totals; }
  // The results plan's dates read "T<time>s" or "T<time>f".
  bool ParseDate(std::string_view text, int& date, bool finish) override {
    // The closing letter must match the end asked for: "T50f" gives 50 when `finish` is true and
    // is refused when it is false, leaving `date` untouched. Three characters are the least that
    // leave a digit between the letters.
    if (text.size() < 3 || text.front() != 'T' || text.back() != (finish ? 'f' : 's')) return false;
    date = std::stoi(std::string(text.substr(1, text.size() - 2)));
    return true;
  }

  FixtureResultsPlan results;
  ScriptedPrompt prompt;
  std::string stored;
  int reruns = 0;
  HistogramRunFacts runFacts;
};

// The lists keep the order of the calls, so `front()` is what the window asked first, while
// opening, and `back()` is its latest request.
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

inline constexpr int kFixtureCostTab = 4;
inline constexpr int kFixtureDurationTab = 2;

// Ten iterations: the plan costs 1000 once, 1100 four times and 1200 five
// times; task A10 lasts 48 sub-units (6 working days of 8 hours) or 96.
class HistogramCommandsFixture : public ::testing::Test {
 protected:
  // `dir` is declared ahead of `plan` because the plan's path is built from it.
  HistogramCommandsFixture() : plan(dir.path() / "site.rsk") {
    plan.results.AddResource("ZED", "Zed crane");
    const int task = plan.results.AddTask("A10", "Foundations");
    plan.results.Task(task).ActualCost = 40;
    plan.results.constants.subUnitsPerDay = 24;
    plan.results.constants.hoursPerDay = 8;
    plan.results.options.iterations = 10;
    // With ten iterations each sample is 10%: 1000 covers the first 10%, 1100 runs up to 50% and
    // 1200 fills the rest.
    costs = {1000, 1100, 1100, 1100, 1100, 1200, 1200, 1200, 1200, 1200};
    // The callback puts one iteration's values into the plan for the writer to record. EXPECT is
    // used because ASSERT returns from the function and does not compile in a constructor.
    EXPECT_TRUE(WriteResultsRun(plan.results, 10, [&](int i) {
      const auto k = static_cast<std::size_t>(i);
      plan.results.dates = {1, 1, 100 + i, 1};
      plan.results.totalCost = costs[k];
      plan.results.Task(task).RemainingDuration = i < 7 ? 48 : 96;
      plan.results.Task(task).Finish = 50 + i;
    }));
  }

  // Works in two steps: the inner block stores the settings and lets go of its reader, then the
  // window is built from the stored text like one opened by a user.
  std::unique_ptr<CHistogramDlg> Open(int tab, const std::string& taskId = "", int varIncrement = 5,
                                      bool reversed = false) {
    {
      CRiskFile file(&plan.results);
      file.CheckStatus();
      DistributionGraphSettings settings(plan.SettingsFacts(file));
      settings.LoadSettings("", plan.DefaultSettingsFile());
      // The costs lie exactly 100 apart, so this bar width puts 1000, 1100 and 1200 into three
      // separate bars.
      settings.Tab(kFixtureCostTab).SetDouble(CHistogramTabSettings::kBarWidth, 100.0, false);
      settings.Tab(tab).SetInt(CHistogramTabSettings::kVARIncrement, varIncrement, false);
      settings.Tab(tab).SetBool(CHistogramTabSettings::kReverseCumulativeCurve, reversed, false);
      settings.Window().SetInt(CHistogramSettings::kSelectedPlotTab, tab, false);
      settings.SetResultType(kHistogramTabs[static_cast<std::size_t>(tab)].resultType);
      settings.SetSelectedTask(taskId);
      plan.stored = settings.BuildSettingsXml();
    }
    auto window = std::make_unique<CHistogramDlg>(plan, measurer);
    EXPECT_FALSE(window->IsFailed());
    // The host is set before `Initialise` so that the requests made during opening are recorded
    // too.
    window->SetHost(&host);
    EXPECT_TRUE(window->Initialise());
    return window;
  }

  // Splits at line feeds and keeps empty lines. Text after the last line feed is dropped: "a\nb\n"
  // gives two lines, "a\nb" only "a".
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
      lines.push_back(text.substr(from, at - from));
      from = at + 1;
    }
    return lines;
  }

  TempDir dir;
  FixtureGraphPlan plan;
  FixedTextMeasurer measurer;
  RecordingHistogramHost host;
  std::vector<double> costs;
};

}  // namespace quel
