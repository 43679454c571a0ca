// Walks and counts of the time analysis against a period-by-period oracle
// written here from the definitions (no shared code with the walks).
#include "scheduling/calendars/working_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// The oracle: a plain list of the working periods 0..end-1 (end is the
// axis length, returned when a walk leaves the axis).
struct Oracle {
  int end = 0;
  std::vector<bool> working;  // index 0..end-1

  bool Works(int p) const { return p >= 0 && p < end && working[static_cast<std::size_t>(p)]; }

  // n > 0 working periods from t inclusive; flags as the walks report them.
  int Forward(int t, int n, int& flags) const {
    int found = 0;
    for (int p = std::max(t, 0); p < end; ++p) {
      if (Works(p) && ++found == n) return p;
    }
    flags |= kWalkOverflow;
    return end;
  }
  int Backward(int t, int n, int& flags) const {
    int found = 0;
    for (int p = std::min(t, end - 1); p >= 0; --p) {
      if (Works(p) && ++found == n) {
        if (p == 0) {
          flags |= kWalkUnderflow;
          return 2;
        }
        return p;
      }
    }
    flags |= kWalkUnderflow;
    return 1;
  }
  int WalkForward(int t, int n, int& flags) const {
    if (n > 0) return Forward(t, n, flags);
    return Backward(t, n == 0 ? 2 : -n, flags);
  }
  int WalkBackward(int t, int n, int& flags) const {
    if (n > 0) return Backward(t, n, flags);
    return Forward(t, n == 0 ? 2 : -n, flags);
  }
  int Count(int a, int b) const {
    if (b < a) return -Count(b, a);
    int count = 0;
    for (int p = a + 1; p <= b; ++p) count += Works(p) ? 1 : 0;
    return count;
  }
};

struct Fixture {
  WorkingTime time;
  // The calendar split over up to three member bitmaps whose union it is.
  std::vector<std::vector<std::uint64_t>> members;
  std::vector<std::int32_t> counts;
  std::vector<std::uint8_t> wordCounts;
  CalendarSetWords set;
  std::vector<SplitPair> gaps;
  Oracle oracle;
  bool withSet = true;

  WorkingTimeView View() const {
    return WorkingTimeView{withSet ? &set : nullptr, gaps.data(), static_cast<int>(gaps.size())};
  }
};

// A random calendar of the given density of non-working periods, held by
// `memberCount` member bitmaps, with random sorted disjoint gaps.
Fixture MakeFixture(std::mt19937& random, int end, double nonWorking, int gapCount, int memberCount) {
  Fixture f;
  f.time = WorkingTime(end);
  f.withSet = memberCount > 0;
  const auto words = static_cast<std::size_t>(f.time.LastWord()) + 1;
  f.members.assign(static_cast<std::size_t>(std::max(memberCount, 1)), std::vector<std::uint64_t>(words, 0));
  f.oracle.end = end;
  f.oracle.working.assign(static_cast<std::size_t>(end), true);
  std::bernoulli_distribution off(nonWorking);
  std::uniform_int_distribution<int> member(0, std::max(memberCount, 1) - 1);
  for (int p = 0; p < end; ++p) {
    if (memberCount > 0 && off(random)) {
      f.members[static_cast<std::size_t>(member(random))][static_cast<std::size_t>(p >> 6)] |= std::uint64_t{1}
                                                                                               << (p & 63);
      f.oracle.working[static_cast<std::size_t>(p)] = false;
    }
  }
  std::uint64_t lastBits = 0;
  for (int m = 0; m < memberCount; ++m) {
    f.set.members[m] = f.members[static_cast<std::size_t>(m)].data();
    lastBits |= f.members[static_cast<std::size_t>(m)].back();
  }
  f.set.memberCount = memberCount;
  f.counts.resize(static_cast<std::size_t>(f.time.BlockCount()) + 1);
  f.wordCounts.resize(static_cast<std::size_t>(f.time.LastWord()) + 1);
  f.time.FinishSet(f.set, lastBits, f.counts, f.wordCounts);
  std::uniform_int_distribution<int> at(0, end - 1);
  std::vector<int> cuts;
  for (int i = 0; i < 2 * gapCount; ++i) cuts.push_back(at(random));
  std::sort(cuts.begin(), cuts.end());
  for (int i = 0; i + 1 < static_cast<int>(cuts.size()); i += 2) {
    const int pause = cuts[static_cast<std::size_t>(i)];
    const int resume = cuts[static_cast<std::size_t>(i) + 1];
    if (resume - pause < 2) continue;
    if (!f.gaps.empty() && pause < f.gaps.back().ResumeDate) continue;
    f.gaps.push_back(SplitPair{pause, resume});
    for (int p = pause + 1; p < resume; ++p) f.oracle.working[static_cast<std::size_t>(p)] = false;
  }
  return f;
}

struct Shape {
  int end;
  double nonWorking;
  int gaps;
  int members;  // 0: no calendar at all
};

class WorkingTimeOracleTest : public ::testing::TestWithParam<Shape> {};

// Restores the walks' use of the processor's bit instructions on leaving.
struct BitInstructionsSetting {
  explicit BitInstructionsSetting(bool use) : before(WorkingTime::UseProcessorBitInstructions(use)) {}
  ~BitInstructionsSetting() { WorkingTime::UseProcessorBitInstructions(before); }
  BitInstructionsSetting(const BitInstructionsSetting&) = delete;
  BitInstructionsSetting& operator=(const BitInstructionsSetting&) = delete;
  bool before;
};

TEST_P(WorkingTimeOracleTest, WalksAndCountsAgreeWithPeriodByPeriodCounting) {
  const Shape shape = GetParam();
  // Both builds of the walks, the processor's bit instructions (where it
  // has them) and the portable arithmetic, on the same calendars.
  for (const bool instructions : {true, false}) {
    SCOPED_TRACE(instructions ? "processor bit instructions" : "portable bit arithmetic");
    const BitInstructionsSetting setting(instructions);
    std::mt19937 random(
        static_cast<unsigned>(shape.end * 131 + shape.gaps * 7 + static_cast<int>(shape.nonWorking * 10)));
    for (int round = 0; round < 8; ++round) {
      const Fixture f = MakeFixture(random, shape.end, shape.nonWorking, shape.gaps, shape.members);
      // Without gaps the set alone tells whether a period works.
      if (f.withSet && f.gaps.empty()) {
        for (int p = 0; p < shape.end; ++p) ASSERT_EQ(f.time.Works(f.set, p), f.oracle.Works(p)) << "period " << p;
      }
      std::uniform_int_distribution<int> date(-3, shape.end + 3);
      std::uniform_int_distribution<int> steps(-70, 70);
      for (int i = 0; i < 400; ++i) {
        const int t = date(random);
        const int n = steps(random);
        int flags = 0;
        int expectedFlags = 0;
        ASSERT_EQ(f.time.WalkForward(f.View(), t, n, flags), f.oracle.WalkForward(t, n, expectedFlags))
            << "forward t=" << t << " n=" << n;
        ASSERT_EQ(flags, expectedFlags) << "forward t=" << t << " n=" << n;
        flags = 0;
        expectedFlags = 0;
        ASSERT_EQ(f.time.WalkBackward(f.View(), t, n, flags), f.oracle.WalkBackward(t, n, expectedFlags))
            << "backward t=" << t << " n=" << n;
        ASSERT_EQ(flags, expectedFlags) << "backward t=" << t << " n=" << n;
        const int b = date(random);
        ASSERT_EQ(f.time.CountWorking(f.View(), t, b), f.oracle.Count(t, b)) << "count " << t << ".." << b;
        // Short spans: both ends in one word or one block of words.
        const int near = t + n * 4;
        ASSERT_EQ(f.time.CountWorking(f.View(), t, near), f.oracle.Count(t, near)) << "count " << t << ".." << near;
      }
      // Long walks: the whole axis and more.
      for (const int n : {shape.end / 2, shape.end, shape.end + 5}) {
        int flags = 0;
        int expectedFlags = 0;
        ASSERT_EQ(f.time.WalkForward(f.View(), 0, n, flags), f.oracle.WalkForward(0, n, expectedFlags));
        ASSERT_EQ(flags, expectedFlags);
        flags = expectedFlags = 0;
        ASSERT_EQ(f.time.WalkBackward(f.View(), shape.end, n, flags),
                  f.oracle.WalkBackward(shape.end, n, expectedFlags));
        ASSERT_EQ(flags, expectedFlags);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorkingTimeOracleTest,
                         ::testing::Values(Shape{62, 0.3, 0, 1}, Shape{63, 0.3, 2, 1}, Shape{64, 0.5, 1, 2},
                                           Shape{127, 0.0, 3, 1}, Shape{128, 0.9, 2, 3}, Shape{255, 0.4, 1, 2},
                                           Shape{256, 0.4, 1, 1}, Shape{1000, 0.3, 10, 1}, Shape{1000, 0.6, 4, 3},
                                           Shape{4000, 0.7, 0, 1}, Shape{4000, 1.0, 0, 2}, Shape{300, 0.0, 5, 0},
                                           Shape{300, 0.0, 0, 0}),
                         [](const auto& param) {
                           const Shape& s = param.param;
                           return "End" + std::to_string(s.end) + "_NonWorking" +
                                  std::to_string(static_cast<int>(s.nonWorking * 100.0 + 0.5)) + "_Gaps" +
                                  std::to_string(s.gaps) + "_Members" + std::to_string(s.members);
                         });

// A set counted with a repeat hint gives the very counts of one counted
// word by word, whether the hint fits the work week or not, and wherever
// the last irregular word lies: at the start, in the middle, next to the
// tail word, in the tail word, or nowhere.
struct RepeatCase {
  const char* name;
  int subUnits;      // periods per day; the work week repeats every 7 days
  int days;          // axis length in days
  int extraPeriods;  // periods past the whole days (an axis not ending on a word)
  int members;
  std::vector<double> exceptionsAt;  // fractions of the axis, one day off each
  std::vector<int> hints;
};

class RepeatHintTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatHintTest, CountsMatchTheWordByWordCount) {
  const RepeatCase& c = GetParam();
  const int end = c.subUnits * c.days + c.extraPeriods;
  const WorkingTime time(end);
  const auto wordCount = static_cast<std::size_t>(time.LastWord()) + 1;
  std::vector<std::vector<std::uint64_t>> bits(static_cast<std::size_t>(c.members),
                                               std::vector<std::uint64_t>(wordCount, 0));
  const auto mark = [&](std::size_t member, int p) { bits[member][static_cast<std::size_t>(p >> 6)] |= std::uint64_t{1} << (p & 63); };
  for (int p = 0; p < end; ++p) {
    const int day = p / c.subUnits;
    const int q = p % c.subUnits;
    // Member 0 closes the weekend, member 1 (if any) the night hours.
    if (day % 7 >= 5) mark(0, p);
    if (c.members > 1 && q * 3 < c.subUnits) mark(1, p);
  }
  for (std::size_t e = 0; e < c.exceptionsAt.size(); ++e) {
    const int first = std::min(static_cast<int>(c.exceptionsAt[e] * end), end - 1);
    for (int p = first; p < std::min(first + c.subUnits, end); ++p) mark(e % bits.size(), p);
  }
  const auto finish = [&](int hint, std::vector<std::int32_t>& counts, std::vector<std::uint8_t>& wordCounts) {
    CalendarSetWords set;
    std::uint64_t lastBits = 0;
    for (std::size_t m = 0; m < bits.size(); ++m) {
      set.members[m] = bits[m].data();
      lastBits |= bits[m].back();
    }
    set.memberCount = c.members;
    counts.assign(static_cast<std::size_t>(time.BlockCount()) + 1, -1);
    wordCounts.assign(wordCount, 255);
    time.FinishSet(set, lastBits, counts, wordCounts, hint);
    return set;
  };
  std::vector<std::int32_t> expectedCounts;
  std::vector<std::uint8_t> expectedWords;
  const CalendarSetWords expected = finish(0, expectedCounts, expectedWords);
  for (const int hint : c.hints) {
    SCOPED_TRACE("hint " + std::to_string(hint));
    std::vector<std::int32_t> counts;
    std::vector<std::uint8_t> words;
    const CalendarSetWords set = finish(hint, counts, words);
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_EQ(words, expectedWords);
    EXPECT_EQ(set.tail, expected.tail);
    EXPECT_EQ(set.allWorking, expected.allWorking);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkWeeks, RepeatHintTest,
    ::testing::Values(RepeatCase{"QuarterHoursNoException", 96, 3000, 0, 1, {}, {21, 1, 5, 4, 42}},
                      RepeatCase{"QuarterHoursEarlyException", 96, 3000, 0, 1, {0.01}, {21, 3, 8}},
                      RepeatCase{"QuarterHoursMiddleAndTwoMembers", 96, 3000, 17, 2, {0.2, 0.5}, {21, 7}},
                      RepeatCase{"HoursExceptionByTheTail", 24, 4000, 40, 1, {0.9995}, {21, 2}},
                      RepeatCase{"HoursExceptionInTheLastDay", 24, 4000, 0, 2, {0.0, 0.99999}, {21}},
                      RepeatCase{"DaysShortAxis", 1, 300, 0, 1, {0.5}, {7, 2, 100}},
                      RepeatCase{"DaysLongAxis", 1, 73000, 3, 3, {0.3, 0.6, 0.61}, {7, 1}},
                      // Repeating stretches between exceptions, short and
                      // long, on either member, and the last whole block
                      // inside one.
                      RepeatCase{"QuarterHoursStretchesBetweenExceptions", 96, 20000, 5, 2,
                                 {0.0, 0.05, 0.0502, 0.31, 0.3101, 0.75, 0.999}, {21, 42, 84, 3}},
                      RepeatCase{"DaysExceptionsEveryFewCycles", 1, 9000, 0, 1,
                                 {0.01, 0.02, 0.03, 0.04, 0.05, 0.5, 0.51}, {7, 14, 28}}),
    [](const ::testing::TestParamInfo<RepeatCase>& p) { return std::string(p.param.name); });

// A one-member set told where its bitmap repeats (laid from the work
// week, then written by exceptions) counts exactly as one compared word by
// word: with no exception, exceptions at the start, in the middle, by the
// tail, spread over the whole axis, and on an axis not ending on a word.
struct KnownRepeatCase {
  const char* name;
  int subUnits;
  int days;
  int extraPeriods;
  std::vector<double> exceptionsAt;  // fractions of the axis, one day off each
};

TEST(WorkingTimeTest, KnownRepeatsCountAsTheComparedWords) {
  const KnownRepeatCase cases[] = {
      {"QuarterHoursNoException", 96, 3000, 0, {}},
      {"QuarterHoursEarly", 96, 3000, 0, {0.0, 0.001}},
      {"QuarterHoursMiddle", 96, 3000, 17, {0.4, 0.41}},
      {"QuarterHoursByTheTail", 96, 3000, 5, {0.9999}},
      {"QuarterHoursSpread", 96, 3000, 0, {0.0, 0.5, 0.999}},
      {"HoursMiddle", 24, 4000, 40, {0.3, 0.7}},
      {"DaysLongAxis", 1, 73000, 3, {0.2, 0.21}},
  };
  for (const KnownRepeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int end = c.subUnits * c.days + c.extraPeriods;
    const WorkingTime time(end);
    // The work week as its cycle of words: weekends and the first third of
    // each day off.
    const int weekPeriods = 7 * c.subUnits;
    const int cycleWords = std::lcm(weekPeriods, 64) / 64;
    std::vector<std::uint64_t> cycle(static_cast<std::size_t>(cycleWords), 0);
    for (int p = 0; p < cycleWords * 64; ++p) {
      const int day = (p / c.subUnits) % 7;
      if (day >= 5 || (p % c.subUnits) * 3 < c.subUnits)
        cycle[static_cast<std::size_t>(p >> 6)] |= std::uint64_t{1} << (p & 63);
    }
    CalendarBitmap bitmap(end, cycle);
    for (const double at : c.exceptionsAt) {
      const int first = std::min(static_cast<int>(at * end), end - 1);
      bitmap.SetRange(first, first + c.subUnits - 1, false);
    }
    const CalendarBitmap::RepeatShape shape = bitmap.GetRepeatShape();
    ASSERT_EQ(shape.cycleWords, static_cast<std::size_t>(cycleWords));
    const auto wordCount = static_cast<std::size_t>(time.LastWord()) + 1;
    ASSERT_GE(bitmap.Words().size(), wordCount);
    const auto finish = [&](bool known, std::vector<std::int32_t>& counts, std::vector<std::uint8_t>& wordCounts) {
      CalendarSetWords set;
      set.members[0] = bitmap.Words().data();
      set.memberCount = 1;
      if (known) {
        set.knownCycle = static_cast<int>(shape.cycleWords);
        set.dirtyFirst = static_cast<int>(shape.dirtyFirst);
        set.dirtyEnd = static_cast<int>(shape.dirtyEnd);
      }
      counts.assign(static_cast<std::size_t>(time.BlockCount()) + 1, -1);
      wordCounts.assign(wordCount, 255);
      time.FinishSet(set, bitmap.Words()[wordCount - 1], counts, wordCounts, cycleWords);
      return set;
    };
    std::vector<std::int32_t> expectedCounts, counts;
    std::vector<std::uint8_t> expectedWords, words;
    const CalendarSetWords expected = finish(false, expectedCounts, expectedWords);
    const CalendarSetWords set = finish(true, counts, words);
    EXPECT_EQ(counts, expectedCounts);
    EXPECT_EQ(words, expectedWords);
    EXPECT_EQ(set.allWorking, expected.allWorking);
    // And both agree with a plain count of the working periods.
    int working = 0;
    for (int p = 0; p < end; ++p) working += bitmap.IsNonWorking(p) ? 0 : 1;
    EXPECT_EQ(counts.back(), working);
  }
}

// The documented shapes of the special walks.
TEST(WorkingTimeTest, ZeroStepsMeanTheNeighbouringWorkingPeriod) {
  // Periods 10, 11 and 14 work.
  WorkingTime time(64);
  std::vector<std::uint64_t> bits(1, ~((std::uint64_t{1} << 10) | (std::uint64_t{1} << 11) | (std::uint64_t{1} << 14)));
  CalendarSetWords set;
  set.members[0] = bits.data();
  set.memberCount = 1;
  std::vector<std::int32_t> counts(static_cast<std::size_t>(time.BlockCount()) + 1);
  std::vector<std::uint8_t> wordCounts(static_cast<std::size_t>(time.LastWord()) + 1);
  time.FinishSet(set, bits[0], counts, wordCounts);
  const WorkingTimeView view{&set, nullptr, 0};
  int flags = 0;
  EXPECT_EQ(time.WalkForward(view, 14, 0, flags), 11);   // the working period just before 14
  EXPECT_EQ(time.WalkBackward(view, 11, 0, flags), 14);  // the working period just after 11
  EXPECT_EQ(time.WalkForward(view, 12, 1, flags), 14);
  EXPECT_EQ(time.WalkBackward(view, 13, 1, flags), 11);
  EXPECT_EQ(time.WalkForward(view, 10, -2, flags), time.WalkBackward(view, 10, 2, flags));
  EXPECT_EQ(flags, kWalkUnderflow);  // nothing works before 10
  EXPECT_EQ(time.CountWorking(view, 10, 14), 2);
  EXPECT_EQ(time.CountWorking(view, 14, 10), -2);
  EXPECT_EQ(time.CountWorking(view, 12, 12), 0);
}

TEST(WorkingTimeTest, WalksLeavingTheAxisStopAtItsEdges) {
  const WorkingTime time(1000);  // periods 0 to 999
  const WorkingTimeView allWorking;
  int flags = 0;
  EXPECT_EQ(time.WalkForward(allWorking, 995, 5, flags), 999);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(time.WalkForward(allWorking, 995, 6, flags), 1000);
  EXPECT_EQ(flags, kWalkOverflow);
  flags = 0;
  EXPECT_EQ(time.WalkForward(allWorking, 1000, 1, flags), 1000);
  EXPECT_EQ(flags, kWalkOverflow);
  flags = 0;
  EXPECT_EQ(time.WalkBackward(allWorking, 1500, 1, flags), 999);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(time.WalkBackward(allWorking, 5, 6, flags), 2);  // needed period 0
  EXPECT_EQ(flags, kWalkUnderflow);
  flags = 0;
  EXPECT_EQ(time.WalkBackward(allWorking, 5, 7, flags), 1);  // ran past period 0
  EXPECT_EQ(flags, kWalkUnderflow);
  flags = 0;
  EXPECT_EQ(time.WalkForward(allWorking, 10, -2147483647 - 1, flags), 1);
  EXPECT_EQ(flags, kWalkUnderflow);
  EXPECT_EQ(time.CountWorking(allWorking, -10, 2000), 1000);
}

// A walk over a long span finds its period from the block counts: on a
// quarter-hour axis with a weekly pattern, 20 years of working time.
TEST(WorkingTimeTest, LongWalksOnAQuarterHourAxis) {
  const int end = 96 * 73000;
  const WorkingTime time(end);
  std::vector<std::uint64_t> bits(static_cast<std::size_t>(time.LastWord()) + 1, 0);
  // Day d works from 08:00 to 17:00 (periods 32..67) on five days of seven.
  for (int p = 0; p < end; ++p) {
    const int day = p / 96;
    const int q = p % 96;
    if (day % 7 >= 5 || q < 32 || q >= 68) bits[static_cast<std::size_t>(p >> 6)] |= std::uint64_t{1} << (p & 63);
  }
  CalendarSetWords set;
  set.members[0] = bits.data();
  set.memberCount = 1;
  std::vector<std::int32_t> counts(static_cast<std::size_t>(time.BlockCount()) + 1);
  std::vector<std::uint8_t> wordCounts(static_cast<std::size_t>(time.LastWord()) + 1);
  time.FinishSet(set, bits.back(), counts, wordCounts);
  const WorkingTimeView view{&set, nullptr, 0};
  const int perWeek = 5 * 36;
  const int weeks = 52 * 20;
  int flags = 0;
  // From the first working period of week 0, weeks * perWeek periods end at
  // the last working period of the last week's Friday.
  const int first = 32;
  const int last = time.WalkForward(view, first, weeks * perWeek, flags);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(last, ((weeks - 1) * 7 + 4) * 96 + 67);
  EXPECT_EQ(time.WalkBackward(view, last, weeks * perWeek, flags), first);
  EXPECT_EQ(time.CountWorking(view, first - 1, last), weeks * perWeek);
  EXPECT_EQ(time.CountWorking(view, -5, end + 5), time.CountWorking(view, -1, end - 1));
  EXPECT_EQ(time.CountWorking(view, -1, end - 1), 10428 * perWeek + 36 * 4);  // 73000 days: 10428 weeks and 4 days
}

// The plan's own calendars as the analysis reads them (a calendar set over
// the calendar's bitmap): every period of a year, walks of a few lengths
// either way and counts over a day and a week, against the oracle read from
// the bitmap. "7 Day" works everywhere and takes the arithmetic; the
// others read the bitmap.
struct YearCalendarCase {
  int unitsPerDay;
  int calendar;  // 0 "Standard", 1 "7 Day", 3 round the clock on weekdays, 4 "Standard" with 40 holidays
};

std::string NameYearCalendarCase(const ::testing::TestParamInfo<YearCalendarCase>& info) {
  const char* names[] = {"FiveDay", "SevenDay", "", "TwentyFourHour", "FortyExceptions"};
  return std::string(names[info.param.calendar]) + "_Units" + std::to_string(info.param.unitsPerDay);
}

class WorkingTimeYearTest : public ::testing::TestWithParam<YearCalendarCase> {};

TEST_P(WorkingTimeYearTest, EveryPeriodOfAYearAgreesWithTheOracle) {
  const YearCalendarCase param = GetParam();
  const int u = param.unitsPerDay;
  CalendarAxis axis;
  axis.subUnitsPerDay = u;
  axis.startYear = 2023;
  axis.startMonth = 1;
  axis.periodMinutes = 1440 / u;
  PlanCalendars calendars(axis);
  calendars.CreateDefaultCalendars();
  calendars.AddCalendar("Round the clock");
  calendars.AddCalendar("Holidays");
  for (const int c : {3, 4}) {
    CalendarRecord& record = *calendars.GetCalendar(c);
    if (c == 4) record = *calendars.GetCalendar(0);
    for (int w = 0; w < 7 && c == 3; ++w) record.SetWholeWeekday(w, u, w >= 5);
    calendars.RebuildCalendarBitmap(c);
  }
  const int yearStart = calendars.Dates().Date(2024, 1, 1);
  for (int h = 0; h < 40; ++h) {
    const int day = yearStart / u + 3 + h * 9;
    calendars.ApplyCalendarException(4, calendars.AddCalendarException("Holiday", day * u, (day + 1) * u - 1, {}),
                                     false);
  }

  CalendarSetTable table;
  table.Reset(calendars.GetTimeAxisLength());
  const int set = table.InternSingle(param.calendar);
  table.Build(calendars);
  const WorkingTimeView view{table.Set(set), nullptr, 0};
  const WorkingTime& time = table.Time();
  Oracle oracle;
  oracle.end = time.End();
  oracle.working.assign(static_cast<std::size_t>(oracle.end), true);
  const CalendarBitmap& bitmap = *calendars.GetBitmap(param.calendar);
  for (int p = 0; p < oracle.end; ++p) oracle.working[static_cast<std::size_t>(p)] = !bitmap.IsNonWorking(p);
  EXPECT_EQ(view.set->allWorking, param.calendar == 1);

  const int yearEnd = calendars.Dates().Date(2025, 1, 1);
  for (int t = yearStart; t < yearEnd; ++t) {
    for (const int n : {-3 * u, -2, -1, 0, 1, 2, 3 * u, 10 * u}) {
      int flags = 0;
      int expectedFlags = 0;
      ASSERT_EQ(time.WalkForward(view, t, n, flags), oracle.WalkForward(t, n, expectedFlags))
          << "forward t=" << t << " n=" << n;
      ASSERT_EQ(flags, expectedFlags);
      ASSERT_EQ(time.WalkBackward(view, t, n, flags), oracle.WalkBackward(t, n, expectedFlags))
          << "backward t=" << t << " n=" << n;
      ASSERT_EQ(flags, expectedFlags);
    }
    for (const int span : {1, u, 7 * u}) {
      ASSERT_EQ(time.CountWorking(view, t, t + span), oracle.Count(t, t + span)) << "count from " << t;
      ASSERT_EQ(time.CountWorking(view, t, t - span), oracle.Count(t, t - span)) << "count back from " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlanCalendars, WorkingTimeYearTest,
                         ::testing::ValuesIn([] {
                           std::vector<YearCalendarCase> cases;
                           for (const int u : {1, 24, 96})
                             for (const int c : {0, 1, 3, 4}) cases.push_back({u, c});
                           return cases;
                         }()),
                         NameYearCalendarCase);

}  // namespace

}  // namespace quel
