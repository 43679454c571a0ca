// The delay step's memory of tasks that fit: an answer stands until the
// used quantities change in a block of periods the task loads (of a
// profile it reads, where the change names its profiles), its dates move,
// or everything is forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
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

struct FitMemoryProfileCase {
  const char* name;
  // The change after task 0 fitted over periods 100..110, reading profiles
  // 1 and 3 (task 1 over 104..106, reading profile 2).
  int changeFrom;
  int changeTo;
  std::uint64_t changed;
  bool stillKnown;
  bool otherStillKnown;
};

class LevellingFitMemoryProfileTest : public ::testing::TestWithParam<FitMemoryProfileCase> {};

TEST_P(LevellingFitMemoryProfileTest, AChangeOfSomeProfilesLosesOnlyTheAnswersReadingThem) {
  const FitMemoryProfileCase& c = GetParam();
  constexpr std::uint64_t kReadByFirst = (std::uint64_t{1} << 1) | (std::uint64_t{1} << 3);
  LevellingFitMemory memory;
  memory.Reset(2, 1000);
  memory.ClearDoubtful();
  memory.NoteFit(0, 100, 110, 100, 110, kReadByFirst);
  memory.NoteFit(1, 104, 106, 104, 106, std::uint64_t{1} << 2);
  memory.NoteUsedChange(c.changeFrom, c.changeTo, c.changed);
  EXPECT_EQ(memory.KnownToFit(0), c.stillKnown);
  EXPECT_EQ(memory.KnownToFit(1), c.otherStillKnown);
  // Exactly the lost answers are named.
  const std::span<const std::int32_t> doubtful = memory.Doubtful();
  EXPECT_EQ(std::count(doubtful.begin(), doubtful.end(), 0), c.stillKnown ? 0 : 1);
  EXPECT_EQ(std::count(doubtful.begin(), doubtful.end(), 1), c.otherStillKnown ? 0 : 1);
  // An answer kept through a change of other profiles is still lost by a
  // later change of its own.
  memory.NoteUsedChange(108, 108, std::uint64_t{1} << 3);
  EXPECT_FALSE(memory.KnownToFit(0));
}

std::string FitMemoryProfileCaseName(const ::testing::TestParamInfo<FitMemoryProfileCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, LevellingFitMemoryProfileTest,
    ::testing::Values(
        FitMemoryProfileCase{"OtherProfileInsideItsPeriods", 105, 105, std::uint64_t{1} << 0, true, true},
        FitMemoryProfileCase{"ItsProfileInsideItsPeriods", 109, 112, std::uint64_t{1} << 3, false, true},
        FitMemoryProfileCase{"ItsProfileInTheBlockButAfterIt", 111, 111, std::uint64_t{1} << 1, true, true},
        FitMemoryProfileCase{"BothProfilesOverBoth", 90, 120, (std::uint64_t{1} << 1) | (std::uint64_t{1} << 2),
                             false, false},
        FitMemoryProfileCase{"TheOthersProfileOnly", 104, 104, std::uint64_t{1} << 2, true, false},
        FitMemoryProfileCase{"EveryProfileInTheBlockButAfterBoth", 111, 111, LevellingFitMemory::kEveryProfile,
                             false, false}),
    FitMemoryProfileCaseName);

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
  // What each answer read, and whether anything it read changed since: a
  // known answer must be one of those.
  struct NotedFit {
    bool intact = false;
    int start = 0;
    int finish = 0;
    int from = 0;
    int to = -1;
    std::uint64_t reads = 0;
  };
  std::vector<NotedFit> noted(kTasks);
  const auto change = [&](int from, int to, std::uint64_t profiles) {
    memory.NoteUsedChange(from, to, profiles);
    for (NotedFit& fit : noted)
      if (fit.from <= fit.to && fit.from <= to && fit.to >= from && (fit.reads & profiles) != 0) fit.intact = false;
  };
  int lost = 0;
  for (int step = 0; step < 4000; ++step) {
    const int task = below(kTasks);
    const int at = below(kPeriods);
    NotedFit& fit = noted[static_cast<std::size_t>(task)];
    switch (below(10)) {
      case 0: case 1: case 2: case 3: {
        // An empty span (a task that loads nothing) as well.
        const int span = below(40) - 2;
        // Reading every profile, or one or two of four.
        const std::uint64_t reads =
            below(3) == 0 ? LevellingFitMemory::kEveryProfile
                          : (std::uint64_t{1} << below(4)) | (below(2) == 0 ? std::uint64_t{1} << below(4) : 0);
        memory.NoteFit(task, at, at + 5, at, at + span, reads);
        fit = NotedFit{true, at, at + 5, at, at + span, reads};
        break;
      }
      case 4: change(at, at + below(60), LevellingFitMemory::kEveryProfile); break;
      case 5: change(at, at + below(60), std::uint64_t{1} << below(4)); break;
      case 6:
        memory.Forget(task);
        fit.intact = false;
        break;
      case 7: {
        const int start = below(2) == 0 ? at : at + 1;
        memory.ForgetIfMoved(task, start, at + 6);
        if (start != fit.start || at + 6 != fit.finish) fit.intact = false;
        break;
      }
      case 8:
        if (below(50) == 0) {
          memory.ForgetAll();
          for (NotedFit& each : noted) each.intact = false;
        }
        break;
      default: break;
    }
    for (int t = 0; t < kTasks; ++t)
      EXPECT_TRUE(!memory.KnownToFit(t) || noted[static_cast<std::size_t>(t)].intact)
          << "task " << t << ", step " << step;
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
