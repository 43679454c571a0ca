/*
 * Checks the barchart's layout against pixel values worked out by hand: font and header heights,
 * the time scale, the step from a time to an x position, scroll ranges and the order of the
 * drawing passes. Measurers with a fixed character width replace real fonts, so the expected
 * numbers hold on any machine. The order of calls matters: fonts are measured first because the
 * character width feeds the time scale, and the scale and the splitters then give the visible end.
 * The drawing tests run through DrawBarchart and read back a log of the passes.
 */
#include "views/barchart/geometry/barchart_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/painting/barchart_draw_driver.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

// 7-pixel characters; a line is the font's height in pixels + 3, so fonts of
// different sizes give different heights.
class SizedMeasurer final : public TextMeasurer {
 public:
  int TextWidth(const LOGFONT&, std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
  FontMetrics Metrics(const LOGFONT& font) const override {
    // lfHeight is negative when it gives the character height, hence the absolute value. A font of
    // -13 measures 13 + 3 = 16.
    const int height = std::abs(font.lfHeight) + 3;
    return {height, height - 3, 3};
  }
};

// Gives the scale tests a character width of 7 and the splitters from the settings.
// UpdateTimeScale is left to the caller, which can still change the geometry before it.
BarchartGeometry Measured(const BarchartSettings& settings) {
  BarchartGeometry geometry;
  geometry.RecalcFonts(settings, FixedTextMeasurer(7, 14), true);
  geometry.m_leftSplitterX = settings.m_leftSplitterX;
  geometry.m_rightSplitterX = settings.m_rightSplitterX;
  return geometry;
}

TEST(BarchartFonts, HeightsFromPointsAtTheLogicalResolution) {
  // Points become pixels as points x 96 / 72, rounded and negated: 8 points are 10.67, so -11, and
  // 10 points are 13.33, so -13.
  EXPECT_EQ(FontHeightForPoints(96, 8), -11);
  EXPECT_EQ(FontHeightForPoints(96, 12), -16);
  EXPECT_EQ(FontHeightForPoints(96, 10), -13);
  BarchartSettings settings;
  settings.m_sheetFontSize = 10;
  settings.m_headingFontStyle = 3;
  BarchartGeometry geometry;
  geometry.RecalcFonts(settings, SizedMeasurer(), true);
  EXPECT_EQ(geometry.fonts.rowFonts[0].lfHeight, -13);
  // Row fonts run through bold, italic and underline like a binary count.
  EXPECT_EQ(geometry.fonts.rowFonts[5].lfWeight, 700);
  EXPECT_EQ(geometry.fonts.rowFonts[5].lfItalic, 0);
  EXPECT_EQ(geometry.fonts.rowFonts[5].lfUnderline, 1);
  // Heading style 3 uses the same bits as the row fonts: 1 for bold and 2 for italic are set, 4
  // for underline is not.
  EXPECT_EQ(geometry.fonts.headingFont.lfWeight, 700);
  EXPECT_EQ(geometry.fonts.headingFont.lfItalic, 1);
  EXPECT_EQ(geometry.fonts.headingFont.lfUnderline, 0);
  // The measurer returns 13 + 3 for the 10 point font; the last 2 pixels are added by the
  // geometry.
  EXPECT_EQ(geometry.m_lineHeight, 13 + 3 + 2);
  EXPECT_EQ(geometry.m_rowCharWidth, 7);
  // Three tiers: two lower lines (8 pt: 11 + 3 + 2) and the 12 pt top line.
  EXPECT_EQ(geometry.m_timescaleLowerLineHeight, 16);
  EXPECT_EQ(geometry.m_timescaleTopLineHeight, 21);
  EXPECT_EQ(geometry.m_headerHeight, 2 * 16 + 21);
}

TEST(BarchartFonts, HeaderHoldsAtLeastTwoHeadingLines) {
  BarchartSettings settings;
  settings.m_timescaleStyle = u'w';
  settings.m_headingFontSize = 20;
  BarchartGeometry geometry;
  geometry.RecalcFonts(settings, SizedMeasurer(), false);
  EXPECT_EQ(geometry.m_timescaleRows, 2);
  EXPECT_EQ(geometry.m_lineHeight, 0);  // the row height was not asked for
  // 20 points at 96 dpi are 26.67, so a 27 pixel font. Two such heading lines need 64 pixels, more
  // than a lower and a top timescale line of 16 + 21, so the headings decide the header height.
  EXPECT_EQ(geometry.m_headingLineHeight, 27 + 3 + 2);
  EXPECT_EQ(geometry.m_headerHeight, 2 * 32);
}

// The scale is pixels per time unit, so f is divided by the units one step of the level spans.
// Level 1 does not divide, level 2 spans a day, level 3 seven days, levels 4 and 5 28 days. Level
// 5 with 96 units a day gives 14 / (28 x 96) = 14 / 2688.
TEST(BarchartScale, PixelsPerUnitByZoomLevel) {
  struct Case {
    int level;
    int unitsPerDay;
    double scale;
  };
  // f = B(l) x zoom x 7 with B = 3, 3, 4, 4, 2.
  const Case cases[] = {{1, 24, 21.0},       {2, 24, 21.0 / 24}, {2, 1, 21.0},         {3, 1, 28.0 / 7},
                        {4, 1, 28.0 / 28},   {5, 1, 14.0 / 28},  {5, 96, 14.0 / 2688}, {3, 24, 28.0 / 168}};
  for (const Case& c : cases) {
    BarchartSettings settings;
    settings.m_zoomLevel = c.level;
    BarchartGeometry geometry = Measured(settings);
    EXPECT_DOUBLE_EQ(geometry.UpdateTimeScale(settings, c.unitsPerDay), c.scale) << c.level << " " << c.unitsPerDay;
  }
  // A day at zoom 2 with hours is three character widths.
  BarchartSettings settings;
  settings.ZoomScale(2) = 2.0;
  BarchartGeometry geometry = Measured(settings);
  // Multiplying by the 24 units turns the scale back into pixels a day: 3 x 2.0 x 7 = 42.
  EXPECT_DOUBLE_EQ(geometry.UpdateTimeScale(settings, 24) * 24, 42.0);
}

TEST(BarchartScale, VisibleEndFollowsTheChartWidth) {
  BarchartSettings settings;
  BarchartGeometry geometry = Measured(settings);
  geometry.m_leftSplitterX = 100;
  geometry.m_rightSplitterX = 310;
  geometry.m_firstVisibleTime = 50;
  // The splitters and the first visible time must be set before this call, which derives the
  // visible end from them.
  geometry.UpdateTimeScale(settings, 1);
  // 210 px at 21 px a day: 10 days + 1.
  EXPECT_EQ(geometry.m_lastVisibleTime, 50 + 11);
}

TEST(BarchartScale, DamagedZoomLevelGivesScaleOneAndKeepsTheEnd) {
  for (int level : {0, 6, -3}) {
    BarchartSettings settings;
    settings.m_zoomLevel = level;
    BarchartGeometry geometry = Measured(settings);
    // 777 is a marker: for a level outside 1 to 5 the function returns before it writes the
    // visible end.
    geometry.m_lastVisibleTime = 777;
    EXPECT_DOUBLE_EQ(geometry.UpdateTimeScale(settings, 24), 1.0);
    EXPECT_EQ(geometry.m_lastVisibleTime, 777);
  }
  // A zoom factor of 0 would put the visible end at infinity.
  BarchartSettings settings;
  settings.ZoomScale(2) = 0.0;
  BarchartGeometry geometry = Measured(settings);
  EXPECT_DOUBLE_EQ(geometry.UpdateTimeScale(settings, 1), 1.0);
  // Unlike a bad level, a zero factor still updates the end: at one pixel a unit it is the chart
  // width + 1, counted from time 0.
  EXPECT_EQ(geometry.m_lastVisibleTime, settings.m_rightSplitterX - settings.m_leftSplitterX + 1);
}

TEST(BarchartScale, TimeToXRoundsAndBarEndsTruncate) {
  BarchartGeometry geometry;
  geometry.m_leftSplitterX = 200;
  geometry.m_firstVisibleTime = 100;
  geometry.m_lastVisibleTime = 200;
  geometry.m_pixelsPerUnit = 2.75;
  // The visible range includes its first time and excludes its last: 99 is off to the left, 200
  // already off to the right.
  EXPECT_EQ(geometry.TimeToX(99), BarchartGeometry::kOffChartLeft);
  EXPECT_EQ(geometry.TimeToX(200), BarchartGeometry::kOffChartRight);
  EXPECT_EQ(geometry.TimeToX(250), BarchartGeometry::kOffChartRight);
  // The first visible time stands 4 pixels right of the splitter.
  EXPECT_EQ(geometry.TimeToX(100), 204);
  // 3 x 2.75 = 8.25 -> 8; 2 x 2.75 = 5.5 -> 6.
  EXPECT_EQ(geometry.TimeToX(103), 212);
  EXPECT_EQ(geometry.TimeToX(102), 210);
  // 5.5 is cut to 5 here, where TimeToX rounds to 6. Start and finish add 3 and 4, so for the same
  // time the finish lies one pixel further right.
  EXPECT_EQ(geometry.GetBarStartX(102), 200 + 5 + 3);
  EXPECT_EQ(geometry.GetBarFinishX(102), 200 + 5 + 4);
  // Bar ends are not clipped.
  EXPECT_EQ(geometry.GetBarStartX(90), 200 - 27 + 3);
  EXPECT_EQ(geometry.GetBarFinishX(400), 200 + 825 + 4);
}

TEST(BarchartScroll, ChartRangeAroundThePlan) {
  BarchartGeometry geometry;
  geometry.m_firstVisibleTime = 10;
  geometry.m_lastVisibleTime = 40;
  // The range runs from 3 units before the plan's start to 5 after its finish; the page is 40 - 10
  // + 1 = 31 units.
  EXPECT_EQ(ChartScrollRange(geometry, 100, 500), (ScrollRange{97, 505, 31}));
  // A range that ends before it starts keeps a few units.
  EXPECT_EQ(ChartScrollRange(geometry, 100, 50), (ScrollRange{97, 102, 31}));
}

TEST(BarchartScroll, BarsAndRegions) {
  // The three horizontal bars join without gaps: 0 to 263 (splitter + 2), on to 676, then to the
  // client's edge at 1000. Bars start 14 pixels inside the right and bottom edges.
  const BarchartScrollBars bars = LayoutScrollBars(1000, 600, 261, 674);
  EXPECT_EQ(bars.h1, (ScrollBarPlace{0, 586, 263, 15}));
  EXPECT_EQ(bars.v1, (ScrollBarPlace{986, 0, 15, 587}));
  EXPECT_EQ(bars.h2, (ScrollBarPlace{263, 586, 413, 15}));
  EXPECT_EQ(bars.h3, (ScrollBarPlace{676, 586, 324, 15}));
  const BarchartScrollBars narrow = LayoutScrollBars(200, 600, 261, 674);
  // With the client narrower than the left splitter the widths come out as 0 and -1, so a width
  // here is not always positive.
  EXPECT_EQ(narrow.h2.width, 0);
  EXPECT_EQ(narrow.h3.width, -1);

  BarchartGeometry geometry;
  geometry.m_totalsHeight = 20;
  // 14 pixels go to the scroll bars on both axes; with the last argument true the 20 pixels of
  // totals also come off the chart height.
  geometry.SetClientSize(1000, 600, true);
  EXPECT_EQ(geometry.m_chartWidth, 986);
  EXPECT_EQ(geometry.m_fullHeight, 586);
  EXPECT_EQ(geometry.m_chartHeight, 566);
  // A client of 5 pixels would leave a negative width after the scroll bar, so the width becomes
  // 800.
  geometry.SetClientSize(5, 600, false);
  EXPECT_EQ(geometry.m_chartWidth, 800);
  geometry.m_leftSplitterX = 261;
  geometry.m_rightSplitterX = 674;
  geometry.m_headerHeight = 48;
  geometry.SetClientSize(1000, 600, false);
  // The chart starts 4 pixels right of the left splitter. Left and top edges belong to it, the
  // right splitter and the bottom at 586 do not.
  EXPECT_TRUE(geometry.IsPointInChart(265, 48));
  EXPECT_FALSE(geometry.IsPointInChart(264, 100));
  EXPECT_FALSE(geometry.IsPointInChart(674, 100));
  EXPECT_FALSE(geometry.IsPointInChart(300, 47));
  EXPECT_FALSE(geometry.IsPointInChart(300, 586));
}

// Records the passes in their order.
class PassLog final : public BarchartPasses {
 public:
  void DrawLeftHeadings(ChartCanvas&) override { log.push_back("left headings"); }
  void DrawLeftCells(ChartCanvas&) override { log.push_back("left cells"); }
  void DrawChartBackground(ChartCanvas&) override { log.push_back("background"); }
  void DrawTimescaleHeader(ChartCanvas&, int x) override { log.push_back("header " + std::to_string(x)); }
  void DrawChart(ChartCanvas&) override { log.push_back("chart"); }
  void DrawRightHeadings(ChartCanvas&) override { log.push_back("right headings"); }
  void DrawRightCells(ChartCanvas&) override { log.push_back("right cells"); }
  // The clip's left edge tells the two anchor calls apart. Reading it needs a clip to be in force
  // during the call.
  void DrawAnchorCell(ChartCanvas& canvas, bool focused) override {
    log.push_back(std::string("anchor ") + (focused ? "focused " : "") + std::to_string(canvas.DeviceClip()->left));
  }
  std::vector<std::string> log;
};

TEST(BarchartDraw, PassesRunInOrderAndSetTheChartScroll) {
  BarchartSettings settings;
  BarchartGeometry geometry = Measured(settings);
  geometry.SetClientSize(1000, 600, false);
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  PassLog passes;
  // Initial update done, plan present, drawing not forbidden, focused, 1 unit a day, plan from 30
  // to 400.
  const BarchartDrawState state{true, true, false, true, 1, 30, 400};
  const BarchartDrawResult result = DrawBarchart(geometry, settings, state, canvas, passes);
  EXPECT_TRUE(result.drawn);
  EXPECT_DOUBLE_EQ(geometry.m_pixelsPerUnit, 21.0);
  const std::vector<std::string> expected{"left headings", "left cells",  "background",       "header 265",
                                          "chart",         "right headings", "right cells", "anchor focused 14",
                                          "anchor focused 674"};
  EXPECT_EQ(passes.log, expected);
  // Each clip pushed while drawing has been popped again.
  EXPECT_EQ(canvas.ClipDepth(), 0U);
  // 30 - 3 and 400 + 5; the page uses the visible end that DrawBarchart itself has just
  // calculated.
  EXPECT_EQ(result.chartScroll, (ScrollRange{27, 405, geometry.m_lastVisibleTime - geometry.m_firstVisibleTime + 1}));
}

TEST(BarchartDraw, NothingBeforeTheInitialUpdateOrWithoutAPlan) {
  BarchartSettings settings;
  BarchartGeometry geometry = Measured(settings);
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  for (const BarchartDrawState& state : {BarchartDrawState{false, true}, BarchartDrawState{true, false}}) {
    PassLog passes;
    EXPECT_FALSE(DrawBarchart(geometry, settings, state, canvas, passes).drawn);
    EXPECT_TRUE(passes.log.empty());
  }
  PassLog passes;
  // The third flag stops drawing even when the first two would allow it.
  BarchartDrawState forbidden{true, true, true};
  EXPECT_FALSE(DrawBarchart(geometry, settings, forbidden, canvas, passes).drawn);
  EXPECT_TRUE(passes.log.empty());
}

}  // namespace
}  // namespace quel
