// The criticality profile window's fixed content and layout, without a
// window: the resize rule for the chart and the Close button, the tables'
// fixed texts, fonts and alignment, and their stack above the bars.
#include <gtest/gtest.h>

#include "modules/criticality_dist_report/criticality_profile_chart.h"
#include "modules/criticality_dist_report/criticality_profile_form.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"

namespace quel {
namespace {

// Checks the profile window's geometry rule and its chart model as plain data.
// ResizeCriticalityProfile writes new rectangles for a client size and returns whether it changed
// them; a default-constructed geometry holds the design placement. CriticalityProfileChart sets up
// its four tables when constructed, so their fixed parts can be read before a report has run. The
// stacking test passes that chart to LayoutPlot with a fixed text measurer, so the positions do
// not depend on installed fonts.
struct ResizeCase {
  int width;
  int height;
  bool changes;
  CanvasRect chart;
  CanvasRect close;
};

TEST(CriticalityProfileWindowTest, TheChartTakesTheInteriorAboveABandHoldingClose) {
  const CriticalityProfileGeometry design;
  // Rectangles are left, top, right, bottom. At 800 by 600 the chart stops 50 above the bottom
  // edge, and Close, 73 by 33, starts at 800 - 78 = 722 and 600 - 40 = 560. At 16 by 126, the
  // smallest size accepted, Close starts at -62, partly outside the window. One pixel less in
  // either direction changes nothing.
  const ResizeCase cases[] = {
      {800, 600, true, {0, 0, 800, 550}, {722, 560, 795, 593}},
      {16, 126, true, {0, 0, 16, 76}, {-62, 86, 11, 119}},
      {15, 600, false, design.chart, design.close},
      {800, 125, false, design.chart, design.close},
      {0, 0, false, design.chart, design.close},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Fresh for each case, so a refused resize must leave exactly the design rectangles.
    CriticalityProfileGeometry geometry;
    EXPECT_EQ(ResizeCriticalityProfile(c.width, c.height, geometry), c.changes);
    EXPECT_EQ(geometry.chart, c.chart);
    EXPECT_EQ(geometry.close, c.close);
  }
}

TEST(CriticalityProfileWindowTest, TheDesignPlacesChartAndCloseAsTheFormDoes) {
  const CriticalityProfileGeometry design;
  EXPECT_EQ(design.chart, (CanvasRect{0, 0, 689, 497}));
  EXPECT_EQ(design.close, (CanvasRect{520, 504, 593, 537}));
  EXPECT_EQ(kCriticalityProfileCaption, "Criticality Distribution Report");
}

TEST(CriticalityProfileWindowTest, TheTablesHoldTheirFixedTextsFontsAndAlignment) {
  // An empty application reference is enough here, since only content set at construction is read.
  CriticalityProfileChart form(Ref<Dispatch>(), ".");
  const PlotTable& ranges = form.RangeTable();
  ASSERT_EQ(ranges.columns.size(), 3u);
  EXPECT_EQ(ranges.columns[0].width, 20);
  EXPECT_EQ(ranges.columns[1].width, 20);
  EXPECT_EQ(ranges.columns[2].width, 25);
  EXPECT_EQ(ranges.columns[2].alignment, kTextRight);
  EXPECT_TRUE(ranges.rows.empty()) << "the report adds the eleven rows";
  EXPECT_EQ(ranges.cellFont.lfFaceName, std::string("Arial"));
  EXPECT_EQ(ranges.cellFont.lfWeight, 400);
  EXPECT_EQ(ranges.titleFont.lfWeight, 700);
  // Titles and cells share one height and differ in weight.
  EXPECT_EQ(ranges.titleFont.lfHeight, ranges.cellFont.lfHeight);

  const PlotTable& title = form.TitleTable();
  ASSERT_EQ(title.rows.size(), 2u);
  EXPECT_FALSE(title.HasTitles());
  EXPECT_EQ(title.columns.at(0).alignment, kTextCentre);
  EXPECT_EQ(title.columns.at(1).alignment, kTextCentre);
  EXPECT_EQ(form.SummaryTable().rows.size(), 3u);
  EXPECT_EQ(form.SummaryTable().columns.at(1).alignment, kTextCentre);

  const PlotTable& totals = form.TotalsTable();
  ASSERT_EQ(totals.rows.size(), 1u);
  EXPECT_EQ(totals.Cell(0, 0), "TOTAL");
  EXPECT_EQ(totals.columns.at(2).alignment, kTextRight);
  EXPECT_FALSE(totals.HasTitles());
  EXPECT_EQ(form.Chart().Look().background, MakeRgb(255, 255, 255));
  EXPECT_FALSE(form.Chart().Look().backgroundGradient);
}

TEST(CriticalityProfileWindowTest, TheTotalLineLinesUpUnderTheRangesAndTheStackReadsFromTheTitleDown) {
  CriticalityProfileChart form(Ref<Dispatch>(), ".");
  // The range table starts empty. Eleven blank rows give it the height it has in a real report,
  // which the stacking checks need.
  for (int row = 0; row < 11; ++row) form.RangeTable().AddRow();
  const FixedTextMeasurer measurer;
  // The area is the chart rectangle that an 800 by 600 window gets.
  const PlotLayout layout = LayoutPlot(form.Chart(), {0, 0, 800, 550}, measurer);
  ASSERT_EQ(layout.tables.size(), 4u);
  const PlotTableLayout& ranges = layout.tables[0];
  const PlotTableLayout& title = layout.tables[1];
  const PlotTableLayout& summary = layout.tables[2];
  const PlotTableLayout& totals = layout.tables[3];
  // The total line is a separate table, so only equal column widths and an equal left edge keep
  // its figures under the range columns.
  EXPECT_EQ(totals.columnWidths, ranges.columnWidths);
  EXPECT_EQ(totals.rect.left, ranges.rect.left);
  // From top to bottom: chart title, title table, summary, ranges, totals, then the bars. This
  // differs from the index order, in which the ranges come first. Touching edges are allowed,
  // overlap is not.
  EXPECT_LE(layout.title.bottom, title.rect.top);
  EXPECT_LE(title.rect.bottom, summary.rect.top);
  EXPECT_LE(summary.rect.bottom, ranges.rect.top);
  EXPECT_LE(ranges.rect.bottom, totals.rect.top);
  EXPECT_LE(totals.rect.bottom, layout.data.top);
}

}  // namespace
}  // namespace quel
