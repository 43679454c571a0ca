/*
 * Builds workbooks in the model, writes them with SaveWorkbook and lets two Python scripts read
 * the files, so that the writer is not judged by the project's own reader. BuildRegisterWorkbook
 * supplies the content for the two broad tests, and smaller workbooks cover views, names and the
 * text limit. The last tests are about replacing a file: a save that works leaves nothing else in
 * the folder, and one that fails returns false, names the file in its error and keeps the old
 * content.
 */
#include "platform/spreadsheet/xlsx_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/spreadsheet/workbook.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/platform/test_files.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The text must be a valid range, because the result is used without a check.
CellRange WriterRange(std::string_view text) { return *ParseRangeReference(text); }

// A register-like workbook: a bold merged title row, typed columns with
// block formats, a fill, a list validation and a conditional fill, and a
// hidden second sheet.
Workbook BuildRegisterWorkbook() {
  Workbook book;
  // This reference and the next are used after more sheets have been added, so AddSheet must not
  // move the sheets already there.
  Sheet& data = book.AddSheet("Data");
  Sheet& hidden = book.AddSheet("Hidden");
  book.AddSheet("Third");
  hidden.SetHidden(true);
  hidden.SetValue(0, 0, CellValue::OfText("secret"));

  CellStyle bold;
  bold.bold = true;
  const std::uint32_t boldId = book.StyleId(bold);
  data.SetValue(0, 0, CellValue::OfText("Register"));
  // Styles A1 to G1 although only A1 has a value. The other six are cells with a style alone, and
  // the file must keep them: G1 is expected as bold and empty.
  for (std::uint32_t c = 0; c < 7; ++c) data.SetCellStyle(0, c, boldId);
  data.AddMerge(WriterRange("A1:C1"));

  // Turns a format code into the id of a style that differs from the default in nothing else.
  auto formatStyle = [&book](std::string code) {
    CellStyle style;
    style.numberFormat = std::move(code);
    return book.StyleId(style);
  };
  // The blocks start in row 2 to leave the bold title row alone. In the file they appear as column
  // formats 49, 10 and 1, the built-in numbers of "@", "0.00%" and "0".
  data.AddBlockFormat(WriterRange("B2:B20"), formatStyle("@"));
  data.AddBlockFormat(WriterRange("C2:C20"), formatStyle("0.00%"));
  data.AddBlockFormat(WriterRange("D2:D20"), formatStyle("0"));
  data.AddBlockFormat(WriterRange("E2:E20"), formatStyle("dd mmm yyyy"));
  // Stored as a text, so B2 must be a shared string in the file and carry no formula mark.
  data.SetValue(1, 1, CellValue::OfText("=1+1"));
  data.SetValue(1, 2, CellValue::OfNumber(0.35));
  data.SetValue(1, 3, CellValue::OfNumber(42));
  data.SetValue(1, 4, CellValue::OfDate(45366));
  data.SetValue(2, 1, CellValue::OfText("Ünïcødé ✓ 日本"));
  data.SetValue(3, 1, CellValue::OfText("first\nsecond"));

  CellStyle filled;
  // Index 19 of the palette, which the file holds as FFFFFFCC.
  filled.fillIndex = 19;
  data.SetValue(1, 0, CellValue::OfText("yellow"));
  data.SetCellStyle(1, 0, book.StyleId(filled));

  data.AddListValidation({WriterRange("F2:F20"), {"Proposed", "Open", "Rejected(Closed)"}});
  data.AddConditionalFill({WriterRange("G2:G20"), "Threat", 22});
  data.SetValue(1, 6, CellValue::OfText("Threat"));
  // The model keeps a formula without its equals sign. The expected fact for H2 has the mark f and
  // a cached value of 0.
  data.SetValue(1, 7, CellValue::OfFormula("D2*2"));
  data.SetValue(1, 8, CellValue::OfBoolean(true));
  return book;
}

TEST(XlsxWriter, WritesWhatPythonsZipAndXmlReadersFindInTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "register.xlsx";
  std::string error;
  ASSERT_TRUE(SaveWorkbook(BuildRegisterWorkbook(), file, error)) << error;

  const std::vector<std::string> facts = PythonWorkbookFacts("xlsx_facts.py", file);
  // Each line must occur somewhere in the output; their order and additional lines do not matter.
  const std::vector<std::string> expected = {
      "activeTab\t0",
      "sheet\t0\tData\tvisible",
      "sheet\t1\tHidden\thidden",
      "sheet\t2\tThird\tvisible",
      "col\tData\t2\t2\t49\t\"\"",
      "col\tData\t3\t3\t10\t\"\"",
      "col\tData\t4\t4\t1\t\"\"",
      "merge\tData\tA1:C1",
      "validation\tData\tlist\tF2:F20\t\"Proposed,Open,Rejected(Closed)\"\t-",
      "cf\tData\tG2:G20\tcellIs\tequal\t\"Threat\"\tFFFF8080",
      "cell\tData\tA1\ts\t-\t\"Register\"\t0\t\"\"\t-\t1",
      "cell\tData\tG1\tn\t-\t\"\"\t0\t\"\"\t-\t1",
      "cell\tData\tA2\ts\t-\t\"yellow\"\t0\t\"\"\tFFFFFFCC\t0",
      "cell\tData\tB2\ts\t-\t\"=1+1\"\t49\t\"\"\t-\t0",
      "cell\tData\tC2\tn\t-\t\"0.35\"\t10\t\"\"\t-\t0",
      "cell\tData\tB3\ts\t-\t\"Ünïcødé ✓ 日本\"\t49\t\"\"\t-\t0",
      "cell\tData\tB4\ts\t-\t\"first\\nsecond\"\t49\t\"\"\t-\t0",
      "cell\tData\tH2\tn\tf\t\"0\"\t0\t\"\"\t-\t0",
      "cell\tData\tI2\tb\t-\t\"1\"\t0\t\"\"\t-\t0",
      "cell\tHidden\tA1\ts\t-\t\"secret\"\t0\t\"\"\t-\t0",
  };
  for (const std::string& fact : expected) EXPECT_THAT(facts, Contains(fact));
  // The date column and its cells carry a format of the workbook's own.
  bool customDate = false;
  for (const std::string& fact : facts) {
    // The date's format id is not fixed, so this cell cannot be one of the whole lines above.
    if (fact.starts_with("cell\tData\tE2\tn\t-\t\"45366\"\t") && fact.find("\"dd mmm yyyy\"") != std::string::npos) {
      // Adding 7 to the place of 45366 skips its five digits, the closing quote and the tab, which
      // leads to the format id. Ids from 164 upwards belong to formats that a workbook defines
      // itself.
      customDate = std::stoi(fact.substr(fact.find("45366") + 7)) >= 164;
    }
    EXPECT_THAT(fact, Not(HasSubstr("selection\tData\t")) ) << "A1 is selected by default";
  }
  EXPECT_TRUE(customDate) << ::testing::PrintToString(facts);
}

TEST(XlsxWriter, OpenpyxlReadsTheMergesValidationsAndConditionalFormats) {
  TempDir dir;
  const fs::path file = dir.path() / "register.xlsx";
  std::string error;
  ASSERT_TRUE(SaveWorkbook(BuildRegisterWorkbook(), file, error)) << error;
  // The same workbook goes through openpyxl, which builds its own objects from the validation, the
  // merge and the condition and so rejects or drops what it does not understand.
  const std::vector<std::string> facts = PythonWorkbookFacts("openpyxl_facts.py", file);
  EXPECT_THAT(facts, Contains("sheet\tHidden\thidden"));
  EXPECT_THAT(facts, Contains("merge\tData\tA1:C1"));
  EXPECT_THAT(facts, Contains("validation\tData\tlist\tF2:F20\t\"Proposed,Open,Rejected(Closed)\"\tFalse"));
  EXPECT_THAT(facts, Contains("cf\tData\tG2:G20\tcellIs\tequal\t\"Threat\"\tFFFF8080"));
  EXPECT_THAT(facts, Contains("active\tData"));
}

TEST(XlsxWriter, WritesPanesZoomGridlinesOutlinesHeightsAndNames) {
  Workbook book;
  Sheet& grid = book.AddSheet("Grid");
  grid.SetGridlinesHidden(true);
  // One row and two columns stay in place. The pane fact gives the columns first, hence 2,1.
  grid.SetFreezePanes({1, 2});
  grid.SetZoom(85);
  grid.SetRowHeight(0, 30);
  // Index 2 is row 3 in the file; it gets outline level 1 and is hidden.
  grid.SetRowOutline(2, 1, true);
  grid.SetValue(2, 0, CellValue::OfText("child"));
  book.AddDefinedName({"Area", "Grid!$A$1:$B$3"});
  TempDir dir;
  const fs::path file = dir.path() / "grid.xlsx";
  std::string error;
  ASSERT_TRUE(SaveWorkbook(book, file, error)) << error;
  const std::vector<std::string> facts = PythonWorkbookFacts("xlsx_facts.py", file);
  EXPECT_THAT(facts, Contains("view\tGrid\tgridlines=0\tzoom=85\tpane=2,1,frozen"));
  EXPECT_THAT(facts, Contains("row\tGrid\t1\tht=30\toutline=0\thidden=0"));
  EXPECT_THAT(facts, Contains("row\tGrid\t3\tht=-\toutline=1\thidden=1"));
  EXPECT_THAT(facts, Contains("name\tArea\tGrid!$A$1:$B$3"));
}

TEST(XlsxWriter, ATextLongerThanACellHoldsIsAnErrorNamingSheetAndCell) {
  TempDir dir;
  const fs::path file = dir.path() / "long.xlsx";
  // Old content that the failed save must leave untouched.
  PutFileText(file, "old");
  Workbook book;
  // One character more than the limit, at position (4, 2), which the error has to call C5.
  book.AddSheet("Notes").SetValue(4, 2, CellValue::OfText(std::string(kMaxCellTextLength + 1, 'x')));
  std::string error;
  EXPECT_FALSE(SaveWorkbook(book, file, error));
  EXPECT_THAT(error, HasSubstr("\"Notes\""));
  EXPECT_THAT(error, HasSubstr("C5"));
  EXPECT_THAT(error, HasSubstr(file.string()));
  EXPECT_EQ(FileText(file), "old");

  // Exactly at the limit the text is accepted, and the same workbook can be saved after the
  // earlier failure.
  book.SheetAt(0).SetValue(4, 2, CellValue::OfText(std::string(kMaxCellTextLength, 'x')));
  EXPECT_TRUE(SaveWorkbook(book, file, error)) << error;
}

TEST(XlsxWriter, ReplacesAReadOnlyFileInAWritableFolder) {
  TempDir dir;
  const fs::path file = dir.path() / "locked.xlsx";
  PutFileText(file, "old");
  // Nobody but root can write into the file now, but replacing it takes only write access to the
  // folder.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  Workbook book;
  book.AddSheet("Sheet1").SetValue(0, 0, CellValue::OfNumber(1));
  std::string error;
  ASSERT_TRUE(SaveWorkbook(book, file, error)) << error;
  // A zip package, and so an xlsx file, begins with the letters PK.
  EXPECT_EQ(FileText(file).substr(0, 2), "PK");
  // No temporary file may remain beside the new one.
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"locked.xlsx"});
}

// Runs in a child that gives up root's rights, since root writes anywhere.
TEST(XlsxWriter, AFolderThatRefusesTheFileGivesAnErrorAndKeepsTheOldFile) {
  TempDir dir;
  const fs::path folder = dir.path() / "closed";
  fs::create_directory(folder);
  const fs::path file = folder / "book.xlsx";
  PutFileText(file, "old");
  // The child runs as another user and must be able to pass through the temporary folder to reach
  // the closed one.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  // The folder can be entered and listed, but nothing can be created, renamed or removed in it.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // The file itself is open to everyone, so the refusal comes from the folder alone. A writer that
  // fell back on overwriting the file in place would succeed here and be noticed.
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  // The child reports through its exit code: 0 is the expected refusal, 2 means root's rights
  // could not be given up, 3 that the save went through, and 4 that the error does not name the
  // file.
  const int code = RunInChild([&] {
    if (!GiveUpRootRights()) return 2;
    // The library's own output goes to a folder of the user now running.
    ::setenv("XDG_RUNTIME_DIR", "", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    Workbook book;
    book.AddSheet("Sheet1").SetValue(0, 0, CellValue::OfNumber(1));
    std::string error;
    if (SaveWorkbook(book, file, error)) return 3;
    return error.find(file.string()) != std::string::npos ? 0 : 4;
  });
  // The folder is opened again before the checks, since the file in it could not be deleted with
  // the temporary folder otherwise.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileText(file), "old");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"book.xlsx"});
}

}  // namespace

}  // namespace quel
