/*
 * Drives the spreadsheet object model from the application down to single cells, with a
 * RecordingShell in the desktop's place so that the files handed to it can be looked at. Results
 * are checked from outside the object model where a file is involved: by its bytes and time, by
 * OpenWorkbook, or by Python scripts run over the saved file. The object model counts sheets, rows
 * and columns from 1, the workbook model underneath from 0. A refused call gives false or an empty
 * result, and LastError then tells which sheet or file was concerned.
 */
#include "platform/spreadsheet/excel/excel_application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/platform/test_files.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// Content and modification time are compared together, so a file rewritten with the same bytes at
// a later time still counts as touched.
struct FileStamp {
  std::string bytes;
  // Nanoseconds since the epoch.
  std::int64_t modified = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOfWorkbookFile(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  // Seconds are scaled to nanoseconds before the rest is added, so 2 s and 5 ns give 2000000005.
  // Two writes within one second can therefore still be told apart.
  return {FileText(file), status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
}

TEST(ExcelApplication, SheetsAreAddedAndSelectedAsTheCallersExpect) {
  RecordingShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& book = excel.Workbooks().Add();
  // A new workbook starts with one sheet, so the loop below adds five, and the sixth can then be
  // fetched by its number.
  EXPECT_EQ(book.Sheets().Count(), 1);
  while (book.Sheets().Count() < 6) book.Sheets().Add();
  EXPECT_EQ(book.Worksheets().Count(), 6);
  ASSERT_TRUE(book.Sheets().Item(6)->SetName("X"));
  EXPECT_FALSE(book.Sheets().Item(1)->SetName("x")) << "names differ in more than case";
  EXPECT_FALSE(book.Sheets().Item(1)->SetName("a/b"));

  std::unique_ptr<ExcelWorksheet> x = book.Sheets().Item("X");
  ASSERT_TRUE(x);
  EXPECT_FALSE(x->range("A1:B2")->Select()) << "X is not the active sheet";
  EXPECT_THAT(excel.LastError(), HasSubstr("\"X\""));
  // Selecting the sheet makes it the active one. The range call that was refused above then
  // succeeds through the same handle x, so the order of the two selections matters.
  EXPECT_TRUE(book.Sheets().Item("X")->Select());
  EXPECT_TRUE(x->range("A1:B2")->Select());
  EXPECT_EQ(RangeReferenceText(excel.Selection()->Area()), "A1:B2");
  // An index past the last sheet gives an empty pointer, not an exception.
  EXPECT_FALSE(book.Sheets().Item(7));
}

TEST(ExcelApplication, ClosingWithoutSavingAndQuittingLeaveTheFileAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "kept.xlsx";
  Workbook model;
  model.AddSheet("Data").SetValue(0, 0, CellValue::OfText("original"));
  std::string error;
  ASSERT_TRUE(SaveWorkbook(model, file, error)) << error;
  // Taken after the model is saved and before the application opens the file, so that a write by
  // the application would show as a difference.
  const FileStamp before = StampOfWorkbookFile(file);

  RecordingShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook* book = excel.Workbooks().Open(file);
  ASSERT_TRUE(book) << excel.LastError();
  book->Sheets().Item(1)->Cells(1, 1).SetValue("changed");
  EXPECT_TRUE(book->Close(false));
  EXPECT_EQ(excel.Workbooks().Count(), 0);
  EXPECT_EQ(StampOfWorkbookFile(file), before);

  // This time the changed workbook is left open, which gives Quit an unsaved change to discard.
  book = excel.Workbooks().Open(file);
  ASSERT_TRUE(book);
  book->Sheets().Item(1)->Cells(2, 1).SetValue("changed too");
  excel.Quit();
  EXPECT_EQ(StampOfWorkbookFile(file), before);

  // Runs on the application that has already quit: a failed Open still gives null and leaves the
  // file's name in LastError.
  EXPECT_FALSE(excel.Workbooks().Open(dir.path() / "absent.xlsx"));
  EXPECT_THAT(excel.LastError(), HasSubstr("absent.xlsx"));
}

TEST(ExcelApplication, AVisibleApplicationHandsItsWorkbooksToTheDesktop) {
  TempDir dir;
  // The shown copy's folder is this test's own, not the one tests run side
  // by side would share.
  ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  RecordingShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& unsaved = excel.Workbooks().Add();
  // The value is set before the application is shown, since the copy handed to the shell is made
  // from what the workbook holds at that moment.
  unsaved.Sheets().Item(1)->Cells(1, 1).SetValue("shown");
  excel.SetVisible(true);
  ASSERT_EQ(shell.OpenedFiles().size(), 1u);
  const fs::path shown = shell.OpenedFiles()[0];
  EXPECT_EQ(shown.filename(), "Book1.xlsx");
  Workbook read;
  std::string error;
  ASSERT_TRUE(OpenWorkbook(shown, read, error)) << error;
  EXPECT_EQ(read.SheetAt(0).Value(0, 0), CellValue::OfText("shown"));
  EXPECT_TRUE(unsaved.FullName().empty()) << "the copy is not the workbook's file";

  const fs::path file = dir.path() / "saved.xlsx";
  ASSERT_TRUE(unsaved.SaveAs(file)) << excel.LastError();
  // Once the visible workbook is saved under a name of its own, the saved file itself is handed to
  // the shell, as the latest entry in its list.
  EXPECT_EQ(shell.OpenedFiles().back(), file);
  fs::remove(shown);
}

TEST(ExcelApplication, AFactoryMayGiveNoApplication) {
  MissingExcelFactory missing;
  // A factory may answer with an empty pointer, so a caller has to test the result before using
  // it.
  EXPECT_FALSE(missing.CreateExcelApplication());
  RecordingShell shell;
  WorkbookExcelFactory factory(shell, UserLocale{});
  EXPECT_TRUE(factory.CreateExcelApplication());
}

// A register laid out through the object model, as the callers do, and
// read back by python3's zipfile and xml.etree and by openpyxl.
TEST(ExcelApplication, FormatsSetThroughTheObjectModelReachTheFile) {
  TempDir dir;
  RecordingShell shell;
  ExcelApplication excel(shell, UserLocale{});
  ExcelWorkbook& book = excel.Workbooks().Add();
  // The new sheet goes in front of Sheet1: the facts below give Register index 0 and Sheet1 index
  // 1. The handle is held by value, yet what is set through it reaches the workbook.
  ExcelWorksheet sheet = book.Sheets().Add();
  ASSERT_TRUE(sheet.SetName("Register"));
  ASSERT_TRUE(book.Sheets().Item("Sheet1")->SetVisible(xlSheetHidden));
  sheet.Rows(1).Font().SetBold(true);
  sheet.range("A1:C1")->SetMergeCells(true);
  sheet.Cells(1, 1).SetValue("Risk register");
  // The text format has to be on B2 before its value is set. "001" then stays a text there, while
  // A2, which has no such format, turns the same input into the number 1.
  sheet.range("B2:B30000")->SetNumberFormat("@");
  sheet.Cells(2, 2).SetValue("001");
  sheet.Cells(2, 1).SetValue("001");
  sheet.Cells(2, 1).Interior().SetColorIndex(19);
  sheet.range("F2:F20")->Validation().Add(xlValidateList, 1, 1, "Proposed,Open,Rejected(Closed)");
  // The condition is given as a formula with a leading equals sign; the file holds the operand
  // without it, as "Threat" in quotes.
  std::unique_ptr<ExcelFormatCondition> threat =
      sheet.range("G2:G20")->FormatConditions().Add(xlCellValue, xlEqual, "=\"Threat\"");
  ASSERT_TRUE(threat);
  threat->SetInteriorColorIndex(22);
  sheet.range("A3:C4")->Borders(xlEdgeBottom).SetLineStyle(xlContinuous);
  sheet.range("A1:C1")->Columns().AutoFit();
  EXPECT_EQ(sheet.Cells(2, 2).NumberFormat(), "@");
  EXPECT_EQ(sheet.Cells(2, 1).Interior().ColorIndex(), 19);
  // E1 holds no value and was never addressed by itself; it is bold because the whole first row
  // is.
  EXPECT_TRUE(sheet.Cells(1, 5).Font().Bold());

  const fs::path file = dir.path() / "register.xlsx";
  ASSERT_TRUE(book.SaveAs(file)) << excel.LastError();
  const std::vector<std::string> facts = PythonWorkbookFacts("xlsx_facts.py", file);
  EXPECT_THAT(facts, Contains("sheet\t0\tRegister\tvisible"));
  EXPECT_THAT(facts, Contains("sheet\t1\tSheet1\thidden"));
  EXPECT_THAT(facts, Contains("activeTab\t0"));
  // The long range B2:B30000 shows up as a format of column 2, where 49 is the built-in number of
  // the format "@".
  EXPECT_THAT(facts, Contains("col\tRegister\t2\t2\t49\t\"\""));
  // After the cell's name come its type, a formula mark, the value, the number format's id and
  // code, the fill colour and a 1 for bold. A1 is thus a shared text in bold without fill, and A2
  // below a number filled with FFFFFFCC, the colour of index 19.
  EXPECT_THAT(facts, Contains("cell\tRegister\tA1\ts\t-\t\"Risk register\"\t0\t\"\"\t-\t1"));
  EXPECT_THAT(facts, Contains("cell\tRegister\tB2\ts\t-\t\"001\"\t49\t\"\"\t-\t0"));
  EXPECT_THAT(facts, Contains("cell\tRegister\tA2\tn\t-\t\"1\"\t0\t\"\"\tFFFFFFCC\t0"));
  EXPECT_THAT(facts, Contains("merge\tRegister\tA1:C1"));
  // openpyxl reads the same file a second time, which shows that the validation and the condition
  // make sense to a spreadsheet library and not just to a plain XML parser.
  const std::vector<std::string> checked = PythonWorkbookFacts("openpyxl_facts.py", file);
  EXPECT_THAT(checked, Contains("validation\tRegister\tlist\tF2:F20\t\"Proposed,Open,Rejected(Closed)\"\tFalse"));
  EXPECT_THAT(checked, Contains("cf\tRegister\tG2:G20\tcellIs\tequal\t\"Threat\"\tFFFF8080"));
}

}  // namespace

}  // namespace quel
