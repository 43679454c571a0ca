// Code tables, date texts and the export's text routines.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "modules/mallor_export/batch/batch_codes.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/batch/batch_fields.h"
#include "modules/mallor_export/batch/export_texts.h"
#include "tests/modules/mallor_export/batch_file_fixture.h"

namespace quel::mallor::testing {
namespace {

// The tables differ in where they begin: day 0 exists, as Monday, while date type 0 is empty.
// Keyword numbers have gaps as well, since 49 gives an empty text although 50 is in use. The blank
// in "D " keeps relationship types two characters wide.
TEST(BatchCodes, TablesGiveEmptyTextsOutsideThem) {
  EXPECT_EQ(BatchKeyword(38), "PRED");
  EXPECT_EQ(BatchKeyword(1), "ACAT");
  EXPECT_EQ(BatchKeyword(56), "WBST");
  EXPECT_EQ(BatchKeyword(49), "");
  EXPECT_EQ(BatchKeyword(57), "");
  EXPECT_EQ(BatchKeyword(0), "");
  EXPECT_EQ(DayCode(6), "SUN");
  EXPECT_EQ(DayCode(7), "");
  EXPECT_EQ(RelationshipTypeCode(1), "SF");
  EXPECT_EQ(RelationshipTypeCode(4), "D ");
  EXPECT_EQ(DateTypeCode(16), "ZF");
  EXPECT_EQ(DateTypeCode(0), "");
  EXPECT_EQ(ActualTypeCode(3), "TPQ");
  EXPECT_EQ(ForecastTypeCode(2), "FRC");
}

// The month names and the decimal point must not follow the user's language.
class BatchDatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before the locale is changed.
    previous_ = std::setlocale(LC_ALL, nullptr);
    // German writes a decimal comma and has other month names, such as Dez for Dec, so a formatter
    // that followed the locale would fail the texts below.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  // The locale belongs to the whole process; left in German it would reach the tests that run
  // afterwards.
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }
  std::string previous_;
};

TEST_F(BatchDatesTest, DateTextsInEveryLanguage) {
  EXPECT_EQ(FormatBatchDate(BatchTestDate(2007, 3, 5, 14, 30), false), "05Mar07");
  EXPECT_EQ(FormatBatchDate(BatchTestDate(2007, 3, 5, 14, 30), true), "05Mar0714:30");
  // Half a second past 23:59 must not round up to the next minute, which would also change the day
  // and the year.
  EXPECT_EQ(FormatBatchDate(BatchTestDate(2007, 12, 31, 23, 59) + 0.5 / 86400, true), "31Dec0723:59");
  EXPECT_EQ(FormatScheduleDate(BatchTestDate(2008, 1, 1)), "01Jan08       ");
  // Zero stands for no date and gives blanks of the full width, so the columns after it stay in
  // place.
  EXPECT_EQ(FormatScheduleDate(0), std::string(14, ' '));
  EXPECT_EQ(FormatDateField(BatchTestDate(2008, 1, 1, 9, 5)), "01Jan08 09:05  ");
  EXPECT_EQ(FormatMonthYear(BatchTestDate(2007, 3, 20)), "0307");
  EXPECT_EQ(FixedDecimals(1234.5, 2), "1234.50");
  // The value rounds to zero, and the minus sign has to go with it.
  EXPECT_EQ(FixedDecimals(-0.01, 1), "0.0");
}

// Ids made of digits are right-aligned in ten columns, and eleven digits raise an error. An id
// with letters passes unchanged, even at twelve characters.
TEST(ExportTexts, ActivityIds) {
  EXPECT_EQ(FormatActivityId("1000"), "      1000");
  EXPECT_EQ(FormatActivityId("A1000"), "A1000");
  EXPECT_EQ(FormatActivityId("1234567890"), "1234567890");
  EXPECT_THROW(FormatActivityId("12345678901"), BatchError);
  EXPECT_EQ(FormatActivityId("ABCDEFGHIJKL"), "ABCDEFGHIJKL");
}

// Levels are filled to three digits but not cut, so 1000 keeps four. The count is the separators
// plus one, except that an empty code has no levels.
TEST(ExportTexts, WorkBreakdownCodes) {
  EXPECT_EQ(WbsLevelNumber(1), "001");
  EXPECT_EQ(WbsLevelNumber(1000), "1000");
  EXPECT_EQ(CountWbsLevels(""), 0);
  EXPECT_EQ(CountWbsLevels("001"), 1);
  EXPECT_EQ(CountWbsLevels("001.002.003"), 3);
  EXPECT_EQ(StripWbsSeparators("001.002.003"), "001002003");
}

TEST(ExportTexts, PlaceholdersFillInOrder) {
  EXPECT_EQ(FillPlaceholders("The batch input file has been saved at %x.txt", {"/data/ABCD"}),
            "The batch input file has been saved at /data/ABCD.txt");
  // Each value replaces the first %x of the text as it stands by then, inserted text included:
  // "a%x and %x", then "ab and %x", then "ab and c".
  EXPECT_EQ(FillPlaceholders("%x and %x", {"a%x", "b", "c"}), "ab and c");
  EXPECT_EQ(FillPlaceholders("%x", {"v", "w"}), "v");
  EXPECT_EQ(FillPlaceholders("%x and %x", {}), "%x and %x");
  EXPECT_EQ(FillPlaceholders("%X", {"v"}), "%X");
}

TEST(ExportTexts, PathsThatAreMissingAreSaidSo) {
  const auto folder = std::filesystem::temp_directory_path() / "mallor_short_path_test";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(ShortPathOf(folder.string() + "/"), folder.string());
  EXPECT_EQ(ShortPathOf((folder / "missing.txt").string()), "(source path invalid)");
  std::filesystem::remove_all(folder);
}

// The file read back by iconv, as an outside reader of code page 1252 would.
TEST_F(BatchFileTest, IconvReadsTheFileBack) {
  // The name has 14 characters but 16 bytes in UTF-8. The 26 blanks that fill 40 columns show that
  // the width is counted in characters.
  writer_.AddCompanyDetails("Müller & Söhne", "");
  writer_.CloseTextFile();
  FILE* pipe = popen(("iconv -f CP1252 -t UTF-8 '" + path_ + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(text, "DRT1 MÜLLER & SÖHNE" + std::string(26, ' ') + "\r\n");
}

}  // namespace
}  // namespace quel::mallor::testing
