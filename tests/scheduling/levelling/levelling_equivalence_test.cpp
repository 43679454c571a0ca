// Levelling results pinned on generated plans: each plan (a few hundred
// tasks on several calendars, with priorities, progress, summaries,
// hammocks, constraints, mixed loadings, profiled supplies, sub-resources,
// splitting allowed or not) is levelled, and every task's dates, levelled
// start, splits and levelled mark, the run's counts, and the state of the
// plan after every cycle (stepped through with a window) are folded into a
// fingerprint. The expected fingerprints were taken from a run of the
// leveller known to be right; work on its speed must leave them as they are.
// A deliberate change of results recaptures them from the failure message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/text_format.h"
#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {

namespace {

struct Scenario {
  const char* name;
  GeneratedPlanShape shape;
  std::uint64_t finalPrint;
  std::uint64_t cyclePrint;
};

class LevellingEquivalenceTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(LevellingEquivalenceTest, ResultsMatchThePinnedFingerprints) {
  const Scenario& s = GetParam();
  const LongestFirstPriority priority;

  LevellingTestPlan headless;
  GeneratePlan(s.shape, headless);
  headless.Build();
  ConfigureLevelling(s.shape, headless, &priority);
  headless.Level();
  const std::uint64_t finalPrint = LevelledPlanPrint(headless);
  // The plan really was levelled, not passed through.
  EXPECT_GT(headless.leveller.GetCycleCount(), 1);
  int nudged = 0;
  for (int t = 0; t < headless.plan.records.GetTaskCount(); ++t) nudged += headless.Result(t).NudgeDate != 0;
  EXPECT_GT(nudged, 0);

  LevellingTestPlan stepped;
  GeneratePlan(s.shape, stepped);
  stepped.Build();
  ConfigureLevelling(s.shape, stepped, &priority);
  stepped.leveller.Options().StepThrough = true;
  CycleRecordingHost host(stepped.plan.records);
  stepped.leveller.SetHost(&host);
  SteppingWindow window;
  stepped.Level(&window);
  host.print.Add(static_cast<std::int64_t>(LevelledPlanPrint(stepped)));
  const std::uint64_t cyclePrint = host.print.Value();
  EXPECT_GE(host.steps, stepped.leveller.GetCycleCount());

  EXPECT_EQ(finalPrint, s.finalPrint) << Format("final 0x%016llX", static_cast<unsigned long long>(finalPrint));
  EXPECT_EQ(cyclePrint, s.cyclePrint) << Format("cycles 0x%016llX", static_cast<unsigned long long>(cyclePrint));
}

std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, LevellingEquivalenceTest,
    ::testing::Values(
        //        name                     seed tasks splits own   progress hierarchy mixed
        Scenario{"PlainChains",          {21,  300, false, false, false, false, false}, 0xD19D03435CCAF758ULL, 0x0286976C4A3D44A6ULL},
        Scenario{"PlainWithSplits",      {12,  300, true,  false, false, false, false}, 0xE32176CF6AC2A972ULL, 0xDE9E9ECA3A3F5B99ULL},
        Scenario{"EverythingNoSplits",   {13,  320, false, true,  true,  true,  true},  0xB9F6D29FB5EAB00DULL, 0x3AC507FDD549F865ULL},
        Scenario{"EverythingWithSplits", {14,  320, true,  true,  true,  true,  true},  0xB55D82350ACC06DFULL, 0x9D15AB965C51D632ULL},
        Scenario{"ProgressAndSplits",    {15,  260, true,  false, true,  false, true},  0x4882B5C0742932E1ULL, 0x7806341A3E952BE2ULL},
        Scenario{"HierarchyOwnPriority", {36,  360, false, true,  false, true,  false}, 0xD42152AB4BAE60C0ULL, 0xB283462DE0E46995ULL},
        Scenario{"LargerMixed",          {17,  500, true,  false, true,  true,  true},  0x33F31AC2804A40C6ULL, 0x886D01AE057D3E0EULL}),
    ScenarioName);
// clang-format on

}  // namespace

}  // namespace quel
