// Levelling with more levelled resources than the fit answers tell apart
// (a profile and the one 64 after it share a mark): the faster per-cycle
// walks, which keep a task's fit answer through changes of profiles it
// does not load, must level as the whole-plan walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {

namespace {

constexpr int kManyProfileResources = 70;

struct ManyProfilesCase {
  const char* name;
  unsigned seed;
  bool splits;
  bool mixedLoadings;  // some Spread, Front and Back loads besides Normal
};

SteppedLevellingPrints LevelManyProfilePlan(const ManyProfilesCase& c, bool wholePlan) {
  LevellingTestPlan p;
  std::mt19937 random(c.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int r = 0; r < kManyProfileResources; ++r) p.AddResource(2.0 + below(2));
  constexpr int kTasks = 240;
  for (int t = 0; t < kTasks; ++t) {
    p.AddTask(1 + below(6));
    // Mostly resources a mark apart (r and r + 64), so that answers noted
    // against one are tested against changes of the other.
    const int first = below(6) + (below(2) == 0 ? 0 : 64);
    const int count = 1 + below(3);
    for (int a = 0; a < count; ++a) {
      const int resource = a == 0 ? first : below(kManyProfileResources);
      int loading = kLoadingNormal;
      if (c.mixedLoadings && below(5) == 0)
        loading = below(3) == 0 ? kLoadingFront : below(2) == 0 ? kLoadingBack : kLoadingSpread;
      p.Assign(t, resource, 1.0 + below(2), loading);
    }
    if (t > 0 && below(10) < 6) p.plan.Link(t - 1 - below(std::min(t, 20)), t);
  }
  p.Build();
  p.leveller.Options().SplitDefaultAllowed = c.splits;
  return LevelSteppingThrough(p, wholePlan);
}

class LevellingManyProfilesTest : public ::testing::TestWithParam<ManyProfilesCase> {};

TEST_P(LevellingManyProfilesTest, FasterWalksLevelAsTheWholePlanWalks) {
  const ManyProfilesCase& c = GetParam();
  const SteppedLevellingPrints reference = LevelManyProfilePlan(c, true);
  const SteppedLevellingPrints faster = LevelManyProfilePlan(c, false);
  EXPECT_EQ(faster.final, reference.final);
  EXPECT_EQ(faster.cycles, reference.cycles);
  EXPECT_EQ(faster.cycleCount, reference.cycleCount);
  // The plan really needed levelling.
  EXPECT_GT(reference.cycleCount, 10);
}

std::string ManyProfilesCaseName(const ::testing::TestParamInfo<ManyProfilesCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Plans, LevellingManyProfilesTest,
                         ::testing::Values(ManyProfilesCase{"NormalLoads", 71, false, false},
                                           ManyProfilesCase{"MixedLoads", 72, false, true},
                                           ManyProfilesCase{"MixedLoadsSplitting", 73, true, true},
                                           ManyProfilesCase{"NormalLoadsSplitting", 74, true, false}),
                         ManyProfilesCaseName);

}  // namespace

}  // namespace quel
