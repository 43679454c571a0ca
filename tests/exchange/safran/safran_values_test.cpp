/*
 * Checks the reading of Safran text files at two levels. The first tests call the free functions
 * for dates, numbers, row codes and column templates directly, with no file on disk. The later
 * ones write a small file to the temporary directory and read it through SafranFile: Open first,
 * then either ReadHeader, or SelectSection, SetColumns and a loop of ReadRow, where Value gives a
 * field of the row just read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/safran/safran_file.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// An empty expected value means the text must be refused. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct SafranDateCase {
  std::string name;
  std::string text;
  int locale;
  std::optional<SafranDay> expected;
};

class SafranDateRules : public ::testing::TestWithParam<SafranDateCase> {};

TEST_P(SafranDateRules, ReadsTheDayInTheFilesOrder) {
  const SafranDateCase& c = GetParam();
  UserLocale user;
  // The user's order is year first, unlike that of locales 0, 1 and 2, so a case shows whether the
  // file's number or the user's setting decided. Number 7 falls back to the user's order.
  user.dateOrder = UserLocale::DateOrder::YearMonthDay;
  EXPECT_EQ(ParseSafranDayDate(c.text, SafranDateOrder(c.locale, user)), c.expected) << c.text;
}

// The same "01/03/2008" is 1 March under locale 0 and 3 January under locale 1. "01/13/2008" under
// locale 0 has month 13 and is refused; the parser does not try the other order.
INSTANTIATE_TEST_SUITE_P(
    Texts, SafranDateRules,
    ::testing::Values(SafranDateCase{"UkWithTime", "01/03/2008 08:00", 0, SafranDay{2008, 3, 1}},
                      SafranDateCase{"UsWithTime", "01/03/2008 08:00", 1, SafranDay{2008, 1, 3}},
                      SafranDateCase{"DotsAsSlashes", "01.03.2008", 0, SafranDay{2008, 3, 1}},
                      SafranDateCase{"German", "15.04.2008", 2, SafranDay{2008, 4, 15}},
                      SafranDateCase{"UsersOrder", "2008/04/15", 7, SafranDay{2008, 4, 15}},
                      SafranDateCase{"BlanksAround", "  01/03/2008  ", 0, SafranDay{2008, 3, 1}},
                      SafranDateCase{"TwoDigitYear", "01/03/08", 0, SafranDay{2008, 3, 1}},
                      SafranDateCase{"Empty", "", 0, std::nullopt},
                      SafranDateCase{"NoDayThatExists", "31/02/2008", 0, std::nullopt},
                      SafranDateCase{"MonthThirteen", "01/13/2008", 0, std::nullopt},
                      SafranDateCase{"Words", "next week", 0, std::nullopt},
                      SafranDateCase{"TwoParts", "01/03", 0, std::nullopt},
                      SafranDateCase{"TrailingText", "01/03/2008x", 0, std::nullopt}),
    [](const ::testing::TestParamInfo<SafranDateCase>& param) { return param.param.name; });

TEST(SafranActivityDate, AcceptsATimeOfDayAndRefusesOtherTextAfterTheDay) {
  EXPECT_EQ(ParseSafranDate("01/03/2008 17:30:00", UserLocale::DateOrder::DayMonthYear), (SafranDay{2008, 3, 1}));
  EXPECT_EQ(ParseSafranDate("01/03/2008 noon", UserLocale::DateOrder::DayMonthYear), std::nullopt);
  // A time that cannot exist refuses the whole text; the day before it is not kept.
  EXPECT_EQ(ParseSafranDate("01/03/2008 25:00", UserLocale::DateOrder::DayMonthYear), std::nullopt);
}

TEST(SafranNumbers, WholeNumbersDaysAndSubUnits) {
  // Reading stops at the first character that does not fit, so "  3x" is 3 and a text without
  // leading digits is 0. Too large a number is held at the highest 32-bit value.
  const std::vector<std::pair<std::string, int>> whole = {
      {"12", 12}, {"-4", -4}, {"+7", 7}, {"  3x", 3}, {"x3", 0}, {"", 0}, {"99999999999999", 2147483647}};
  for (const auto& [text, value] : whole) EXPECT_EQ(SafranWholeNumber(text), value) << text;
  EXPECT_EQ(SafranDurationToSubUnits(SafranDays("4.9")), 4);
  // The comma is no decimal mark here, whatever line 3 says.
  EXPECT_EQ(SafranDurationToSubUnits(SafranDays("4,9")), 4);
  // The fraction is cut toward zero; rounding down would give -3.
  EXPECT_EQ(SafranDurationToSubUnits(SafranDays("-2.5")), -2);
  EXPECT_EQ(SafranDays("days"), 0.0);
  // Converting a double beyond the range of int is undefined in C++, so the limit has to be
  // applied before the conversion.
  EXPECT_EQ(SafranDurationToSubUnits(1e300), 2147483647);
}

TEST(SafranRowCodes, AFirstFieldIsTheCodeAloneOrWithDigits) {
  const std::vector<std::pair<std::string, bool>> lines = {
      {"AC\t5", true},         {"AC1043\t5", true}, {"AC", true},         {"ACTIVITIES", false},
      {"Ac1\t5", false},       {"AC12x\t5", false}, {"RESOU\tx", false}, {"RE12\t6", true},
      {"", false},             {"A", false}};
  // A line starting with RE is tested against that code, the others, even the empty one, against
  // AC. So "RESOU" and "ACTIVITIES" show that a heading is not taken for a row of the code it
  // begins with.
  for (const auto& [line, belongs] : lines)
    EXPECT_EQ(IsSafranRowOf(line, line.starts_with("RE") ? "RE" : "AC"), belongs) << line;
}

TEST(SafranColumns, FieldsTakeTheirColumnsAndAShortRowInheritsNothing) {
  std::vector<std::string> names;
  SplitColumnTemplate(names, SafranColumnTemplate("CO"), '\t');
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[0], "Link");
  EXPECT_EQ(names[5], "Calendar ID");
  std::map<std::string, std::string, std::less<>> values;
  // This row has eight fields for seven names: the "7" at index 5 goes to Calendar ID, and the
  // eighth, "extra", has no column.
  MapRowFields(values, names, "CO1\t2\t3\t4\t\t7\t\textra", '\t');
  EXPECT_EQ(values["Calendar ID"], "7");
  EXPECT_EQ(values["Lag"], "4");
  // The map still holds the previous row. Columns the short row lacks must be blanked, or this
  // link would show the lag 4 of the one before.
  MapRowFields(values, names, "CO9\t10", '\t');
  EXPECT_EQ(values["Succeding"], "10");
  EXPECT_EQ(values["Lag"], "");
  EXPECT_EQ(values["Calendar ID"], "");
  names.clear();
  // An empty name keeps its place, so the columns after it are not shifted.
  SplitColumnTemplate(names, "a,,b", ',');
  EXPECT_EQ(names, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SafranColumnTemplate("ZZ").empty());
}

class SafranFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps the line ends as the test wrote them. Two calls in one test give the same
  // path, so the second overwrites the first file; finish reading the first before writing again.
  std::filesystem::path Write(const std::string& text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("safran_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".spp");
    std::ofstream(path, std::ios::binary) << text;
    paths_.push_back(path);
    return path;
  }
  void TearDown() override {
    // A path listed twice does no harm: removing a file already gone just returns false.
    for (const auto& path : paths_) std::filesystem::remove(path);
  }
  std::vector<std::filesystem::path> paths_;
};

TEST_F(SafranFileTest, TheHeaderGivesLocaleAndDecimalMark) {
  SafranFile file;
  ASSERT_TRUE(file.Open(Write("Export\r\n1\r\n1,5\r\n")));
  const SafranFile::Header header = file.ReadHeader();
  EXPECT_EQ(header.text, "Export");
  EXPECT_EQ(header.localeNumber, 1);
  EXPECT_FALSE(header.decimalPoint);
  SafranFile other;
  // The last line has no line break, and a locale line that is no number counts as 0.
  ASSERT_TRUE(other.Open(Write("x\nnone\n1.5")));
  EXPECT_EQ(other.ReadHeader().localeNumber, 0);
}

TEST_F(SafranFileTest, SectionsAreFoundByTheirRowsOnly) {
  SafranFile file;
  ASSERT_TRUE(file.Open(Write("h\n0\n1.5\nRESOU\tResources\nRD1\tx\nRE12\t6\nRE12\t7\nACTIVITIES\nAC1\t3\nAC2\nAc3\t1\nAC4\t9\n")));
  // "RESOU" and "RD1" come first but are not rows of this section, which starts at the first
  // "RE12".
  ASSERT_TRUE(file.SelectSection(kSafranNonWorkingTime));
  file.SetColumns("RE");
  std::vector<std::string> days;
  while (file.ReadRow("RE")) days.push_back(file.Value("Day of Week"));
  EXPECT_EQ(days, (std::vector<std::string>{"6", "7"}));
  ASSERT_TRUE(file.SelectSection(kSafranActivities));
  file.SetColumns("AC");
  std::vector<std::string> durations;
  while (file.ReadRow("AC")) durations.push_back(file.Value("Duration"));
  // The second row has no Duration field: it reads as empty; "Ac3" ends the section.
  EXPECT_EQ(durations, (std::vector<std::string>{"3", ""}));
  // Selecting a known section succeeds even when the file has no rows for it; the lack shows at
  // the first ReadRow. A number that stands for no section fails at once.
  EXPECT_TRUE(file.SelectSection(kSafranLinks));
  EXPECT_FALSE(file.ReadRow("CO"));
  EXPECT_FALSE(file.SelectSection(12));
}

TEST_F(SafranFileTest, AFileThatIsMissingDoesNotOpen) {
  SafranFile file;
  EXPECT_FALSE(file.Open(std::filesystem::temp_directory_path() / "no_such_dir_147" / "x.spp"));
  EXPECT_FALSE(file.SelectSection(kSafranPlans));
  SafranFile folder;
  // On Linux a file stream can open on a directory and fail only when read, so a successful stream
  // open is not proof enough.
  EXPECT_FALSE(folder.Open(std::filesystem::temp_directory_path()));
}

}  // namespace
}  // namespace quel
