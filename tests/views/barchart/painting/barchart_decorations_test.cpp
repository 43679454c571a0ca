// Downtime, the curtain and the risk marks against the display list (see
// barchart_painter_fixture.h for the geometry: a day is 21 pixels from
// x 265, rows from y 50 are 20 high). Periods are days here.
#include <gtest/gtest.h>

#include <vector>

#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"
#include "views/barchart/geometry/downtime_runs.h"
#include "views/barchart/styles/individual_style_parts.h"

namespace quel {
namespace {

// Paints small plans through the fixture and compares the recorded drawing commands with
// rectangles and points worked out by hand. A test fills plan and settings, calls Paint, then
// picks commands out of canvas by brush colour or by kind. A command's place in the list is its
// drawing order, so a lower index lies underneath. Where a test paints again it clears the canvas
// first, so that old commands do not count. The last test paints nothing and calls the search for
// non-working runs directly.
constexpr ColourRef kDowntime = 0x0000AA;
constexpr ColourRef kCurtain = 0x0000BB;
constexpr ColourRef kDecoratedBarColour = 0x0000CC;
constexpr ColourRef kGrey = MakeRgb(128, 128, 128);
constexpr int kDecoratedBarTop = 50 + 2 + 1;  // bar top of row 0

// Both ends of a pair are inclusive and a set bit means non-working: {3, 4} marks days 3 and 4 out
// of 400.
CalendarBitmap Calendar(std::initializer_list<std::pair<int, int>> nonWorking) {
  CalendarBitmap bits(400);
  for (const auto& [first, last] : nonWorking) bits.SetRange(first, last, true);
  return bits;
}

class BarchartDecorationsTest : public BarchartPainterFixture {
 protected:
  // Downtime, curtain and bars each get a colour of their own, because Fills and FirstFill tell
  // them apart by colour alone. Links are off since they would add polygons, round rectangles and
  // texts, which the tests count by kind.
  BarchartDecorationsTest() {
    settings.m_downtimeStyleA = MarkedStyle(kDowntime);
    settings.m_downtimeStyleB = MarkedStyle(kCurtain);
    settings.m_showLinks = 0;
    // Bars in a colour of their own, apart from every decoration.
    for (ShapeStyle& style : settings.m_barStyles) style = MarkedStyle(kDecoratedBarColour);
  }
  // A run of days from a to b is drawn from 264 + 21a + 1 to 265 + 21(b + 1) - 1.
  static CanvasRect Run(int a, int b, int top, int height) {
    // Run(3, 4, 50, 20) gives left 264 + 63 + 1 = 328, right 265 + 105 - 1 = 369, top 50 and
    // bottom 70.
    return {265 - 1 + 21 * a + 1, top, 265 + 21 * (b + 1) - 1, top + height};
  }
  // The pointers lead into the canvas's own list, in drawing order. Use them before the canvas is
  // cleared or painted again.
  std::vector<const CanvasCommand*> Commands(CanvasCommandKind kind) const {
    std::vector<const CanvasCommand*> found;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == kind) found.push_back(&command);
    return found;
  }
};

TEST_F(BarchartDecorationsTest, TaskDowntimeFillsTheNonWorkingRunsOfTheTasksCalendarsOverTheWholeRow) {
  plan.Add(kTaskNormal, 2, 8);
  plan.calendars[0] = Calendar({{3, 4}, {10, 10}});
  plan.calendars[1] = Calendar({{4, 6}});
  plan.taskCalendars[0] = {0, 1, 0};  // reached twice, counted once
  Paint();
  // Days 3 to 4 and 4 to 6 overlap and come out as one run. Day 10 lies after the task's finish on
  // day 8 and is still filled, so the task's dates do not limit its downtime.
  const std::vector<CanvasRect> expected{Run(3, 6, 50, 20), Run(10, 10, 50, 20)};
  EXPECT_EQ(Fills(kDowntime), expected);
  EXPECT_TRUE(used.downtime);
}

TEST_F(BarchartDecorationsTest, ATaskWithoutCalendarsHasNoDowntime) {
  plan.Add(kTaskNormal, 2, 8);
  plan.taskCalendars[0] = {7};  // no such calendar
  Paint();
  EXPECT_TRUE(Fills(kDowntime).empty());
}

TEST_F(BarchartDecorationsTest, TheZoomLevelDecidesWhichDowntimeShows) {
  plan.Add(kTaskNormal, 2, 8);
  plan.calendars[0] = Calendar({{3, 4}, {10, 11}});
  // Both runs are two days long, and only the second touches an exception, on day 11. That is what
  // sets them apart at zoom 4, and the run is then drawn whole, with day 10 included.
  plan.exceptions[0] = Calendar({{11, 11}});
  plan.taskCalendars[0] = {0};
  struct Case {
    int zoom;
    bool exceptionsOnly;
    std::vector<CanvasRect> runs;
  };
  // At zoom 5 the runs disappear, unless the exceptions-only setting is on, which brings back the
  // run holding the exception.
  const Case cases[] = {
      {3, false, {Run(3, 4, 50, 20), Run(10, 11, 50, 20)}},
      {4, false, {Run(10, 11, 50, 20)}},
      {5, false, {}},
      {5, true, {Run(10, 11, 50, 20)}},
  };
  for (const Case& c : cases) {
    settings.m_zoomLevel = c.zoom;
    settings.m_downtimeExceptionsOnly = c.exceptionsOnly ? 1 : 0;
    geometry.m_pixelsPerUnit = 21.0;  // keep the day width of the worked runs
    canvas.Clear();
    Paint();
    EXPECT_EQ(Fills(kDowntime), c.runs) << "zoom " << c.zoom;
  }
}

TEST_F(BarchartDecorationsTest, PastTheCalendarRangeTheRestOfTheRowIsGrey) {
  plan.Add(kTaskNormal, 2, 8);
  plan.calendarLength = 10;
  Paint();
  // From the left edge of period 10 (264 + 210) to the chart's right edge.
  const std::vector<CanvasRect> grey{{474, 50, settings.m_rightSplitterX, 70}};
  EXPECT_EQ(Fills(kGrey), grey);

  canvas.Clear();
  settings.m_downtimeMode = u'F';  // task downtime not shown
  Paint();
  EXPECT_TRUE(Fills(kGrey).empty());
}

TEST_F(BarchartDecorationsTest, TheCurtainCrossesEveryRowInItsPlace) {
  settings.m_downtimeMode = u'F';
  plan.Add(kTaskNormal, 2, 4);
  // Calendar 2 is not given to the task. The curtain finds it through m_curtainCalendarIndex, so
  // its bands do not depend on any task's calendars.
  plan.calendars[2] = Calendar({{5, 6}});
  settings.m_curtainCalendarIndex = 2;
  settings.m_curtainMode = 1;
  Paint();
  // One band a row, down to the last row drawn ((386 - 50) / 20 + 1 rows),
  // one pixel taller than the row.
  const std::vector<CanvasRect> bands = Fills(kCurtain);
  // 336 / 20 = 16, plus 1 makes 17 bands, although the plan has a single task: rows without a task
  // are crossed too.
  ASSERT_EQ(bands.size(), 17u);
  EXPECT_EQ(bands[0], Run(5, 6, 50, 21));
  // The last band starts at 50 + 320 = 370. With a height of 21 each band reaches one pixel into
  // the row below, which leaves no gap between them.
  EXPECT_EQ(bands[16], Run(5, 6, 50 + 16 * 20, 21));
  EXPECT_TRUE(used.curtain);
  // In mode 1 the curtain is drawn before the bars and so lies behind them.
  EXPECT_LT(FirstFill(kCurtain), FirstFill(kDecoratedBarColour));

  settings.m_curtainMode = 3;  // in front of the bars
  canvas.Clear();
  Paint();
  EXPECT_GT(FirstFill(kCurtain), FirstFill(kDecoratedBarColour));

  settings.m_curtainMode = 0;
  canvas.Clear();
  Paint();
  EXPECT_TRUE(Fills(kCurtain).empty());
}

TEST_F(BarchartDecorationsTest, ACurtainInFrontStaysBehindTheConstraintMarkOfItsRow) {
  settings.m_downtimeMode = u'F';
  plan.Add(kTaskNormal, 2, 4).ConstraintType = kConstraintFinishOnOrBefore;
  // Day 3 falls inside the bar of days 2 to 4, so curtain and bar really overlap.
  plan.calendars[2] = Calendar({{3, 3}});
  settings.m_curtainCalendarIndex = 2;
  settings.m_curtainMode = 3;
  Paint();
  const auto marks = Commands(CanvasCommandKind::ellipse);
  ASSERT_FALSE(marks.empty());
  const int curtain = FirstFill(kCurtain);
  // A negative index has to stop the test here, since the cast below would turn it into a huge
  // one.
  ASSERT_GE(curtain, 0);
  // The curtain lies over the bars and under the constraint mark.
  EXPECT_LT(&canvas.Commands()[static_cast<std::size_t>(curtain)], marks.front());
  EXPECT_GT(FirstFill(kCurtain), FirstFill(kDecoratedBarColour));
}

TEST_F(BarchartDecorationsTest, TheExistenceLabelSitsBeforeTheFinish) {
  plan.Add(kTaskNormal, 2, 9);
  plan.existence[0] = 37.5;
  Paint();
  // x = 265 + 21 * 10 = 475; "38%" 21 wide, 17 before it: left 437.
  const auto boxes = Commands(CanvasCommandKind::roundRect);
  ASSERT_EQ(boxes.size(), 1u);
  // The box reaches 3 pixels past the text on either side: 437 - 3 = 434 and 437 + 21 + 3 = 461.
  EXPECT_EQ(boxes[0]->rect, (CanvasRect{434, kDecoratedBarTop, 461, kDecoratedBarTop + 14}));
  EXPECT_EQ(canvas.BrushOf(*boxes[0]).colour, settings.m_existenceLozengeColour);
  const auto texts = Commands(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 1u);
  // 37.5 is shown rounded up to a whole percentage.
  EXPECT_EQ(texts[0]->text, "38%");
  EXPECT_EQ(texts[0]->textColour, settings.m_existenceTextColour);
}

TEST_F(BarchartDecorationsTest, AnIgnoredTasksExistenceLabelIsGrey) {
  plan.Add(kTaskSummary, 2, 9).IgnoreTask = true;
  plan.Add(kTaskNormal, 2, 9);
  plan.Add(kTaskNormal, 2, 9).IgnoreTask = true;
  // The two labelled tasks are ignored in different ways: task 1 through its ignored summary, task
  // 2 by its own flag. The summary has no existence value, hence two boxes and not three.
  plan.parents[1] = 0;
  plan.existence[1] = 50.0;
  plan.existence[2] = 50.0;
  Paint();
  const auto boxes = Commands(CanvasCommandKind::roundRect);
  ASSERT_EQ(boxes.size(), 2u);
  for (const CanvasCommand* box : boxes) EXPECT_EQ(canvas.BrushOf(*box).colour, MakeRgb(128, 128, 128));
  for (const CanvasCommand* text : Commands(CanvasCommandKind::text))
    EXPECT_EQ(text->textColour, MakeRgb(192, 192, 192));
}

TEST_F(BarchartDecorationsTest, TheDurationDistributionIsATranslucentTriangleOrRectangle) {
  plan.Add(kTaskNormal, 2, 9);  // remaining 8 days: base = 1 + 8 + 1 - 8 = 2
  DurationRiskShape risk;
  risk.minimum = 6.0;
  risk.mostLikely = 8.0;
  risk.maximum = 12.0;
  risk.hasMostLikely = true;
  plan.durationRisks[0] = risk;
  // Full transparency would work out as alpha 0; the painter is expected to stop at 3.
  settings.m_distributionTransparency = 100;
  Paint();
  // xs = 265 + 21 * 8, xm = 265 + 21 * 10 - 2, xe = 265 + 21 * 14 - 1;
  // 0.85 x 16 = 13 below the bar top.
  const auto shapes = Commands(CanvasCommandKind::polygon);
  ASSERT_EQ(shapes.size(), 1u);
  // Each x is the base of 2 days plus one of the durations: 2 + 6 = 8 gives 433, 2 + 8 = 10 gives
  // 473 and 2 + 12 = 14 gives 558. The first point is repeated to close the outline.
  const std::vector<CanvasPoint> triangle{{433, kDecoratedBarTop + 13}, {473, kDecoratedBarTop + 1}, {558, kDecoratedBarTop + 13}, {433, kDecoratedBarTop + 13}};
  EXPECT_EQ(shapes[0]->points, triangle);
  const CanvasBrush& brush = canvas.BrushOf(*shapes[0]);
  EXPECT_EQ(brush.colour, settings.m_distributionColour);
  EXPECT_EQ(brush.alpha, 3);  // never invisible

  struct Case {
    const char* name;
    bool hasMostLikely;
    bool active;
    double maximum;
    int polygons;
    std::vector<CanvasRect> rects;
    ColourRef colour;
  };
  // Without a most likely value the shape is a rectangle from minimum to maximum. Switched off, it
  // keeps its place and turns grey. When the maximum equals the minimum of 6 there is no width,
  // and nothing is drawn even though a most likely value is set.
  const Case cases[] = {
      {"no most likely", false, true, 12.0, 0, {{433, kDecoratedBarTop + 1, 558, kDecoratedBarTop + 14}}, settings.m_distributionColour},
      {"switched off", false, false, 12.0, 0, {{433, kDecoratedBarTop + 1, 558, kDecoratedBarTop + 14}}, MakeRgb(160, 160, 160)},
      {"minimum at the maximum", true, true, 6.0, 0, {}, settings.m_distributionColour},
  };
  for (const Case& c : cases) {
    risk.hasMostLikely = c.hasMostLikely;
    risk.active = c.active;
    risk.maximum = c.maximum;
    plan.durationRisks[0] = risk;
    settings.m_distributionTransparency = 25;
    canvas.Clear();
    Paint();
    EXPECT_EQ(static_cast<int>(Commands(CanvasCommandKind::polygon).size()), c.polygons) << c.name;
    std::vector<CanvasRect> rects;
    // The bars are filled opaque, so an alpha below 255 picks out the distribution.
    for (const CanvasCommand* fill : Commands(CanvasCommandKind::fillRect))
      if (canvas.BrushOf(*fill).alpha != 255) {
        rects.push_back(fill->rect);
        EXPECT_EQ(canvas.BrushOf(*fill).colour, c.colour) << c.name;
        // In whole numbers 25 * 255 / 100 is 63, so the alpha is 192.
        EXPECT_EQ(canvas.BrushOf(*fill).alpha, 255 - 25 * 255 / 100) << c.name;
      }
    EXPECT_EQ(rects, c.rects) << c.name;
  }
}

TEST_F(BarchartDecorationsTest, AFinishMilestonesRightTextStartsAfterItsFinish) {
  // The text expected for the start field is the task's ID, so "M" and "N" show whose text was
  // drawn.
  plan.Add(kTaskFinishMilestone, 5, 5).ID = "M";
  plan.Add(kTaskNormal, 2, 4).ID = "N";
  settings.m_defaultTaskStyles[kTaskFinishMilestone].rightText.FieldId = task_field::kStart;
  // The normal task's side texts are emptied so that the milestone's text is the one left on the
  // canvas.
  settings.m_defaultTaskStyles[kTaskNormal].rightText.FieldId = task_field::kNothing;
  settings.m_defaultTaskStyles[kTaskNormal].leftText.FieldId = task_field::kNothing;
  Paint();
  const auto texts = Commands(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "M");
  // One day after its finish: 265 + 21 * 6, then two width units.
  EXPECT_EQ(texts[0]->rect.left, 391 + 14);
  EXPECT_EQ(texts[0]->rect.top, kDecoratedBarTop + 1);
}

TEST_F(BarchartDecorationsTest, ATasksOwnTextsAndSymbolDateReplaceItsTypes) {
  CTask& task = plan.Add(kTaskNormal, 2, 4);
  task.ID = "N";
  TaskKindDefaults& kind = settings.m_defaultTaskStyles[kTaskNormal];
  for (CFieldName* text : {&kind.leftText, &kind.rightText, &kind.aboveText, &kind.centreText})
    text->FieldId = task_field::kNothing;
  kind.symbol1Style = MarkedStyle(0x0000FF);
  kind.symbol1Style.Value(ShapeStyle::kSymbol) = 3;
  kind.symbol1Date.FieldId = task_field::kStart;
  // symbolX averages over all polygons, so a second symbol that stayed put would spoil the
  // measured shift.
  kind.symbol2Style.Value(ShapeStyle::kSymbol) = 0;
  // The symbol's x over all its drawn points, and the texts drawn.
  const auto symbolX = [this] {
    int sum = 0;
    int count = 0;
    for (const CanvasCommand* polygon : Commands(CanvasCommandKind::polygon))
      for (const CanvasPoint& point : polygon->points) {
        sum += point.x;
        ++count;
      }
    // With no polygon the result is -1, which the check on atStart catches. Moving a symbol by 63
    // pixels moves the whole-number average by exactly 63, so rounding does not disturb the
    // comparison.
    return count == 0 ? -1 : sum / count;
  };
  Paint();
  const int atStart = symbolX();
  ASSERT_GT(atStart, 0);
  EXPECT_TRUE(Commands(CanvasCommandKind::text).empty());

  IndividualStyleParts::BarText(plan.tasks[0], BarTextPlace::left).FieldId = task_field::kStart;
  // Index 0 is the first symbol. Its date moves from the start of day 2 (x 307) to the end of day
  // 4 (x 370).
  IndividualStyleParts::SymbolField(plan.tasks[0], 0).FieldId = task_field::kFinish;
  canvas.Clear();
  Paint();
  const auto texts = Commands(CanvasCommandKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "N");
  // Left of the bar's start (265 + 21 * 2 - 1), two width units off.
  EXPECT_EQ(texts[0]->rect.right, 306 - 14);
  // At the finish day's end: three days and one further right.
  EXPECT_EQ(symbolX() - atStart, 21 * 3);

  // A view that ignores individual styles draws the type's.
  settings.m_useIndividualStyles = 0;
  canvas.Clear();
  Paint();
  EXPECT_TRUE(Commands(CanvasCommandKind::text).empty());
  EXPECT_EQ(symbolX(), atStart);
}

TEST_F(BarchartDecorationsTest, AConstraintMarkSitsAtTheDateItConstrains) {
  CTask& start = plan.Add(kTaskNormal, 2, 4);
  start.ConstraintType = kConstraintStartOnOrAfter;
  start.ConstraintDate = 2;
  plan.Add(kTaskNormal, 2, 4).ConstraintType = kConstraintFinishOnOrBefore;
  // A task without a constraint, which must add no disc.
  plan.Add(kTaskNormal, 2, 4);
  Paint();
  std::vector<CanvasRect> discs;
  // An ellipse counts as a mark's disc when its brush is a linear gradient; others are passed
  // over.
  for (const CanvasCommand* ellipse : Commands(CanvasCommandKind::ellipse))
    if (canvas.BrushOf(*ellipse).kind == BrushKind::linearGradient) discs.push_back(ellipse->rect);
  // At the start (265 + 42) and at the finish day (265 + 84), bar high.
  const std::vector<CanvasRect> expected{{307, kDecoratedBarTop, 323, kDecoratedBarTop + 16}, {349, kDecoratedBarTop + 20, 365, kDecoratedBarTop + 36}};
  EXPECT_EQ(discs, expected);

  canvas.Clear();
  settings.m_highlightConstraintDates = 0;
  Paint();
  EXPECT_TRUE(Commands(CanvasCommandKind::ellipse).empty());
}

// Checks the search on its own. The scan's end is exclusive, while the first and last day it
// returns are both part of the run.
TEST(DowntimeRuns, RunsJoinAcrossCalendarsAndWords) {
  CalendarBitmap a(300);
  CalendarBitmap b(300);
  a.SetRange(60, 70, true);
  b.SetRange(71, 130, true);
  a.SetRange(200, 299, true);
  // The null entry stands for a calendar that is absent and must be skipped. Days 60 to 70 of one
  // calendar and 71 to 130 of the other only touch, yet must be found as one run, which also
  // passes the multiples of 64 at 64 and 128.
  const CalendarBitmap* both[] = {&a, nullptr, &b};
  int first = 0;
  int last = 0;
  ASSERT_TRUE(FindNonWorkingRun(both, 0, 300, first, last));
  EXPECT_EQ(first, 60);
  EXPECT_EQ(last, 130);
  // Starting again at last + 1 is how the next run is reached.
  ASSERT_TRUE(FindNonWorkingRun(both, 131, 300, first, last));
  EXPECT_EQ(first, 200);
  EXPECT_EQ(last, 299);
  // A run is cut at the end of the scan, and from inside a run starts there.
  ASSERT_TRUE(FindNonWorkingRun(both, 100, 120, first, last));
  EXPECT_EQ(first, 100);
  EXPECT_EQ(last, 119);
  // Day 200 is non-working but is the excluded end of this scan, so nothing is found.
  EXPECT_FALSE(FindNonWorkingRun(both, 131, 200, first, last));
  // The calendars hold 300 days; a scan that lies wholly past them finds no run.
  EXPECT_FALSE(FindNonWorkingRun(both, 500, 600, first, last));
}

}  // namespace
}  // namespace quel
