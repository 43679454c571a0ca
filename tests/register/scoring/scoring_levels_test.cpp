// The level definitions grid and the manageability and proximity scales.
#include <gtest/gtest.h>

#include <string>

#include "register/scoring/risk_score_levels.h"
#include "register/scoring/scoring_adv_dlg.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// Five levels and the zero band need six rows under the heading, which makes seven. Level n sits
// in row 6 - n: level 5 in row 1, level 1 in row 5 and the zero band in row 6.
TEST(RiskScoreLevelsTest, LevelsShowHighestFirstWithTheZeroBandLast) {
  CRiskLevel five(5);
  CRiskScoreLevels dialog;
  dialog.SetLevels(five);
  GridCellModel& grid = dialog.Grid();
  ASSERT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(grid.GetItemText(0, 2), "Color");
  EXPECT_EQ(grid.GetItemText(1, 0), "VH");
  EXPECT_EQ(grid.GetItemText(5, 1), "Very Low");
  EXPECT_EQ(grid.GetItemText(6, 0), "N");
  EXPECT_EQ(grid.GetItemText(6, 1), "Negligible");
}

// The dialog works on its own set, m_Levels, so each edit is checked twice: it must show up there
// and must be absent from the caller's set.
TEST(RiskScoreLevelsTest, EditsReachTheCopyOnlyAndDeleteKeepsNames) {
  CRiskLevel caller(5);
  CRiskScoreLevels dialog;
  dialog.SetLevels(caller);
  GridCellModel& grid = dialog.Grid();
  // Row 6 is the zero band, so these two commits land at index 0 of shortNames and fullNames.
  ASSERT_TRUE(grid.CommitText(6, 0, "Z"));
  ASSERT_TRUE(grid.CommitText(6, 1, "Zero"));
  // Row 1 is level 5, so the chosen colour goes to colours[5]. The cell then shows the colour as
  // its RGB text.
  grid.FinishColourChoice(1, 2, MakeRgb(255, 0, 0));
  EXPECT_EQ(grid.GetItemText(1, 2), "RGB(255,0,0)");
  // Row 2 holds level 4, whose full name is "High". Delete must report false and leave that name
  // in place, since a level can't go without a name here.
  grid.SetFocusCell({2, 1});
  EXPECT_FALSE(grid.PressDelete());
  EXPECT_EQ(dialog.m_Levels.fullNames[4], "High");
  EXPECT_EQ(dialog.m_Levels.shortNames[0], "Z");
  EXPECT_EQ(dialog.m_Levels.fullNames[0], "Zero");
  EXPECT_EQ(dialog.m_Levels.colours[5], MakeRgb(255, 0, 0));
  for (int level = 0; level < 5; ++level) EXPECT_EQ(dialog.m_Levels.colours[level], caller.colours[level]);
  // Cancel: the caller's set never changed.
  EXPECT_EQ(caller.shortNames[0], "N");
  // A freshly built five-level set gives the expected colour, so the test holds no copy of the
  // default palette.
  EXPECT_EQ(caller.colours[5], CRiskLevel(5).colours[5]);
}

// The grid has a cell to type into, but SetLevels was not called, so no level stands behind row 1.
// The commit has to be refused instead of writing to a level that does not exist.
TEST(RiskScoreLevelsTest, AGridWithoutLevelsRefusesEdits) {
  CRiskScoreLevels dialog;
  dialog.Grid().SetSize(3, 3);
  EXPECT_FALSE(dialog.Grid().CommitText(1, 0, "X"));
}

class ScoringAdvTest : public ::testing::Test {
 protected:
  // dlg is built from the plan's document, so plan must stay declared above dlg: members are built
  // in declaration order and destroyed in reverse.
  ScoringAdvTest() : dlg(&plan.Doc(), CRiskPID(&plan.Doc())) {}
  RegisterTestPlan plan;
  CRR2ScoringAdvDlg dlg;
};

// The item list starts at two items, so index 2 means four. With the heading that gives five rows,
// and each row's item data is its level: 4 - row, from 3 in row 1 down to 0 in row 4.
TEST_F(ScoringAdvTest, TheDefaultManageabilityScaleListsFourItems) {
  EXPECT_EQ(dlg.ItemIndex(AdvancedScale::manageability), 2);
  GridCellModel& grid = dlg.Grid(AdvancedScale::manageability);
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.GetItemText(0, 1), "Factor");
  EXPECT_EQ(grid.GetItemText(0, 2), "Description");
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid.GetItemData(row, 0), 4 - row) << row;
  EXPECT_EQ(dlg.Grid(AdvancedScale::proximity).GetItemText(0, 2), "Proximity");
}

// Index 0 is the shortest scale, two items. Level 0 counts as an item but not in GetCount(), so
// two items give a count of 1 and rows for levels 1 and 0.
TEST_F(ScoringAdvTest, TwoItemsGiveOneLevel) {
  dlg.SetItemIndex(AdvancedScale::proximity, 0);
  EXPECT_EQ(dlg.m_PID.proximityLevels.GetCount(), 1);
  GridCellModel& grid = dlg.Grid(AdvancedScale::proximity);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.GetItemData(1, 0), 1);
  EXPECT_EQ(grid.GetItemData(2, 0), 0);
}

TEST_F(ScoringAdvTest, AProximityLimitReadsTheSameWithOrWithoutItsSign) {
  GridCellModel& grid = dlg.Grid(AdvancedScale::proximity);
  // Level 2 is in row 2.
  ASSERT_TRUE(grid.CommitText(2, 2, ">75"));
  // The first result is kept and compared with the second, so the test fails if the sign changes
  // the parsed number, and also if both forms agree on a wrong one.
  const double signed_ = dlg.m_PID.proximity.GetThresholdValue(2);
  ASSERT_TRUE(grid.CommitText(2, 2, "75"));
  EXPECT_EQ(dlg.m_PID.proximity.GetThresholdValue(2), signed_);
  EXPECT_EQ(signed_, 75.0);
  // Level 0 shows the band below level 1 and is never edited.
  EXPECT_EQ(grid.GetItemText(4, 2).substr(0, 2), "<=");
  EXPECT_FALSE(grid.IsCellEditable(4, 2));
}

// Switching a scale off only blocks its factors. The weight must survive in m_PID, so that ticking
// the box again brings the typed value back.
TEST_F(ScoringAdvTest, UntickingUseShadesTheFactorsAndKeepsThem) {
  GridCellModel& grid = dlg.Grid(AdvancedScale::manageability);
  dlg.SetUsed(AdvancedScale::manageability, true);
  // Row 1 of the four-item scale is level 3, hence GetWeight(3) below.
  ASSERT_TRUE(grid.CommitText(1, 1, "1.5"));
  EXPECT_EQ(dlg.m_PID.manageability.GetWeight(3), 1.5);
  dlg.SetUsed(AdvancedScale::manageability, false);
  EXPECT_FALSE(dlg.m_PID.manageability.useImpact);
  EXPECT_FALSE(grid.IsCellEditable(1, 1));
  EXPECT_EQ(*grid.Cell(1, 1)->background, MakeRgb(195, 195, 195));
  EXPECT_EQ(dlg.m_PID.manageability.GetWeight(3), 1.5);
  dlg.SetUsed(AdvancedScale::manageability, true);
  EXPECT_TRUE(grid.IsCellEditable(1, 1));
  EXPECT_EQ(grid.GetItemText(1, 1), "1.5");
}

TEST_F(ScoringAdvTest, ADescriptionIsKeptAsTyped) {
  GridCellModel& grid = dlg.Grid(AdvancedScale::manageability);
  // Row 2 is level 2 of the four-item scale. The text comes back unchanged, with no parsing as in
  // the proximity limits.
  ASSERT_TRUE(grid.CommitText(2, 2, "Needs a board decision"));
  EXPECT_EQ(dlg.m_PID.manageability.GetThresholdText(2, true), "Needs a board decision");
}

}  // namespace
}  // namespace quel
