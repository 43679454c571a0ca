// The native plan loader: any bytes load as a plan or are refused with a
// message, never a crash.
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "tests/document/files/plan_load_test_support.h"

namespace quel {

void FuzzPlanLoader(std::span<const std::uint8_t> input) {
  // The application's context outlives its plans, as in the program.
  static DocumentTestContext context;
  RecordingLoadHost host;
  const std::string bytes(input.begin(), input.end());
  // The loader catches what the archive throws: anything escaping is a fault.
  const LoadedPlan loaded = LoadPlanBytes(context, bytes, host);
  if (!loaded.result.loaded && !loaded.result.loadFailed) FuzzFailure("a plan neither loaded nor refused");
}

std::vector<std::string> PlanLoaderSeeds() {
  std::vector<std::string> seeds;
  for (const int tasks : {0, 3, 12}) {
    DocumentTestContext context;
    PlanFileHarness plan(context);
    PopulatePlan(plan, tasks);
    plan.Values().password.clear();
    seeds.push_back(StorePlanBytes(plan));
  }
  return seeds;
}

}  // namespace quel
