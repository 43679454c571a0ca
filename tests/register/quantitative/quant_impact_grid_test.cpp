// The impact grids: shapes lock their cells, hand-entered values, task IDs,
// percentages of the task, Accept risks and opportunities.
#include <gtest/gtest.h>

#include "tests/register/quantitative/quant_page_fixture.h"

namespace quel {
namespace {

// The grids open with two heading rows, so row 2 is the first impact. In the risk's impacts grid
// column 0 is the task ID, 1 its description, 2 the duration shape, 3 to 5 the durations as min,
// likely and max, 6 the cost shape and 7 to 9 the costs in the same order.
class QuantImpactGridTest : public QuantPageTest {
 protected:
  // R1 impacts A1 on both plans; its impacts grid is shown.
  CQualitativeRisk& ShowImpactOnA1(bool quantified) {
    // Quantified is set before the page is shown, so the first layout of the cells already has the
    // right locks. The single tick reaches both plans through the linking of impacts.
    CQualitativeRisk& risk = AddOpenRisk("R1");
    risk.Quantified = quantified;
    ShowQuantitative(&risk);
    Page().OnImpactSelectorTick("A1", true);
    return risk;
  }
  bool ReadOnly(int row, int column) { return !RiskImpacts().Cells().IsCellEditable(row, column); }
};

// Each flag stands for two things at once: the value has a text and its cell can be edited. A
// value the shape does not use is both blank and locked.
struct ShapeCellsCase {
  const char* name;
  std::string shape;
  bool minShown;
  bool likelyShown;
  bool maxShown;
};

class QuantShapeCellsTest : public QuantImpactGridTest, public ::testing::WithParamInterface<ShapeCellsCase> {};

TEST_P(QuantShapeCellsTest, TheShapeShowsAndUnlocksItsValues) {
  const ShapeCellsCase& c = GetParam();
  ShowImpactOnA1(true);
  // The shape goes in through the cell, as a user would set it, so the commit itself must renew
  // the three value cells; no refresh is called.
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 2, c.shape));
  const GridCellModel& cells = RiskImpacts().Cells();
  EXPECT_EQ(cells.GetItemText(2, 2), c.shape);
  // Entry i belongs to column 3 + i, in the order min, likely, max.
  const bool shown[3] = {c.minShown, c.likelyShown, c.maxShown};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(!cells.GetItemText(2, 3 + i).empty(), shown[i]) << "value " << i;
    EXPECT_EQ(ReadOnly(2, 3 + i), !shown[i]) << "value " << i;
  }
}

// Uniform has no likely value, Single Value has nothing but the likely one, and None leaves all
// three blank.
INSTANTIATE_TEST_SUITE_P(Cases, QuantShapeCellsTest,
                         ::testing::Values(ShapeCellsCase{"Uniform", "Uniform", true, false, true},
                                           ShapeCellsCase{"SingleValue", "Single Value", false, true, false},
                                           ShapeCellsCase{"Triangle", "Triangle", true, true, true},
                                           ShapeCellsCase{"None", "None", false, false, false}),
                         [](const ::testing::TestParamInfo<ShapeCellsCase>& param) { return std::string(param.param.name); });

// Triangle uses all three values, so the shape alone would unlock them; what locks them here is
// that the risk is not quantified.
TEST_F(QuantImpactGridTest, AnUnquantifiedRisksValuesAreLockedUntilQuantifiedIsTicked) {
  CQualitativeRisk& risk = ShowImpactOnA1(false);
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 2, "Triangle"));
  for (int column : {3, 4, 5, 7, 9}) EXPECT_TRUE(ReadOnly(2, column)) << column;
  EXPECT_TRUE(ReadOnly(2, 4 + 4)) << "cost likely";
  const int row = Risks().FindRiskRow(&risk);
  // Space toggles the tick in column 3 of the risks grid. The result is none because no editor
  // opens, and the impacts grid must follow without a refresh from the test.
  ASSERT_TRUE(Risks().Cells().StartEdit(row, 3, {GridEditStart::Kind::space}) == GridEditAction::none);
  EXPECT_TRUE(risk.Quantified);
  for (int column : {3, 4, 5}) EXPECT_FALSE(ReadOnly(2, column)) << column;
}

TEST_F(QuantImpactGridTest, AValueEditIsKeptAsEnteredAndShownFormatted) {
  CQualitativeRisk& risk = ShowImpactOnA1(true);
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 2, "Triangle"));
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 5, "4"));
  const CRiskImpact& impact = risk.PreMitigation.TaskImpacts[0];
  // The typed 4 is read as days and stored in the plan's sub-units. The cell then shows the stored
  // value formatted anew, not the text as typed.
  EXPECT_EQ(impact.DurMax, 4 * Doc().SubUnitsPerDay());
  EXPECT_EQ(impact.EnteredDurMax, impact.DurMax);
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 5), Doc().FormatDuration(impact.DurMax, false));
  // A text that is no number gives 0.
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 7, "lots"));
  EXPECT_DOUBLE_EQ(risk.PreMitigation.TaskImpacts[0].CostMin, 0.0);
}

// The tasks of the fixture last ten days, so 50 percent is stored as five days. The impact holds a
// duration, not the percentage.
TEST_F(QuantImpactGridTest, PercentagesAreOfTheTasksDuration) {
  Options().ShowImpactsAsPercent = true;
  CQualitativeRisk& risk = ShowImpactOnA1(true);
  // The likely cell takes a text only under a shape that uses it, so the shape comes first.
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 2, "Single Value"));
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 4, "50"));
  EXPECT_EQ(risk.PreMitigation.TaskImpacts[0].DurLikely, 5 * Doc().SubUnitsPerDay());
}

struct TaskIdEditCase {
  const char* name;
  std::string text;
  bool accepted;
  std::string expectedTask;
};

class QuantTaskIdEditTest : public QuantImpactGridTest, public ::testing::WithParamInterface<TaskIdEditCase> {};

// A refused text must leave no trace: the commit returns false, and both the impact and the cell
// keep A1.
TEST_P(QuantTaskIdEditTest, OnlyATaskThatCanCarryAnImpactIsTaken) {
  const TaskIdEditCase& c = GetParam();
  CQualitativeRisk& risk = ShowImpactOnA1(true);
  EXPECT_EQ(RiskImpacts().Cells().CommitText(2, 0, c.text), c.accepted);
  EXPECT_EQ(risk.PreMitigation.TaskImpacts[0].TaskID, c.expectedTask);
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 0), c.expectedTask);
}

// The text is upper-cased before the task is looked up, so b2 finds B2. H1 and M1 exist but are of
// types that carry no impact, while Z9 is no task at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantTaskIdEditTest,
    ::testing::Values(TaskIdEditCase{"LowerCaseIdIsUpperCased", "b2", true, "B2"},
                      TaskIdEditCase{"HammockRefused", "H1", false, "A1"},
                      TaskIdEditCase{"MonitorRefused", "M1", false, "A1"},
                      TaskIdEditCase{"UnknownRefused", "Z9", false, "A1"}),
    [](const ::testing::TestParamInfo<TaskIdEditCase>& param) { return std::string(param.param.name); });

TEST_F(QuantImpactGridTest, AnAcceptRisksPostMitigatedRowsCannotBeEdited) {
  CQualitativeRisk& risk = ShowImpactOnA1(true);
  // Set after the tick, so the post-mitigated impact already exists when the response locks its
  // row.
  risk.Response = kResponseAccept;
  Page().OnPlanTabChanged(kPostMitigatedPlan);
  Page().SelectRisk(&risk);
  ASSERT_EQ(RiskImpacts().ImpactRowCount(), 1);
  // The lock covers the whole row, the task ID included, whereas the same risk stays editable on
  // the pre-mitigated plan.
  for (int column = 0; column < RiskImpacts().Cells().ColumnCount(); ++column) EXPECT_TRUE(ReadOnly(2, column)) << column;
  Page().OnPlanTabChanged(kPreMitigatedPlan);
  Page().SelectRisk(&risk);
  EXPECT_FALSE(ReadOnly(2, 0));
  // What is entered before mitigation is what an Accept risk keeps after.
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 2, "Single Value"));
  ASSERT_TRUE(RiskImpacts().Cells().CommitText(2, 4, "3"));
  EXPECT_EQ(risk.PostMitigation.TaskImpacts[0].DurLikely, risk.PreMitigation.TaskImpacts[0].DurLikely);
}

TEST_F(QuantImpactGridTest, AnOpportunityHasNoLinkInSeriesTick) {
  CQualitativeRisk& threat = ShowImpactOnA1(true);
  CQualitativeRisk& opportunity = AddOpenRisk("R2");
  opportunity.Type = kRiskOpportunity;
  ShowQuantitative(&opportunity);
  Page().OnImpactSelectorTick("A1", true);
  // Set directly on the impact, so the empty text checked below shows that the cell goes by the
  // risk's type and not by the stored flag.
  opportunity.PreMitigation.TaskImpacts[0].LinkInSeries = true;
  Page().ShowView(kQuantTaskView);
  Page().OnTaskSelectorCurrent("A1");
  // One row for each risk that impacts A1: the threat's and the opportunity's.
  ASSERT_EQ(TaskImpacts().ImpactRowCount(), 2);
  GridCellModel& cells = TaskImpacts().Cells();
  // Rows are told apart by their risk, so the order in which the grid lists them does not matter.
  for (int row = kQuantHeadingRows; row < cells.RowCount(); ++row) {
    const bool isOpportunity = TaskImpacts().GetRowRisk(row) == &opportunity;
    const GridCell* cell = cells.Cell(row, 11);
    EXPECT_EQ(cell->type == GridCellType::checkBox, !isOpportunity);
    EXPECT_EQ(cells.IsCellEditable(row, 11), !isOpportunity);
    if (isOpportunity) {
      EXPECT_EQ(cells.GetItemText(row, 11), "");
      EXPECT_EQ(cells.StartEdit(row, 11, {GridEditStart::Kind::space}), GridEditAction::none);
    } else {
      // This toggles the threat's tick; the result is read from the impact after the loop.
      cells.StartEdit(row, 11, {GridEditStart::Kind::space});
    }
  }
  EXPECT_TRUE(threat.PreMitigation.TaskImpacts[0].LinkInSeries);
  EXPECT_EQ(cells.GetItemText(0, 11), "Link in Series");
}

TEST_F(QuantImpactGridTest, AnImpactOnADeletedTaskIsListedWithoutDescription) {
  CQualitativeRisk& risk = ShowImpactOnA1(true);
  // Written past the cell, which would refuse an unknown ID, and so followed by a refresh to bring
  // the grid up to date.
  risk.PreMitigation.TaskImpacts[0].TaskID = "GONE";
  Page().RefreshRiskImpacts();
  ASSERT_EQ(RiskImpacts().ImpactRowCount(), 1);
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 0), "GONE");
  EXPECT_EQ(RiskImpacts().Cells().GetItemText(2, 1), "");
}

TEST_F(QuantImpactGridTest, TheShapeCellsBecomeListsOfTheFiveShapes) {
  ShowImpactOnA1(true);
  // Focus is what turns a shape cell into a list; column 6 is the cost shape.
  RiskImpacts().OnFocusCell(2, 6);
  const GridCell* cell = RiskImpacts().Cells().Cell(2, 6);
  EXPECT_EQ(cell->type, GridCellType::combo);
  EXPECT_EQ(cell->choices, (std::vector<std::string>{"None", "Single Value", "Uniform", "Triangle", "BetaPert"}));
  // Focus in an impact row also points the impact selector at the task of that row.
  RiskImpacts().OnFocusCell(2, 0);
  EXPECT_EQ(view_.selectorTask, "A1");
}

}  // namespace
}  // namespace quel
