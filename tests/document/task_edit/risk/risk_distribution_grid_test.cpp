// The distribution grid's protocol with its page: which focus moves take a
// snapshot, typing that changes the risk at once, the type drop-down, and
// the point buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/task_edit/risk/distribution_grid_rows.h"
#include "document/task_edit/risk/risk_distribution_grid.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/task_edit/cell_edit_fakes.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Drives the grid without a page. Edits reach the risk directly, while notices for the page are
// collected in a vector; work the grid defers waits in the fake until Run() executes it. A test
// therefore checks the risk straight after a keystroke and the notices after Run().
class RiskGridTest : public ::testing::Test {
 protected:
  RiskGridTest() : calls(log), grid(calls, [this](RiskGridNotice notice) { heard.push_back(notice); }) {}

  // Fills the cells first and then binds the grid to the risk. A failed ASSERT here leaves Show()
  // but not the test that called it.
  void Show(const std::string& text) {
    ASSERT_TRUE(SetFromText(risk, text, false));
    FillDistributionGrid(risk, grid.Cells());
    grid.SetRisk(&risk);
  }
  // Runs the deferred calls first, then swaps the collected notices out, so a call returns just
  // what was heard since the previous one.
  std::vector<RiskGridNotice> Run() {
    calls.RunAll();
    std::vector<RiskGridNotice> out;
    out.swap(heard);
    return out;
  }

  // The grid is declared last because it is built from the deferred calls and points at the risk;
  // it is destroyed before them.
  CallLog log;
  FakeDeferredCalls calls;
  std::vector<RiskGridNotice> heard;
  CRisk risk{nullptr, kRiskKindAssignment, kRiskTypeTriangle};
  CRiskDistributionGrid grid;
};

using N = RiskGridNotice;

TEST_F(RiskGridTest, EnteringAValueCellTakesASnapshotAndALabelCellDoesNot) {
  Show("Triangle(1;5;9)");
  // In a Triangle column 0 holds the labels and column 1 the values, with the minimum in row 1.
  grid.FocusCell(1, 0);
  EXPECT_TRUE(Run().empty());
  grid.FocusCell(1, 1);
  EXPECT_EQ(Run(), std::vector<N>{N::Snapshot});
}

TEST_F(RiskGridTest, TypingChangesTheRiskBeforeTheEditEnds) {
  Show("Triangle(1;5;9)");
  grid.FocusCell(2, 1);
  // Drains the snapshot notice caused by the focus, so the next check sees the preview alone.
  Run();
  // The typed character replaces the whole value, turning 5 into 7 and not into 57. The second
  // argument marks a control key.
  grid.CharTyped("7", false);
  EXPECT_EQ(FormatDistribution(risk), "Triangle(1;7;9)");
  EXPECT_EQ(Run(), std::vector<N>{N::Preview});
  grid.EditorTextChanged("6");
  EXPECT_EQ(FormatDistribution(risk), "Triangle(1;6;9)");
  ASSERT_TRUE(grid.Cells().CommitText(2, 1, "6"));
  // The risk already holds 6 when the edit ends, yet the commit is still announced, and it comes
  // after the previews. The page can treat it as the end of the edit.
  EXPECT_EQ(Run(), (std::vector<N>{N::Preview, N::Preview, N::Commit}));
}

TEST_F(RiskGridTest, ControlKeysAndReadOnlyCellsApplyNothing) {
  Show("Triangle(1;5;9)");
  grid.FocusCell(2, 1);
  grid.CharTyped("7", true);
  // Column 0 is a label, so an ordinary character has nothing to change there.
  grid.FocusCell(2, 0);
  grid.CharTyped("7", false);
  EXPECT_EQ(FormatDistribution(risk), "Triangle(1;5;9)");
}

TEST_F(RiskGridTest, TypeDropDownTellsAtOnceAndWhenTheEditEnds) {
  Show("Triangle(1;5;9)");
  grid.FocusCell(0, 1);
  EXPECT_EQ(Run(), std::vector<N>{N::Snapshot});
  EXPECT_EQ(grid.Cells().Cell(0, 1)->type, GridCellType::combo);
  grid.TypeSelected("Uniform");
  EXPECT_EQ(risk.m_nType, kRiskTypeUniform);
  EXPECT_EQ(Run(), std::vector<N>{N::TypeChanged});
  // The risk is already Uniform, but ending the edit sends the same notice again, so a listener
  // has to cope with hearing it twice for one choice.
  ASSERT_TRUE(grid.Cells().CommitText(0, 1, "Uniform"));
  EXPECT_EQ(Run(), std::vector<N>{N::TypeChanged});
}

TEST_F(RiskGridTest, CumulativeProbabilityGetsItsPercentSign) {
  Show("Cumulative(0;10;{5};{30})");
  // Row 3 is the first point, after type, headings and minimum; column 1 is its probability.
  grid.FocusCell(3, 1);
  ASSERT_TRUE(grid.Cells().CommitText(3, 1, "40"));
  EXPECT_EQ(grid.Cells().GetItemText(3, 1), "40%");
  // The sign is kept in the risk as well as in the cell: the plain 30 set from text becomes 40%.
  EXPECT_EQ(FormatDistribution(risk), "Cumulative(0;10;{5};{40%})");
}

TEST_F(RiskGridTest, EditEndingOnAnotherRiskIsRefused) {
  Show("Triangle(1;5;9)");
  grid.FocusCell(2, 1);
  CRisk other(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
  // The risk is swapped while the cell is still being edited. Accepting the commit would write a
  // value meant for the first risk into the second.
  grid.SetRisk(&other);
  EXPECT_FALSE(grid.Cells().CommitText(2, 1, "6"));
}

TEST_F(RiskGridTest, InsertCopiesThePointAboveIt) {
  Show("General(0;10;{5};{2})");
  grid.FocusCell(3, 0);
  grid.InsertPoint();
  // Both the value 5 and the weight 2 are copied, so the two lists stay equally long.
  EXPECT_EQ(FormatDistribution(risk), "General(0;10;{5;5};{2;2})");
  // Inserting refills the grid itself: five rows with one point become six.
  EXPECT_EQ(grid.Cells().RowCount(), 6);
}

TEST_F(RiskGridTest, MinimumAndMaximumRowsCannotBeDeleted) {
  Show("General(0;10;{4;5};{1;2})");
  ScriptedPrompt prompt;
  // Row 2 is the minimum. With two points in rows 3 and 4, the maximum is row 5.
  grid.FocusCell(2, 0);
  grid.DeletePoint(prompt);
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "You cannot delete the minimum!");
  grid.FocusCell(5, 1);
  grid.DeletePoint(prompt);
  EXPECT_EQ(prompt.Shown().back().text, "You cannot delete the maximum!");
  EXPECT_EQ(FormatDistribution(risk), "General(0;10;{4;5};{1;2})");
  // Deleting the first point takes its value 4 and its weight 1 out together.
  grid.FocusCell(3, 0);
  grid.DeletePoint(prompt);
  EXPECT_EQ(FormatDistribution(risk), "General(0;10;{5};{2})");
}

TEST(DistributionTypeNames, UnknownNameGivesTriangle) {
  EXPECT_EQ(DistributionTypeOfName("lognormal"), kRiskTypeLognormal);
  EXPECT_EQ(DistributionTypeOfName("Modified BetaPert"), kRiskTypeModifiedBetaPert);
  // An unknown name gives the same result as asking for Triangle, so a caller cannot tell the two
  // apart from the return value.
  EXPECT_EQ(DistributionTypeOfName("nonsense"), kRiskTypeTriangle);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(RiskGridTest, InsertOnTheMinimumRowGivesAGeneralItsFirstPoint) {
  CRisk empty(nullptr, kRiskKindAssignment, kRiskTypeGeneral);
  empty.SetParam(kRiskParamMin, 8);
  empty.SetParam(kRiskParamMax, 16);
  empty.m_bRiskOn = 1;
  // Copied into the fixture's own risk, so the grid points at a member that outlives the local
  // one.
  risk = empty;
  FillDistributionGrid(risk, grid.Cells());
  grid.SetRisk(&risk);
  grid.FocusCell(2, 0);
  grid.InsertPoint();
  // There is no point to copy, so the new one takes the minimum 8 as its value and 0 as its
  // weight.
  EXPECT_EQ(FormatDistribution(risk), "General(8;16;{8};{0})");
}

}  // namespace
}  // namespace quel
