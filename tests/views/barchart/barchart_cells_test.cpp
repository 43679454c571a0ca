/*
 * Checks how a cell of the Gantt view gets its text, how columns are totalled and fitted, and how
 * list rows map to tasks. The fixture sets up four tasks, and its helpers make a column calculated
 * and read one cell through GetCellText. Tests change settings_ and plan_ in place and then ask
 * cells_ again. Calculated columns are compiled with CompileColumnFormulas before they are read,
 * and totals are refreshed with RecalcTotals before ColumnTotal. The plan and the evaluator record
 * what reaches them, so tests can also check evaluations, status texts and errors.
 */
#include "model/fields/task_field_ids.h"
#include "views/barchart/barchart_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/barchart_test_plan.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

// Has to equal task_field::kStart, the field the test plan answers with "S" and the start: "S10"
// for task 0.
constexpr int kStartField = 14;

class BarchartCellsTest : public ::testing::Test {
 protected:
  // Add spaces the starts, so tasks 0 to 3 start at 10, 20, 30 and 40. Only C is at level 1;
  // totals of the top level leave it out.
  BarchartCellsTest() {
    plan_.Add("A", kTaskNormal);
    plan_.Add("B", kTaskSummary);
    plan_.Add("C", kTaskNormal, 1);
    plan_.Add("D", kTaskMonitor);
    settings_.m_leftColumnCount = 2;
    settings_.m_rightColumnCount = 0;
  }

  // Makes column c a calculated column with the formula.
  void Calculated(int c, const std::string& formula, int decimals = 0, int hideZeros = 0) {
    ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(c)];
    def.m_field.FieldId = ColumnDef::kCalculatedField;
    def.m_strFormula = formula;
    def.m_nDecimals = decimals;
    def.m_bHideZeros = hideZeros;
  }
  // Column -1 reads the field without any column's format, and force reads a cell that would
  // otherwise be blank. The task must be an element of plan_.tasks, as the plan finds its index
  // from its address.
  std::string Cell(int field, int task, int column = -1, bool force = false) {
    return cells_.GetCellText(field, plan_.tasks[static_cast<std::size_t>(task)], column, force, 0);
  }

  TestCellPlan plan_;
  TestEvaluator evaluator_;
  BarchartSettings settings_;
  BarchartCells cells_{settings_, plan_, evaluator_};
};

TEST_F(BarchartCellsTest, TypeStylesHideCells) {
  EXPECT_EQ(Cell(kFieldId, 0), "A");
  EXPECT_EQ(Cell(kStartField, 0), "S10");
  // Setting 1 blanks the ID and the start but leaves the description and other text fields.
  // Setting 2, further down, keeps the ID too.
  settings_.m_defaultTaskStyles[kTaskNormal].m_hideCells = 1;
  EXPECT_EQ(Cell(kFieldId, 0), "");
  EXPECT_EQ(Cell(kFieldDescription, 0), "Task A");
  EXPECT_EQ(Cell(kStartField, 0), "");
  EXPECT_EQ(Cell(3, 0), "f3/-1/-1");  // WBS is a text field
  EXPECT_EQ(Cell(kStartField, 0, -1, true), "S10");
  settings_.m_defaultTaskStyles[kTaskNormal].m_hideCells = 2;
  EXPECT_EQ(Cell(kFieldId, 0), "A");
  EXPECT_EQ(Cell(kStartField, 0), "");
  // Other types keep their cells.
  EXPECT_EQ(Cell(kStartField, 1), "S20");
}

TEST_F(BarchartCellsTest, IndividualCellSettings) {
  settings_.m_defaultTaskStyles[kTaskNormal].m_hideCells = 1;
  struct Case {
    bool individualStyles;
    int setting;
    const char* id;
    const char* start;
  };
  // With individual styles on, a task setting of 0 follows the type's style, 1 shows both cells, 2
  // hides both and 3 shows the ID alone. With them off, 1 and 2 both expect the cells shown
  // although the type hides them.
  const Case cases[] = {
      {true, 0, "", ""},   {true, 1, "A", "S10"}, {true, 2, "", ""},      {true, 3, "A", ""},
      {false, 1, "A", "S10"}, {false, 2, "A", "S10"}, {false, 0, "", ""},
  };
  for (const Case& c : cases) {
    settings_.m_useIndividualStyles = c.individualStyles ? 1 : 0;
    plan_.cellSettings[0] = c.setting;
    EXPECT_EQ(Cell(kFieldId, 0), c.id) << c.individualStyles << " " << c.setting;
    EXPECT_EQ(Cell(kStartField, 0), c.start) << c.individualStyles << " " << c.setting;
    EXPECT_EQ(Cell(kFieldDescription, 0), "Task A");
  }
}

TEST_F(BarchartCellsTest, RestrictedRowsShowOnlyTheirNames) {
  plan_.restricted.insert(0);
  EXPECT_EQ(Cell(kFieldId, 0), "A");
  EXPECT_EQ(Cell(kFieldDescription, 0), "Task A");
  EXPECT_EQ(Cell(kFieldIgnoreTask, 0), "f151/-1/-1");
  EXPECT_EQ(Cell(kStartField, 0), "");
  EXPECT_EQ(Cell(3, 0), "");
  EXPECT_EQ(Cell(kStartField, 0, -1, true), "S10");
}

TEST_F(BarchartCellsTest, FieldTextsUseTheColumnFormat) {
  ColumnDef& def = settings_.m_columns[1];
  def.m_nFormat = 3;
  def.m_nDecimals = 2;
  def.m_bHideZeros = 1;
  EXPECT_EQ(Cell(20, 0, 1), "f20/3/2z");
  EXPECT_EQ(Cell(20, 0, -1), "f20/-1/-1");
  EXPECT_EQ(Cell(kFieldUnknown, 0, 1), "Unknown Field");
}

TEST_F(BarchartCellsTest, CalculatedCellsByResult) {
  struct Case {
    const char* formula;
    int decimals;
    int hideZeros;
    int task;
    const char* text;
  };
  // Zeros are judged as displayed: 0.001 reads 0.00 at two decimals, so it is blank when zeros are
  // hidden. Durations and dates lose their fraction, 3.7 giving "3d" and 42.9 giving "D42".
  const Case cases[] = {
      {"number:0", 0, 1, 0, ""},         {"number:0", 2, 1, 0, ""},        {"number:0", 2, 0, 0, "0.00"},
      {"number:0.001", 2, 1, 0, ""},     {"number:2.5", 1, 1, 0, "2.5"},   {"error", 0, 0, 0, "Error"},
      {"empty", 0, 0, 0, ""},            {"text", 0, 0, 2, "T2"},          {"duration:0", 0, 1, 0, ""},
      {"duration:0", 0, 0, 0, "0d"},     {"duration:3.7", 0, 1, 0, "3d"},  {"date:42.9", 0, 0, 0, "D42"},
  };
  for (const Case& c : cases) {
    // All cases but "text" read the same cell, task 0 in column 0, so a text kept from the case
    // before would fail the next one.
    Calculated(0, c.formula, c.decimals, c.hideZeros);
    cells_.CompileColumnFormulas();
    EXPECT_EQ(Cell(ColumnDef::kCalculatedField, c.task, 0), c.text) << c.formula << " " << c.decimals;
  }
  // Summaries of a column that leaves them blank.
  Calculated(0, "number:4");
  settings_.m_columns[0].m_chSummary = 'b';
  cells_.CompileColumnFormulas();
  EXPECT_EQ(Cell(ColumnDef::kCalculatedField, 1, 0), "");
  EXPECT_EQ(Cell(ColumnDef::kCalculatedField, 0, 0), "4");
}

TEST_F(BarchartCellsTest, EvaluatorSeesEveryColumnPrepared) {
  settings_.m_leftColumnCount = 3;
  settings_.m_rightColumnCount = 2;
  Calculated(0, "number:1");
  settings_.m_columns[1].m_field.FieldId = kStartField;
  settings_.m_columns[2].m_field.FieldId = ColumnDef::kSpacerField;
  settings_.m_columns[3].m_field.FieldId = task_field::kSummaryResourceBudget;
  settings_.m_columns[4].m_field.FieldId = task_field::kEarnedCost;
  cells_.CompileColumnFormulas();
  Cell(ColumnDef::kCalculatedField, 0, 0);
  // prepared holds the values as they stood when Evaluate was entered. A plain field column
  // arrives with its field id as the value; the spacer and the resource budget arrive as errors.
  EXPECT_EQ(evaluator_.prepared[1].type, CellValue::kField);
  EXPECT_EQ(evaluator_.prepared[1].value, kStartField);
  EXPECT_EQ(evaluator_.prepared[2].type, CellValue::kError);
  EXPECT_EQ(evaluator_.prepared[3].type, CellValue::kError);
  EXPECT_EQ(evaluator_.prepared[4].type, CellValue::kField);
}

TEST_F(BarchartCellsTest, CalculatedCellsAreCachedUntilCleared) {
  settings_.m_leftColumnCount = 12;
  for (int c = 0; c < 12; ++c) Calculated(c, "index");
  cells_.CompileColumnFormulas();
  // Task 1 column 10 and task 11 column 0 would share a careless key.
  plan_.Add("E", kTaskNormal);
  for (int i = 5; i <= 11; ++i) plan_.Add("X" + std::to_string(i), kTaskNormal);
  // Task 1 has the value 1.5 and task 11 has 16.5; without decimals a tie goes to the even digit,
  // so they read "2" and "16". Simply joining task and column would give 110 for both cells.
  EXPECT_EQ(cells_.GetCalculatedCellText(10, 1), "2");
  EXPECT_EQ(cells_.GetCalculatedCellText(0, 11), "16");
  EXPECT_EQ(cells_.GetCalculatedCellText(10, 1), "2");
  EXPECT_EQ(evaluator_.evaluations, 2);
  EXPECT_EQ(cells_.CachedLabels(), 2U);
  cells_.ClearLabelCache(plan_.ListCount());
  EXPECT_EQ(cells_.CachedLabels(), 0U);
  EXPECT_EQ(cells_.GetCalculatedCellText(10, 1), "2");
  EXPECT_EQ(evaluator_.evaluations, 3);
  // Hidden cells are not evaluated.
  settings_.m_defaultTaskStyles[kTaskNormal].m_hideCells = 2;
  // Task 2 in column 5 has not been read before, so the unchanged count shows that the evaluator
  // was not called, not that the cache answered.
  EXPECT_EQ(cells_.GetCalculatedCellText(5, 2), "");
  EXPECT_EQ(evaluator_.evaluations, 3);
}

TEST_F(BarchartCellsTest, FormulasThatDoNotCompileNameTheirColumn) {
  settings_.m_rightColumnCount = 2;
  Calculated(0, "number:1");
  Calculated(2, "bad");
  settings_.m_columns[1].m_field.FieldId = kStartField;
  settings_.m_columns[1].m_strFormula = "bad";  // not a calculated column: ignored
  EXPECT_FALSE(cells_.CompileColumnFormulas());
  // Column index 2 is reported as number 3 of 2 + 2 columns. One failing formula does not keep
  // column 0 from being compiled.
  EXPECT_EQ(evaluator_.checked, (std::vector<std::string>{"bad 3/4"}));
  EXPECT_EQ(Cell(ColumnDef::kCalculatedField, 0, 0), "1");
}

TEST_F(BarchartCellsTest, TotalsOfCalculatedColumns) {
  settings_.m_showTotals = 1;
  settings_.m_leftColumnCount = 1;
  settings_.m_rightColumnCount = 1;
  Calculated(0, "index");
  settings_.m_columns[0].m_bTotal = 1;
  settings_.m_columns[1].m_bWeighting = 1;
  struct Case {
    int summary;
    const char* weights;
    double total;
  };
  // Values 0, 1.5, 3 and 4.5 for tasks 0-3; task 2 is not at the top.
  const Case cases[] = {
      {'s', "weight", 6.0},           {'o', "weight", 6.0},
      {'a', "weight", 2.0},           {'f', "weight", 9.0},
      {'w', "zero-weight", 0.0},      {'w', "weight", (1 * 0.0 + 2 * 1.5 + 4 * 4.5) / 7.0},
  };
  // The top level holds tasks 0, 1 and 3: their sum is 0 + 1.5 + 4.5 = 6 and their average 2. 'f'
  // takes the child as well and gives 9. 'w' has the weights 1, 2 and 4, so (0 + 3 + 18) / 7 = 3;
  // weights that add up to zero must give 0.
  for (const Case& c : cases) {
    settings_.m_columns[0].m_chSummary = c.summary;
    settings_.m_columns[1].m_strFormula = c.weights;
    cells_.CompileColumnFormulas();
    cells_.RecalcTotals();
    EXPECT_DOUBLE_EQ(cells_.ColumnTotal(0), c.total) << static_cast<char>(c.summary) << " " << c.weights;
  }
  EXPECT_EQ(plan_.status.front(), "Calculating Total for column[1]");
  EXPECT_EQ(plan_.status.back(), "Ready");
  EXPECT_EQ(cells_.CachedLabels(), 0U);
}

TEST_F(BarchartCellsTest, TotalsReadCellsTwoDecimalsFiner) {
  settings_.m_showTotals = 1;
  Calculated(0, "number:0.004");
  settings_.m_columns[0].m_bTotal = 1;
  settings_.m_columns[0].m_chSummary = 'f';
  cells_.CompileColumnFormulas();
  cells_.RecalcTotals();
  // Each cell reads "0.00" at two decimals: four tasks make 0.
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(0), 0.0);
  // With one decimal the totals read three, so each cell counts as 0.004 and four make 0.016. The
  // cell itself still shows one decimal.
  settings_.m_columns[0].m_nDecimals = 1;
  cells_.RecalcTotals();
  EXPECT_NEAR(cells_.ColumnTotal(0), 0.016, 1e-12);
  EXPECT_EQ(Cell(ColumnDef::kCalculatedField, 0, 0), "0.0");
}

TEST_F(BarchartCellsTest, TotalsOfFieldColumns) {
  settings_.m_leftColumnCount = 3;
  settings_.m_columns[0].m_field.FieldId = kStartField;
  settings_.m_columns[1].m_field.FieldId = task_field::kPriority;
  settings_.m_columns[2].m_field.FieldId = task_field::kDescription;
  for (int c = 0; c < 3; ++c) settings_.m_columns[static_cast<std::size_t>(c)].m_bTotal = 1;
  // The plan uses the remaining duration as the number of every field but the start, so the
  // priority column gets 1, 2, 3 and 4.
  for (std::size_t i = 0; i < plan_.tasks.size(); ++i) plan_.tasks[i].RemainingDuration = static_cast<int>(i) + 1;
  cells_.RecalcTotals();
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(0), 0.0);  // totals are off
  settings_.m_showTotals = 1;
  plan_.restricted.insert(1);
  cells_.RecalcTotals();
  // Starts 10 and 30: the restricted summary and the monitor are left out.
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(0), 40.0);
  // Rolled up: every top-level task and the child of a parent-less branch.
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(1), 1.0 + 2.0 + 3.0 + 4.0);
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(2), 0.0);
  plan_.showParents = true;
  cells_.RecalcTotals();
  EXPECT_DOUBLE_EQ(cells_.ColumnTotal(1), 1.0);
}

TEST_F(BarchartCellsTest, BestFitWidth) {
  BarchartGeometry geometry;
  geometry.m_rowCharWidth = 7;
  FixedTextMeasurer measurer(7, 14);
  BarchartRows rows;
  rows.Rebuild(plan_.list, plan_.ListCount());
  ColumnDef& def = settings_.m_columns[0];
  def.m_field.FieldId = kFieldDescription;
  def.m_strHeading1 = "Name";
  def.m_nWidth = 30;
  // "Task A" 42 px; the child "Task C" indented by 2 x 7 / 2 per level.
  def.m_nIndent = 2;
  // The result is the width before the fit, or -1 when the fit changes nothing. The second call
  // finds the column already at 9 units.
  EXPECT_EQ(cells_.BestFitColumn(0, rows, geometry, measurer), 30);
  EXPECT_EQ(def.m_nWidth, 49 / 7 + 2);
  EXPECT_EQ(cells_.BestFitColumn(0, rows, geometry, measurer), -1);
  // 400 characters take 2800 px and would ask for 402 units, so the width stops at the maximum.
  plan_.tasks[0].Description = std::string(400, 'x');
  EXPECT_EQ(cells_.BestFitColumn(0, rows, geometry, measurer), 9);
  EXPECT_EQ(def.m_nWidth, BarchartCells::kMaxBestFitWidth);
  // Nothing to measure gives one unit.
  def.m_strHeading1.clear();
  def.m_strHeading2.clear();
  def.m_field.FieldId = task_field::kWbs;
  settings_.m_defaultTaskStyles[kTaskNormal].m_hideCells = 0;
  BarchartRows none;
  cells_.BestFitColumn(0, none, geometry, measurer);
  EXPECT_EQ(def.m_nWidth, 1);
}

TEST(BarchartRows, RowsOfTasksAndIds) {
  TestCellPlan plan;
  for (const char* id : {"A", "B", "C", "D"}) plan.Add(id, kTaskNormal);
  BarchartRows rows;
  const std::vector<int> visible{3, 0, 2};
  rows.Rebuild(visible, 4);
  EXPECT_EQ(rows.GetTaskAtRow(0), 3);
  EXPECT_EQ(rows.GetTaskAtRow(3), -1);
  EXPECT_EQ(rows.GetTaskAtRow(-1), -1);
  EXPECT_EQ(rows.FindRowOfTaskIndex(2), 2);
  EXPECT_EQ(rows.FindRowOfTaskIndex(1), -1);
  EXPECT_EQ(rows.FindRowOfTaskIndex(9), -1);
  EXPECT_EQ(FindRowOfTask(rows, plan, "C", true), 2);
  // False as the last argument keeps a failed search silent. With true, B has no row and Z is no
  // task, and each reports its own error.
  EXPECT_EQ(FindRowOfTask(rows, plan, "B", false), -1);
  EXPECT_TRUE(plan.errors.empty());
  EXPECT_EQ(FindRowOfTask(rows, plan, "B", true), -1);
  EXPECT_EQ(FindRowOfTask(rows, plan, "Z", true), -1);
  EXPECT_EQ(plan.errors, (std::vector<int>{kEditErrorTaskNotInView, kEditErrorNoSuchTask}));

  BarchartGeometry geometry;
  geometry.m_chartHeight = 500;
  geometry.m_headerHeight = 48;
  geometry.m_rowHeight = 20;
  // The page is (500 - 48) / 20 = 22 whole rows and the maximum is the last row, 2. An empty list
  // must give 0 there, not -1.
  EXPECT_EQ(RowScrollRange(rows, geometry), (ScrollRange{0, 2, 22}));
  rows.Rebuild({}, 4);
  EXPECT_EQ(RowScrollRange(rows, geometry), (ScrollRange{0, 0, 22}));
}

}  // namespace
}  // namespace quel
