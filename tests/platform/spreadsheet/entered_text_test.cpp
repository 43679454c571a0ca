/*
 * Checks, as one table of typed texts, which cell value InterpretEnteredText gives for a text, the
 * cell's number format and the user's date order. The table runs with a day-first locale; the
 * month-first locale is then tried on the two slash dates alone, and their results change places.
 * The serial 45366 stands for 15 March 2024.
 */
#include "platform/spreadsheet/excel/entered_text.h"

#include <gtest/gtest.h>

#include "tests/platform/spreadsheet/spreadsheet_test_support.h"

namespace quel {

namespace {

struct EnteredTextCase {
  const char* text;
  const char* numberFormat;
  CellValue expected;
};

TEST(EnteredText, TextsTakeTheTypeAUserTypingThemExpects) {
  UserLocale dayFirst;
  dayFirst.dateOrder = UserLocale::DateOrder::DayMonthYear;
  // The format "@" keeps a text as typed, so 001 stays "001" there but becomes the number 1 under
  // the empty format. A percent sign divides by 100: 35% gives 0.35, while a plain 0.35 under
  // 0.00% is not divided again.
  const EnteredTextCase cases[] = {
      {"12.5", "", CellValue::OfNumber(12.5)},
      {"12.5", "@", CellValue::OfText("12.5")},
      {"001", "", CellValue::OfNumber(1)},
      {"001", "@", CellValue::OfText("001")},
      {"2024-03-15", "", CellValue::OfDate(45366)},
      {"2024-03-15", "@", CellValue::OfText("2024-03-15")},
      {"15/03/2024", "", CellValue::OfDate(45366)},
      {"15/03/2024", "@", CellValue::OfText("15/03/2024")},
      {"03/15/2024", "", CellValue::OfText("03/15/2024")},
      {"35%", "", CellValue::OfNumber(0.35)},
      {"TRUE", "", CellValue::OfBoolean(true)},
      {"true", "", CellValue::OfBoolean(true)},
      {"False", "", CellValue::OfBoolean(false)},
      {"=1+1", "", CellValue::OfText("=1+1")},
      {"=1+1", "@", CellValue::OfText("=1+1")},
      {"1,200", "", CellValue::OfText("1,200")},
      {"1-2", "", CellValue::OfText("1-2")},
      {"0.35", "0.00%", CellValue::OfNumber(0.35)},
      {"-4e2", "", CellValue::OfNumber(-400)},
      {"inf", "", CellValue::OfText("inf")},
      {"", "", CellValue{}},
  };
  for (const EnteredTextCase& c : cases) {
    EXPECT_EQ(InterpretEnteredText(c.text, c.numberFormat, dayFirst), c.expected) << c.text << " under " << c.numberFormat;
  }
  UserLocale monthFirst;
  monthFirst.dateOrder = UserLocale::DateOrder::MonthDayYear;
  EXPECT_EQ(InterpretEnteredText("03/15/2024", "", monthFirst), CellValue::OfDate(45366));
  EXPECT_EQ(InterpretEnteredText("15/03/2024", "", monthFirst), CellValue::OfText("15/03/2024"));
}

}  // namespace

}  // namespace quel
