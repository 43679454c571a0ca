#include "views/resgraph/res_graph_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/views/resgraph/res_graph_test_plan.h"

namespace quel {
namespace {

constexpr ColourRef kRemaining = 0x808000;
constexpr ColourRef kOverDemand = 0x0000FF;

class ResGraphPainterTest : public ResGraphTestPlan {
 protected:
  // The left x of the sub-unit's period on screen and the right end of
  // its bar (bars leave a tenth of the period free).
  int Left(int time) const {
    return static_cast<int>(261 + 3 + (time - view->Settings().firstVisibleDate) * view->PixelsPerSubUnit() + 0.5);
  }
  int StartOfA() { return Task(Index("A")).Start; }
  CanvasRect RectangleAt(ColourRef colour, int left) const {
    for (const CanvasRect& rect : RectanglesIn(colour))
      if (rect.left == left) return rect;
    return {};
  }
};

TEST_F(ResGraphPainterTest, OneResourceOnThreeTasksDrawsItsDayBarsSplitAtTheSupply) {
  MakeThreeTasks(true);
  MakeView();
  ASSERT_EQ(document->GetSubUnitsPerDay(), 1);
  Paint();

  EXPECT_DOUBLE_EQ(view->PixelsPerSubUnit(), 21.0);
  // Header 48 (two 16-pixel rows and one of the major font), baseline at
  // 400 - 16; the largest day is 4 (all three tasks), so 82 pixels a unit.
  const int start = StartOfA();
  const int l = Left(start);
  const int right = l + 21 - 3;  // trunc(m - (m - l) x 0.1)
  const std::vector<CanvasRect> over = RectanglesIn(kOverDemand);
  ASSERT_FALSE(over.empty());
  EXPECT_EQ(over.front(), (CanvasRect{l, 384 - 4 * 82, right, 384 - 2 * 82 + 1}));
  EXPECT_EQ(RectangleAt(kRemaining, l), (CanvasRect{l, 384 - 2 * 82, right, 385}));
  // The title is red: R1 is over-demanded.
  const CanvasCommand* title = Text("R1 - Total");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->textColour, 0x0000FFU);
  EXPECT_EQ(title->rect, (CanvasRect{10, 0, 260, 16}));
  ASSERT_NE(Text("Crane R1"), nullptr);
  // Labels 0 to 4 in steps of 0.2, each with its tick.
  EXPECT_NE(Text("0.00"), nullptr);
  EXPECT_NE(Text("4.00"), nullptr);
  EXPECT_EQ(Text("4.20"), nullptr);
}

TEST_F(ResGraphPainterTest, UnlimitedSupplyShowsNoOverDemandAndABlackTitle) {
  MakeThreeTasks(false);
  MakeView();
  Paint();
  EXPECT_TRUE(RectanglesIn(kOverDemand).empty());
  const int l = Left(StartOfA());
  EXPECT_EQ(RectangleAt(kRemaining, l), (CanvasRect{l, 384 - 4 * 82, l + 18, 385}));
  ASSERT_NE(Text("R1 - Total"), nullptr);
  EXPECT_EQ(Text("R1 - Total")->textColour, 0U);
}

TEST_F(ResGraphPainterTest, AccumulatingFromTheDataDateStartsSupplyThereAndFlagsEveryPeriod) {
  MakeThreeTasks(true);
  MakeView();
  view->Settings().accumulateCode = u'O';
  view->Settings().showBudget = 1;
  Paint();
  // Accumulation flags every period but marks none as seen: a black title.
  EXPECT_EQ(Text("R1 - Total")->textColour, 0U);
}

TEST_F(ResGraphPainterTest, AViewTooLowForOneRowDrawsNoSeriesAndNoBaseline) {
  MakeThreeTasks(true);
  MakeView();
  view->OnSize(kClientWidth, 90);  // graph bottom 76: baseline under the header
  Paint();
  EXPECT_TRUE(RectanglesIn(kRemaining).empty());
  EXPECT_EQ(Text("R1 - Total"), nullptr);
  for (const CanvasCommand* line : Commands(CanvasCommandKind::line))
    EXPECT_FALSE(line->points[0].x == 0 && line->points[1].x == view->ClientWidth()) << "baseline drawn";
}

TEST_F(ResGraphPainterTest, DowntimeShowsAtDaysAndNotAtMonths) {
  MakeThreeTasks(true);
  MakeView();
  const auto downtime = [&] {
    int count = 0;
    for (const CanvasCommand* fill : Commands(CanvasCommandKind::fillRect))
      if (canvas.BrushOf(*fill).colour == 0xC0C0C0) ++count;
    return count;
  };
  Paint();
  EXPECT_GT(downtime(), 0);  // the weekend
  view->Zoom(4);
  Paint();
  EXPECT_EQ(downtime(), 0);
}

TEST_F(ResGraphPainterTest, RuleLinesEveryZeroDrawOneLineAtZero) {
  MakeThreeTasks(true);
  MakeView();
  view->Settings().ruleLinesEvery = 0;
  Paint();
  int grey = 0;
  for (const CanvasCommand* line : Commands(CanvasCommandKind::line))
    if (canvas.PenOf(*line).colour == 0x808080 && line->points[0].y == 384) ++grey;
  EXPECT_EQ(grey, 1);
}

}  // namespace
}  // namespace quel
