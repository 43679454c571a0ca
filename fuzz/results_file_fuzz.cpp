// The risk results file: any bytes read as results or as a damaged file,
// and whatever values a file holds, the statistics and bars of every item
// are built without a hang, a crash or an unbounded allocation.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "risk/results/result_bars.h"
#include "risk/results/risk_results_file.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/risk/results/results_run_writer.h"

namespace quel {
namespace {

// Two tasks, a resource, NPV and IRR saved: every kind of item.
void BuildPlan(FixtureResultsPlan& plan) {
  plan.AddResource("ENG", "Engineer");
  plan.AddTask("A1000", "Design", kTaskNormal, {FixtureResultsPlan::Assignment(0, 4.0, 0)});
  plan.AddTask("A1010", "Build");
  plan.options.saveResourceInfo = true;
  plan.options.saveNpv = true;
}

void ReadEveryItem(CRiskFile& file) {
  if (file.CheckStatus() != CRiskFile::kStatusCurrent) return;
  const double periods[] = {-1.0, kBarDay, kBarWeek, kBarMonth, kBarYear, kBarSubUnit, 5.0};
  for (const char* task : {"", "A1000", "A1010"}) {
    for (int type = kResultDuration; type <= kResultCost; ++type) {
      if (!file.LoadTaskDistribution(type, task)) continue;
      for (const double units : periods) file.BuildBars(units);
      (void)file.GetPercentileValue(50.0, true, false);
    }
  }
  if (file.LoadResourceDistribution("ENG")) file.BuildBars(-1.0);
  for (const bool irr : {false, true}) {
    if (file.LoadNpvDistribution(irr)) file.BuildBars(-1.0);
  }
  std::string error;
  double value = 0.0;
  for (int type = kResultResources; type <= kResultNpv; ++type) {
    (void)file.GetIterationValue(0, type, type == kResultResources ? "ENG" : "A1000", error, value);
  }
}

}  // namespace

void FuzzResultsFile(std::span<const std::uint8_t> input) {
  FixtureResultsPlan plan(WriteFuzzFile("plan.rsk", input));
  BuildPlan(plan);
  CRiskFile file(&plan);
  ReadEveryItem(file);
}

std::vector<std::string> ResultsFileSeeds() {
  std::vector<std::string> seeds;
  const std::filesystem::path file = WriteFuzzFile("seed.rsk", {});
  for (const int iterations : {1, 6}) {
    FixtureResultsPlan plan(file);
    BuildPlan(plan);
    const bool written = WriteResultsRun(plan, iterations, [&](int i) {
      plan.Task(0).RemainingDuration = 10 + i;
      plan.Task(0).Start = 5 + i;
      plan.Task(0).Finish = 15 + 3 * i;
      plan.removed[1] = i % 2 == 0;
      plan.dates = {1, 1, 30 + i, 40};
      plan.totalCost = 1000.0 + i;
      plan.resourceTotals = {2.0 * i};
      plan.npv = 50.0 - i;
      plan.irr = 0.01 * i;
    });
    std::string bytes;
    std::string error;
    if (written && ReadWholeFile(file, bytes, error)) seeds.push_back(std::move(bytes));
  }
  return seeds;
}

}  // namespace quel
