// The resource sheet's painter on a real plan: value cells, their texts and
// colours, the fixed columns and their headings.
#include "views/ressheet/res_sheet_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/view_notification.h"
#include "tests/views/ressheet/res_sheet_test_plan.h"
#include "views/ressheet/res_sheet_cells.h"

namespace quel {
namespace {

class ResSheetPainterTest : public ResSheetTestPlan {
 protected:
  int StartOfA() { return Task(Index("A")).Start; }
};

TEST_F(ResSheetPainterTest, EachLineShowsItsValueOnTheDayAllThreeTasksRun) {
  MakeThreeTasks(true);
  MakeSheet();
  sheet->Settings().firstVisibleDate = StartOfA();
  sheet->SetFirstVisibleRow(document->FindResourceById("R1"));
  PaintSheet();
  const int left = CellLeft(StartOfA());
  // Supply 2, Remaining 4 (all three tasks), Over-demand 4 - 2.
  const CanvasCommand* supply = CellAt(left, LineTop(0));
  const CanvasCommand* remaining = CellAt(left, LineTop(1));
  const CanvasCommand* over = CellAt(left, LineTop(2));
  ASSERT_NE(supply, nullptr);
  ASSERT_NE(remaining, nullptr);
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(supply->text, "2.00");
  EXPECT_EQ(remaining->text, "4.00");
  EXPECT_EQ(over->text, "2.00");
  EXPECT_EQ(remaining->textColour, sheet->Settings().lineFonts[kSheetRemaining].colour);
  EXPECT_EQ(over->textColour, sheet->Settings().lineFonts[kSheetOverDemand].colour);
  // The fixed cells: the ID on the block's first line, the line names on each.
  EXPECT_FALSE(Texts("R1").empty());
  EXPECT_FALSE(Texts("Over-demand").empty());
}

// A repaint shows the series of the paint before; a hint of a plan change
// drops them, and a change of the timescale computes them anew.
TEST_F(ResSheetPainterTest, TheSeriesStayBetweenPaintsUntilAHintOrATimescaleChange) {
  MakeThreeTasks(true);
  MakeSheet();
  sheet->Settings().firstVisibleDate = StartOfA();
  sheet->SetFirstVisibleRow(document->FindResourceById("R1"));
  const auto supplyText = [this] {
    PaintSheet();
    const CanvasCommand* supply = CellAt(CellLeft(StartOfA()), LineTop(0));
    return supply != nullptr ? supply->text : std::string();
  };
  EXPECT_EQ(supplyText(), "2.00");

  document->GetResource(resource)->SupplyAmount = 3.0;
  EXPECT_EQ(supplyText(), "2.00");
  document->UpdateViewBases(nullptr, kHintResources);
  EXPECT_EQ(supplyText(), "3.00");

  document->GetResource(resource)->SupplyAmount = 1.0;
  // Weeks wide enough for their texts: five working days of 1.
  sheet->Settings().widthFactors[2] = 10.0;
  sheet->Zoom(3);
  sheet->Settings().firstVisibleDate = StartOfA();
  PaintSheet();
  EXPECT_FALSE(Texts("5.00").empty());
  EXPECT_TRUE(Texts("15.00").empty());
}

// At the timescale's default width a day or a week is three or four digits
// of the timescale font wide: the cells still show their values, the
// period area taking the width a value needs.
TEST_F(ResSheetPainterTest, AtTheDefaultWidthsDaysAndWeeksShowTheirValues) {
  MakeThreeTasks(true);
  MakeSheet();
  sheet->Settings().widthFactors = {1.0, 1.0, 1.0, 1.0, 1.0};
  sheet->SetFirstVisibleRow(document->FindResourceById("R1"));
  for (const int zoom : {2, 3, 4}) {
    // The first period shown whole, as the view rounds it.
    sheet->RestoreZoom(zoom, StartOfA());
    PaintSheet();
    std::size_t values = 0;
    for (const CanvasCommand* text : Commands(CanvasCommandKind::text)) {
      EXPECT_NE(text->text, kResSheetTooWide) << "zoom " << zoom;
      if (text->text.find(".00") != std::string::npos) ++values;
    }
    EXPECT_GT(values, 0u) << "zoom " << zoom;
  }
}

// A plan whose start was never set (plan time 0, as some imports leave it):
// the sheet's and the graph's timescales count their weeks from the first
// task, as the Gantt chart does, not from the time axis' origin.
TEST_F(ResSheetPainterTest, WithoutAPlanStartTheWeeksCountFromTheFirstTask) {
  MakeThreeTasks(true);
  ASSERT_GT(StartOfA(), 7 * document->GetSubUnitsPerDay()) << "the tasks lie weeks after the axis' origin";
  // The week labels of a new sheet, then of a new graph, at every zoom level.
  const auto weekLabels = [this] {
    MakeSheet();
    MakeView();
    std::vector<std::string> weeks;
    const auto take = [&weeks, this] {
      for (const CanvasCommand* command : Commands(CanvasCommandKind::text))
        if (command->text.rfind("Week ", 0) == 0) weeks.push_back(command->text);
      weeks.push_back("|");
    };
    for (int level = 1; level <= ResSheetSettings::kZoomLevels; ++level) {
      sheet->Zoom(level);
      sheet->Settings().firstVisibleDate = StartOfA();
      PaintSheet();
      take();
      view->Settings().zoomLevel = level;
      view->Settings().firstVisibleDate = StartOfA();
      Paint();
      take();
    }
    return weeks;
  };
  document->PlanInfo().StartDate = StartOfA();
  const std::vector<std::string> fromTheFirstTask = weekLabels();
  ASSERT_NE(std::find(fromTheFirstTask.begin(), fromTheFirstTask.end(), "Week 2"), fromTheFirstTask.end());
  document->PlanInfo().StartDate = 0;
  EXPECT_EQ(weekLabels(), fromTheFirstTask);
}

TEST_F(ResSheetPainterTest, WithOverDemandHiddenAnOverDemandedRemainingTakesItsColour) {
  MakeThreeTasks(true);
  MakeSheet();
  sheet->Settings().showLines[kSheetOverDemand] = 0;
  sheet->Settings().firstVisibleDate = StartOfA();
  sheet->SetFirstVisibleRow(document->FindResourceById("R1"));
  PaintSheet();
  const CanvasCommand* remaining = CellAt(CellLeft(StartOfA()), LineTop(1));
  ASSERT_NE(remaining, nullptr);
  EXPECT_EQ(remaining->text, "4.00");
  EXPECT_EQ(remaining->textColour, sheet->Settings().lineFonts[kSheetOverDemand].colour);
}

TEST_F(ResSheetPainterTest, UnlimitedSupplyShowsADashAndANarrowCellTheWideMark) {
  MakeThreeTasks(false);
  MakeSheet();
  sheet->Settings().firstVisibleDate = StartOfA();
  sheet->SetFirstVisibleRow(document->FindResourceById("R1"));
  PaintSheet();
  const CanvasCommand* supply = CellAt(CellLeft(StartOfA()), LineTop(0));
  ASSERT_NE(supply, nullptr);
  EXPECT_EQ(supply->text, " - ");
  // At the plain width a day holds three whole digits and the decimals:
  // "4.00" fits, "2,004.00" (a second demand of 2,000 on A) does not.
  sheet->Settings().widthFactors[1] = 1.0;
  PaintSheet();
  const CanvasCommand* remaining = CellAt(CellLeft(StartOfA()), LineTop(1));
  ASSERT_NE(remaining, nullptr);
  EXPECT_EQ(remaining->text, "4.00");
  Assign(Index("A"), resource, 2000.0);
  document->RebuildResourceCalendars();
  document->RunTimeAnalysis(0, 0);
  document->UpdateViewBases(nullptr, kHintResources);
  PaintSheet();
  remaining = CellAt(CellLeft(StartOfA()), LineTop(1));
  ASSERT_NE(remaining, nullptr);
  EXPECT_EQ(remaining->text, kResSheetTooWide);
}

TEST_F(ResSheetPainterTest, HeadingsDropHalfALineWithThreeHeaderRows) {
  MakeThreeTasks(true);
  MakeSheet();
  PaintSheet();
  ASSERT_EQ(Texts("Resource").size(), 1U);
  const int threeRows = Texts("Resource").front()->rect.top;
  EXPECT_EQ(threeRows, sheet->Metrics().headingLineHeight / 2 + 2);
  ASSERT_EQ(Texts("Name").size(), 1U);
  EXPECT_EQ(Texts("Name").front()->rect.top, threeRows + sheet->Metrics().headingLineHeight);
  sheet->Settings().displayCode = u'd';
  PaintSheet();
  EXPECT_EQ(Texts("Resource").front()->rect.top, 2);
  // Two columns drawn, from the row-header box on.
  ASSERT_EQ(sheet->DrawnColumns().size(), 2U);
  EXPECT_EQ(sheet->DrawnColumns()[0].left, kResSheetRowHeaderWidth);
  EXPECT_EQ(sheet->DrawnColumns()[0].right, kResSheetRowHeaderWidth + 70);
}

}  // namespace
}  // namespace quel
