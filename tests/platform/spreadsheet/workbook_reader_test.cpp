/*
 * Opens xlsx and xls files and checks the workbook model they give: types, texts, dates, merges,
 * names and hidden sheets. Most files are fixtures from the source tree; one test writes its own
 * workbook and reads it back, and another makes some of its bad files as it runs. OpenWorkbook
 * fills the workbook it is given, or returns false with a reason that names the file and leaves
 * that workbook as it was. ValueAt and DumpWorkbookCells turn the model into values and lines that
 * can be compared.
 */
#include "platform/spreadsheet/workbook_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

fs::path SpreadsheetFixture(std::string_view name) { return SourceTreePath("tests/data/spreadsheet").append(name); }

Workbook ReadFixtureWorkbook(std::string_view name) {
  Workbook book;
  std::string error;
  // Has to be an EXPECT, since GoogleTest's ASSERT macros return without a value and cannot stand
  // in a function that returns one. After a failure the test goes on with the workbook as it is,
  // which is why callers that need a second sheet assert the sheet count first.
  EXPECT_TRUE(OpenWorkbook(SpreadsheetFixture(name), book, error)) << error;
  return book;
}

CellValue ValueAt(const Sheet& sheet, std::string_view reference) {
  // The reference must name a real cell, because the parsed position is used without a check.
  const CellPosition at = *ParseCellReference(reference);
  return sheet.Value(at.row, at.column);
}

// Every cell of every sheet as "Sheet!A1 type value", for comparing two
// readings of one content.
std::vector<std::string> DumpWorkbookCells(const Workbook& book) {
  std::vector<std::string> lines;
  for (std::size_t s = 0; s < book.SheetCount(); ++s) {
    const Sheet& sheet = book.SheetAt(s);
    // Each sheet gets a line of its own, so two workbooks also differ when an empty sheet is
    // missing or the sheets are in another order.
    lines.push_back("sheet " + sheet.Name());
    for (const SheetRow& row : sheet.Rows()) {
      for (const StoredCell& stored : row.cells) {
        // Stored cells give just the positions; the value is asked of the sheet, so the dump shows
        // what a caller would read.
        const CellValue value = sheet.Value(row.row, stored.column);
        lines.push_back(sheet.Name() + "!" + CellReferenceText({row.row, stored.column}) + " " +
                        DescribeCellValue(value));
      }
    }
  }
  return lines;
}

TEST(XlsxReader, ReadsAPackageThatPythonWroteAsRawXml) {
  const Workbook book = ReadFixtureWorkbook("raw_xml.xlsx");
  ASSERT_EQ(book.SheetCount(), 2u);
  const Sheet& data = book.SheetAt(0);
  EXPECT_EQ(data.Name(), "Data");
  EXPECT_FALSE(data.Hidden());
  EXPECT_TRUE(book.SheetAt(1).Hidden());
  EXPECT_EQ(ValueAt(book.SheetAt(1), "A1"), CellValue::OfText("secret"));

  EXPECT_EQ(ValueAt(data, "A1"), CellValue::OfText("abcd")) << "rich runs joined";
  EXPECT_EQ(ValueAt(data, "B1"), CellValue::OfText("line\rend")) << "_x000D_ is a carriage return";
  EXPECT_EQ(ValueAt(data, "C1"), CellValue::OfText("plain")) << "phonetic runs left out";
  EXPECT_EQ(ValueAt(data, "A2"), CellValue::OfBoolean(true));
  EXPECT_EQ(ValueAt(data, "B2"), CellValue::OfError("#DIV/0!"));
  // An xlsx file stores a date as a plain number, and it is the cell's number format that makes it
  // a date. The same 45366 would be read as a number under a format without date parts, as E2
  // shows for letters that are only quoted or bracketed.
  EXPECT_EQ(ValueAt(data, "C2"), CellValue::OfDate(45366)) << "built-in format 14";
  EXPECT_EQ(ValueAt(data, "D2"), CellValue::OfDate(45366.5)) << "custom dd mmm yyyy";
  EXPECT_EQ(ValueAt(data, "E2"), CellValue::OfNumber(7)) << "date letters only in quotes and brackets";
  EXPECT_EQ(ValueAt(data, "A3"), CellValue::OfNumber(2)) << "a formula's cached value";
  EXPECT_EQ(ValueAt(data, "B3"), CellValue::OfText("inline"));
  EXPECT_EQ(ValueAt(data, "C3"), CellValue::OfText("xy"));
  EXPECT_EQ(ValueAt(data, "D3"), CellValue::OfText(" spaced & <escaped> "));
  EXPECT_EQ(ValueAt(data, "A4"), CellValue::OfNumber(10)) << "cells without r in sequence";
  EXPECT_EQ(ValueAt(data, "B4"), CellValue::OfNumber(11));
  EXPECT_EQ(ValueAt(data, "C4"), CellValue::OfText("C4"));
  // Position (1, 3) is D2, whose custom format must survive as text beside the date it led to.
  EXPECT_EQ(book.Style(data.StyleAt(1, 3)).numberFormat, "dd mmm yyyy");

  ASSERT_EQ(data.Merges().size(), 1u);
  EXPECT_EQ(RangeReferenceText(data.Merges()[0]), "A1:C1");
  // The dimension claims XFD1048576; only the cells count.
  EXPECT_EQ(RangeReferenceText(*data.UsedRange()), "A1:E4");
  EXPECT_EQ(data.Rows().size(), 4u);
  ASSERT_EQ(book.DefinedNames().size(), 1u);
  EXPECT_EQ(book.DefinedNames()[0].formula, "Data!$A$1:$C$3");
}

TEST(XlsxReader, DatesOfThe1904SystemBecomeSerialsOfThe1900System) {
  const Workbook book = ReadFixtureWorkbook("date1904.xlsx");
  const Sheet& dates = book.SheetAt(0);
  // Serials of the 1904 system start at 1 January 1904, which is day 1462 in the 1900 system. The
  // two expected values are therefore 1462 and 1463.
  EXPECT_EQ(ValueAt(dates, "A1"), CellValue::OfDate(OleDateTime(1904, 1, 1).GetValue()));
  EXPECT_EQ(ValueAt(dates, "B1"), CellValue::OfDate(OleDateTime(1904, 1, 2).GetValue()));
}

TEST(XlsxReader, ADtdsEntitiesAreNeitherExpandedNorFetched) {
  const Workbook book = ReadFixtureWorkbook("entities.xlsx");
  // A file with a DTD is not refused for it; the rest of the cell's text is still read.
  EXPECT_EQ(ValueAt(book.SheetAt(0), "A1"), CellValue::OfText("abc"));
}

TEST(XlsxReader, AWrittenWorkbookReadsBackAsItWasWritten) {
  Workbook written;
  Sheet& first = written.AddSheet("Ünïcødé");
  written.AddSheet("Second").SetHidden(true);
  CellStyle dateStyle;
  dateStyle.numberFormat = "dd mmm yyyy";
  // The block reaches C1 and C2. C1 needs the date format to come back as a date, while C2 holds a
  // boolean and must stay one in spite of it.
  first.AddBlockFormat(*ParseRangeReference("C1:C9"), written.StyleId(dateStyle));
  first.SetValue(0, 0, CellValue::OfText("Ünïcødé ✓ 日本"));
  // XML parsers turn a raw carriage return and line feed into a single line feed, so this text
  // comes back whole only if the carriage return is written in escaped form.
  first.SetValue(0, 1, CellValue::OfText("first\nsecond\r\nthird"));
  first.SetValue(0, 2, CellValue::OfDate(45366));
  // A text that looks like a formula has to come back as a text, not as a formula or its result.
  first.SetValue(1, 0, CellValue::OfText("=1+1"));
  first.SetValue(1, 1, CellValue::OfNumber(-0.125));
  first.SetValue(1, 2, CellValue::OfBoolean(false));
  // The runs come back joined, as the one text "abcd".
  first.SetRichText(2, 0, {{"ab", true}, {"cd", false, true}});
  first.AddMerge(*ParseRangeReference("A4:C4"));
  written.SetActiveSheet(0);

  TempDir dir;
  const fs::path file = dir.path() / "round.xlsx";
  std::string error;
  ASSERT_TRUE(SaveWorkbook(written, file, error)) << error;
  Workbook read;
  ASSERT_TRUE(OpenWorkbook(file, read, error)) << error;
  ASSERT_EQ(read.SheetCount(), 2u);
  const Sheet& sheet = read.SheetAt(0);
  EXPECT_EQ(sheet.Name(), "Ünïcødé");
  EXPECT_TRUE(read.SheetAt(1).Hidden());
  EXPECT_EQ(ValueAt(sheet, "A1"), CellValue::OfText("Ünïcødé ✓ 日本"));
  EXPECT_EQ(ValueAt(sheet, "B1"), CellValue::OfText("first\nsecond\r\nthird"));
  EXPECT_EQ(ValueAt(sheet, "C1"), CellValue::OfDate(45366));
  EXPECT_EQ(ValueAt(sheet, "A2"), CellValue::OfText("=1+1"));
  EXPECT_EQ(ValueAt(sheet, "B2"), CellValue::OfNumber(-0.125));
  EXPECT_EQ(ValueAt(sheet, "C2"), CellValue::OfBoolean(false));
  EXPECT_EQ(ValueAt(sheet, "A3"), CellValue::OfText("abcd"));
  ASSERT_EQ(sheet.Merges().size(), 1u);
  EXPECT_EQ(RangeReferenceText(sheet.Merges()[0]), "A4:C4");
}

// A fixture's file name and a part of the message it must be refused with.
struct BadWorkbookCase {
  const char* file;
  const char* reason;
};

// Each damaged or hostile file is refused with its reason and the file's
// name, and the workbook given keeps what it held.
TEST(WorkbookReader, RefusesDamagedAndHostileFilesNamingFileAndReason) {
  TempDir dir;
  // This file is made by the fixture script while the test runs, in the temporary folder, and has
  // 10001 entries, one more than the limit.
  const fs::path many = dir.path() / "bad_many_entries.xlsx";
  ASSERT_TRUE(ProgramOutput(SystemPython(), {SpreadsheetFixture("make_fixtures.py").string(), "many-entries",
                                             many.string()}));
  const fs::path notWorkbook = dir.path() / "notes.xlsx";
  PutFileText(notWorkbook, "just some text");
  // Several cases sit just past a limit: shared strings count from 0, so index 4 is one too far
  // when there are 4, XFE is the column after XFD, and 1048577 the row after the last.
  const BadWorkbookCase cases[] = {
      {"bad_truncated.xlsx", "the zip package is damaged"},
      {"bad_no_workbook.xlsx", "the workbook part \"xl/workbook.xml\" is missing"},
      {"bad_shared_index.xlsx", "cell A1 refers to shared string \"4\", but the workbook has 4"},
      {"bad_reference.xlsx", "the cell reference \"XFE1\" is not a cell within XFD1048576"},
      {"bad_row.xlsx", "the row number \"1048577\" is beyond the sheet's last row"},
      {"bad_number.xlsx", "cell B1 holds \"twelve\", which is not a number"},
      {"bad_huge_entry.xlsx", "the entry \"xl/media/big.bin\" is larger than 1 GiB uncompressed"},
      {"bad_encrypted.xlsx", "the workbook is protected by a password"},
      {"bad_encrypted.xls", "the workbook is protected by a password"},
  };
  // Full paths are needed here because the last three files lie in the temporary folder and not
  // among the fixtures.
  std::vector<std::pair<fs::path, std::string>> files;
  for (const BadWorkbookCase& c : cases) files.emplace_back(SpreadsheetFixture(c.file), c.reason);
  files.emplace_back(many, "has 10001 entries, more than a workbook may have (10000)");
  files.emplace_back(notWorkbook, "the file is not a workbook");
  files.emplace_back(dir.path() / "absent.xlsx", "the file cannot be opened");
  for (const auto& [file, reason] : files) {
    Workbook book;
    // Gives the workbook something to lose, so that a reader which clears or half fills it before
    // failing is noticed.
    book.AddSheet("Kept").SetValue(0, 0, CellValue::OfNumber(1));
    std::string error;
    EXPECT_FALSE(OpenWorkbook(file, book, error)) << file;
    EXPECT_THAT(error, HasSubstr("\"" + file.string() + "\"")) << file;
    EXPECT_THAT(error, HasSubstr(reason)) << file;
    ASSERT_EQ(book.SheetCount(), 1u) << file;
    EXPECT_EQ(book.SheetAt(0).Name(), "Kept");

    std::string bytes;
    // The same bytes must be refused for the same reason when they come from memory. The absent
    // file has no bytes to try, so it is skipped here.
    if (!ReadWholeFile(file, bytes, error)) continue;
    // Without this, the reason left by the first call could satisfy the check below.
    error.clear();
    EXPECT_FALSE(OpenWorkbookBytes(bytes, "memory", book, error)) << file;
    EXPECT_THAT(error, HasSubstr(reason)) << file;
    EXPECT_EQ(book.SheetAt(0).Name(), "Kept");
  }
}

TEST(XlsReader, AWorkbookThatXlwtWroteReadsAsItsTwinThatOpenpyxlWrote) {
  const Workbook xls = ReadFixtureWorkbook("xlwt_two_sheets.xls");
  const Workbook xlsx = ReadFixtureWorkbook("openpyxl_two_sheets.xlsx");
  ASSERT_EQ(xls.SheetCount(), 2u);
  EXPECT_EQ(xls.SheetAt(0).Name(), "Values");
  // These single values pin down what is right; comparing the two dumps alone would also pass if
  // both files were misread in the same way.
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "A2"), CellValue::OfText("Ünïcødé ✓ 日本"));
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "C2"), CellValue::OfDate(45366));
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "C3"), CellValue::OfDate(45367));
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "D2"), CellValue::OfBoolean(true));
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "D3"), CellValue::OfBoolean(false));
  EXPECT_EQ(ValueAt(xls.SheetAt(0), "A4"), CellValue::OfError("#DIV/0!"));
  EXPECT_EQ(DumpWorkbookCells(xls), DumpWorkbookCells(xlsx));
}

}  // namespace

}  // namespace quel
