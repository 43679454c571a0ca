// The delay step's memory of tasks that fit: an answer stands until the
// used quantities change in a block of periods the task loads, its dates
// move, or everything is forgotten.
#include <gtest/gtest.h>

#include <string>

#include "scheduling/levelling/levelling_fit_memory.h"

namespace quel {

namespace {

struct FitMemoryCase {
  const char* name;
  // The change after task 0 fitted over periods 100..110 at dates 100..110.
  int changeFrom;
  int changeTo;
  bool forgetAll;
  int movedStart;  // the dates the task is found at afterwards
  bool stillKnown;
};

class LevellingFitMemoryTest : public ::testing::TestWithParam<FitMemoryCase> {};

TEST_P(LevellingFitMemoryTest, AnswerStandsOnlyWhileNothingItReadChanged) {
  const FitMemoryCase& c = GetParam();
  LevellingFitMemory memory;
  memory.Reset(3, 1000);
  EXPECT_FALSE(memory.KnownToFit(0));
  memory.NoteFit(0, 100, 110, 100, 110);
  memory.NoteFit(1, 500, 510, 500, 510);
  EXPECT_TRUE(memory.KnownToFit(0));
  if (c.changeFrom <= c.changeTo) memory.NoteUsedChange(c.changeFrom, c.changeTo);
  if (c.forgetAll) memory.ForgetAll();
  memory.ForgetIfMoved(0, c.movedStart, c.movedStart + 10);
  EXPECT_EQ(memory.KnownToFit(0), c.stillKnown);
  // The other task's answer is its own.
  EXPECT_EQ(memory.KnownToFit(1), !c.forgetAll && !(c.changeFrom <= 510 && c.changeTo >= 500));
  // A fresh answer after the change stands again.
  memory.NoteFit(0, c.movedStart, c.movedStart + 10, c.movedStart, c.movedStart + 10);
  EXPECT_TRUE(memory.KnownToFit(0));
}

std::string FitMemoryCaseName(const ::testing::TestParamInfo<FitMemoryCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Changes, LevellingFitMemoryTest,
    ::testing::Values(FitMemoryCase{"NothingChanged", 1, 0, false, 100, true},
                      FitMemoryCase{"ChangeInsideItsPeriods", 105, 105, false, 100, false},
                      FitMemoryCase{"ChangeReachingItsFirstPeriod", 60, 100, false, 100, false},
                      FitMemoryCase{"ChangeFarBefore", 0, 40, false, 100, true},
                      FitMemoryCase{"ChangeFarAfter", 300, 400, false, 100, true},
                      FitMemoryCase{"ChangeOverTheOtherTask", 505, 505, false, 100, true},
                      FitMemoryCase{"ChangeBeyondTheAxis", 5000, 6000, false, 100, true},
                      FitMemoryCase{"EverythingForgotten", 1, 0, true, 100, false},
                      FitMemoryCase{"DatesMoved", 1, 0, false, 101, false}),
    FitMemoryCaseName);

}  // namespace

}  // namespace quel
