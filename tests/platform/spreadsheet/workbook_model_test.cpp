/*
 * Checks the workbook model in memory, without a file: how cell and range texts are parsed and
 * written back, how styles get their ids, and how cells are stored. A block format covers a
 * rectangle without creating cells, and StyleAt falls back on it where a cell has no style of its
 * own. Positions count from 0, while the texts count rows from 1.
 */
#include "platform/spreadsheet/workbook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quel {

namespace {

struct CellReferenceCase {
  const char* text;
  // Empty when the text must be refused; canonical is then not looked at.
  std::optional<CellPosition> position;
  const char* canonical;  // how the position is written back
};

TEST(CellReference, ParsesTheA1FormWithinTheLargestSheet) {
  // Column letters count in base 26 with A as 1, so AA is 27, or 26 from zero. XFD1048576 is the
  // last cell; one column or one row further is refused, as are row 0 and a leading zero. Dollar
  // signs are dropped and small letters raised.
  const CellReferenceCase cases[] = {
      {"A1", CellPosition{0, 0}, "A1"},
      {"$B$7", CellPosition{6, 1}, "B7"},
      {"aa10", CellPosition{9, 26}, "AA10"},
      {"XFD1048576", CellPosition{1048575, 16383}, "XFD1048576"},
      {"XFE1", std::nullopt, ""},
      {"A1048577", std::nullopt, ""},
      {"A0", std::nullopt, ""},
      {"A01", std::nullopt, ""},
      {"1A", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"A1B", std::nullopt, ""},
  };
  for (const CellReferenceCase& c : cases) {
    EXPECT_EQ(ParseCellReference(c.text), c.position) << c.text;
    if (c.position) {
      EXPECT_EQ(CellReferenceText(*c.position), c.canonical);
    }
  }
  EXPECT_EQ(RangeReferenceText(*ParseRangeReference("C3:A1")), "A1:C3");
  // Whole columns and whole rows, as range texts name them.
  EXPECT_EQ(RangeReferenceText(*ParseRangeReference("E:C")), "C1:E1048576");
  EXPECT_EQ(RangeReferenceText(*ParseRangeReference("b:b")), "B1:B1048576");
  EXPECT_EQ(RangeReferenceText(*ParseRangeReference("1:5")), "A1:XFD5");
  // Refused are a column paired with a row, a missing end, row 0 and ends beyond the sheet.
  for (const char* bad : {"1:C", "C:5", "0:4", ":", "C:", "1:1048577", "XFE:XFE"})
    EXPECT_FALSE(ParseRangeReference(bad)) << bad;
}

TEST(WorkbookModel, ABlockFormatIsOneRectangleAndCellsKeepTheirOwnStyle) {
  Workbook book;
  Sheet& sheet = book.AddSheet("Sheet1");
  CellStyle text;
  text.numberFormat = "@";
  const std::uint32_t textId = book.StyleId(text);
  CellStyle bold;
  bold.bold = true;
  const std::uint32_t boldId = book.StyleId(bold);
  EXPECT_EQ(book.StyleId(text), textId) << "one id per distinct style";

  sheet.AddBlockFormat(*ParseRangeReference("A1:Z25003"), textId);
  EXPECT_EQ(sheet.CellCount(), 0u);
  EXPECT_FALSE(sheet.UsedRange());
  sheet.SetValue(5, 3, CellValue::OfText("x"));
  sheet.SetCellStyle(6, 3, boldId);
  EXPECT_EQ(sheet.StyleAt(5, 3), textId);
  EXPECT_EQ(sheet.StyleAt(6, 3), boldId);
  // Index 25003 is row 25004, the first one below the block.
  EXPECT_EQ(sheet.StyleAt(25003, 3), kDefaultStyle);
  EXPECT_EQ(sheet.CellCount(), 2u);
  // D7 has a style but no value and still counts as used.
  EXPECT_EQ(RangeReferenceText(*sheet.UsedRange()), "D6:D7");
}

TEST(WorkbookModel, CellsInAnyOrderReadBackWithTheirTypesAndSharedTexts) {
  Workbook book;
  Sheet& sheet = book.AddSheet("Sheet1");
  sheet.SetValue(3, 4, CellValue::OfText("same"));
  sheet.SetValue(0, 9, CellValue::OfDate(45366));
  sheet.SetValue(3, 1, CellValue::OfText("same"));
  sheet.SetValue(0, 2, CellValue::OfBoolean(true));
  sheet.SetValue(3, 4, CellValue::OfNumber(2.5));
  sheet.SetRichText(7, 0, {{"ab", true}, {"cd"}});
  EXPECT_EQ(sheet.Value(3, 1), CellValue::OfText("same"));
  EXPECT_EQ(sheet.Value(3, 4), CellValue::OfNumber(2.5));
  EXPECT_EQ(sheet.Value(0, 9), CellValue::OfDate(45366));
  EXPECT_EQ(sheet.Value(0, 2), CellValue::OfBoolean(true));
  EXPECT_EQ(sheet.Value(7, 0).text, "abcd");
  EXPECT_EQ(sheet.Value(2, 2).type, CellType::Empty);
  // "same" was stored twice but is kept once, and it stays after E4 is overwritten because B4
  // still needs it. The rich text is not counted here.
  EXPECT_EQ(book.Strings().Count(), 1u);
  ASSERT_EQ(sheet.Rows().size(), 3u);
  // The second stored row is row 4, where column E was written before column B.
  EXPECT_EQ(sheet.Rows()[1].cells.front().column, 1u) << "cells sorted by column";
  // The count of rows is itself one past the last valid index.
  EXPECT_THROW(sheet.SetValue(kSheetRowCount, 0, CellValue::OfNumber(1)), std::out_of_range);
}

}  // namespace

}  // namespace quel
