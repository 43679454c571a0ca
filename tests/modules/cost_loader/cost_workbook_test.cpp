// The cost loading workbook over the build's template: estimate rows, the
// task-cost matrix with its groups, colours, formulas, panes and button, and
// the current shares, written and read back by an independent reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/common/module_host.h"
#include "modules/cost_loader/cost_workbook.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/modules/cost_loader/cost_matrix_readback.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel::costload {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Works on the workbook steps without a plan or the command: the template is opened, the functions
// write into it, and results are checked either in the open workbook or in a saved copy.
class CostWorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prompt is needed even here, as reading the layout reports a missing name through it.
    moduleHost_.prompt = &prompt_;
    SetModuleHost(&moduleHost_);
    // The workbook is opened before the layout is read, because the layout function gets the
    // application and not the workbook.
    book_ = excel_.Workbooks().Open(Template());
    ASSERT_NE(book_, nullptr) << excel_.LastError();
    const std::optional<TemplateLayout> layout = ReadTemplateLayout(excel_, Template().string());
    // Stops the setup before the empty result would be read in the next line.
    ASSERT_TRUE(layout);
    layout_ = *layout;
  }
  void TearDown() override { SetModuleHost(nullptr); }

  static std::filesystem::path Template() { return BuildProgramFolder() / "Templates" / "CostEstimateTemplate.xlsx"; }

  // A task holds its ID, description, duration, start as a day number, whether it is a summary,
  // and its level. The levels 0, 1, 1, 2, 0 cover a nested summary and the return to the top; day
  // 46023 is 1 January 2026.
  static std::vector<MatrixTask> OutlinedTasks() {
    return {{"S1", "Build", 20, 46023, true, 0},
            {"007", "Dig", 5, 46024, false, 1},
            {"S2", "Frame", 10, 46030, true, 1},
            {"A3", "Walls", 8, 46031, false, 2},
            {"B1", "Hand over", 1, 46040, false, 0}};
  }
  // Three kinds of item: one with all three factors, one with no cost and no distribution, and a
  // uniform one without a most likely factor. Empty optionals must leave their cells empty.
  static std::vector<EstimateRow> ThreeItems() {
    EstimateRow crane{"Crane", "Mobile crane", "Non Labor", "Back", 200, "Triangle", 0.9, 1.0, 1.3};
    EstimateRow zero{"Zero", "Nothing yet", "", "Normal", 0, "", {}, {}, {}};
    EstimateRow fuel{"Fuel_COST", "Diesel", "Materials", "Spread", 100, "Uniform", 0.5, {}, 1.5};
    return {crane, zero, fuel};
  }
  // Saves into the temporary folder and returns what the outside reader finds, so formats and
  // formulas are checked as they stand in the file. A failed save is noted and the test goes on.
  std::vector<std::string> Written() {
    const std::filesystem::path file = folder_.path() / "matrix.xlsx";
    EXPECT_TRUE(book_->SaveAs(file)) << excel_.LastError();
    return CostMatrixFacts(file);
  }
  // The sheet object is kept in the fixture, so the returned reference stays valid until the next
  // call replaces it.
  ExcelWorksheet& Matrix() {
    matrix_ = book_->Sheets().Item(kMatrixSheetName);
    return *matrix_;
  }

  TempDir folder_;
  RecordingShell shell_;
  ExcelApplication excel_{shell_, UserLocale{}};
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  ExcelWorkbook* book_ = nullptr;
  TemplateLayout layout_;
  MatrixLists lists_;
  std::unique_ptr<ExcelWorksheet> matrix_;
};

TEST_F(CostWorkbookTest, TheTemplateNamesTheEstimatesTopLeftCell) {
  EXPECT_EQ(layout_.sheetName, "Cost Estimate");
  // The named cell is the heading over the item names, B3, so the estimate rows begin in row 4.
  EXPECT_EQ(layout_.headerRow, 3u);
  EXPECT_EQ(layout_.nameColumn, 2u);
  // Asking for an unknown sheet gives null. This also confirms that the template starts without a
  // matrix, which the other tests build on.
  EXPECT_EQ(book_->Sheets().Item(kMatrixSheetName), nullptr);
}

TEST_F(CostWorkbookTest, EstimateRowsFillTheColumnsRightOfTheNameWithTheirChoiceLists) {
  FillCostEstimate(*book_, layout_, ThreeItems());
  const std::vector<std::string> facts = Written();
  const std::string at = "cell\tCost Estimate\t";
  // The columns follow from the name's: B name, C description, D cost type, E cost, F loading, G
  // distribution, and H to J the three factors. The items take rows 4 to 6 in the order given.
  EXPECT_THAT(facts, Contains(at + "B4\t\"Crane\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "C4\t\"Mobile crane\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "D4\t\"Non Labor\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "E4\t200\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "F4\t\"Back\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "G4\t\"Triangle\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "I4\t1\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "B6\t\"Fuel_COST\"\tGeneral\t-\t0"));
  EXPECT_THAT(FactsStartingWith(facts, at + "I6\t"), IsEmpty()) << "a uniform distribution has no most likely";
  EXPECT_THAT(FactsStartingWith(facts, at + "H5\t"), IsEmpty()) << "no factors without a distribution";
  // The choice lists are on every item row, also on row 5, whose cost type is empty.
  for (const char* row : {"4", "5", "6"}) {
    EXPECT_THAT(facts, Contains(std::string("dv\tCost Estimate\tD") + row + "\t\"Labor,Non Labor,Materials,Expenses\"\t0\t0"));
    EXPECT_THAT(facts, Contains(std::string("dv\tCost Estimate\tF") + row + "\t\"Back,Front,Normal,Spread\"\t0\t0"));
  }
}

TEST_F(CostWorkbookTest, TheMatrixShowsTasksItemsFormulasGroupsPanesAndTheButton) {
  // The estimate has to be filled first: the matrix takes its items from that sheet, not from an
  // argument.
  FillCostEstimate(*book_, layout_, ThreeItems());
  CreateMatrixSheet(*book_, layout_, "/plans/Tower.plan", OutlinedTasks(), lists_);
  const std::vector<std::string> facts = Written();
  const std::string at = "cell\tTask-Cost Matrix\t";
  EXPECT_THAT(facts, Contains("name\tMatrixTopLeft\t'Task-Cost Matrix'!$B$3"));
  EXPECT_THAT(facts, Contains("sheet\tTask-Cost Matrix\t85\tF8\t0\t1"));
  EXPECT_THAT(facts, Contains(at + "A1\t\"Plan:\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "B1\t\"/plans/Tower.plan\"\tGeneral\t-\t0"));
  for (const char* label : {"B7\t\"ID\"", "C7\t\"Description\"", "D7\t\"Duration\"", "E7\t\"Start\""})
    EXPECT_THAT(facts, Contains(at + label + "\tGeneral\t-\t1"));
  EXPECT_THAT(facts, Contains(at + "E3\t\"Cost ID\"\tGeneral\t-\t1"));
  EXPECT_THAT(facts, Contains(at + "E5\t\"Cost\"\tGeneral\t-\t1"));
  // The task rows: summaries coloured by level, IDs kept as text.
  EXPECT_THAT(facts, Contains(at + "B8\t\"S1\"\t@\t" + PaletteFill(20) + "\t0"));
  // The start is stored as a day number with a date format: 46023 reads back as 1 January 2026.
  EXPECT_THAT(facts, Contains(at + "E8\t\"2026-01-01T00:00:00\"\tdd/mm/yyyy;@\t" + PaletteFill(20) + "\t0"));
  // The text format keeps the leading zeros; as a number the ID would become 7 and no longer match
  // its task.
  EXPECT_THAT(facts, Contains(at + "B9\t\"007\"\t@\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "C9\t\"  Dig\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "D9\t5\tGeneral\t-\t0"));
  // The indent is two spaces a level and the colour follows the level too: Frame is a summary at
  // level 1, so it has two spaces and index 22.
  EXPECT_THAT(facts, Contains(at + "C10\t\"  Frame\"\tGeneral\t" + PaletteFill(22) + "\t0"));
  EXPECT_THAT(facts, Contains(at + "C11\t\"    Walls\"\tGeneral\t-\t0"));
  EXPECT_THAT(FactsStartingWith(facts, at + "A8\t"), IsEmpty()) << "the level column is emptied";
  // Nested summaries give nested groups, summary rows above their detail.
  const std::vector<std::string> levels = FactsStartingWith(facts, "row\tTask-Cost Matrix\t");
  // Rows 8 and 12 are at the top level and have no entry. Walls, under Frame under Build, is at
  // level 2.
  EXPECT_EQ(levels, (std::vector<std::string>{"row\tTask-Cost Matrix\t9\t1", "row\tTask-Cost Matrix\t10\t1",
                                              "row\tTask-Cost Matrix\t11\t2"}));
  // The items across, with the unassigned share of each over every task row.
  EXPECT_THAT(facts, Contains(at + "F3\t\"Crane\"\tGeneral\t-\t0"));
  // An item with no cost still gets its column.
  EXPECT_THAT(facts, Contains(at + "G4\t\"Nothing yet\"\tGeneral\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "H5\t100\t#,##0.00\t-\t0"));
  // The sum ends at row 12, the last of five tasks starting in row 8. An item costing 0 gives 0;
  // otherwise shares of 0.25 and 0.75 would leave 1 - 1 = 0 unassigned.
  EXPECT_THAT(facts, Contains(at + "F6\t\"=IF(F5=0,0,1-(SUM(F7:F12)))\"\t0.0%\t-\t0"));
  EXPECT_THAT(facts, Contains(at + "H6\t\"=IF(H5=0,0,1-(SUM(H7:H12)))\"\t0.0%\t-\t0"));
  EXPECT_THAT(FactsStartingWith(facts, at + "I6\t"), IsEmpty());
  // The limit is just above zero because shares that add up to 1 can leave a tiny rounding
  // remainder, which must still count as fully assigned. The two rules meet at the limit, so one
  // of them applies to any number.
  EXPECT_THAT(facts, Contains("cf\tTask-Cost Matrix\tF6:H6\tlessThan\t0.000001\t" + PaletteFill(4)));
  EXPECT_THAT(facts, Contains("cf\tTask-Cost Matrix\tF6:H6\tgreaterThanOrEqual\t0.000001\t" + PaletteFill(3)));
  EXPECT_THAT(facts, Contains(at + "H12\tnull\t0.0%\t" + PaletteFill(35) + "\t0"));
  EXPECT_THAT(FactsStartingWith(facts, at + "I12\t"), IsEmpty());
  // Widths of 20 and 11 characters, as the file keeps them (with the cell's margins).
  EXPECT_THAT(facts, Contains("width\tTask-Cost Matrix\tC\t20.7109"));
  EXPECT_THAT(facts, Contains("width\tTask-Cost Matrix\tE\t11.7109"));
  EXPECT_THAT(facts, Contains("button\tLoad costs into Quellarion plan\t[0]!loadCostsIntoQuellarion"));
  // The lists are filled while the sheet is made and are what LoadCurrentShares later uses to find
  // rows and columns. They hold the resource name "Zero", not the description shown above its
  // column.
  EXPECT_EQ(lists_.taskIds, (std::vector<std::string>{"S1", "007", "S2", "A3", "B1"}));
  EXPECT_EQ(lists_.itemNames, (std::vector<std::string>{"Crane", "Zero", "Fuel_COST"}));
  EXPECT_EQ(lists_.itemTotals, (std::vector<double>{200, 0, 100}));
}

TEST_F(CostWorkbookTest, WithoutCostItemsTheMatrixKeepsTasksLabelsPanesAndButtonButNoFormulas) {
  // Leaving out FillCostEstimate is what makes this a matrix without items; the sheet and the
  // tasks are otherwise the same.
  CreateMatrixSheet(*book_, layout_, "", OutlinedTasks(), lists_);
  const std::vector<std::string> facts = Written();
  EXPECT_THAT(facts, Contains("cell\tTask-Cost Matrix\tB9\t\"007\"\t@\t-\t0"));
  EXPECT_THAT(facts, Contains("cell\tTask-Cost Matrix\tE4\t\"Description\"\tGeneral\t-\t1"));
  EXPECT_THAT(facts, Contains("sheet\tTask-Cost Matrix\t85\tF8\t0\t1"));
  EXPECT_THAT(facts, Contains("button\tLoad costs into Quellarion plan\t[0]!loadCostsIntoQuellarion"));
  // Column F is where the first item would go, so nothing in it means no heading, cost, formula or
  // share was written.
  EXPECT_THAT(FactsStartingWith(facts, "cell\tTask-Cost Matrix\tF"), IsEmpty());
  EXPECT_THAT(FactsStartingWith(facts, "cf\t"), IsEmpty());
}

TEST_F(CostWorkbookTest, SharesAreRemainingCostOverTheItemsTotalForListedTasksAndItemsOnly) {
  FillCostEstimate(*book_, layout_, ThreeItems());
  CreateMatrixSheet(*book_, layout_, "", OutlinedTasks(), lists_);
  // Crane costs 200 in total, so 50 gives 0.25 and 150 gives 0.75. Fuel_COST costs 100, and its 40
  // replaces the 25 before it, giving 0.4 and not 0.65. IDs are matched exactly, so "a3" is not
  // A3.
  const std::vector<TaskCosts> plan{
      {"007", {{"Crane", 50}, {"Zero", 0}, {"_LABOR", 10}, {"Crane_COST", 30}}},
      {"A3", {{"Crane", 150}, {"Fuel_COST", 25}, {"Fuel_COST", 40}}},
      {"X9", {{"Crane", 99}}},
      {"a3", {{"Crane", 1}}}};
  // Needs the lists from CreateMatrixSheet; with empty lists no task or item would be found.
  LoadCurrentShares(*book_, plan, lists_);
  ExcelWorksheet& matrix = Matrix();
  EXPECT_EQ(matrix.Cells(9, 6).Value(), CellValue::OfNumber(0.25));
  EXPECT_EQ(matrix.Cells(9, 7).Value(), CellValue::OfNumber(1)) << "an item of no cost: 100 % per assignment";
  EXPECT_EQ(matrix.Cells(11, 6).Value(), CellValue::OfNumber(0.75));
  EXPECT_EQ(matrix.Cells(11, 8).Value(), CellValue::OfNumber(0.4)) << "the later assignment wins";
  std::size_t shares = 0;
  // Counts over the five task rows and one column beyond the three items, so a share written next
  // to the matrix is caught as well.
  for (std::uint32_t row = 8; row <= 12; ++row)
    for (std::uint32_t column = 6; column <= 9; ++column)
      if (matrix.Cells(row, column).Value().type != CellType::Empty) ++shares;
  EXPECT_EQ(shares, 4u) << "no share for reserved, companion or unknown resources, nor for tasks outside the view";
  const std::vector<std::string> facts = Written();
  // Writing the share must keep the number format and fill the empty cell already had.
  EXPECT_THAT(facts, Contains("cell\tTask-Cost Matrix\tF9\t0.25\t0.0%\t" + PaletteFill(35) + "\t0"));
}

// The unassigned share sums every task row, however many (a fixed last row
// would leave tasks below it out).
TEST_F(CostWorkbookTest, TheUnassignedShareSumsToTheLastTaskRowOfALargePlan) {
  std::vector<MatrixTask> tasks;
  // The first task is in row 8, so the last of 10050 is in row 8 + 10049 = 10057, the row the
  // formula must end at.
  for (int i = 0; i < 10050; ++i) tasks.push_back({"T" + std::to_string(i), "Task", 1, 46023, false, 0});
  FillCostEstimate(*book_, layout_, ThreeItems());
  CreateMatrixSheet(*book_, layout_, "", tasks, lists_);
  ExcelWorksheet& matrix = Matrix();
  EXPECT_EQ(matrix.Cells(6, 7).Value(), CellValue::OfFormula("IF(G5=0,0,1-(SUM(G7:G10057)))"));
  // The format and colour must reach the last row too, not just the formula.
  EXPECT_EQ(matrix.Cells(10057, 8).NumberFormat(), "0.0%");
  EXPECT_EQ(matrix.Cells(10057, 8).Interior().ColorIndex(), 35);
  // The map counts tasks from 0 and not sheet rows: T10049 is 10049 here although it stands in row
  // 10057.
  EXPECT_EQ(lists_.taskRows.at("T10049"), 10049u);
}

TEST_F(CostWorkbookTest, ATemplateWithoutTheNameIsRefusedNamingTheTemplate) {
  // The name still exists but no longer points to a cell, which must be refused like a missing
  // one. The workbook is already open, so the path passed below serves for the message alone.
  book_->Model().SetDefinedName({"CostEstimateTopLeft", "#REF!"});
  EXPECT_FALSE(ReadTemplateLayout(excel_, "/program/Templates/CostEstimateTemplate.xlsx"));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].caption, "Quellarion Hazard Adept");
  EXPECT_EQ(prompt_.Shown()[0].text,
            "The report template must contain the name CostEstimateTopLeft.\r\nPlease check the template in "
            "/program/Templates/CostEstimateTemplate.xlsx, and try again.");
}

}  // namespace
}  // namespace quel::costload
