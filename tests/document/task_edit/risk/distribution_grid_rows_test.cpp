// The distribution grid's rows for a risk: the rows each type fills, the
// row texts and setting a value from a row's text.
#include <gtest/gtest.h>

#include <string>

#include "document/task_edit/risk/distribution_grid_rows.h"
#include "platform/grid/grid_cell_model.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {
namespace {

// Builds a risk from its text form. The type passed to the constructor is a start value that the
// text replaces. EXPECT is used because ASSERT cannot be used in a function that returns a value;
// the text is printed on failure.
CRisk RowsRisk(const std::string& text) {
  CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
  EXPECT_TRUE(SetFromText(risk, text, false)) << text;
  return risk;
}

TEST(DistributionGridRows, CumulativeShowsHeaderEndsAndPercentPoints) {
  const CRisk risk = RowsRisk("Cumulative(0;10;{4;6};{30;70})");
  GridCellModel grid;
  FillDistributionGrid(risk, grid);
  // Type row, heading row, minimum, two points and maximum make 6. The 0% and 100% at the ends are
  // not in the text; the grid supplies them.
  ASSERT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.GetItemText(0, 0), "Distribution");
  EXPECT_EQ(grid.GetItemText(0, 1), "Cumulative");
  EXPECT_EQ(grid.GetItemText(1, 0), "Value");
  EXPECT_EQ(grid.GetItemText(1, 1), "Probability");
  EXPECT_EQ(grid.GetItemText(2, 1), "0%");
  // The item data tells the two end rows apart from the points. The value cell of the minimum row
  // is read-only, while that of a point can be edited.
  EXPECT_EQ(grid.GetItemData(2, 0), kMinimumRow);
  EXPECT_FALSE(grid.IsCellEditable(2, 0));
  EXPECT_EQ(grid.GetItemText(3, 1), "30%");
  EXPECT_EQ(grid.GetItemText(4, 1), "70%");
  EXPECT_TRUE(grid.IsCellEditable(3, 0));
  EXPECT_EQ(grid.GetItemText(5, 1), "100%");
  EXPECT_EQ(grid.GetItemData(5, 0), kMaximumRow);
}

TEST(DistributionGridRows, DiscreteHasPointsOnlyAndPointButtons) {
  const CRisk risk = RowsRisk("Discrete({1;2;3};{20;30;50})");
  GridCellModel grid;
  // This call fills the grid as well as returning the state of the controls, so no separate fill
  // is needed.
  const DistributionControls controls = ShowDistributionControls(risk, grid);
  // No minimum or maximum row here: two heading rows and three points make 5, and the first point
  // is at row 2.
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.GetItemText(1, 1), "Weighting");
  EXPECT_EQ(grid.GetItemText(2, 0), "1");
  EXPECT_TRUE(controls.pointButtonsShown);
  EXPECT_TRUE(controls.gridEnabled);
}

TEST(DistributionGridRows, RiskThatIsOffHasEveryCellReadOnly) {
  CRisk risk = RowsRisk("Normal(10;2)");
  // Switched off before the grid is filled, because the fill decides which cells can be edited.
  risk.m_bRiskOn = 0;
  GridCellModel grid;
  const DistributionControls controls = ShowDistributionControls(risk, grid);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.GetItemText(1, 0), "Mean");
  EXPECT_EQ(grid.GetItemText(2, 0), "Std. Dev.");
  // Row 0 is included, so the type cannot be changed either while the risk is off.
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(grid.IsCellEditable(row, 1));
  EXPECT_FALSE(controls.gridEnabled);
  EXPECT_FALSE(controls.pointButtonsShown);
}

TEST(DistributionGridRows, EnhancedPercentRowNeedsAllThree) {
  CRisk risk = RowsRisk("Enhanced(1;5;9;5;50;95)");
  // Rows 1 to 3 hold the three values and row 4 the three percentages as one text. "10;60" is
  // refused as a whole; applying it in part would leave 10;60;95.
  EXPECT_EQ(GetGridRowText(risk, 4), "5;50;95");
  EXPECT_FALSE(SetGridRowText(risk, 4, "10;60", false));
  EXPECT_EQ(GetGridRowText(risk, 4), "5;50;95");
  EXPECT_TRUE(SetGridRowText(risk, 4, "10;60;90", false));
  EXPECT_EQ(GetGridRowText(risk, 4), "10;60;90");
}

TEST(DistributionGridRows, ChangedValueTurnsTheRiskOn) {
  CRisk risk = RowsRisk("Triangle(1;5;9)");
  risk.m_bRiskOn = 0;
  // Row 2 holds the middle value, already 5. Setting it again succeeds but leaves the risk off;
  // the different value 6 switches it on.
  EXPECT_TRUE(SetGridRowText(risk, 2, "5", false));
  EXPECT_EQ(risk.m_bRiskOn, 0);
  EXPECT_TRUE(SetGridRowText(risk, 2, "6", false));
  EXPECT_EQ(risk.m_bRiskOn, 1);
}

TEST(DistributionGridRows, RowTextsByType) {
  struct Case {
    const char* text;
    int row;
    const char* expected;
  };
  // Row 0 is the type, so Normal's two values are in rows 1 and 2 and row 3 gives "Error". Trigen
  // fills rows 1 to 5. For a Triangle row 5 gives "Error", but row 6 gives an empty text. General
  // has no single text for row 1, because its points have rows of their own.
  const Case cases[] = {
      {"Uniform(2;8)", 2, "8"},        {"Normal(10;2)", 1, "10"},   {"Normal(10;2)", 3, "Error"},
      {"Trigen(1;5;9;10;90)", 5, "90"}, {"Triangle(1;5;9)", 5, "Error"}, {"Triangle(1;5;9)", 6, ""},
      {"General(0;10;{5};{1})", 1, "Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetGridRowText(RowsRisk(c.text), c.row), c.expected) << c.text << " row " << c.row;
}

}  // namespace
}  // namespace quel
