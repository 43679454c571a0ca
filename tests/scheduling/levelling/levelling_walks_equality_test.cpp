// The leveller's faster per-cycle walks against the whole-plan walks kept
// as the reference: on many generated plans (several calendars, link
// types, lags, splits, progress, summaries, hammocks, constraints, mixed
// loadings, profiled supplies, both priorities) both must give the same
// levelled plan and the same plan after every cycle.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {

namespace {

SteppedLevellingPrints LevelOnce(const GeneratedPlanShape& shape, bool wholePlan) {
  const LongestFirstPriority priority;
  LevellingTestPlan p;
  GeneratePlan(shape, p);
  p.Build();
  ConfigureLevelling(shape, p, &priority);
  return LevelSteppingThrough(p, wholePlan);
}

TEST(LevellingWalksEquality, FasterWalksLevelAsTheWholePlanWalks) {
  std::mt19937 random(2026);
  int levelled = 0;
  for (int trial = 0; trial < 36; ++trial) {
    GeneratedPlanShape shape{};
    shape.seed = 500U + static_cast<unsigned>(trial);
    shape.taskCount = 60 + static_cast<int>(random() % 240);
    shape.splits = (random() & 1U) != 0;
    shape.ownPriority = (random() & 1U) != 0;
    shape.progress = (random() & 1U) != 0;
    shape.hierarchy = (random() & 1U) != 0;
    shape.mixedLoadings = (random() & 1U) != 0;
    const SteppedLevellingPrints reference = LevelOnce(shape, true);
    const SteppedLevellingPrints faster = LevelOnce(shape, false);
    EXPECT_EQ(faster.final, reference.final) << "trial " << trial;
    EXPECT_EQ(faster.cycles, reference.cycles) << "trial " << trial;
    EXPECT_EQ(faster.cycleCount, reference.cycleCount) << "trial " << trial;
    levelled += reference.cycleCount > 1 ? 1 : 0;
  }
  // The plans really needed levelling.
  EXPECT_GT(levelled, 30);
}

}  // namespace

}  // namespace quel
