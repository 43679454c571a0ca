#include <gtest/gtest.h>

#include <functional>

#include "companions/quelgrid/looks/shade_color.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

class QuelGridLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFixedRows(1);
    grid.SetRows(4);
    grid.SetCols(4);
    host.Forget();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST(QuelGridShade, MovesGreyTowardsWhiteOrBlack) {
  const std::int32_t grey = 0x808080;
  EXPECT_EQ(ShadeColor(grey, 50).Color, 0xBFBFBF);
  EXPECT_EQ(ShadeColor(grey, 50).Red, 0xBF00);
  EXPECT_EQ(ShadeColor(grey, -50).Color, 0x404040);
  EXPECT_EQ(ShadeColor(grey, 100).Color, 0xFFFFFF);
  EXPECT_EQ(ShadeColor(grey, -100).Color, 0);
  EXPECT_EQ(ShadeColor(0x123456, 0).Color, 0x123456);
}

TEST_F(QuelGridLooks, BackColourSetsTheDarkerStopThatGradientEndReplaces) {
  grid.SetCellBackColor(0, 0, 0x6432C8);  // red 200, green 50, blue 100
  const ShadedColor stop = grid.CellLook(0, 0).GradientStop;
  EXPECT_EQ(stop.Red, 200 * 80 / 100 * 256);
  EXPECT_EQ(stop.Green, 50 * 80 / 100 * 256);
  EXPECT_EQ(stop.Blue, 100 * 80 / 100 * 256);
  EXPECT_EQ(grid.CellLook(0, 0).GradientStart.Color, 0x6432C8);
  grid.SetCellGradientEnd(0, 0, 0x00FF00);
  EXPECT_EQ(grid.CellLook(0, 0).GradientStop.Color, 0x00FF00);
  grid.SetCellBackColor(0, 0, 0x6432C8);
  EXPECT_EQ(grid.CellLook(0, 0).GradientStop, stop);
  EXPECT_EQ(grid.CellGradientEnd(0, 0), 0x00FF00);
}

TEST_F(QuelGridLooks, AlignmentTogglesAndCarriesTheCommonFlags) {
  grid.SetTextAlignment(0, 0, -16);
  EXPECT_EQ(grid.TextAlignment(0, 0) & 16, 16);
  grid.SetTextAlignment(0, 0, -16);
  EXPECT_EQ(grid.TextAlignment(0, 0) & 16, 0);
  grid.SetTextAlignment(0, 0, 0);
  EXPECT_EQ(grid.TextAlignment(0, 0), 0);
  EXPECT_EQ(grid.CellLook(0, 0).TextAlignment, grid.CommonTextFlags());
  grid.SetTextAlignment(1, 1, 2);
  grid.SetCellMode(1, 1, 1);
  EXPECT_EQ(grid.TextAlignment(1, 1), 2049);
}

TEST_F(QuelGridLooks, CellsFontRoundsHalvesToEvenAndNeedsAFont) {
  GridFont font;
  font.Name = "Serif";
  font.Bold = true;
  font.Size = 10.5;
  grid.SetCellsFont(2, 1, 1, 0, &font);
  EXPECT_EQ(grid.CellFontSize(1, 0), 10);
  EXPECT_EQ(grid.CellFontSize(2, 1), 10);
  EXPECT_TRUE(grid.CellFontBold(2, 0));
  EXPECT_EQ(grid.CellFontName(1, 1), "Serif");
  font.Size = 9.5;
  grid.SetCellsFont(0, 0, 0, 0, &font);
  EXPECT_EQ(grid.CellFontSize(0, 0), 10);
  const auto before = grid.CellLook(3, 3);
  try {
    grid.SetCellsFont(3, 3, 3, 3, nullptr);
    FAIL() << "no error without a font";
  } catch (const GridError& error) {
    EXPECT_EQ(error.Number(), GridErrorNumber::kObjectNotSet);
  }
  EXPECT_EQ(grid.CellLook(3, 3), before);
}

TEST_F(QuelGridLooks, EnabledNeverRepaintsCheckEnableOnlyOnAChange) {
  grid.SetCellEnabled(0, 0, false);
  EXPECT_FALSE(grid.CheckEnable(0, 0));
  EXPECT_TRUE(host.cellRepaints.empty());
  grid.SetCheckEnable(0, 0, false);
  EXPECT_TRUE(host.cellRepaints.empty());
  grid.SetCheckEnable(0, 0, true);
  EXPECT_EQ(host.cellRepaints.size(), 1u);
  EXPECT_TRUE(grid.CellEnabled(0, 0));
}

TEST_F(QuelGridLooks, BoxBorderAndBorderColourAreOneField) {
  grid.SetBoxBorder(0, 0, 0x112233);
  EXPECT_EQ(grid.CellBorderColor(0, 0), 0x112233);
  grid.SetCellBorderColor(0, 0, 0x445566);
  EXPECT_EQ(grid.BoxBorder(0, 0), 0x445566);
}

TEST_F(QuelGridLooks, RectangleSettersStoreTheColourAloneAndFailAtTheBadCell) {
  grid.SetCellStyle(0, 0, 2);
  const std::int32_t light = grid.CellLook(0, 0).LightColor;
  grid.SetCellsBackColor(1, 1, 0, 0, 0x0000FF);
  EXPECT_EQ(grid.CellBackColor(0, 0), 0x0000FF);
  EXPECT_EQ(grid.CellLook(0, 0).LightColor, light);
  EXPECT_EQ(host.cellRepaints.size(), 5u);  // one style change, four cells
  try {
    grid.SetCellsForeColor(3, 3, 3, 6, 0x00FF00);  // columns 5 and 6 lie outside
    FAIL() << "no error";
  } catch (const GridError& error) {
    EXPECT_EQ(error.Number(), GridErrorNumber::kSubscriptOutOfRange);
  }
  EXPECT_EQ(grid.CellForeColor(3, 4), 0x00FF00);  // the filler comes before the bad cell
}

TEST_F(QuelGridLooks, ChangingOneCellsLookLeavesItsNeighboursShared) {
  grid.SetCellFontSize(2, 2, 14);
  EXPECT_EQ(grid.CellFontSize(2, 2), 14);
  EXPECT_EQ(grid.CellLook(2, 1), grid.NormalLookRecord());
  EXPECT_EQ(grid.CellLook(1, 2), grid.NormalLookRecord());
  EXPECT_EQ(grid.CellRecordCount(), 5u);
}

}  // namespace
}  // namespace quel
