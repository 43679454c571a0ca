// Levelling that carries the last calculation forward over the delayed
// tasks against levelling that calculates the whole plan after every
// cycle: on a sweep of generated plans, the plan after every cycle (dates,
// levelled starts, marks, splits and total floats, stepped through with a
// window) and the levelled plan come out the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {

namespace {

struct CarriedLevellingRun {
  std::uint64_t cyclePrint = 0;
  std::uint64_t finalPrint = 0;
  int cycles = 0;
};

CarriedLevellingRun LevelGeneratedPlan(const GeneratedPlanShape& shape, bool wholeRecalculation) {
  const LongestFirstPriority priority;
  LevellingTestPlan p;
  GeneratePlan(shape, p);
  p.Build();
  ConfigureLevelling(shape, p, &priority);
  p.leveller.SetWholeRecalculation(wholeRecalculation);
  p.leveller.Options().StepThrough = true;
  CycleRecordingHost host(p.plan.records, true);
  p.leveller.SetHost(&host);
  SteppingWindow window;
  p.Level(&window);
  return CarriedLevellingRun{host.print.Value(), LevelledPlanPrint(p), p.leveller.GetCycleCount()};
}

struct CarriedLevellingSweep {
  const char* name;
  GeneratedPlanShape shape;
};

class LevellingPartialRecalculationTest : public ::testing::TestWithParam<CarriedLevellingSweep> {};

TEST_P(LevellingPartialRecalculationTest, EveryCycleMatchesTheWholeRecalculation) {
  const CarriedLevellingSweep& sweep = GetParam();
  for (unsigned k = 0; k < 6; ++k) {
    GeneratedPlanShape shape = sweep.shape;
    shape.seed += 101 * k;
    shape.taskCount += static_cast<int>(37 * k);
    SCOPED_TRACE(testing::Message() << "seed " << shape.seed << ", " << shape.taskCount << " tasks");
    const CarriedLevellingRun carried = LevelGeneratedPlan(shape, false);
    const CarriedLevellingRun whole = LevelGeneratedPlan(shape, true);
    EXPECT_GT(whole.cycles, 1);
    EXPECT_EQ(carried.cycles, whole.cycles);
    EXPECT_EQ(carried.cyclePrint, whole.cyclePrint);
    EXPECT_EQ(carried.finalPrint, whole.finalPrint);
  }
}

std::string CarriedLevellingSweepName(const ::testing::TestParamInfo<CarriedLevellingSweep>& info) {
  return info.param.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, LevellingPartialRecalculationTest,
    ::testing::Values(
        //                    name                 seed tasks splits own   progress hierarchy mixed
        CarriedLevellingSweep{"Plain",            {41,  120, false, false, false, false, false}},
        CarriedLevellingSweep{"Splits",           {42,  120, true,  false, false, false, false}},
        CarriedLevellingSweep{"ProgressMixed",    {43,  150, false, false, true,  false, true}},
        CarriedLevellingSweep{"ProgressSplits",   {44,  150, true,  false, true,  false, true}},
        CarriedLevellingSweep{"Hierarchy",        {45,  150, true,  false, true,  true,  true}},
        CarriedLevellingSweep{"OwnPriority",      {46,  150, false, true,  true,  false, false}}),
    CarriedLevellingSweepName);
// clang-format on

}  // namespace

}  // namespace quel
