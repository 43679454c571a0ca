// What a printed Gantt chart covers before it is cut into pages: the dates
// of each range mode, what widens them, the sheet parts' widths and the
// print font measured to a width.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "document/print/page_setup.h"
#include "model/fields/task_field_ids.h"
#include "platform/drawing/fonts.h"
#include "tests/views/barchart/barchart_test_paint_plan.h"
#include "tests/views/common/print_test_support.h"
#include "views/barchart/printing/barchart_print_layout.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/common/timescale/timescale_header.h"
#include "views/styles/custom_bars.h"

namespace quel {
namespace {

// Checks the figures a printed chart is laid out from against results worked out by hand: the date
// range, how far a single task widens it, the column widths, the number of timescale units and the
// font height. The functions get plain settings, a page setup and a test paint plan, so no window
// or document is needed. The steps build on each other, since the tasks' dates make the range and
// the range decides the number of units. The plan start of 100 lies before all but one of the
// tasks in the range tests, so a range that begins at 100 there comes from the plan start.
constexpr int kPlanStart = 100;

// A task with every schedule date set, so that none of them is a stray 0.
CTask& AddScheduled(TestPaintPlan& plan, int type, int start, int finish) {
  CTask& task = plan.Add(type, start, finish);
  task.EarlyStart = start;
  // Late dates lie two days after the early ones, so a result tells which was used: a task of 200
  // to 220 reaches from early start 200 to late finish 222.
  task.LateStart = start + 2;
  task.EarlyFinish = finish;
  task.LateFinish = finish + 2;
  return task;
}

class PrintDateRangeTest : public ::testing::Test {
 protected:
  // Worked out anew at each call, so a test can change setup or plan in between.
  std::pair<int, int> Range() { return GetPrintDateRange(settings, setup, plan, kPlanStart); }

  BarchartSettings settings;
  CPageSetupBarchart setup;
  TestPaintPlan plan;
};

TEST_F(PrintDateRangeTest, TheWholePlanStartsNoLaterThanThePlansStart) {
  AddScheduled(plan, kTaskNormal, 150, 170);
  AddScheduled(plan, kTaskNormal, 160, 200);
  setup.timeRange = CPageSetupTimeRange::kWholePlan;
  EXPECT_EQ(Range(), std::make_pair(kPlanStart, 202)) << "lowered to the plan start, late finish at the end";
  // The plan start can only lower the range's start: 150 came down to 100, but 40 is not raised to
  // it.
  AddScheduled(plan, kTaskNormal, 40, 50);
  EXPECT_EQ(Range().first, 40) << "a task before the plan start keeps its date";
}

TEST_F(PrintDateRangeTest, TheViewsRowsGiveTheRangeAndNoRowsAMonthFromThePlanStart) {
  AddScheduled(plan, kTaskNormal, 150, 170);
  AddScheduled(plan, kTaskNormal, 300, 400);
  setup.timeRange = CPageSetupTimeRange::kFilteredTasks;
  // Rows hold task indexes, and -1 is a row without a task. With task 1 out of view its late
  // finish of 402 is left out, and the start stays at 150 instead of being lowered to the plan
  // start.
  plan.rows = {0};
  EXPECT_EQ(Range(), std::make_pair(150, 172)) << "only the shown row's task counts";
  plan.rows = {-1};
  EXPECT_EQ(Range(), std::make_pair(kPlanStart, kPlanStart + 30));
}

TEST_F(PrintDateRangeTest, GivenDatesStandAndARangeRunningBackwardsIsOneSubUnitLong) {
  AddScheduled(plan, kTaskNormal, 150, 170);
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = 500;
  setup.rangeFinish = 600;
  EXPECT_EQ(Range(), std::make_pair(500, 600));
  // The finish now lies before the start; the start is kept and the finish becomes 500 + 1. The
  // task at 150 to 170 has no say in either range.
  setup.rangeFinish = 400;
  EXPECT_EQ(Range(), std::make_pair(500, 501));
}

struct WidenCase {
  // Becomes part of the test's name, so it must be unique and consist of letters, digits or
  // underscores.
  const char* name;
  bool baseline;
  char16_t baselineMode;
  int floatDisplay;
  int type;
  bool actual;
  std::pair<int, int> range;
};

class WidenRangeTest : public ::testing::TestWithParam<WidenCase> {};

// Task: early 200-220, late 202-222, baseline 150-260, actual 190-230 when
// actual, "Start"/"Finish" 205-215.
TEST_P(WidenRangeTest, TheDatesTheChartShowsWidenTheRange) {
  const WidenCase& c = GetParam();
  BarchartSettings settings;
  settings.m_showBaseline = c.baseline ? 1 : 0;
  settings.m_baselineMode = c.baselineMode;
  settings.m_floatDisplay = c.floatDisplay;
  TestPaintPlan plan;
  CTask& task = AddScheduled(plan, c.type, 200, 220);
  // Inside every other pair of dates, so 205 and 215 can only come out when early, late, actual
  // and baseline dates are all left aside.
  task.Start = 205;
  task.Finish = 215;
  task.TargetStart = 150;
  task.TargetFinish = 260;
  if (c.actual) {
    task.ActualStart = 190;
    task.ActualFinish = 230;
  }
  // A range turned inside out: the first date below 1000 becomes the start and the first above 0
  // the end, with no special case for an empty range.
  int start = 1000;
  int end = 0;
  WidenRangeForTask(settings, plan, plan.tasks[0], start, end);
  EXPECT_EQ(std::make_pair(start, end), c.range);
}

// The dates are nested, so each result names its source. Actual dates move 200 to 190 and 222 to
// 230, and the baseline of 150 to 260 reaches beyond them all. Float display 1 drops the early and
// late dates of a normal task, while 2 does so for a summary and leaves the normal task at 200 to
// 222.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidenRangeTest,
    ::testing::Values(WidenCase{"EarlyAndLate", false, u's', 0, kTaskNormal, false, {200, 222}},
                      WidenCase{"ActualDatesReplaceTheirSide", false, u's', 0, kTaskNormal, true, {190, 230}},
                      WidenCase{"BaselineOnlyLooksAtNothingElse", true, u'o', 0, kTaskNormal, true, {150, 260}},
                      WidenCase{"ShadowBaselineAndTheRest", true, u's', 0, kTaskNormal, false, {150, 260}},
                      WidenCase{"HiddenFloatTakesStartAndFinish", false, u's', 1, kTaskNormal, false, {205, 215}},
                      WidenCase{"SummaryFloatHiddenForSummaries", false, u's', 2, kTaskSummary, false, {205, 215}},
                      WidenCase{"SummaryFloatShownForNormalTasks", false, u's', 2, kTaskNormal, false, {200, 222}},
                      WidenCase{"MilestoneEarlyFinishLowersTheStart", false, u's', 0, kTaskFinishMilestone, false,
                                {200, 222}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WidenRangeByCustomBarsTest, ADisplayedBarOnAFinishDateReachesTheDayAfter) {
  BarchartSettings settings;
  // Keeps the late finish of 222 out of the range, which would otherwise cover the bar's extra day
  // at 221.
  settings.m_floatDisplay = 1;
  CCustomBars bar;
  bar.startField.FieldId = task_field::kStart;
  bar.endField.FieldId = task_field::kFinish;
  settings.m_customBars.push_back(bar);
  TestPaintPlan plan;
  CTask& task = AddScheduled(plan, kTaskNormal, 200, 220);
  task.Start = 200;
  task.Finish = 220;
  int start = 1000;
  int end = 0;
  WidenRangeForTask(settings, plan, plan.tasks[0], start, end);
  EXPECT_EQ(end, 221) << "the finish field's date + 1";

  settings.m_customBars[0].display = 0;
  // The call only moves the two dates outwards, so the 221 from before would stay if they were not
  // set back.
  start = 1000;
  end = 0;
  WidenRangeForTask(settings, plan, plan.tasks[0], start, end);
  EXPECT_EQ(end, 220) << "a hidden custom bar widens nothing";
}

TEST(PrintColumnWidthsTest, HiddenColumnsCountNothingAndTheRepeatedOnesComeFromTheLeftSheet) {
  BarchartSettings settings;
  settings.m_leftColumnCount = 3;
  settings.m_rightColumnCount = 2;
  const int widths[] = {8, 25, 6, 12, 9};
  for (int column = 0; column < 5; ++column) settings.m_columns[static_cast<std::size_t>(column)].m_nWidth = widths[column];
  // Leaves 8 + 6 = 14 on the left and 12 + 9 = 21 on the right. Repeated columns are counted by
  // position: of the first two, this one is hidden, so 8 remains.
  settings.m_columns[1].m_bNoPrint = 1;
  BarchartPrintColumns columns = GetPrintColumnWidths(settings, 2);
  EXPECT_EQ(columns.left, 14);
  EXPECT_EQ(columns.right, 21);
  EXPECT_EQ(columns.repeated, 8);
  columns = GetPrintColumnWidths(settings, 10);
  EXPECT_EQ(columns.repeated, 14) << "never more than the left sheet";
  EXPECT_EQ(GetPrintColumnWidths(settings, 0).repeated, 0);
}

TEST(PrintChartUnitsTest, TheRangeGetsAUnitBeforeAndAfterAndIsCountedInWholeUnits) {
  BarchartSettings settings;
  settings.m_zoomLevel = 2;
  CPageSetupBarchart setup;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = 10;
  setup.rangeFinish = 40;
  TestPaintPlan plan;
  TimescalePlan timescale;
  BarchartChartUnits units = GetPrintChartUnits(settings, setup, plan, timescale, 0, 1);
  EXPECT_EQ(units.base, 3);
  EXPECT_EQ(units.unitLength, 1);
  EXPECT_EQ(units.start, 9) << "given dates: only the day before";
  // Days 9 to 40, both counted, at one day to the unit.
  EXPECT_EQ(units.unitCount, 32);

  setup.timeRange = CPageSetupTimeRange::kWholePlan;
  // The late finish, 38 + 2 = 40, ends the range. The start goes from 10 to 8 and the end to 41,
  // and with both ends counted that is 41 - 8 + 1 = 34 units.
  AddScheduled(plan, kTaskNormal, 10, 38);
  units = GetPrintChartUnits(settings, setup, plan, timescale, 10, 1);
  EXPECT_EQ(units.start, 8);
  EXPECT_EQ(units.end, 41);
  EXPECT_EQ(units.unitCount, 34);

  // The dates are still there, but a chart that is not shown takes up no units.
  settings.m_showGanttChart = 0;
  EXPECT_EQ(GetPrintChartUnits(settings, setup, plan, timescale, 10, 1).unitCount, 0);
}

TEST(BarchartPrintFontTest, TheFirstHeightWhoseLettersReachTheWidthIsTaken) {
  const ProportionalMeasurer measurer;
  LOGFONT font;
  CreateSimpleFont(font, 0, false, false, false, false, "Arial");
  // Letters are half the height wide: width 7 needs height 14, where the
  // shared rule takes the largest height still narrower (13).
  EXPECT_EQ(MeasureBarchartPrintFont(measurer, font, 7, 0).height, 14);
  EXPECT_EQ(MeasurePrintFont(measurer, font, 7, 0).height, 13);
  // With a width of 0 the given height is used as it stands, and the average width is measured
  // from it: half of 28.
  const PrintFontSize given = MeasureBarchartPrintFont(measurer, font, 0, 28);
  EXPECT_EQ(given.height, 28);
  EXPECT_EQ(given.averageWidth, 14);
}

}  // namespace
}  // namespace quel
