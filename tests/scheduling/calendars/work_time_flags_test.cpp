/*
 * Runs ConvertWorkTimeFlags on a table of working flags and compares the whole result, length
 * included; each row of kCases becomes its own named test through the suite at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheduling/calendars/exception_work_time.h"

namespace quel {
namespace {

// Gives `count` flags, 1 at the listed indices and 0 elsewhere; indices must lie in 0..count-1, as
// nothing checks them. Hour 1 in quarters is Flags(96, {4, 5, 6, 7}), from 1 * 4 on.
std::vector<int> Flags(int count, std::initializer_list<int> working) {
  std::vector<int> flags(static_cast<std::size_t>(count), 0);
  for (int i : working) flags[static_cast<std::size_t>(i)] = 1;
  return flags;
}

struct FlagCase {
  const char* name;
  std::vector<int> source;
  // Entries wanted in the result; the source's own count is its size.
  int newU;
  std::vector<int> expected;
};

// The four rules the import states, and what they give at the edges.
const FlagCase kCases[] = {
    {"DayOffToHoursAllOff", {0}, 24, Flags(24, {})},
    {"DayOnToQuartersAllOn", {1}, 96, std::vector<int>(96, 1)},
    {"AnyWorkingHourMakesTheDay", Flags(24, {23}), 1, {1}},
    {"NoWorkingHourLeavesTheDayOff", Flags(24, {}), 1, {0}},
    {"AnyWorkingQuarterMakesTheDay", Flags(96, {95}), 1, {1}},
    {"HourOffGivesItsQuartersOff", Flags(24, {1}), 96, Flags(96, {4, 5, 6, 7})},
    {"AnyQuarterMakesTheHour", Flags(96, {5, 40}), 24, Flags(24, {1, 10})},
    {"NonZeroEntriesCountAsWorking", {0, 7, -1, 0}, 4, {0, 1, 1, 0}},
    {"NoEntriesGiveNoWorkingTime", {}, 24, Flags(24, {})},
    {"OtherCountsByOverlap", Flags(48, {3}), 24, Flags(24, {1})},
};

class WorkTimeFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(WorkTimeFlags, FollowTheImportRules) {
  EXPECT_EQ(ConvertWorkTimeFlags(GetParam().source, GetParam().newU), GetParam().expected);
}

// GoogleTest needs these names unique and made of letters and digits, so a row's name cannot hold
// spaces.
INSTANTIATE_TEST_SUITE_P(Rules, WorkTimeFlags, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
