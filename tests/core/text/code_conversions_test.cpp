/*
 * Checks the conversions between numeric codes and the names, letters or patterns that stand for
 * them, mainly through tables of input and expected result. The tables also probe codes outside
 * the valid range, because these functions answer with a fallback instead of failing. That
 * fallback differs by family (an empty name, -1, "unknown", "unsupported" or an ordinary code), so
 * a caller has to know which one applies.
 */
#include "core/text/code_conversions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"

namespace quel {

namespace {

// Types 2 and 5, the start and finish milestones, both become display code 6. Code 6 exists for
// display only: converted again it is no milestone and gives -1, so a type must be converted just
// once.
TEST(TaskTypes, MilestonesShowAsOneDisplayType) {
  struct Case {
    int type;
    bool milestone;
    int display;
    const char* displayName;
  };
  const Case cases[] = {
      {0, false, 0, "Normal"},  {1, false, 1, "Summary"},   {2, true, 6, "Milestone"},
      {3, false, 3, "Monitor"}, {4, false, 4, "Hammock"},   {5, true, 6, "Milestone"},
      {6, false, -1, ""},       {-1, false, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(IsMilestoneType(c.type), c.milestone);
    EXPECT_EQ(TaskTypeForDisplay(c.type), c.display);
    EXPECT_EQ(GetTaskTypeName(TaskTypeForDisplay(c.type)), c.displayName);
  }
  EXPECT_EQ(GetTaskTypeName(2), "Start Milestone");
  EXPECT_EQ(GetTaskTypeName(5), "Finish Milestone");
  EXPECT_EQ(GetTaskTypeName(7), "");
}

// The names are read from the context's own table, which LoadNameTables fills, so a replaced entry
// shows up in the next call. Code 6 is empty here, although GetTaskTypeName(6) gives "Milestone".
TEST(TaskTypes, LowerCaseNamesComeFromTheApplicationTable) {
  ApplicationContext context;
  context.LoadNameTables();
  EXPECT_EQ(GetLowerTaskTypeName(context, 0), "normal");
  EXPECT_EQ(GetLowerTaskTypeName(context, 2), "start milestone");
  EXPECT_EQ(GetLowerTaskTypeName(context, 5), "finish milestone");
  EXPECT_EQ(GetLowerTaskTypeName(context, 6), "");
  EXPECT_EQ(GetLowerTaskTypeName(context, -1), "");
  context.lowerTaskTypeNames[1] = "sammelvorgang";
  EXPECT_EQ(GetLowerTaskTypeName(context, 1), "sammelvorgang");
}

TEST(PercentCompleteTypes, NamesAreTheTokensOfTheList) {
  EXPECT_EQ(GetPercentCompleteTypeName(0), "Entered (unlinked to any other task property)");
  EXPECT_EQ(GetPercentCompleteTypeName(2), "Calculated2 (average of child remaing durations)");
  EXPECT_EQ(GetPercentCompleteTypeName(4), "Calculated4 (based on Data Date)");
  EXPECT_EQ(GetPercentCompleteTypeName(5), "");
  EXPECT_EQ(GetPercentCompleteTypeName(-1), "");
}

// Codes 4 and 7 are the summary forms of 0 and 3; the codes 5 and 6 between them are unknown.
TEST(LinkTypes, TextOfEachType) {
  const std::string unknown = MakeLower(LoadResString(kStrUnknown));
  ASSERT_EQ(unknown, "unknown");
  const std::pair<int, std::string> cases[] = {
      {0, "ss"}, {1, "sf"}, {2, "fs"}, {3, "ff"}, {4, "summary ss"}, {7, "summary ff"},
      {5, unknown}, {6, unknown}, {8, unknown}, {-1, unknown},
  };
  for (const auto& [type, text] : cases) EXPECT_EQ(GetLinkTypeText(type), text) << type;
}

// Blanks are trimmed at the ends first and dashes dropped afterwards: " F-S " becomes "F-S", then
// "fs", which is 2. In "- fs" the blank is still inside when the trimming is done, so it stays and
// the text is refused with -1.
TEST(LinkTypes, ParseIgnoresCaseBlanksAndDashes) {
  const std::pair<const char*, int> cases[] = {
      {" F-S ", 2}, {"ss", 0},  {"S-F", 1}, {"\tff\r\n", 3}, {"f--s", 2}, {"-fs-", 2},
      {"fs2", -1},  {"", -1},   {"f s", -1}, {"summary ss", -1}, {"- fs", -1}, {"fss", -1},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(ParseLinkType(text), type) << '"' << text << '"';
  // The round trip stops at 3 because the summary texts do not parse.
  for (int type = 0; type < 4; ++type) EXPECT_EQ(ParseLinkType(GetLinkTypeText(type)), type);
}

// The flag matters only for M, which gives 2 without it and 5 with it. Either case of a letter is
// accepted, and an unknown letter falls back to 0, the normal task.
TEST(Version7Letters, TaskType) {
  struct Case {
    char letter;
    int start;
    int finish;
  };
  const Case cases[] = {{'H', 4, 4}, {'h', 4, 4}, {'M', 2, 5}, {'m', 2, 5}, {'R', 3, 3}, {'r', 3, 3},
                        {'S', 1, 1}, {'s', 1, 1}, {'N', 0, 0}, {'x', 0, 0}, {' ', 0, 0}, {'\0', 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TaskTypeFromLetter(c.letter, false), c.start) << c.letter;
    EXPECT_EQ(TaskTypeFromLetter(c.letter, true), c.finish) << c.letter;
  }
}

// Of the letters tried, only 'r' depends on the second argument: it gives 4 for 2 and 5, but 1 for
// 0 and 1.
TEST(Version7Letters, PercentCompleteType) {
  EXPECT_EQ(PercentCompleteTypeFromLetter('r', 2), 4);
  EXPECT_EQ(PercentCompleteTypeFromLetter('r', 5), 4);
  EXPECT_EQ(PercentCompleteTypeFromLetter('r', 1), 1);
  EXPECT_EQ(PercentCompleteTypeFromLetter('r', 0), 1);
  for (int type = 0; type <= 5; ++type) {
    EXPECT_EQ(PercentCompleteTypeFromLetter('a', type), 2);
    EXPECT_EQ(PercentCompleteTypeFromLetter('v', type), 3);
    EXPECT_EQ(PercentCompleteTypeFromLetter('e', type), 0);
    // Only the lower-case letters are codes.
    EXPECT_EQ(PercentCompleteTypeFromLetter('A', type), 0);
    EXPECT_EQ(PercentCompleteTypeFromLetter('R', type), 0);
  }
}

// Case counts here, unlike for task types. The fallback 2 is also the code of 'p' and of 'n', so
// the result does not tell an unknown letter from those.
TEST(Version7Letters, ResourceSupplyAndLoading) {
  EXPECT_EQ(SupplyTypeFromLetter('i'), 0);
  EXPECT_EQ(SupplyTypeFromLetter('c'), 1);
  EXPECT_EQ(SupplyTypeFromLetter('p'), 2);
  EXPECT_EQ(SupplyTypeFromLetter('I'), 2);
  EXPECT_EQ(LoadingFromLetter('f'), 0);
  EXPECT_EQ(LoadingFromLetter('b'), 1);
  EXPECT_EQ(LoadingFromLetter('s'), 3);
  EXPECT_EQ(LoadingFromLetter('n'), 2);
  EXPECT_EQ(LoadingFromLetter('F'), 2);
}

// 't' is the answer for code 4 and for codes out of range alike.
TEST(Version7Letters, LetterForCode) {
  const std::pair<int, char> cases[] = {{0, 'a'}, {1, 'b'}, {2, 'r'}, {3, 'e'}, {4, 't'}, {-1, 't'}, {99, 't'}};
  for (const auto& [code, letter] : cases) EXPECT_EQ(LetterForCode(code), letter) << code;
}

TEST(LegacyUserFields, Counts) {
  EXPECT_EQ(GetLegacyUserFieldCount(true), 24);
  EXPECT_EQ(GetLegacyUserFieldCount(false), 16);
}

// The 24 fields are 8 texts, 8 integers and 8 numbers, so index 12 is the fifth integer.
TEST(LegacyUserFields, ExtendedLayout) {
  const std::pair<int, const char*> cases[] = {
      {-2, "unsupported"},      {-1, "<nothing>"},         {0, "User Text 1"},        {7, "User Text 8"},
      {8, "User Integer 1"},    {11, "User Integer 4"},    {12, "User Integer 5"},    {15, "User Integer 8"},
      {16, "User Number 1"},    {23, "User Number 8"},     {24, "unsupported"},
  };
  for (const auto& [index, name] : cases) EXPECT_EQ(GetLegacyUserFieldName(index, true), name) << index;
}

// The 16 fields are 8 texts, 4 integers and 4 numbers. Index 12 is now the first number, so a
// stored index means nothing without the layout flag.
TEST(LegacyUserFields, StandardLayout) {
  const std::pair<int, const char*> cases[] = {
      {-2, "unsupported"},   {-1, "<nothing>"},      {0, "User Text 1"},  {7, "User Text 8"},
      {8, "User Integer 1"}, {11, "User Integer 4"}, {12, "User Number 1"}, {15, "User Number 4"},
      {16, "unsupported"},   {23, "unsupported"},    {24, "unsupported"},
  };
  for (const auto& [index, name] : cases) EXPECT_EQ(GetLegacyUserFieldName(index, false), name) << index;
}

// The 333 fields are 111 groups of three: 100 percentages and 11 statistics. The measure is the
// remainder by 3 (0 finish date, 1 cost, 2 duration), so 331 is a cost.
TEST(ResultFields, CountAndMeasure) {
  EXPECT_EQ(GetResultFieldCount(), 333);
  EXPECT_EQ(GetResultMeasure(0), 0);
  EXPECT_EQ(GetResultMeasure(1), 1);
  EXPECT_EQ(GetResultMeasure(2), 2);
  EXPECT_EQ(GetResultMeasure(331), 1);
  EXPECT_EQ(GetResultMeasure(332), 2);
}

// Below 300 the percentage is number / 3 + 1: 148 / 3 is 49, hence 050%, and remainder 1 means
// cost. From 300 on, the statistic is (number - 300) / 3: 311 gives 3, the median counted from 0,
// with remainder 2 for duration. Negative numbers and numbers past the end have different fallback
// texts.
TEST(ResultFields, Names) {
  const std::pair<int, std::string> cases[] = {
      {-1, "Error!!"},
      {-100, "Error!!"},
      {0, "Plan Finish Date (001%)"},
      {1, "Plan Cost (001%)"},
      {2, "Plan Duration (001%)"},
      {3, "Plan Finish Date (002%)"},
      {148, "Plan Cost (050%)"},
      {299, "Plan Duration (100%)"},
      {300, "Plan Finish Date Minimum"},
      {302, "Plan Duration Minimum"},
      {304, "Plan Cost Maximum"},
      {306, "Plan Finish Date Mean"},
      {311, "Plan Duration Median"},
      {312, "Plan Finish Date Mode"},
      {316, "Plan Cost Max Hits"},
      {318, "Plan Finish Date Std Deviation"},
      {323, "Plan Duration Variance"},
      {324, "Plan Finish Date Skewness"},
      {329, "Plan Duration Probability"},
      {330, "Plan Finish Date Baseline Probability"},
      {331, "Plan Cost Baseline Probability"},
      {332, "Plan Duration Baseline Probability"},
      {333, LoadResString(kStrUnsupported)},
      {100000, "unsupported"},
  };
  for (const auto& [number, name] : cases) EXPECT_EQ(GetResultFieldName(number), name) << number;
}

TEST(ResultFields, EveryFieldHasItsOwnName) {
  // ASSERT ends the test at the first clash, so one shared name does not flood the output from
  // 55,278 pairs.
  for (int a = 0; a < GetResultFieldCount(); ++a)
    for (int b = a + 1; b < GetResultFieldCount(); ++b)
      ASSERT_NE(GetResultFieldName(a), GetResultFieldName(b)) << a << " " << b;
}

// Types 0 to 14 have their own pattern; others get that of type 0.
TEST(DateFormatPatterns, EachType) {
  const std::pair<int, const char*> cases[] = {
      {0, "%d/%m/%y"},  {1, "%d/%m/%Y"},  {2, "%d-%m-%y"},  {3, "%d-%m-%Y"},  {4, "%d-%b-%y"},
      {5, "%d-%b-%Y"},  {6, "%d %b %y"},  {7, "%d %b %Y"},  {8, "%m/%d/%y"},  {9, "%m/%d/%Y"},
      {10, "%m-%d-%y"}, {11, "%m-%d-%Y"}, {12, "%Y-%m-%d"}, {13, "%d%m%y"},   {14, "%Y%m%d"},
      {15, "%d/%m/%y"}, {-1, "%d/%m/%y"}, {1000, "%d/%m/%y"},
  };
  for (const auto& [type, pattern] : cases) EXPECT_EQ(GetDateFormatPattern(type), pattern) << type;
}

}  // namespace

}  // namespace quel
