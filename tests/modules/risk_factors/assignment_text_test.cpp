// The assignment text of a task: its two groups, their canonical form, the
// whole-item searches and the renumbering after a factor is deleted.
#include <gtest/gtest.h>

#include <string>

#include "modules/risk_factors/assignment_text.h"

namespace quel::riskfactors {
namespace {

TEST(AssignmentText, BuildsTheCanonicalForm) {
  struct Case {
    const char* parallel;
    const char* series;
    const char* text;
  };
  for (const Case& c : {Case{"1,4", "2", "(1,4(P));(2)"}, Case{"", "2", "(2)"}, Case{"1", "", "(1(P))"},
                        Case{"", "", ""}, Case{" 3 ", "  ", "(3(P))"}})
    EXPECT_EQ(BuildAssignmentText(c.parallel, c.series), c.text) << c.parallel << " / " << c.series;
}

TEST(AssignmentText, ExtractsEachGroup) {
  struct Case {
    const char* text;
    const char* series;
    const char* parallel;
  };
  for (const Case& c : {Case{"(1,4(P));(2)", "2", "1,4"}, Case{"1,2,3", "1,2,3", ""}, Case{"(1(P))", "", "1"},
                        Case{"(2)", "2", ""}, Case{"", "", ""}, Case{" (5(P)) ; (6,7) ", "6,7", "5"}}) {
    EXPECT_EQ(ExtractAssignmentGroup(c.text, true), c.series) << c.text;
    EXPECT_EQ(ExtractAssignmentGroup(c.text, false), c.parallel) << c.text;
  }
}

TEST(AssignmentText, FindsAndRemovesWholeItemsOnly) {
  EXPECT_FALSE(ListContainsNumber("12,22", "2"));
  EXPECT_TRUE(ListContainsNumber("12,2", "2"));
  EXPECT_TRUE(ListContainsNumber("(1,2(P))", "2"));
  EXPECT_TRUE(ListContainsNumber("1, 2 ,3", "2"));
  EXPECT_FALSE(ListContainsNumber("", "2"));
  struct Case {
    const char* list;
    const char* number;
    const char* left;
  };
  for (const Case& c : {Case{"12,2,3", "2", "12,3"}, Case{"2", "2", ""}, Case{"1,2", "2", "1"}, Case{"2,3", "2", "3"},
                        Case{"12,22", "2", "12,22"}, Case{"2,2", "2", "2"}})
    EXPECT_EQ(RemoveNumberFromList(c.list, c.number), c.left) << c.list << " - " << c.number;
}

TEST(AssignmentText, ShiftsNumbersAboveTheDeletedOne) {
  EXPECT_EQ(ShiftRiskFactorNumbers("1,3,5", 3), "1,3,4") << "the deleted number itself stays";
  EXPECT_EQ(ShiftRiskFactorNumbers("", 3), "");
  EXPECT_EQ(ShiftRiskFactorNumbers("4", 1), "3");
}

TEST(AssignmentText, ReadsItemsWithTheirWarnings) {
  const AssignmentReading twice = ReadAssignmentGroup("2,2", 3);
  EXPECT_EQ(twice.numbers, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(twice.duplicates, 1);
  const AssignmentReading word = ReadAssignmentGroup("abc", 3);
  EXPECT_TRUE(word.numbers.empty());
  EXPECT_EQ(word.invalid, (std::vector<std::string>{"abc"})) << "it reads 0, which names no factor";
  EXPECT_EQ(ReadAssignmentGroup("2.5,3.5", 5).numbers, (std::vector<std::int32_t>{2, 4})) << "halves to even";
  const AssignmentReading outside = ReadAssignmentGroup("1,99, ,0", 3);
  EXPECT_EQ(outside.numbers, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(outside.invalid, (std::vector<std::string>{"99", "0"}));
  EXPECT_EQ(ReadAssignmentGroup("1,99", -1).numbers, (std::vector<std::int32_t>{1, 99})) << "no range check";
  EXPECT_EQ(RemoveItemsFromGroup("1,99", {"99"}), "1");
}

TEST(AssignmentText, BothGroupsTogetherWarnAboutARepeatAcrossThem) {
  EXPECT_EQ(ReadAssignmentGroup(ExtractAssignmentGroup("(1(P));(1)", true), 3).duplicates, 0);
  EXPECT_EQ(ReadAssignmentGroup(ExtractAssignmentGroup("(1(P));(1)", false), 3).duplicates, 0);
  const AssignmentReading both = ReadAllAssignments("(1(P));(1)");
  EXPECT_EQ(both.numbers, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(both.duplicates, 1);
  EXPECT_EQ(ReadAllAssignments("(4,5(P));(2)").numbers, (std::vector<std::int32_t>{2, 4, 5})) << "series first";
}

}  // namespace
}  // namespace quel::riskfactors
