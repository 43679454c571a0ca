// The Gantt painter against hand-worked geometry: the expected rectangles
// come from the task dates, the bar formulas and a fixed 7-pixel measurer,
// and are compared with the recording canvas's display list.
#include "views/barchart/painting/barchart_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"

namespace quel {
namespace {

// The tests fill a plan, draw through a painter onto the recording canvas and search its display
// list for rectangles worked out by hand. These constants repeat the numbers of SetWorkedGeometry,
// so a change there has to be made here too, or the expected rectangles drift from the drawn ones.
constexpr int kHeader = 50;
constexpr int kRowHeight = 20;
constexpr int kBarOffset = 2;
constexpr int kBarHeight = 16;
// The x of time 0. Day d begins at 265 + 21 x d, while a bar's unadjusted left end lies one pixel
// before that: day 2 gives 307 and 306.
constexpr int kChartLeft = 265;
// Each view bar style n fills in colour kStyleColour + n.
constexpr ColourRef kStyleColour = 0x100;

// One recorded fill turned back into the number of the style that coloured it. This works only
// after UseMarkedStyles has given the styles their own colours.
struct Bar {
  int style = 0;
  CanvasRect rect;
};

class BarchartPainterTest : public BarchartPainterFixture {
 protected:
  // Entry 5 is the data date line. It is switched on here with a colour and style 1, so a test
  // that wants no such line has to set the style back to 0.
  BarchartPainterTest() { settings.m_timescaleLines[5] = {0x0000FF, 1}; }

  // Every style a solid bar over the whole band with a one-pixel border, so
  // each bar is one fill of its own colour over exactly its rectangle.
  void UseMarkedStyles() {
    // The style number is carried in the fill colour, 0x100 for style 0 and 0x10A for style 10,
    // which lets Bars() tell afterwards which style the painter chose.
    for (int n = 0; n < BarchartSettings::kBarStyleCount; ++n) {
      ShapeStyle& style = settings.m_barStyles[static_cast<std::size_t>(n)];
      style.SetBlank();
      style.Value(ShapeStyle::kColor1) = static_cast<int>(kStyleColour) + n;
      style.Value(ShapeStyle::kBarStyle) = 1;
      style.Value(ShapeStyle::kFillStyle) = 1;
      style.Value(ShapeStyle::kBorderSize) = 1;
      style.Value(ShapeStyle::kBorderColor) = 0x999999;
      style.Value(ShapeStyle::kSymbol) = 1;
    }
  }

  // Builds a new painter over the fixture's shared settings, geometry, plan and used flags.
  // Passing true also resets the used flags, so a test has to read them before it asks for a paper
  // painter.
  BarchartPainter Painter(bool printing = false) { return BarchartPainter(settings, geometry, plan, used, printing); }

  // Keeps the order of drawing, which several tests compare. Symbols are recorded as polygons and
  // split dots as rectangles, so neither turns up among the bars.
  std::vector<Bar> Bars() const {
    std::vector<Bar> bars;
    for (const CanvasCommand& command : canvas.Commands()) {
      if (command.kind != CanvasCommandKind::fillRect) continue;
      const CanvasBrush& brush = canvas.BrushOf(command);
      // Accepts colours 0x100 to 0x123, that is styles 0 to 35. The red 0x0000FF used for the data
      // date line and for a task's own colour falls just below the range. The 36 is written out,
      // so it has to grow along with the number of bar styles.
      if (brush.kind != BrushKind::solid || brush.colour < kStyleColour || brush.colour >= kStyleColour + 36) continue;
      bars.push_back({static_cast<int>(brush.colour - kStyleColour), command.rect});
    }
    return bars;
  }
  std::vector<int> BarStyles() const {
    std::vector<int> styles;
    for (const Bar& bar : Bars()) styles.push_back(bar.style);
    return styles;
  }
};

// The bar's top in row 0.
constexpr int kU = kHeader + kBarOffset + 1;

TEST_F(BarchartPainterTest, AWorkedNormalTaskIsOneBarPulledInByAPixelAtEachEnd) {
  // The pixel positions in these tests rest on 21 pixels a day, so a wrong scale stops the test
  // here instead of showing up as a puzzling rectangle.
  ASSERT_DOUBLE_EQ(geometry.m_pixelsPerUnit, 21.0);
  // The finish day counts in full: days 2 to 4 cover the span from 2 up to 5, three days or 63
  // pixels before the ends are pulled in.
  plan.Add(kTaskNormal, 2, 4);
  Painter().DrawChart(canvas);
  // 265 + 42 - 1, pulled in by one; 265 + 105, pulled in by one; 10 % and
  // 90 % of 16 pixels truncated.
  const CanvasRect expected{307, kU + 1, 369, kU + 14};
  // The styles are not marked in this test, so the bar is looked up by its exact rectangle among
  // everything DrawChart records.
  bool found = false;
  for (const CanvasCommand& command : canvas.Commands())
    found |= command.kind == CanvasCommandKind::fillRect && command.rect == expected;
  EXPECT_TRUE(found);
  EXPECT_TRUE(used.barStyles[3]);
  // Style 4 is the one a critical task takes, as the roll-up test shows. A plain task must not
  // mark it as used.
  EXPECT_FALSE(used.barStyles[4]);
}

// The times a and b are in days, with b the end of the last day, so a finish on day 4 is passed as
// 5. A percent of 0 asks for the bar over its whole length.
struct ExtentCase {
  const char* name;
  int style;
  int a;
  int b;
  double percent;
  int x1;
  int x2;
};

TEST_F(BarchartPainterTest, BarEndsFollowTheirStyle) {
  UseMarkedStyles();
  plan.Add(kTaskNormal, 2, 4);
  // Days 2 to 5 give 265 + 42 - 1 = 306 and 265 + 105 = 370 before the style has its say.
  // Pulled-in styles turn that into 307 and 369, float styles into 307 and 370, and a milestone
  // keeps 306 and 370. Ends far outside are held 20 pixels beyond the chart: 261 - 20 = 241 plus
  // the float's pixel on the left, 674 + 20 = 694 on the right.
  const ExtentCase cases[] = {
      {"normal pulled in", 3, 2, 5, 0, 307, 369},
      {"summary pulled in", 10, 2, 5, 0, 307, 369},
      {"baseline pulled in", 6, 2, 5, 0, 307, 369},
      {"monitor pulled in", 26, 2, 5, 0, 307, 369},
      {"hammock actual pulled in", 32, 2, 5, 0, 307, 369},
      {"start milestone not pulled", 16, 2, 5, 0, 306, 370},
      {"free float a pixel later", 0, 2, 5, 0, 307, 370},
      {"start float a pixel later", 2, 2, 5, 0, 307, 370},
      // 2 + 3 x 50 % = 3.5; 73.5 pixels truncated, one before the point.
      {"percent from x1", 8, 2, 5, 50, 307, 337},
      {"summary percent", 15, 2, 5, 50, 307, 337},
      {"monitor percent", 29, 2, 5, 50, 307, 337},
      {"hammock percent", 33, 2, 5, 50, 307, 337},
      // 2.06 x 21 = 43.26: the point's pixel is x1; the bar is 1 wide.
      {"equal ends one pixel wide", 8, 2, 5, 2, 307, 308},
      {"clamped 20 px left, float +1", 0, -100, 5, 0, 242, 370},
      {"clamped 20 px right", 3, 2, 100, 0, 307, 694},
  };
  for (const ExtentCase& c : cases) {
    canvas.Clear();
    // The style is passed in directly, so the same normal task can serve for the summary, monitor
    // and hammock cases as well.
    Painter().DrawBar(canvas, &plan.tasks[0], c.a, c.b, kU, c.style, c.percent, nullptr, true, false);
    const std::vector<Bar> bars = Bars();
    // Stops the test before bars[0] is read from an empty list.
    ASSERT_EQ(bars.size(), 1u) << c.name;
    EXPECT_EQ(bars[0].style, c.style) << c.name;
    EXPECT_EQ(bars[0].rect.left, c.x1) << c.name;
    EXPECT_EQ(bars[0].rect.right, c.x2) << c.name;
  }
}

TEST_F(BarchartPainterTest, BarsOutsideTheChartOrWithoutAShapeAreSkippedButMarkedUsed) {
  UseMarkedStyles();
  BarchartPainter painter = Painter();
  // The task pointer may be null: the bar then depends on the times and the style alone. Days -100
  // to -50 end left of the chart, and days 100 to 120 in the next call begin right of it.
  painter.DrawBar(canvas, nullptr, -100, -50, kU, 3, 0, nullptr, true, false);
  painter.DrawBar(canvas, nullptr, 100, 120, kU, 4, 0, nullptr, true, false);
  // Changed after the painter was built and still expected to count, so the painter has to read
  // the settings when it draws and not copy them on construction.
  settings.m_barStyles[5].Value(ShapeStyle::kBarStyle) = 0;
  painter.DrawBar(canvas, nullptr, 2, 5, kU, 5, 0, nullptr, true, false);
  EXPECT_TRUE(canvas.Commands().empty());
  // The flags are set before the tests for position and shape, so a style counts as used even when
  // its bar leaves no mark on the canvas.
  EXPECT_TRUE(used.barStyles[3] && used.barStyles[4] && used.barStyles[5]);
}

TEST_F(BarchartPainterTest, BaselineOnlyWithPercentInNormalCarriesThePercentOnTheBaselineBar) {
  UseMarkedStyles();
  settings.m_showBaseline = 1;
  // Mode 'o' leaves out the current bar, so style 3 must be missing below. What remains is the
  // baseline bar, style 6, and then the percent bar, style 8, on top of it.
  settings.m_baselineMode = u'o';
  settings.m_percentCompleteDisplay = 1;
  CTask& task = plan.Add(kTaskNormal, 2, 4);
  task.TargetStart = 1;
  task.TargetFinish = 3;
  task.PercentComplete = 40;
  // The late finish lies past the finish on day 4, yet no float bar may appear beside the
  // baseline.
  task.LateFinish = 9;
  task.ActualStart = 2;
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  EXPECT_EQ(BarStyles(), (std::vector<int>{6, 8}));
  // The percent bar lies in the usual band, 10 % of 16 pixels below the bar's top: 53 + 1 = 54.
  EXPECT_EQ(Bars()[1].rect.top, kU + 1);
}

TEST_F(BarchartPainterTest, TwoSplitGapsGiveADottedBarUnderThreeSolidPieces) {
  UseMarkedStyles();
  CTask& task = plan.Add(kTaskNormal, 2, 12);
  task.SplitCount = 2;
  // A pair holds the last day before a gap and the day work resumes. {4, 6} leaves day 5 empty;
  // {8, 9} leaves no day empty but still cuts the bar in two at day 9.
  plan.splits[0] = {{4, 6}, {8, 9}};
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  const std::vector<Bar> bars = Bars();
  ASSERT_EQ(bars.size(), 3u);
  // [2, 5), [6, 9), [9, 13), each pulled in by a pixel.
  EXPECT_EQ(bars[0].rect.left, kChartLeft + 42);
  EXPECT_EQ(bars[0].rect.right, kChartLeft + 105 - 1);
  EXPECT_EQ(bars[1].rect.left, kChartLeft + 126);
  EXPECT_EQ(bars[1].rect.right, kChartLeft + 189 - 1);
  EXPECT_EQ(bars[2].rect.left, kChartLeft + 189);
  EXPECT_EQ(bars[2].rect.right, kChartLeft + 273 - 1);
  // Dots every 4 pixels from 306 to 306 + (538 - 306) / 4 x 4, drawn first,
  // on the band's bottom line.
  ASSERT_EQ(Count(CanvasCommandKind::rectangle), 59);
  // The dots have to be recorded before the solid pieces, so that the pieces cover them and they
  // stay visible only in the gaps.
  EXPECT_EQ(canvas.Commands().front().kind, CanvasCommandKind::rectangle);
  EXPECT_EQ(canvas.Commands().front().rect, (CanvasRect{306, kU + 12, 308, kU + 14}));
  // Drawing the dotted bar and the pieces must leave the task's own style at its default; anything
  // left behind would change the next paint.
  EXPECT_EQ(plan.tasks[0].ShapeStyles[0], ShapeStyle{});
}

TEST_F(BarchartPainterTest, HideSummaryFloatLeavesFloatOnNormalTasksOnly) {
  UseMarkedStyles();
  settings.m_floatDisplay = 2;
  // Both tasks get the same dates, so a difference in the result can come only from the task type.
  // Early start 2 before start 4 gives start float, and late finish 9 after finish 6 gives total
  // float.
  for (const int type : {kTaskSummary, kTaskNormal}) {
    CTask& task = plan.Add(type, 4, 6);
    task.EarlyStart = 2;
    task.LateFinish = 9;
    task.FreeFloat = 2;
  }
  BarchartPainter painter = Painter();
  painter.DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  EXPECT_EQ(BarStyles(), (std::vector<int>{10}));
  canvas.Clear();
  // The task index and the y of the row are separate arguments, so task 1 can be drawn here at the
  // height of the first row.
  painter.DrawTaskBars(canvas, 1, kHeader, kLayerBars);
  // The order is start float, the bar itself, total float and then free float, so the shorter free
  // float lands on top of the total float.
  EXPECT_EQ(BarStyles(), (std::vector<int>{2, 3, 1, 0}));
  // The three values seen in these tests: 0 shows float, 1 hides it, and 2 hides it on summaries
  // but keeps it on normal tasks.
  settings.m_floatDisplay = 1;
  canvas.Clear();
  painter.DrawTaskBars(canvas, 1, kHeader, kLayerBars);
  EXPECT_EQ(BarStyles(), (std::vector<int>{3}));
}

TEST_F(BarchartPainterTest, AStartMilestonesTotalFloatStartsAtItsCurrentStart) {
  UseMarkedStyles();
  settings.m_floatDisplay = 0;
  CTask& task = plan.Add(kTaskStartMilestone, 5, 5);
  // Late finish 8 counts in full, so the float runs from 5 to 9: 265 + 105 = 370 to 265 + 189 =
  // 454. Starting after the finish day would move the left end to 391.
  task.LateFinish = 8;
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  const std::vector<Bar> bars = Bars();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].style, 1);
  // From time 5 (its start), a float bar's x1 + 1.
  EXPECT_EQ(bars[0].rect.left, kChartLeft + 105);
  EXPECT_EQ(bars[0].rect.right, kChartLeft + 189);
}

TEST_F(BarchartPainterTest, TheCriticalStartMarkNeedsStartFloatAtTheLimitAndFinishFloatAboveIt) {
  UseMarkedStyles();
  settings.m_showCriticalityAtStart = 1;
  struct Case {
    int startFloat;
    int finishFloat;
    bool critical;
    bool veryCritical;
  };
  // With a start float of 0 the finish float decides: 5 sets the critical mark, 0 does not. A
  // start float of 3 is above the limit, and -2 is below it, which gives the very critical mark in
  // place of the critical one.
  for (const Case& c : {Case{0, 5, true, false}, Case{0, 0, false, false}, Case{3, 5, false, false},
                        Case{-2, 5, false, true}}) {
    // The plan is emptied so that the new task is index 0 again, and the flags are reset because
    // drawing only adds to them. Otherwise a mark from one case would carry over into the next.
    plan.tasks.clear();
    used = {};
    CTask& task = plan.Add(kTaskNormal, 2, 4);
    task.TotalStartFloat = c.startFloat;
    task.TotalFloat = c.finishFloat;
    Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
    EXPECT_EQ(used.barStyles[34], c.critical) << c.startFloat << "/" << c.finishFloat;
    EXPECT_EQ(used.barStyles[35], c.veryCritical) << c.startFloat << "/" << c.finishFloat;
  }
}

TEST_F(BarchartPainterTest, AnIgnoredTaskDrawsNothingInAnyLayer) {
  UseMarkedStyles();
  settings.m_showBaseline = 1;
  CTask& task = plan.Add(kTaskStartMilestone, 2, 2);
  task.TargetStart = 2;
  task.LateFinish = 6;
  task.IgnoreTask = true;
  BarchartPainter painter = Painter();
  for (const int layer : {kLayerTaskDowntime, kLayerCurtain, kLayerBars, kLayerSymbols, kLayerRollups})
    painter.DrawTaskBars(canvas, 0, kHeader, layer);
  EXPECT_TRUE(canvas.Commands().empty());
  // The same task now draws, which shows that the empty canvas above came from IgnoreTask and not
  // from dates or settings that had nothing to show.
  task.IgnoreTask = false;
  painter.DrawTaskBars(canvas, 0, kHeader, kLayerSymbols);
  EXPECT_FALSE(canvas.Commands().empty());
  EXPECT_TRUE(used.barStyles[16] && used.barStyles[19]);
}

// ---- Background, data date and progress line ----

bool HasColour(const RecordingCanvas& canvas, ColourRef colour) {
  // Looks at the brushes of filled rectangles and polygons and leaves lines out, so a pen of the
  // same colour does not count as shading.
  for (const CanvasCommand& command : canvas.Commands()) {
    if (command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).colour == colour) return true;
    if (command.kind == CanvasCommandKind::polygon && canvas.BrushOf(command).colour == colour) return true;
  }
  return false;
}

TEST_F(BarchartPainterTest, DataDateStyleNoneDrawsNeitherTheShadingNorTheLine) {
  plan.Add(kTaskNormal, 2, 4);
  plan.dataDate = 6;
  settings.m_colourBeforeDataDate = 0x123456;
  Painter().DrawChartBackground(canvas);
  ASSERT_TRUE(HasColour(canvas, 0x123456));
  // 265 + 126 - 1: the shading ends at the data date's x.
  bool shaded = false;
  for (const CanvasCommand& command : canvas.Commands())
    shaded |= command.kind == CanvasCommandKind::fillRect && command.rect == CanvasRect{261, kHeader + 1, 390, 386};
  EXPECT_TRUE(shaded);

  // Style 0 removes the shading along with the line, although the shading colour is still set.
  settings.m_timescaleLines[5].style = 0;
  canvas.Clear();
  Painter().DrawChartBackground(canvas);
  EXPECT_FALSE(HasColour(canvas, 0x123456));
  canvas.Clear();
  Painter().DrawChart(canvas);
  // Row lines may still appear, so lines are allowed as long as they are level. An upright one
  // would be the data date line, and a polyline the progress line.
  for (const CanvasCommand& command : canvas.Commands()) {
    EXPECT_NE(command.kind, CanvasCommandKind::polyline);
    if (command.kind == CanvasCommandKind::line) {
      EXPECT_EQ(command.points[0].y, command.points[1].y);
    }
  }
}

TEST_F(BarchartPainterTest, AShadedProgressLineClosesBesideTheSheet) {
  settings.m_timescaleOption1 = 4;
  // The finish day counts, so days 2 to 9 are 8 days long and 50 % of them ends at 6, two days
  // short of the data date.
  CTask& task = plan.Add(kTaskNormal, 2, 9);
  task.ActualStart = 2;
  task.PercentComplete = 50;
  plan.dataDate = 8;
  Painter().DrawChartBackground(canvas);
  const CanvasCommand* polygon = nullptr;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::polygon) polygon = &command;
  ASSERT_NE(polygon, nullptr);
  const int y0 = kHeader + 1;
  const int x0 = kChartLeft + 168 - 1;
  ASSERT_GE(polygon->points.size(), 4u);
  // The outline begins and ends at x 259, two pixels inside the sheet that ends at 261, and runs
  // two pixels past the chart at top and bottom. Its closing edge therefore lies outside the
  // chart.
  EXPECT_EQ(polygon->points.front(), (CanvasPoint{259, y0 - 2}));
  EXPECT_EQ(polygon->points[1], (CanvasPoint{x0, y0 - 2}));
  // The row's point: 2 + 8 x 50 % = 6, at the bar's middle.
  EXPECT_EQ(polygon->points[2], (CanvasPoint{kChartLeft + 126 - 1, y0 + kBarOffset + kBarHeight / 2}));
  EXPECT_EQ(polygon->points.back(), (CanvasPoint{259, 386 + 2}));
  // The polygon is fill only; an outline would draw the closing edges as well as the progress
  // line.
  EXPECT_EQ(canvas.PenOf(*polygon).style, PenStyle::null);
}

// ---- Row lines and order ----

std::vector<int> LineRows(const RecordingCanvas& canvas) {
  // Turns the y of a level line into a row number by whole division: y 150 gives (150 - 50) / 20 =
  // 5. A line one pixel higher, at 149, would count as row 4.
  std::vector<int> rows;
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::line && command.points[0].y == command.points[1].y)
      rows.push_back((command.points[0].y - kHeader) / kRowHeight);
  return rows;
}

TEST_F(BarchartPainterTest, RuleLinesEveryFiveRowsRunDownToTheBottomPastTheTasks) {
  settings.m_timescaleLines[5].style = 0;
  settings.m_ruleLineEvery = 5;
  settings.m_ruleLineStyle = 1;
  // Three tasks fill rows 0 to 2, so the lines expected at rows 5, 10 and 15 lie below the last
  // task.
  for (int i = 0; i < 3; ++i) plan.Add(kTaskNormal, 2, 4);
  Painter().DrawChart(canvas);
  // (386 - 50) / 20 + 1 = 17 rows.
  EXPECT_EQ(LineRows(canvas), (std::vector<int>{5, 10, 15}));
}

TEST_F(BarchartPainterTest, ThickRowLinesAreThinOnScreenAndThickOnPaper) {
  Painter().DrawRowLine(canvas, 0, 10, 100, 7, 0xC0C0C0);
  Painter(true).DrawRowLine(canvas, 0, 20, 100, 7, 0xC0C0C0);
  Painter(true).DrawRowLine(canvas, 0, 30, 100, 3, 0x00FF00);
  // Style 0 draws nothing, which is why four calls leave three lines and why commands[2] is the
  // dotted line on paper.
  Painter().DrawRowLine(canvas, 0, 40, 100, 0, 0x00FF00);
  ASSERT_EQ(Count(CanvasCommandKind::line), 3);
  const auto& commands = canvas.Commands();
  // Thin solid on screen, and a grid-grey line of a thick style is black.
  EXPECT_EQ(canvas.PenOf(commands[0]).width, 1);
  EXPECT_EQ(canvas.PenOf(commands[0]).style, PenStyle::solid);
  EXPECT_EQ(canvas.PenOf(commands[0]).colour, 0u);
  EXPECT_GT(canvas.PenOf(commands[1]).width, 1);
  EXPECT_EQ(canvas.PenOf(commands[1]).colour, 0u);
  // Alternate dots print solid and black.
  EXPECT_EQ(canvas.PenOf(commands[2]).style, PenStyle::solid);
  EXPECT_EQ(canvas.PenOf(commands[2]).colour, 0u);
}

TEST_F(BarchartPainterTest, PrintingClearsTheUsedStyleFlags) {
  used.barStyles[4] = true;
  used.downtime = true;
  // Building the painter is enough; nothing has to be drawn. A screen painter keeps the flags,
  // while the paper painter below starts with them cleared.
  Painter();
  EXPECT_TRUE(used.barStyles[4]);
  Painter(true);
  EXPECT_FALSE(used.barStyles[4]);
  EXPECT_FALSE(used.downtime);
}

TEST_F(BarchartPainterTest, RowLinesComeFirstAndTheDataDateLineLast) {
  UseMarkedStyles();
  // The totals line is drawn after the data date line, so it would upset the search for the last
  // row line.
  settings.m_showTotals = 0;
  plan.dataDate = 3;
  // The first and third tasks are start milestones and give the symbols. The middle one takes the
  // type two below, so this line depends on how the task types are numbered.
  for (int i = 0; i < 3; ++i) plan.Add(kTaskStartMilestone + (i == 1 ? -2 : 0), 2 + i, 4 + i);
  Painter().DrawChart(canvas);
  const auto& commands = canvas.Commands();
  // Starting at the size of the list stands for "not found": std::min replaces it on the first
  // hit, and the ASSERT_LT checks below fail if there was none.
  std::size_t firstBar = commands.size();
  std::size_t lastBar = 0;
  std::size_t firstSymbol = commands.size();
  std::size_t lastRowLine = 0;
  std::size_t dataDateLine = 0;
  const int dataDateX = kChartLeft + 63 - 1;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const CanvasCommand& command = commands[i];
    // The height test leaves out thin fills; a marked bar is 13 pixels high, from 54 to 67.
    if (command.kind == CanvasCommandKind::fillRect && command.rect.Height() > 10 &&
        canvas.BrushOf(command).colour >= kStyleColour) {
      firstBar = std::min(firstBar, i);
      lastBar = i;
    }
    if (command.kind == CanvasCommandKind::polygon) firstSymbol = std::min(firstSymbol, i);
    if (command.kind == CanvasCommandKind::line && command.points[0].y == command.points[1].y) lastRowLine = i;
    if (command.kind == CanvasCommandKind::line && command.points[0].x == dataDateX &&
        command.points[1].x == dataDateX)
      dataDateLine = i;
  }
  ASSERT_LT(firstBar, commands.size());
  ASSERT_LT(firstSymbol, commands.size());
  EXPECT_LT(lastRowLine, firstBar);
  // Bars, then the milestones' symbols, then the data date line.
  EXPECT_LT(lastBar, firstSymbol);
  EXPECT_GT(dataDateLine, firstSymbol);
  // The line runs down to the chart's full height of 386, far below the three rows, which end at y
  // 110.
  EXPECT_EQ(commands[dataDateLine].points[1].y, 386);
}


// ---- Sheets ----

TEST_F(BarchartPainterTest, OutlineLevelsPastNineTakeLevelNinesColours) {
  settings.m_outlineRowColour[9] = 0x010203;
  settings.m_outlineTextColour[9] = 0x040506;
  settings.m_outlineRowColour[2] = 0x070809;
  CTask& deep = plan.Add(kTaskSummary, 2, 4);
  // Level 12 has no colours of its own and is held at 9, the highest level set up here.
  deep.SummaryLevel = 12;
  BarchartPainter painter = Painter();
  EXPECT_EQ(painter.GetRowBackColour(deep, false), 0x010203u);
  EXPECT_EQ(painter.GetTaskTextColour(deep, true), 0x040506u);
  deep.SummaryLevel = 2;
  // A summary takes its outline colour whatever the alternate-row flag says; for a normal task
  // that flag picks the first or the second row colour.
  EXPECT_EQ(painter.GetRowBackColour(deep, true), 0x070809u);
  // Normal tasks take the alternate row colours; a task's own colour wins.
  CTask& normal = plan.Add(kTaskNormal, 2, 4);
  EXPECT_EQ(painter.GetRowBackColour(normal, false), settings.m_alternateRowColour1);
  EXPECT_EQ(painter.GetRowBackColour(normal, true), settings.m_alternateRowColour2);
  // The first value is the text colour and the second the background, as the two checks below
  // show.
  plan.colours[1] = {0x111111, 0x222222, false};
  EXPECT_EQ(painter.GetRowBackColour(plan.tasks[1], true), 0x222222u);
  EXPECT_EQ(painter.GetTaskTextColour(plan.tasks[1], true), 0x111111u);
  // Paper shows row colours only when asked.
  BarchartPainter paper = Painter(true);
  EXPECT_EQ(paper.GetRowBackColour(plan.tasks[0], false), 0xFFFFFFu);
}

TEST_F(BarchartPainterTest, PaperLeavesRowsWhiteWhenTheOutlineSchemeIsNotPrinted) {
  settings.m_outlineRowColour[0] = 0x070809;
  plan.Add(kTaskSummary, 2, 4);
  plan.Add(kTaskNormal, 2, 4);
  plan.Add(kTaskNormal, 2, 4);
  plan.colours[2] = {-1, 0x222222, false};
  struct Case {
    bool asked;
    std::uint32_t printScheme;
    ColourRef summaryBack;
    ColourRef normalBack;
  };
  // Row colours reach the paper only when they are asked for and the scheme is set to print as
  // well. With either one missing, summary and normal rows alike fall back to white.
  for (const Case& c : {Case{true, 1, 0x070809, settings.m_alternateRowColour1}, Case{true, 0, 0xFFFFFF, 0xFFFFFF},
                        Case{false, 1, 0xFFFFFF, 0xFFFFFF}}) {
    settings.m_outlineColourMode = c.printScheme;
    BarchartPainter paper = Painter(true);
    // The request belongs to the painter and not to the settings, so it has to be made again for
    // each paper painter.
    paper.SetPrintRowColours(c.asked);
    EXPECT_EQ(paper.GetRowBackColour(plan.tasks[0], false), c.summaryBack) << c.asked << c.printScheme;
    EXPECT_EQ(paper.GetRowBackColour(plan.tasks[1], false), c.normalBack) << c.asked << c.printScheme;
    // A task's own background prints whatever the scheme.
    EXPECT_EQ(paper.GetRowBackColour(plan.tasks[2], false), 0x222222u);
  }
}

TEST_F(BarchartPainterTest, AnOwnBarColourShowsUnlessTheViewIgnoresIndividualStyles) {
  constexpr ColourRef kRed = 0x0000FF;
  UseMarkedStyles();
  settings.m_showTotals = 0;
  // Only the colour is the task's own. The red 0x0000FF is not one of the marked colours, so a red
  // fill can have come only from this task's style.
  plan.Add(kTaskNormal, 2, 6).ShapeStyles[0].Value(ShapeStyle::kColor1) = static_cast<int>(kRed);
  Painter().DrawChart(canvas);
  // Fills() counts filled rectangles alone, so the data date line, which has the same red, cannot
  // make this pass.
  EXPECT_FALSE(Fills(kRed).empty());
  canvas.Clear();
  settings.m_useIndividualStyles = 0;
  Painter().DrawChart(canvas);
  EXPECT_TRUE(Fills(kRed).empty());
  // Guards against an empty canvas, on which the check for missing red would pass without proving
  // anything.
  EXPECT_FALSE(canvas.Commands().empty());
}

TEST_F(BarchartPainterTest, AFontChangeWordSetsAndClearsTheTypesStyleBits) {
  settings.m_taskKindText[kTaskNormal].style = 1;
  CTask& task = plan.Add(kTaskNormal, 2, 4);
  // The low byte holds the bits to set and the high byte the bits to clear: the type's style 1
  // with 2 added and 1 taken away leaves 2.
  task.FontStyle = 0x0102;
  EXPECT_EQ(Painter().TaskFontBits(task), 2);
  settings.m_useIndividualStyles = 0;
  EXPECT_EQ(Painter().TaskFontBits(task), 1);
}

TEST_F(BarchartPainterTest, IndicatorValuesOneToEightDrawColouredDiscs) {
  plan.Add(kTaskNormal, 2, 4);
  BarchartPainter painter = Painter();
  // The arguments are the cell's top 60, its left 100 and its right 150. A value between two whole
  // numbers, such as 2.4, gets no disc.
  painter.DrawIndicatorCell(canvas, 60, 100, 150, plan.ParseNumber("2.4"));
  EXPECT_TRUE(canvas.Commands().empty());
  painter.DrawIndicatorCell(canvas, 60, 100, 150, plan.ParseNumber("3"));
  ASSERT_EQ(Count(CanvasCommandKind::ellipse), 2);
  const CanvasCommand& disc = canvas.Commands()[0];
  // e = min(50, 20) = 20, less a quarter: 15; centred at 125 + 2.
  EXPECT_EQ(disc.rect, (CanvasRect{120, 62, 135, 77}));
  EXPECT_EQ(canvas.BrushOf(disc).kind, BrushKind::linearGradient);
  EXPECT_EQ(canvas.BrushOf(disc).stops[1], MakeRgb(255, 0, 0));
  // The second ellipse shares the first one's top left corner but is a pixel smaller each way.
  EXPECT_EQ(canvas.Commands()[1].rect, (CanvasRect{120, 62, 134, 76}));
}

class SheetPainterTest : public BarchartPainterTest {
 protected:
  SheetPainterTest() {
    settings.m_leftColumnCount = 3;
    settings.m_rightColumnCount = 1;
    // Widths are in characters of 7 pixels, so the columns are 70, 140, 210 and 56 pixels wide.
    // The first three belong to the left sheet and the last to the right one.
    const int widths[] = {10, 20, 30, 8};
    for (int c = 0; c < 4; ++c) {
      settings.m_columns[static_cast<std::size_t>(c)].m_nWidth = widths[c];
      settings.m_columns[static_cast<std::size_t>(c)].m_strHeading1 = "H" + std::to_string(c);
    }
    settings.m_showTotals = 1;
    settings.m_columns[3].m_bTotal = 1;
    geometry.m_totalsHeight = 18;
    // The totals row is taken out of the chart's height: 386 - 18 = 368. The two values have to
    // change together.
    geometry.m_chartHeight = 386 - 18;
    for (int i = 0; i < 3; ++i) plan.Add(kTaskNormal, 2, 4).ID = std::to_string(i + 1);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::text) texts.push_back(command.text);
    return texts;
  }
  bool HasText(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Hides the fixture's Paint(bool) and draws the two sheets without the chart, so row fills and
  // texts found afterwards come from the sheets. The owner and the edge table are handed over
  // first because the headings are drawn with them.
  void Paint(BarchartPainter& painter) {
    painter.SetHeadingOwner(&owner);
    painter.SetColumnEdges(&edges);
    painter.DrawLeftHeadings(canvas);
    painter.DrawLeftCells(canvas);
    painter.DrawRightHeadings(canvas);
    painter.DrawRightCells(canvas);
  }
  CViewBarchart owner{nullptr};
  // Filled while painting and read by the tests afterwards. Left columns come first and right
  // columns follow, so with three on the left the right sheet's first column is entry 3.
  BarchartColumnEdges edges;
};

TEST_F(SheetPainterTest, TheEdgeTableMarksAHeadingPastTheSheetEdge) {
  BarchartPainter painter = Painter();
  Paint(painter);
  ASSERT_EQ(edges.leftCount, 3);
  // From the 14-pixel strip: 70, 140 and 210 pixels; the last passes 261.
  EXPECT_EQ(edges.edges[0], (std::array<int, 2>{14, 84}));
  EXPECT_EQ(edges.edges[1], (std::array<int, 2>{84, 224}));
  EXPECT_EQ(edges.edges[2], (std::array<int, 2>{224, BarchartColumnEdges::kBeyondSheet}));
  ASSERT_EQ(edges.rightCount, 1);
  EXPECT_EQ(edges.edges[3], (std::array<int, 2>{677, 733}));
  // The totals row: the label under the first column, the right column's
  // total right-aligned under it.
  EXPECT_TRUE(HasText("TOTALS"));
  EXPECT_TRUE(HasText("103"));
}

TEST_F(SheetPainterTest, TheTotalsLabelNeedsTheLeftSheetAtItsFirstColumn) {
  BarchartPainter painter = Painter();
  // Scrolls the left sheet on by one column. Edge entries count from the first column shown, so
  // entry 0 now describes column 1: 14 + 140 = 154.
  painter.SetFirstColumns(1, 0);
  Paint(painter);
  EXPECT_FALSE(HasText("TOTALS"));
  EXPECT_FALSE(HasText("H0"));
  EXPECT_EQ(edges.edges[0], (std::array<int, 2>{14, 154}));
}

TEST_F(SheetPainterTest, AColumnHiddenOnPaperHasAPlainHeadingOnScreenAndNoWidthOnPaper) {
  settings.m_columns[1].m_bNoPrint = 1;
  BarchartPainter screen = Painter();
  Paint(screen);
  EXPECT_TRUE(HasText("H1"));
  // Heading cells: gradients, except the hidden column's white rectangle.
  int plain = 0;
  // Adds one for each match. Column 1 begins at 14 + 70 = 84, and asking for top 0 keeps its cells
  // further down out of the count.
  for (const CanvasCommand& command : canvas.Commands())
    plain += command.kind == CanvasCommandKind::rectangle && command.rect.left == 84 && command.rect.top == 0 &&
             canvas.BrushOf(command).kind == BrushKind::solid;
  EXPECT_EQ(plain, 1);

  canvas.Clear();
  BarchartPainter paper = Painter(true);
  Paint(paper);
  EXPECT_FALSE(HasText("H1"));
  // Column 2 follows column 0 directly on paper.
  bool next = false;
  // On paper the first column starts at x 0, without the 14-pixel strip of the screen. Column 2
  // then begins at 70, and its text sits 4 pixels in.
  for (const CanvasCommand& command : canvas.Commands())
    next |= command.kind == CanvasCommandKind::text && command.text == "H2" && command.rect.left == 70 + 4;
  EXPECT_TRUE(next);
}

TEST_F(SheetPainterTest, CellsShowTheirTasksInTheirRowColoursAndRowsPastTheEndStayEmpty) {
  BarchartPainter painter = Painter();
  Paint(painter);
  for (const char* id : {"1", "2", "3"}) EXPECT_TRUE(HasText(id)) << id;
  int rowFills = 0;
  for (const CanvasCommand& command : canvas.Commands())
    rowFills += command.kind == CanvasCommandKind::fillRect &&
                (canvas.BrushOf(command).colour == settings.m_alternateRowColour1 ||
                 canvas.BrushOf(command).colour == settings.m_alternateRowColour2);
  // Three rows in each of the four columns.
  EXPECT_EQ(rowFills, 12);
}

TEST_F(SheetPainterTest, TheFirstColumnShowsEachSummarysOutlineBand) {
  settings.m_columns[0].m_nIndent = 2;
  plan.tasks[0].TaskType = kTaskSummary;
  plan.tasks[1].SummaryLevel = 1;
  // Task 1 becomes a child of summary 0, so the band is looked for in the child's row, at y 50 +
  // 20 + 1 = 71, in the colour of the parent's level 0.
  plan.parents[1] = 0;
  settings.m_outlineRowColour[0] = 0x00AA00;
  BarchartPainter painter = Painter();
  Paint(painter);
  // Indent unit 2 x 7 / 2 = 7: the band runs from the cell's left to 14 + 7.
  bool band = false;
  for (const CanvasCommand& command : canvas.Commands())
    band |= command.kind == CanvasCommandKind::fillRect && canvas.BrushOf(command).colour == 0x00AA00u &&
            command.rect.left == 14 && command.rect.right == 21 && command.rect.top == kHeader + kRowHeight + 1;
  EXPECT_TRUE(band);
}


// ---- Roll-ups ----

TEST_F(BarchartPainterTest, ANestedSummaryWithChildLinksRollsItsChildrenUpInTheTopStyle) {
  UseMarkedStyles();
  plan.Add(kTaskSummary, 2, 12);      // 0: rolls up, mode 1
  plan.Add(kTaskSummary, 2, 8);       // 1: child summary showing its links
  plan.Add(kTaskNormal, 2, 4);        // 2: grandchild
  plan.Add(kTaskNormal, 6, 8);        // 3: grandchild
  plan.Add(kTaskNormal, 10, 12);      // 4: child
  // The plan maps a child to its parent: 1 and 4 lie under summary 0, and 2 and 3 under summary 1.
  plan.parents = {{1, 0}, {2, 1}, {3, 1}, {4, 0}};
  plan.rollUpModes[0] = 1;
  plan.childLinks[1] = 1;
  settings.m_floatDisplay = 1;
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  const std::vector<Bar> bars = Bars();
  // Four tasks lie below the top summary but three bars appear: summary 1 shows its links, so its
  // children 2 and 3 are drawn in its place.
  ASSERT_EQ(bars.size(), 3u);
  // All in the top summary's main style (10) on its row; the roll-up
  // style marks style 0, so the ends are those of a float bar.
  for (const Bar& bar : bars) {
    EXPECT_EQ(bar.style, 10);
    EXPECT_EQ(bar.rect.top, kU + 1);
  }
  EXPECT_EQ(bars[0].rect.left, kChartLeft + 42);
  EXPECT_EQ(bars[1].rect.left, kChartLeft + 126);
  EXPECT_EQ(bars[2].rect.left, kChartLeft + 210);
  EXPECT_TRUE(used.barStyles[0]);

  // Mode 2: each child in its own style; the nested summary hands no style
  // down, so its children take its own roll-up style.
  plan.rollUpModes[0] = 2;
  // A critical child takes style 4 in mode 2, which tells its own style apart from the summary's
  // style 10.
  plan.tasks[4].Critical = 1;
  canvas.Clear();
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  EXPECT_EQ(BarStyles(), (std::vector<int>{10, 10, 4}));
}

TEST_F(BarchartPainterTest, WholeRowRollUpsHideTheChildrensFloatOnlyWhileTheyAreDrawn) {
  UseMarkedStyles();
  settings.m_floatDisplay = 0;
  plan.Add(kTaskSummary, 2, 12);
  CTask& child = plan.Add(kTaskNormal, 2, 4);
  // Gives the child total float from its finish on day 4 to day 9. The float has to be missing on
  // the summary's row and present on the child's own row.
  child.LateFinish = 9;
  plan.parents = {{1, 0}};
  plan.rollUpModes[0] = 3;
  BarchartPainter painter = Painter();
  painter.DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  // In mode 3 the child's bar takes the place of the summary's own: style 3 appears on the
  // summary's row and style 10 does not.
  EXPECT_EQ(BarStyles(), (std::vector<int>{3}));
  EXPECT_EQ(Bars()[0].rect.top, kU + 1);
  canvas.Clear();
  painter.DrawTaskBars(canvas, 1, kHeader + kRowHeight, kLayerBars);
  EXPECT_EQ(BarStyles(), (std::vector<int>{3, 1}));
  // Hiding the float for the roll-up must leave the shared setting as it was, or later rows would
  // lose their float too.
  EXPECT_EQ(settings.m_floatDisplay, 0);
}

TEST_F(BarchartPainterTest, AMonitorNeverDrawsItselfOrAnotherMonitor) {
  UseMarkedStyles();
  settings.m_floatDisplay = 1;
  plan.Add(kTaskMonitor, 2, 12);  // 0
  plan.Add(kTaskMonitor, 2, 6);   // 1
  plan.Add(kTaskNormal, 4, 6);    // 2
  plan.Add(kTaskNormal, 8, 9);    // 3: not selected
  plan.rollUpModes[0] = 1;
  // The list names the monitor itself, another monitor and one normal task. Only task 2 may be
  // drawn, in the monitor's style 26 from day 4: 265 + 84 = 349.
  plan.watched[0] = {0, 1, 2};
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  const std::vector<Bar> bars = Bars();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].style, 26);
  EXPECT_EQ(bars[0].rect.left, kChartLeft + 84);
  // Without an entry in the monitor table nothing rolls up.
  plan.watched.clear();
  canvas.Clear();
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  EXPECT_TRUE(Bars().empty());
}

TEST_F(BarchartPainterTest, AStartMilestoneChildWithTwoBaselineDatesGetsTwoSymbols) {
  UseMarkedStyles();
  settings.m_showBaseline = 1;
  // Mode 'u' puts the baseline underneath the current dates, so the two target dates, 3 and 6,
  // each ask for a symbol of their own.
  settings.m_baselineMode = u'u';
  plan.Add(kTaskSummary, 2, 12);
  CTask& milestone = plan.Add(kTaskStartMilestone, 4, 4);
  milestone.TargetStart = 3;
  milestone.TargetFinish = 6;
  plan.parents = {{1, 0}};
  plan.rollUpModes[0] = 1;
  Painter().DrawTaskBars(canvas, 0, kHeader, kLayerBars);
  // Each symbol is an outline polygon with a shadow; two sit a bar height
  // lower (the baseline underneath).
  std::vector<int> lefts;
  // Symbols are counted by the fill colour of style 13, one for each baseline date; polygons in
  // another colour stay out of the count.
  for (const CanvasCommand& command : canvas.Commands())
    if (command.kind == CanvasCommandKind::polygon && canvas.BrushOf(command).colour == kStyleColour + 13)
      lefts.push_back(command.rect.left);
  EXPECT_EQ(lefts.size(), 2u);
}

}  // namespace
}  // namespace quel
