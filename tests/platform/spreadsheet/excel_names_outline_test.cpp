// Names, R1C1 formulas, row groups and outline settings, number conditions,
// quiet list validations, frozen panes, zoom and form buttons of the
// spreadsheet application, in the model and as python3-openpyxl reads the
// file back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/excel/r1c1_formula.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using ::testing::Contains;

// A formula together with the cell it is entered in, because bracketed offsets count from that
// cell.
struct R1C1Case {
  const char* formula;
  CellPosition cell;  // zero-based
  const char* a1;     // empty: refused
};

class R1C1FormulaTest : public ::testing::TestWithParam<R1C1Case> {};

TEST_P(R1C1FormulaTest, BecomesTheA1FormOfItsCell) {
  const R1C1Case& c = GetParam();
  const std::optional<std::string> a1 = R1C1ToA1(c.formula, c.cell);
  if (std::string(c.a1).empty()) {
    EXPECT_FALSE(a1) << c.formula << " gave " << a1.value_or("");
  } else {
    EXPECT_EQ(a1.value_or("<refused>"), c.a1) << c.formula;
  }
}

// Bracketed numbers are offsets and bare ones are fixed: from {5, 5}, which is F6, R[-1]C[0] gives
// F5 and R[9999] reaches row 10005, while R3C2 is $B$3 from anywhere. Quoted texts, quoted sheet
// names, RC2X and R0C1 stay as they stand. One offset that leaves the sheet, such as R[-1]C in the
// first row, refuses the whole formula.
INSTANTIATE_TEST_SUITE_P(
    Cases, R1C1FormulaTest,
    ::testing::Values(
        R1C1Case{"=IF(R[-1]C[0]=0,0,1-(SUM(R[1]C[0]:R[9999]C[0])))", {5, 5}, "=IF(F5=0,0,1-(SUM(F7:F10005)))"},
        R1C1Case{"='Task-Cost Matrix'!R3C2", {0, 0}, "='Task-Cost Matrix'!$B$3"},
        R1C1Case{"=RC+R2C[1]+R[1]C3", {1, 1}, "=B2+C$2+$C3"},
        R1C1Case{"=rc[-1]", {0, 2}, "=B1"},
        R1C1Case{"=\"R1C1\"&'R2C2 sheet'!A1", {0, 0}, "=\"R1C1\"&'R2C2 sheet'!A1"},
        R1C1Case{"=ROUND(R1C1,2)+RC2X", {0, 0}, "=ROUND($A$1,2)+RC2X"},
        R1C1Case{"=R[-1]C", {0, 0}, ""},
        R1C1Case{"=RC[-3]", {0, 1}, ""},
        R1C1Case{"=R0C1", {0, 0}, "=R0C1"}));

// The members are built in the order they are declared, and each of the first four needs the one
// before it: shell, application, workbook, sheet. Moving one up would use a member that does not
// exist yet. GoogleTest builds a new fixture for each test, so names and selections do not carry
// over.
class ExcelNamesOutlineTest : public ::testing::Test {
 protected:
  RecordingShell shell_;
  ExcelApplication excel_{shell_, UserLocale{}};
  ExcelWorkbook& book_ = excel_.Workbooks().Add();
  ExcelWorksheet sheet_ = *book_.Sheets().Item(1);
  TempDir folder_;
};

TEST_F(ExcelNamesOutlineTest, NamesAddedInR1C1ReferToTheirRangeAndAreFoundWithoutRegardToCase) {
  ASSERT_TRUE(sheet_.SetName("Cost Estimate"));
  ASSERT_TRUE(book_.Names().Add("TopLeft", "='Cost Estimate'!R4C3"));
  // The name was added through the workbook and is looked up through the application, which
  // answers for the active workbook.
  const std::unique_ptr<ExcelName> name = excel_.Names()->Item("TOPLEFT");
  ASSERT_NE(name, nullptr);
  // R4C3 is kept as the fixed A1 reference $C$4, without the leading equals sign.
  EXPECT_EQ(name->RefersTo(), "'Cost Estimate'!$C$4");
  const std::unique_ptr<ExcelRange> range = name->RefersToRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Row(), 4u);
  EXPECT_EQ(range->Column(), 3u);
  EXPECT_EQ(range->Worksheet().Name(), "Cost Estimate");
  ASSERT_TRUE(book_.Names().Add("topleft", "='Cost Estimate'!R1C1"));
  EXPECT_EQ(book_.Names().Count(), 1) << "the same name is replaced";
  EXPECT_EQ(book_.Names().Item("missing"), nullptr);
  EXPECT_FALSE(book_.Names().Add("", "=R1C1"));
  // Goes past Names().Add to the model, to get a name whose sheet does not exist. Such a name is
  // still found; it is its range that comes back null, with the reason in LastError.
  book_.Model().SetDefinedName({"Broken", "'No Such Sheet'!$A$1"});
  EXPECT_EQ(book_.Names().Item("Broken")->RefersToRange(), nullptr);
  EXPECT_FALSE(excel_.LastError().empty());
}

TEST_F(ExcelNamesOutlineTest, TheWorkbookReadsBackWithGroupsConditionsQuietListsPanesZoomAndButton) {
  ExcelRange row6 = *sheet_.range("B6:C6");
  // One relative formula gives each cell of the range its own text: B6 refers to B5 and B7:B9, C6
  // to C5 and C7:C9.
  ASSERT_TRUE(row6.SetFormulaR1C1("=IF(R[-1]C[0]=0,0,1-SUM(R[1]C:R[3]C))"));
  ExcelFormatConditions conditions = row6.FormatConditions();
  // The operand may come with or without an equals sign; both conditions reach the file as
  // 0.000001. Colour index 4 arrives as FF00FF00 and index 3 as FFFF0000.
  conditions.Add(xlCellValue, xlLess, "0.000001")->SetInteriorColorIndex(4);
  conditions.Add(xlCellValue, xlGreaterEqual, "=0.000001")->SetInteriorColorIndex(3);
  // D2 has its error and input messages turned off and D3 below keeps the defaults, so the file
  // must show 0 0 for the one and 1 1 for the other.
  ExcelValidation quiet = sheet_.Cells(2, 4).Validation();
  ASSERT_TRUE(quiet.Add(xlValidateList, xlValidAlertStop, xlBetween, "Back,Front"));
  quiet.SetShowError(false);
  quiet.SetShowInput(false);
  ASSERT_TRUE(sheet_.Cells(3, 4).Validation().Add(xlValidateList, xlValidAlertStop, xlBetween, "Yes,No"));
  // Groups nest: rows 8 to 10 get level 1, and grouping row 9 again raises it alone to level 2.
  sheet_.range("8:10")->Group();
  sheet_.range("9:9")->Group();
  ExcelOutline outline = sheet_.Outline();
  outline.SetAutomaticStyles(false);
  outline.SetSummaryRow(xlSummaryAbove);
  outline.SetSummaryColumn(xlRight);
  // Freezing goes by the selected cell, so F8 has to be selected first. The view fact later names
  // F8 as the pane's corner.
  sheet_.Cells(8, 6).Select();
  excel_.ActiveWindow().SetFreezePanes(true);
  excel_.ActiveWindow().SetZoom(85);
  EXPECT_EQ(excel_.ActiveWindow().Zoom(), 85);
  ExcelButton button = sheet_.Buttons().Add(22, 20, 150, 30);
  button.SetOnAction("loadCosts");
  button.SetCaption("Load costs");
  EXPECT_EQ(sheet_.Cells(6, 2).Value(), CellValue::OfFormula("IF(B5=0,0,1-SUM(B7:B9))"));
  EXPECT_EQ(sheet_.Cells(6, 3).Value(), CellValue::OfFormula("IF(C5=0,0,1-SUM(C7:C9))"));
  // Row 1 has no row above it, so the offset leaves the sheet and the formula is refused.
  EXPECT_FALSE(sheet_.Cells(1, 1).SetFormulaR1C1("=R[-1]C"));

  const std::filesystem::path file = folder_.path() / "outline.xlsx";
  ASSERT_TRUE(book_.SaveAs(file)) << excel_.LastError();
  const std::vector<std::string> facts = PythonWorkbookFacts("openpyxl_facts.py", file);
  EXPECT_THAT(facts, Contains("cf\tSheet1\tB6:C6\tcellIs\tlessThan\t0.000001\tFF00FF00"));
  EXPECT_THAT(facts, Contains("cf\tSheet1\tB6:C6\tcellIs\tgreaterThanOrEqual\t0.000001\tFFFF0000"));
  const std::vector<std::string> looks = PythonWorkbookFacts("outline_facts.py", file);
  // The two numbers are the places of the summary row and column: 0 for a row above its details, 1
  // for a column to their right.
  EXPECT_THAT(looks, Contains("outline\tSheet1\t0\t1"));
  EXPECT_THAT(looks, Contains("row\tSheet1\t8\t1"));
  EXPECT_THAT(looks, Contains("row\tSheet1\t9\t2"));
  EXPECT_THAT(looks, Contains("row\tSheet1\t10\t1"));
  EXPECT_THAT(looks, Contains("view\tSheet1\t85\tF8"));
  EXPECT_THAT(looks, Contains("validation\tSheet1\tD2\t\"Back,Front\"\t0\t0"));
  EXPECT_THAT(looks, Contains("validation\tSheet1\tD3\t\"Yes,No\"\t1\t1"));
  // The macro name was set as plain loadCosts; in the file it carries the prefix [0]!.
  EXPECT_THAT(looks, Contains("button\tLoad costs\t[0]!loadCosts"));
}

}  // namespace
}  // namespace quel
