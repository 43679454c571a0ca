// The criticality distribution report run from its module on plans of a
// headless program: what it counts, the texts of its four tables, its
// chart, its messages and the wait pointer on every path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/criticality_dist_report/criticality_report_fixture.h"

namespace quel {
namespace {

// Launches the report on small plans and reads the result from what the fixture recorded. A
// typical test calls MakePlan, then Launch, then takes the single chart from Shown and compares
// table cells as text. Charts, prompts and log lines pile up over the launches of one test, so
// tests that launch repeatedly clear them or compare counts. The expected percentages follow from
// the task lists, which are chosen so that rounding, filtering and decimal symbols show in the
// result.
constexpr std::size_t kRanges = 0;
constexpr std::size_t kTitle = 1;
constexpr std::size_t kSummary = 2;
constexpr std::size_t kTotals = 3;

const std::vector<std::string> kRangeNames = {"Never",    "1 to 10",  "11 to 20", "21 to 30", "31 to 40", "41 to 50",
                                              "51 to 60", "61 to 70", "71 to 80", "81 to 90", "91 to 100"};

// The row of the range table that counts one task, or -1 when none or
// several rows do.
int RowCountingOne(const PlotTable& ranges) {
  int found = -1;
  for (std::size_t row = 0; row < ranges.rows.size(); ++row) {
    // Cells are compared as text. Counts of 0, 1, 0 give row 1, while 1, 1 or a single 2 give -1.
    if (ranges.Cell(1, row) == "0") continue;
    if (ranges.Cell(1, row) != "1" || found >= 0) return -1;
    found = static_cast<int>(row);
  }
  return found;
}

struct RangeCase {
  // The stored criticality, followed by the range it must land in and whether the summary must
  // count it as critical.
  double index;
  const char* range;
  bool critical;
  // An index outside 0 to 100 is held to the nearest range with a log line.
  bool logged = false;
};

TEST_F(CriticalityReportTest, EachStoredIndexFallsInItsRangeRoundingHalvesToEven) {
  // Halves go to the even neighbour: 0.5 becomes 0 and stays in Never, 10.5 becomes 10 and stays
  // in 1 to 10, while 10.51 becomes 11 and moves up. The critical count follows the rounded value
  // too, so 0.5 is not critical although it is above zero. The last three cases lie outside 0 to
  // 100.
  const RangeCase cases[] = {{0, "Never", false},           {0.5, "Never", false},         {0.51, "1 to 10", true},
                             {1, "1 to 10", true},          {10, "1 to 10", true},         {10.5, "1 to 10", true},
                             {10.51, "11 to 20", true},     {11.5, "11 to 20", true},      {50, "41 to 50", true},
                             {50.5, "41 to 50", true},      {90.51, "91 to 100", true},    {100, "91 to 100", true},
                             {100.6, "91 to 100", true, true}, {250, "91 to 100", true, true}, {-3, "Never", false, true}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.index);
    // The port and the log keep entries from earlier cases. Without clearing them, Shown would
    // find two charts in the second case and the log counts would be off.
    windows_.shown.clear();
    log_.clear();
    MakePlan({{kTaskNormal, c.index}});
    ASSERT_EQ(Launch(), S_OK);
    const PlotModel& chart = Shown();
    const int row = RowCountingOne(Table(chart, kRanges));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Table(chart, kRanges).Cell(0, static_cast<std::size_t>(row)), c.range);
    EXPECT_EQ(Table(chart, kSummary).Cell(1, 1), c.critical ? "1" : "0");
    // A held index must leave exactly one line that names both the task and the range it was put
    // in; an index within bounds must leave none.
    if (c.logged) {
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_NE(log_[0].find("T1"), std::string::npos) << log_[0];
      EXPECT_NE(log_[0].find(c.range), std::string::npos) << log_[0];
    } else {
      EXPECT_TRUE(log_.empty()) << log_.front();
    }
    host_.ClosePlanDocument(*host_.ActivePlanDocument());
  }
}

TEST_F(CriticalityReportTest, ThreeTasksFillEveryTableAndTheTotalReadsAWholeHundred) {
  // Two of three tasks are critical, which gives 66.67%. Each of the three occupied ranges holds a
  // third, shown as 33%.
  CBrenmoDoc& plan = MakePlan({{kTaskNormal, 0}, {kTaskNormal, 50}, {kTaskNormal, 100}});
  plan.PlanInfo().Title = "Three Tasks";
  plan.SetPathName("/plans/Three Tasks.plan", false);
  ASSERT_EQ(Launch(), S_OK);
  const PlotModel& chart = Shown();

  EXPECT_EQ(Table(chart, kTitle).Cell(0, 0), "Title: ");
  EXPECT_EQ(Table(chart, kTitle).Cell(0, 1), "Path: ");
  EXPECT_EQ(Table(chart, kTitle).Cell(1, 0), "Three Tasks");
  EXPECT_EQ(Table(chart, kTitle).Cell(1, 1), "/plans/Three Tasks.plan");

  const PlotTable& summary = Table(chart, kSummary);
  EXPECT_EQ(summary.Cell(0, 0), "Number of incomplete normal tasks");
  EXPECT_EQ(summary.Cell(1, 0), "3");
  EXPECT_EQ(summary.Cell(0, 1), "Number of Critical Tasks");
  EXPECT_EQ(summary.Cell(1, 1), "2");
  EXPECT_EQ(summary.Cell(0, 2), "Percentage of Tasks Critical");
  EXPECT_EQ(summary.Cell(1, 2), "66.67%");

  const PlotTable& ranges = Table(chart, kRanges);
  ASSERT_EQ(ranges.rows.size(), 11u);
  ASSERT_EQ(ranges.columns.size(), 3u);
  EXPECT_EQ(ranges.columns[0].title, "Criticality Range");
  EXPECT_EQ(ranges.columns[1].title, "Number of Tasks");
  EXPECT_EQ(ranges.columns[2].title, "Relative Percentage");
  for (std::size_t row = 0; row < 11; ++row) {
    SCOPED_TRACE(row);
    // Index 0 falls in row 0, 50 in row 5 (41 to 50) and 100 in row 10 (91 to 100).
    const bool counted = row == 0 || row == 5 || row == 10;
    EXPECT_EQ(ranges.Cell(0, row), kRangeNames[row]);
    EXPECT_EQ(ranges.Cell(1, row), counted ? "1" : "0");
    EXPECT_EQ(ranges.Cell(2, row), counted ? "33%" : "0%");
  }
  const PlotTable& totals = Table(chart, kTotals);
  EXPECT_EQ(totals.Cell(0, 0), "TOTAL");
  EXPECT_EQ(totals.Cell(1, 0), "3");
  EXPECT_EQ(totals.Cell(2, 0), "100%") << "the unrounded shares, although the rows add to 99";
}

TEST_F(CriticalityReportTest, OnlyNormalTasksWithoutAnActualFinishAreCounted) {
  // Only the first and last tasks count. The second is normal but finished, and the others are of
  // different types. All the skipped tasks carry 100, so counting one by mistake would raise both
  // the task count and the critical count above the expected 2 and 1.
  MakePlan({{kTaskNormal, 100, 0},
            {kTaskNormal, 100, 1000},
            {kTaskSummary, 100},
            {kTaskStartMilestone, 100},
            {kTaskFinishMilestone, 100},
            {kTaskMonitor, 100},
            {kTaskHammock, 100},
            {kTaskNormal, 0}});
  ASSERT_EQ(Launch(), S_OK);
  const PlotModel& chart = Shown();
  EXPECT_EQ(Table(chart, kSummary).Cell(1, 0), "2");
  EXPECT_EQ(Table(chart, kSummary).Cell(1, 1), "1");
  EXPECT_EQ(Table(chart, kSummary).Cell(1, 2), "50%") << "a whole number without decimals";
  EXPECT_EQ(Table(chart, kRanges).Cell(1, 10), "1");
  EXPECT_EQ(Table(chart, kRanges).Cell(1, 0), "1");
  EXPECT_EQ(Table(chart, kTotals).Cell(1, 0), "2");
}

TEST_F(CriticalityReportTest, TheCriticalShareTakesThePlansSymbolTheOtherSharesStayAsConverted) {
  // Eight tasks, six of them at 0: two critical give 25%, Never holds 75%, and the single task at
  // 50 is 12.5% of the plan.
  CBrenmoDoc& plan = MakePlan({{kTaskNormal, 0}, {kTaskNormal, 50}, {kTaskNormal, 100}, {kTaskNormal, 0},
                               {kTaskNormal, 0}, {kTaskNormal, 0}, {kTaskNormal, 0}, {kTaskNormal, 0}});
  SetPlanDecimalSymbol(plan, ",");
  ASSERT_EQ(Launch(), S_OK);
  const PlotModel& chart = Shown();
  EXPECT_EQ(Table(chart, kSummary).Cell(1, 2), "25%");
  EXPECT_EQ(Table(chart, kRanges).Cell(2, 0), "75%");
  EXPECT_EQ(Table(chart, kRanges).Cell(2, 5), "12%") << "12.5 rounds to the even 12";

  // A share of 25% has no decimals to show the symbol, so a second plan with two critical tasks of
  // three is needed. The first chart is dropped because Shown accepts only one.
  windows_.shown.clear();
  SetPlanDecimalSymbol(MakePlan({{kTaskNormal, 0}, {kTaskNormal, 50}, {kTaskNormal, 100}}), ",");
  ASSERT_EQ(Launch(), S_OK);
  EXPECT_EQ(Table(Shown(), kSummary).Cell(1, 2), "66,67%");
}

TEST_F(CriticalityReportTest, WithTheUsersCommaTheTotalIsWrittenWithIt) {
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  // One critical task of seven is 14.2857 percent, which leaves decimals to write after rounding
  // to two places.
  MakePlan({{kTaskNormal, 0}, {kTaskNormal, 0}, {kTaskNormal, 0}, {kTaskNormal, 0}, {kTaskNormal, 0},
            {kTaskNormal, 0}, {kTaskNormal, 100}});
  ASSERT_EQ(Launch(), S_OK);
  const PlotModel& chart = Shown();
  EXPECT_EQ(Table(chart, kSummary).Cell(1, 2), "14.29%") << "the plan's point replaces the user's comma";
  EXPECT_EQ(Table(chart, kTotals).Cell(2, 0), "100%");
}

TEST_F(CriticalityReportTest, TheChartHasElevenLabelledBarsAndRoomAboveTheTallest) {
  MakePlan({{kTaskNormal, 0}, {kTaskNormal, 50}, {kTaskNormal, 100}, {kTaskNormal, 100}});
  ASSERT_EQ(Launch(), S_OK);
  const PlotModel& chart = Shown();
  EXPECT_EQ(chart.Title(), "Criticality Distribution Profile Report");
  ASSERT_EQ(chart.Channels().size(), 1u);
  const PlotChannel& bars = chart.Channels()[0];
  EXPECT_EQ(bars.name, "Channel0");
  EXPECT_EQ(bars.kind, PlotChannelKind::bars);
  EXPECT_EQ(bars.barWidth, 0.5);
  ASSERT_EQ(bars.Count(), 11u);
  const PlotAxis& x = chart.XAxes().at(0);
  EXPECT_EQ(x.name, "xAxis0");
  EXPECT_EQ(x.title, "Criticality Range");
  // The axis runs from 0.5 to 12.5, so the bars at 1 to 11 all lie inside it.
  EXPECT_EQ(x.min, 0.5);
  EXPECT_EQ(x.span, 12);
  ASSERT_EQ(x.labels.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(bars.x[i], static_cast<double>(i + 1));
    // Each label sits at its bar's own x value, which ties the range name to the right bar.
    EXPECT_EQ(x.labels[i].value, bars.x[i]);
    EXPECT_EQ(x.labels[i].text, kRangeNames[i]);
  }
  // The bars plot percentages and not counts: one task of four is 25, two are 50.
  EXPECT_EQ(bars.y[0], 25);
  EXPECT_EQ(bars.y[5], 25);
  EXPECT_EQ(bars.y[10], 50);
  const PlotAxis& y = chart.YAxes().at(0);
  EXPECT_EQ(y.name, "yAxis0");
  EXPECT_EQ(y.title, "Percentage of Tasks");
  EXPECT_EQ(y.min, 0);
  // The scale ends at 55, which leaves 5 above the tallest bar of 50.
  EXPECT_EQ(y.span, 55);
}

TEST_F(CriticalityReportTest, AYLabelTakesThePlansDecimalSymbolAndKeepsItAfterThePlanCloses) {
  SetPlanDecimalSymbol(MakePlan({{kTaskNormal, 100}}), ",");
  // The callback rewrites the text it is handed, so both strings start with a point and must come
  // back with a comma.
  std::string label = "2.5";
  std::string afterClose = "7.5";
  // Runs inside Launch, while the window port is still in ShowModal; the form is valid only during
  // this call.
  windows_.whileOpen = [&](CriticalityProfileForm& form) {
    const PlotModel& chart = form.Chart();
    const std::size_t yAxis = chart.AxisIndex(chart.YAxes().at(0));
    // A failed assertion here leaves only the lambda. Launch carries on, and the label checks
    // after it then fail as well.
    ASSERT_TRUE(chart.LabelCallback());
    chart.LabelCallback()(yAxis, 2.5, label);
    // Closes the plan under the open window. The second callback must still know the decimal
    // symbol without reading it from that plan.
    host_.ClosePlanDocument(*host_.ActivePlanDocument());
    chart.LabelCallback()(yAxis, 7.5, afterClose);
  };
  ASSERT_EQ(Launch(), S_OK);
  EXPECT_EQ(label, "2,5");
  EXPECT_EQ(afterClose, "7,5") << "the texts stay as they were";
  // The recorded chart was copied before the callback ran, so it can still be read after the plan
  // and the form are gone.
  EXPECT_EQ(Table(Shown(), kSummary).Cell(1, 0), "1");
  EXPECT_FALSE(host_.WaitPointer());
}

struct MessageCase {
  const char* name;
  // When false, no plan is made and the task list is not used.
  bool openPlan;
  std::vector<ReportTask> tasks;
  const char* text;
  PromptIcon icon;
};

TEST_F(CriticalityReportTest, APlanItCannotReportOnGetsItsMessageAndNoWindow) {
  // In the last case neither task counts, one being a summary and the other finished. The shares
  // would be divided by zero, and that error text is what the user sees.
  const MessageCase cases[] = {
      {"no plan", false, {}, "Please open a plan before you run this report", PromptIcon::None},
      {"no tasks", true, {}, "No tasks in report to run report.", PromptIcon::Information},
      {"none counted",
       true,
       {{kTaskSummary, 100}, {kTaskNormal, 100, 500}},
       "An error has occurred producing the Criticality Distribution Profile Report in IOPlot\n\nError - Division by "
       "zero",
       PromptIcon::None},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no plan open; otherwise the plan of the case before would still be
    // there.
    for (CBrenmoDoc* open : host_.OpenPlanDocuments()) host_.ClosePlanDocument(*open);
    if (c.openPlan) MakePlan(c.tasks);
    // Prompts are not cleared between cases, so the check is for exactly one more than before.
    const std::size_t before = prompt_->Shown().size();
    ASSERT_EQ(Launch(), S_OK);
    ASSERT_EQ(prompt_->Shown().size(), before + 1);
    const PromptRequest& shown = prompt_->Shown().back();
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.caption, "CriticalityDistReport");
    EXPECT_EQ(shown.buttons, PromptButtons::Ok);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_TRUE(windows_.shown.empty());
    EXPECT_FALSE(host_.WaitPointer());
  }
}

TEST_F(CriticalityReportTest, ARefusedCallEndsTheRunWithNothingShown) {
  MakePlan({{kTaskNormal, 100}});
  // While the program shows a modal form it refuses the report's calls. The run then ends
  // silently, with neither a message nor a window, and the wait pointer is off.
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Launch(), S_OK) << "Launch never fails to its caller";
  EXPECT_TRUE(prompt_->Shown().empty());
  EXPECT_TRUE(windows_.shown.empty());
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(CriticalityReportTest, TheWaitPointerStaysOnWhileTheWindowIsOpenAndGoesOffAfter) {
  MakePlan({{kTaskNormal, 100}});
  ASSERT_EQ(Launch(), S_OK);
  // The port sampled the pointer inside ShowModal, since its state during the window cannot be
  // read after Launch returns.
  EXPECT_TRUE(windows_.waitPointerWhileOpen);
  EXPECT_FALSE(host_.WaitPointer());
  EXPECT_TRUE(prompt_->Shown().empty());
}

TEST_F(CriticalityReportTest, APlanWithoutAWindowPortIsLoggedNotLost) {
  MakePlan({{kTaskNormal, 100}});
  // Removes the port that SetUp installed, so the finished report has nowhere to open. Launch
  // still returns S_OK, and the single log line is the only trace.
  moduleHost_.windows = nullptr;
  ASSERT_EQ(Launch(), S_OK);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_FALSE(host_.WaitPointer());
}

}  // namespace
}  // namespace quel
