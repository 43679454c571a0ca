#pragma once
// A plan for scatter plot tests: a fixture results plan whose results file
// the tests write with the run writer from chosen samples (plan finish and
// cost, NPV and IRR per iteration), a scripted prompt, the stored settings
// text and the default file beside the results.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "document/print/page_setup.h"
#include "core/dates/number_conversion.h"
#include "outputs/scatter/scatter_plan.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class FixtureScatterPlan final : public IScatterPlan {
 public:
  explicit FixtureScatterPlan(const std::filesystem::path& riskFile) : results(riskFile) {}

  // One iteration per pair: the plan finishes at `finish[i]` and costs
  // `cost[i]`; NPV is cost / 10 and IRR finish / 1000 when saved.
  bool WriteRun(const std::vector<double>& finish, const std::vector<double>& cost, bool withNpv = false) {
    const int iterations = static_cast<int>(std::min(finish.size(), cost.size()));
    results.options.iterations = iterations;
    results.options.saveNpv = withNpv;
    return WriteResultsRun(results, iterations, [&](int i) {
      const auto k = static_cast<std::size_t>(i);
      results.dates = {1, 1, static_cast<int>(finish[k]), 1};
      results.totalCost = cost[k];
      results.npv = cost[k] / 10;
      results.irr = finish[k] / 1000;
    });
  }

  IRiskResultsPlan& ResultsPlan() override { return results; }
  IPrompt& Prompt() override { return prompt; }
  std::string PlanFile() override { return planFile; }
  std::string FormatNumber(double value, int style, int decimals) override {
    std::string text = FormatFixed(value, decimals);
    if (style == 4) text += "%";
    return text;
  }
  std::string StoredSettings() override { return stored; }
  std::filesystem::path DefaultSettingsFile() override { return results.file.parent_path() / "scatter-defaults.xml"; }
  void StoreSettings(std::string_view text) override {
    stored = text;
    ++stores;
  }

  CPageSetup* GraphPageSetup() override { return &pageSetup; }
  bool ShowsTotals() override { return results.options.addActuals; }
  void SetShowsTotals(bool totals) override { results.options.addActuals = totals; }

  FixtureResultsPlan results;
  ScriptedPrompt prompt;
  CPageSetup pageSetup;
  std::string planFile = "/plans/site.qpl";
  std::string stored;
  int stores = 0;
};

// n pairs of a seeded pseudo-random walk: whole finishes, costs with cents.
inline void MakeScatterSamples(int n, std::vector<double>& finish, std::vector<double>& cost) {
  unsigned state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % 10000) / 10000.0;
  };
  finish.clear();
  cost.clear();
  for (int i = 0; i < n; ++i) {
    const double a = next();
    finish.push_back(100 + std::floor(a * 60));
    cost.push_back(std::round((5000 + 2000 * a + 1500 * next()) * 100) / 100);
  }
}

}  // namespace quel
