// Levelling that carries the last calculation forward over the delayed
// tasks against levelling that calculates the whole plan after every
// cycle: on a sweep of generated plans, the plan after every cycle (dates,
// levelled starts, marks, splits and total floats, stepped through with a
// window) and the levelled plan come out the same, and so do headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/scheduling/levelling/levelling_generated_plan.h"

namespace quel {

namespace {

struct CarriedLevellingRun {
  std::uint64_t cyclePrint = 0;
  std::uint64_t finalPrint = 0;
  int cycles = 0;
  int released = 0;
};

// Stepped through with a window, the plan folded after every cycle; or
// headless, as levelling runs without a user.
CarriedLevellingRun LevelTestPlan(LevellingTestPlan& p, bool wholeRecalculation, bool stepped) {
  p.leveller.SetWholeRecalculation(wholeRecalculation);
  CycleRecordingHost host(p.plan.records, true);
  if (stepped) {
    p.leveller.Options().StepThrough = true;
    p.leveller.SetHost(&host);
    SteppingWindow window;
    p.Level(&window);
  } else {
    p.Level();
  }
  Fingerprint floats;
  for (int t = 0; t < p.plan.records.GetTaskCount(); ++t) floats.Add(p.Result(t).TotalStartFloat);
  floats.Add(static_cast<std::int64_t>(LevelledPlanPrint(p)));
  return CarriedLevellingRun{host.print.Value(), floats.Value(), p.leveller.GetCycleCount(),
                             p.leveller.GetReleasedCount()};
}

CarriedLevellingRun LevelGeneratedPlan(const GeneratedPlanShape& shape, bool wholeRecalculation,
                                       bool stepped = true) {
  const LongestFirstPriority priority;
  LevellingTestPlan p;
  GeneratePlan(shape, p);
  p.Build();
  ConfigureLevelling(shape, p, &priority);
  return LevelTestPlan(p, wholeRecalculation, stepped);
}

void ExpectSameRuns(const CarriedLevellingRun& carried, const CarriedLevellingRun& whole) {
  EXPECT_GT(whole.cycles, 1);
  EXPECT_EQ(carried.cycles, whole.cycles);
  EXPECT_EQ(carried.released, whole.released);
  EXPECT_EQ(carried.cyclePrint, whole.cyclePrint);
  EXPECT_EQ(carried.finalPrint, whole.finalPrint);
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
    ExpectSameRuns(LevelGeneratedPlan(shape, false), LevelGeneratedPlan(shape, true));
  }
}

// Without a window nothing looks at the plan between cycles, so what the
// recalculation lets wait waits longest.
TEST_P(LevellingPartialRecalculationTest, AHeadlessRunMatchesTheWholeRecalculation) {
  const CarriedLevellingSweep& sweep = GetParam();
  for (unsigned k = 0; k < 6; ++k) {
    GeneratedPlanShape shape = sweep.shape;
    shape.seed += 103 * k;
    shape.taskCount += static_cast<int>(41 * k);
    SCOPED_TRACE(testing::Message() << "seed " << shape.seed << ", " << shape.taskCount << " tasks");
    ExpectSameRuns(LevelGeneratedPlan(shape, false, false), LevelGeneratedPlan(shape, true, false));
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

// Long chains side by side, as a large plan levels: most cycles delay
// tasks near the end of a chain, and many move the project end, so every
// late date moves; on one calendar, two (most tasks on the first) or
// several, with start-to-start and finish-to-finish links, lags on their
// calendars, constraints and "As late as possible" tasks when asked.
struct ChainPlanCase {
  const char* name;
  unsigned seed;
  int taskCount;
  bool severalCalendars;
  bool lags;
  bool constraints;
  bool twoCalendars;
  bool startAndFinishLinks;
  bool asLateAsPossible;
};

void BuildChainPlan(const ChainPlanCase& c, LevellingTestPlan& p) {
  std::mt19937 random(c.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSixDay, ScheduleTestPlan::kSevenDay};
  const int lagCalendars[] = {0, -1, -2, -3};
  std::vector<int> resources;
  for (int r = 0; r < 4; ++r) resources.push_back(p.AddResource(3.0 + r));
  const int kinds[] = {kLinkFinishToStart, kLinkStartToStart, kLinkFinishToFinish};
  for (int t = 0; t < c.taskCount; ++t) {
    int calendar = c.severalCalendars ? calendars[below(3)] : ScheduleTestPlan::kStandard;
    if (c.twoCalendars && below(5) == 0) calendar = ScheduleTestPlan::kSixDay;
    const int task = p.AddTask(1 + below(10), calendar);
    const int first = below(4);
    const int assignments = below(5) == 0 ? 2 : 1;
    for (int a = 0; a < assignments; ++a)
      p.Assign(task, resources[static_cast<std::size_t>((first + a) % 4)], 1.0 + below(2));
    if (t > 0 && below(10) < 7) {
      const int predecessor = t - 1 - below(std::min(t, 50));
      const int lag = c.lags && below(4) == 0 ? below(5) - 1 : 0;
      const int kind = c.startAndFinishLinks ? kinds[below(3)] : kLinkFinishToStart;
      p.plan.Link(predecessor, task, kind, lag, lagCalendars[below(4)]);
    }
    if (c.asLateAsPossible && below(40) == 0) p.Task(task).ConstraintType = kConstraintAsLateAsPossible;
    if (c.constraints && below(25) == 0) {
      p.Task(task).ConstraintType = below(2) == 0 ? kConstraintStartOnOrAfter : kConstraintFinishOnOrBefore;
      p.Task(task).ConstraintDate = p.Day(5 + below(80));
    }
  }
}

class LevellingChainPlanTest : public ::testing::TestWithParam<ChainPlanCase> {};

TEST_P(LevellingChainPlanTest, CarriedRunsMatchTheWholeRecalculation) {
  const ChainPlanCase& c = GetParam();
  for (const bool stepped : {false, true}) {
    SCOPED_TRACE(stepped ? "stepped" : "headless");
    CarriedLevellingRun runs[2];
    for (const bool whole : {false, true}) {
      LevellingTestPlan p;
      BuildChainPlan(c, p);
      p.Build();
      runs[whole ? 1 : 0] = LevelTestPlan(p, whole, stepped);
    }
    ExpectSameRuns(runs[0], runs[1]);
  }
}

std::string ChainPlanCaseName(const ::testing::TestParamInfo<ChainPlanCase>& info) { return info.param.name; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plans, LevellingChainPlanTest,
    ::testing::Values(
        //            name                      seed tasks calendars lags   constraints two    ss/ff  alap
        ChainPlanCase{"OneCalendar",             51, 400,  false,    false, false,      false, false, false},
        ChainPlanCase{"SeveralCalendarsAndLags", 52, 400,  true,     true,  false,      false, false, false},
        ChainPlanCase{"Constraints",             53, 400,  false,    false, true,       false, false, false},
        ChainPlanCase{"Everything",              54, 500,  true,     true,  true,       false, false, false},
        ChainPlanCase{"TwoCalendars",            55, 400,  false,    false, false,      true,  false, false},
        ChainPlanCase{"StartAndFinishLinks",     56, 400,  false,    false, false,      false, true,  false},
        ChainPlanCase{"LagsThroughTwoCalendars", 57, 400,  false,    true,  true,       true,  true,  false},
        ChainPlanCase{"AsLateAsPossible",        58, 300,  false,    false, false,      false, true,  true}),
    ChainPlanCaseName);
// clang-format on

}  // namespace

}  // namespace quel
