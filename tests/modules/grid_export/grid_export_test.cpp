// A report grid copied into a workbook and read back by python3: merged
// heading cells with their master's text and look, alignments, row heights,
// row lines, colours by value beyond any palette, dates only where the
// comparer asks for them, and the failures (no spreadsheet program, a
// workbook that cannot be written) told with nothing left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "automation/application/ccom_application.h"
#include "companions/quelgrid/quel_grid.h"
#include "modules/common/report_texts.h"
#include "modules/grid_export/grid_export.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/grid_export/report_export_support.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class GridExportTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    // Process id and test name keep test programs running side by side out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_grid_export_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    runtime_.emplace(folder_);
    // The module finds its spreadsheet application through this pointer, so a test can put in
    // another factory before it exports.
    moduleHost_.excel = &excel_;
    app_ = Ref<Dispatch>(CCOMApplication::Create(host_));
    grid_.SetCols(4);
    grid_.SetFixedRows(1);
    grid_.SetRows(3);
  }
  void TearDown() override {
    app_ = Ref<Dispatch>();
    // The environment variable is restored before the folder it points to is deleted. Deletion
    // takes an error_code so that a failure does not throw out of TearDown.
    runtime_.reset();
    ModuleProgramTest::TearDown();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Exports the grid from `firstRow` with the settings; the written file,
  // empty when nothing was handed to the desktop.
  std::filesystem::path Export(const GridExportSettings& settings, std::int16_t firstRow) {
    // firstRow is the sheet row of the heading, counted from 1, and the last argument puts grid
    // column 0 in column A. From row 3, grid row -1 lands in row 3 and grid row 0 in row 4. The
    // file reaches the shell only through ShowWorkbook, so a failure in either step gives an empty
    // path.
    GridExport exported(*app_, settings);
    if (exported.ExportGridToExcel(grid_, firstRow, 1) == nullptr) return {};
    if (!exported.ShowWorkbook()) return {};
    return shell_.OpenedFiles().empty() ? std::filesystem::path() : shell_.OpenedFiles().back();
  }

  std::filesystem::path folder_;
  std::optional<RuntimeFolderScope> runtime_;
  // excel_ uses shell_ and grid_ uses gridHost_, so each must be declared after the object it
  // refers to.
  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
  Ref<Dispatch> app_;
  RecordingGridHost gridHost_;
  QuelGrid grid_{gridHost_};
};

TEST_F(GridExportTest, AHeadingSpanIsMergedWithItsMastersTextAndLookAndTheRestFollowsTheGrid) {
  grid_.SetText(-1, 0, "Heading");
  grid_.SetText(-1, 1, "covered");
  grid_.SetText(-1, 3, "Last");
  // The span covers columns 0 to 2, which become A3:C3. Column 1 keeps its text in the grid, but
  // the sheet must not show it.
  grid_.SetColSpan(-1, 0, 3);
  grid_.SetCellFontBold(-1, 0, true);
  grid_.SetCellFontSize(-1, 0, 12);
  grid_.SetCellFontName(-1, 0, "Arial");
  // Grid colours hold blue in the high byte and red in the low one, while the sheet has red first:
  // 0xD8E9EC is written as FFECE9D8 and the line colour 0x0000FF as FFFF0000.
  grid_.SetCellBackColor(-1, 0, 0xD8E9EC);
  // The height is scaled by 0.75, as from pixels to points at 96 dpi: 25 x 0.75 = 18.75.
  grid_.SetRowHeight(-1, 25);
  grid_.SetRowLineColor(-1, 0x0000FF);
  grid_.SetText(0, 0, "A1020");
  grid_.SetCellForeColor(0, 0, 0x00FF00);
  // The high bit marks a system colour number and not a colour value. The cast is needed because
  // the constant is too large for a signed 32-bit literal.
  grid_.SetRowLineColor(0, static_cast<std::int32_t>(0x80000012u));
  const std::filesystem::path file = Export(ComparerExportSettings(), 3);
  ASSERT_FALSE(file.empty()) << ::testing::PrintToString(Messages());
  EXPECT_EQ(file.filename(), "Critical Path.xlsx");
  const std::vector<std::string> facts = ReportSheetFacts(file);
  EXPECT_THAT(facts, Contains("sheet\tCritical Path\tvisible"));
  EXPECT_THAT(facts, Contains("gridlines\t0"));
  EXPECT_THAT(facts, Contains("merge\tA3:C3"));
  EXPECT_THAT(facts, Contains("row\t3\t18.75"));
  const std::string master = CellFact(facts, "A3");
  // The fields are the kind of value, the text, bold, size and font name; the kind is "s" for a
  // text.
  EXPECT_THAT(master, StartsWith("s\tHeading\t1\t12\tArial\t"));
  EXPECT_THAT(master, HasSubstr("fill=FFECE9D8"));
  EXPECT_THAT(master, HasSubstr("bottom=thin:FFFF0000"));
  // The covered cells carry the master's look and no text of their own.
  for (const char* covered : {"B3", "C3"}) {
    const std::string fact = CellFact(facts, covered);
    EXPECT_THAT(fact, StartsWith("n\t\t1\t12\tArial\t")) << covered;
    EXPECT_THAT(fact, HasSubstr("fill=FFECE9D8")) << covered;
  }
  EXPECT_THAT(CellFact(facts, "D3"), StartsWith("s\tLast\t"));
  const std::string body = CellFact(facts, "A4");
  EXPECT_THAT(body, StartsWith("s\tA1020\t"));
  EXPECT_THAT(body, HasSubstr("\tFF00FF00\t"));
  // A system colour number draws no row line.
  EXPECT_THAT(body, HasSubstr("bottom=-"));
  // The wait pointer must be off again once the export is over.
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(GridExportTest, TheGridsAlignmentsBecomeTheSheetsAndOthersKeepItsDefault) {
  struct Case {
    std::int32_t alignment;
    const char* horizontal;
    const char* vertical;
  };
  // A "-" means that the sheet's own default is kept: 8 sets only the horizontal side and 5 sets
  // neither.
  const std::vector<Case> cases = {{0, "left", "center"}, {1, "center", "center"}, {2, "right", "center"},
                                   {4, "left", "center"}, {8, "left", "-"},        {5, "-", "-"}};
  // One column per case, so a single export covers them all; the fourth case, for example, is read
  // from D5.
  grid_.SetCols(static_cast<std::int16_t>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    grid_.SetText(0, static_cast<std::int16_t>(i), "x");
    grid_.SetTextAlignment(0, static_cast<std::int16_t>(i), cases[i].alignment);
  }
  const std::filesystem::path file = Export(CriticalPathExportSettings(), 4);
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> facts = ReportSheetFacts(file);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The heading goes to row 4, so grid row 0 is row 5. The letter arithmetic holds for up to 26
    // columns.
    const std::string reference = std::string(1, static_cast<char>('A' + i)) + "5";
    const std::string fact = CellFact(facts, reference);
    EXPECT_THAT(fact, HasSubstr(std::string("h=") + cases[i].horizontal + "\tv=" + cases[i].vertical))
        << "alignment " << cases[i].alignment;
  }
}

// More distinct colours than a palette holds are all written as they are.
TEST_F(GridExportTest, EveryColourIsWrittenByValue) {
  grid_.SetCols(10);
  grid_.SetRows(7);
  for (std::int16_t row = 0; row < 7; ++row)
    for (std::int16_t col = 0; col < 10; ++col) {
      grid_.SetText(row, col, "c");
      // Counts the blue byte from 1 to 70, a different colour in each cell. The last one is 6 x 10
      // + 9 + 1 = 70, or 0x46, in J11.
      grid_.SetCellBackColor(row, col, 0x010000 * (row * 10 + col + 1));
    }
  const std::filesystem::path file = Export(CriticalPathExportSettings(), 4);
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> facts = ReportSheetFacts(file);
  // Row 0 column 0 is colour 1 (0x010000: blue 1), the last colour 70.
  EXPECT_THAT(CellFact(facts, "A5"), HasSubstr("fill=FF000001"));
  EXPECT_THAT(CellFact(facts, "J11"), HasSubstr("fill=FF000046"));
}

TEST_F(GridExportTest, OnlyTheComparerTurnsFullDatesIntoDateValues) {
  // 40179.5 is noon on 1 January 2010 as a date serial. The text is made by LocaleDateText, so the
  // test does not depend on one date format.
  const std::string date = LocaleDateText(40179.5);
  grid_.SetText(-1, 0, date);
  // Short texts like these could pass for dates in a spreadsheet but are item codes here, and must
  // stay as typed.
  grid_.SetText(0, 0, "1-2");
  grid_.SetText(0, 1, "3.4");
  grid_.SetText(0, 2, date);
  grid_.SetText(0, 3, LocaleDateText(40179.0));
  std::vector<std::string> facts = ReportSheetFacts(Export(ComparerExportSettings(), 3));
  EXPECT_THAT(CellFact(facts, "A4"), StartsWith("s\t1-2\t"));
  EXPECT_THAT(CellFact(facts, "B4"), StartsWith("s\t3.4\t"));
  EXPECT_THAT(CellFact(facts, "C4"), StartsWith("n\t40179.5\t"));
  // Format 0 is the general one, under which a date value would show as a bare number.
  EXPECT_THAT(CellFact(facts, "C4"), Not(HasSubstr("fmt=0")));
  EXPECT_THAT(CellFact(facts, "D4"), StartsWith("n\t40179\t"));
  EXPECT_THAT(CellFact(facts, "A3"), StartsWith("s\t")) << "heading rows stay text";
  // The same grid under the other settings: the date in C4 now stays text. Export returns the file
  // opened last, so the first workbook is not read again.
  facts = ReportSheetFacts(Export(CriticalPathExportSettings(), 3));
  EXPECT_THAT(CellFact(facts, "C4"), StartsWith("s\t" + date + "\t"));
}

TEST_F(GridExportTest, WithoutASpreadsheetProgramTheUserIsToldAndNothingIsMade) {
  MissingExcelFactory missing;
  moduleHost_.excel = &missing;
  GridExport exported(*app_, CriticalPathExportSettings());
  EXPECT_EQ(exported.ExportGridToExcel(grid_, 4, 1), nullptr);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_THAT(Messages().front(), StartsWith("It seems like Excel is not installed on your computer\r Error: "));
  EXPECT_EQ(prompt_->Shown().front().caption, "Criticality Path Report");
  // After a failed export there is no workbook to show; the call returns false and the shell is
  // asked for nothing.
  EXPECT_FALSE(exported.ShowWorkbook());
  EXPECT_TRUE(shell_.opened.empty());
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(GridExportTest, AWorkbookThatCannotBeWrittenNamesTheFileAndLeavesNone) {
  // A spreadsheet cell holds at most 32767 characters, so 40000 make the write fail. Filling the
  // workbook still succeeds, because the file is written only in ShowWorkbook.
  grid_.SetText(0, 0, std::string(40000, 'x'));
  GridExport exported(*app_, ComparerExportSettings());
  ASSERT_NE(exported.ExportGridToExcel(grid_, 3, 1), nullptr);
  EXPECT_FALSE(exported.ShowWorkbook());
  const std::filesystem::path file = folder_ / "quel-workbooks" / "Critical Path.xlsx";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_THAT(Messages().front(), HasSubstr(file.string()));
  EXPECT_TRUE(shell_.opened.empty());
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(file, error));
  std::size_t left = 0;
  // With an error_code, a folder that does not exist gives an empty iteration instead of an
  // exception, and the count stays 0.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    (void)entry;
    ++left;
  }
  EXPECT_EQ(left, 0u) << "no partial or temporary file";
}

TEST(ReportDateTest, OnlyAFullDateInTheUsersShortFormReadsAsADate) {
  using Order = UserLocale::DateOrder;
  struct Case {
    Order order;
    const char* text;
    bool date;
  };
  // The form must match exactly: two-digit day and month for the first order, no leading zeros for
  // the second. 31/02 is no real day, a time needs its seconds, and a time of 00:00:00 is not
  // accepted.
  const std::vector<Case> cases = {
      {Order::DayMonthYear, "01/02/2010", true},         {Order::DayMonthYear, "01/02/2010 12:30:05", true},
      {Order::DayMonthYear, "1/2/2010", false},          {Order::DayMonthYear, "1-2", false},
      {Order::DayMonthYear, "3.4", false},               {Order::DayMonthYear, "31/02/2010", false},
      {Order::DayMonthYear, "01/02/2010 12:30", false},  {Order::DayMonthYear, "01/02/2010 00:00:00", false},
      {Order::DayMonthYear, "01/02/2010x", false},       {Order::DayMonthYear, "", false},
      {Order::MonthDayYear, "2/1/2010", true},           {Order::MonthDayYear, "02/01/2010", false},
      {Order::YearMonthDay, "2010-02-01", true},         {Order::YearMonthDay, "01/02/2010", false},
  };
  for (const Case& c : cases) {
    double date = 0;
    EXPECT_EQ(ReadReportDate(c.text, c.order, date), c.date) << c.text;
    if (c.date) {
      // The accepted texts all name 1 February 2010, serial 40210. Truncation drops the time of
      // day, about 0.52 for 12:30:05.
      EXPECT_EQ(std::trunc(date), 40210.0) << c.text;
    }
  }
}

}  // namespace
}  // namespace quel
