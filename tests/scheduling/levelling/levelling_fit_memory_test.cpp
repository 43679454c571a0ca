// The delay step's memory of tasks that fit: an answer stands until the
// used quantities change in a block of periods the task loads, its dates
// move, or everything is forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

// Whatever happens between two looks, every task whose answer stood at the
// first and is lost at the second is named as doubtful (once), or every
// task is: a caller that looks again at those alone misses none.
TEST(LevellingFitMemoryDoubts, EveryLostAnswerIsNamedAsDoubtful) {
  constexpr int kTasks = 40;
  constexpr int kPeriods = 2000;
  std::mt19937 random(83);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  LevellingFitMemory memory;
  memory.Reset(kTasks, kPeriods);
  EXPECT_TRUE(memory.AllDoubtful());
  memory.ClearDoubtful();
  std::vector<bool> knownAtLook(kTasks, false);
  int lost = 0;
  for (int step = 0; step < 4000; ++step) {
    const int task = below(kTasks);
    const int at = below(kPeriods);
    switch (below(10)) {
      case 0: case 1: case 2: case 3: {
        // An empty span (a task that loads nothing) as well.
        const int span = below(40) - 2;
        memory.NoteFit(task, at, at + 5, at, at + span);
        break;
      }
      case 4: case 5: memory.NoteUsedChange(at, at + below(60)); break;
      case 6: memory.Forget(task); break;
      case 7: memory.ForgetIfMoved(task, below(2) == 0 ? at : at + 1, at + 6); break;
      case 8: if (below(50) == 0) memory.ForgetAll(); break;
      default: break;
    }
    if (step % 7 != 0) continue;
    const std::span<const std::int32_t> doubtful = memory.Doubtful();
    std::vector<std::int32_t> named(doubtful.begin(), doubtful.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end()) << "step " << step;
    for (int t = 0; t < kTasks; ++t) {
      if (!knownAtLook[static_cast<std::size_t>(t)] || memory.KnownToFit(t)) continue;
      ++lost;
      EXPECT_TRUE(memory.AllDoubtful() || std::binary_search(named.begin(), named.end(), t))
          << "task " << t << ", step " << step;
    }
    memory.ClearDoubtful();
    EXPECT_FALSE(memory.AllDoubtful());
    EXPECT_TRUE(memory.Doubtful().empty());
    for (int t = 0; t < kTasks; ++t) knownAtLook[static_cast<std::size_t>(t)] = memory.KnownToFit(t);
  }
  // Answers were lost in every way, many times.
  EXPECT_GT(lost, 200);
}

}  // namespace

}  // namespace quel
