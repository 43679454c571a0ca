// The distribution graph's statistics rows and lower panel on a small
// results file written by the real writer from samples chosen so that every
// figure can be worked out by hand.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/text/colour_text.h"
#include "core/text_format.h"
#include "platform/drawing/text_measurer.h"
#include "risk/results/risk_results_file.h"
#include "outputs/distribution_graph/histogram_bar_widths.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Writes a ten-iteration results file, stores display settings in the plan, opens a CHistogramDlg
// on both and compares its statistics rows as plain strings. The fixture's constructor writes the
// run; Open() then lets a test adjust the settings before the window loads them. Later steps go
// through the window's own handlers for tabs, bar widths, colours, highlighters and percentile
// clicks, and check that settings, rows and plot agree. The bar width lists are also tested as
// plain functions, without a window.
constexpr int kHistogramIterations = 10;
// Tab positions, used both for OnPlotTabChanged and for Settings().Tab(), so they must follow the
// order of the window's tabs.
constexpr int kHistogramFinishTab = 0;
constexpr int kHistogramDurationTab = 1;
constexpr int kHistogramCostTab = 4;
constexpr int kHistogramNpvTab = 5;
constexpr int kHistogramIrrTab = 6;

// Ten iterations. Plan finish on days 100 100 101 101 101 102 102 103 104
// 106 (sum 1,020, mean 102; day 101 the fullest with 3 hits); task A10
// absent in iterations 0, 4 and 8; plan cost 1,000 + 100 × (i mod 5)
// (mean 1,200); the IRR failed in iterations 3 and 7. The run converged on
// the finish at iteration 40 and not on the cost.
class HistogramStatisticsTest : public ::testing::Test {
 protected:
  HistogramStatisticsTest() : plan(dir.path() / "site.rsk") {
    plan.results.AddTask("A10", "Foundations");
    plan.results.options.iterations = kHistogramIterations;
    plan.results.options.saveNpv = true;
    plan.runFacts.discountRate = 0.125;
    // Index 0 is the finish date and index 1 the cost. They come back in the convergence rows as
    // 0.1% over 100 iterations and 1.5% over 250.
    plan.runFacts.convergenceTolerance[0] = 0.1;
    plan.runFacts.convergenceTolerance[1] = 1.5;
    plan.runFacts.convergenceTestIterations[0] = 100;
    plan.runFacts.convergenceTestIterations[1] = 250;
    // Comes last, because the options and facts above have to be set before the run is written.
    WriteRun();
  }

  // Stands apart from the constructor because ASSERT_TRUE returns from the function it is in,
  // which needs a void function and is not allowed in a constructor.
  void WriteRun() {
    static constexpr int kFinish[kHistogramIterations] = {100, 100, 101, 101, 101, 102, 102, 103, 104, 106};
    CRiskFile file(&plan.results);
    ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
    for (int i = 0; i < kHistogramIterations; ++i) {
      plan.results.dates = {1, 1, kFinish[i], 1};
      // The task finishes 20 days before the plan, from day 80 to day 86, which is where the T80f
      // minimum in the section cases comes from.
      plan.results.Task(0).Finish = kFinish[i] - 20;
      // Removed when i is 0, 4 or 8, which leaves seven iterations with the task.
      plan.results.removed[0] = i % 4 == 0;
      // Gives 1000, 1100, 1200, 1300 and 1400 twice each: minimum 1000, maximum 1400, mean 12000 /
      // 10 = 1200.
      plan.results.totalCost = 1000.0 + 100.0 * (i % 5);
      plan.results.npv = 500.0 + i;
      // A failed IRR is written as not a number.
      plan.results.irrCode = i % 4 == 3 ? 1 : 0;
      // The code is non-zero for i = 3 and i = 7, so eight iterations have an IRR.
      plan.results.irr = plan.results.irrCode != 0 ? std::numeric_limits<double>::quiet_NaN() : 0.05;
      // Writes plan.results as it stands at this moment, so every field of the iteration must be
      // set before the call.
      ASSERT_TRUE(file.AppendIteration());
    }
    // The finish comes first and the cost second. A count of 0 is shown as "NOT Converged".
    ASSERT_TRUE(file.WriteConvergedIterations(40, 0) && file.WriteIterationCount(kHistogramIterations));
  }

  // Builds the stored settings in the order the window depends on: defaults first, then a Cost bar
  // width of 100, then the test's own changes, which can therefore override both. The result goes
  // into plan.stored as XML, and only then is the window created.
  template <typename Adjust>
  std::unique_ptr<CHistogramDlg> Open(Adjust&& adjust) {
    {
      // Lives in an inner block, so this file object is gone before the window is built on the
      // same plan.
      CRiskFile file(&plan.results);
      file.CheckStatus();
      DistributionGraphSettings settings(plan.SettingsFacts(file));
      settings.LoadSettings("", plan.DefaultSettingsFile());
      settings.Tab(kHistogramCostTab).SetDouble(CHistogramTabSettings::kBarWidth, 100.0, false);
      adjust(settings);
      plan.stored = settings.BuildSettingsXml();
    }
    auto window = std::make_unique<CHistogramDlg>(plan, measurer);
    window->SetHost(&host);
    // EXPECT_TRUE and not ASSERT_TRUE, because this function returns a value. A failed start is
    // reported, but the test goes on with the window.
    EXPECT_TRUE(window->Initialise());
    return window;
  }
  std::unique_ptr<CHistogramDlg> Open() {
    return Open([](DistributionGraphSettings&) {});
  }

  // Flattens each row to one string: "# " before a heading, " | " between label and value, and the
  // label alone if the value is empty. A spacer row becomes "". Thus heading "Data" gives "#
  // Data", and "Max Hits:" with 3 gives "Max Hits: | 3".
  static std::vector<std::string> Rows(const CHistogramDlg& window) {
    std::vector<std::string> rows;
    for (const RiskStatRow& row : window.StatisticsRows().Rows())
      rows.push_back((row.heading ? "# " : "") + row.label + (row.value.empty() ? "" : " | " + row.value));
    return rows;
  }
  static bool HasRow(const CHistogramDlg& window, const std::string& row) {
    const std::vector<std::string> rows = Rows(window);
    // Matches the whole flattened row, so a right label with another value counts as not found.
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }

  // Must stay ahead of plan, whose initialiser uses dir.path(): members are built in the order of
  // declaration. The reverse order on destruction also keeps the directory until the plan is gone.
  TempDir dir;
  FixtureGraphPlan plan;
  FixedTextMeasurer measurer;
  RecordingHistogramHost host;
};

// ---- The statistics rows -------------------------------------------------------

TEST_F(HistogramStatisticsTest, FinishDateOfTheEntirePlanShowsEverySectionWorkedOutByHand) {
  auto window = Open([](DistributionGraphSettings& settings) {
    // These three are switched on because the full list below needs their rows: the simulation
    // type, the convergence section and the maximum hits.
    CHistogramSettings& w = settings.Window();
    for (const int key : {CHistogramSettings::kShowSimulations, CHistogramSettings::kShowConverg,
                          CHistogramSettings::kShowMaxHits})
      w.SetBool(key, true, false);
  });
  // Worked out from the run: the mean is 1020 / 10 = day 102, and the three finishes on day 101
  // are the maximum hits. Day 106 is the latest finish, so all ten iterations lie on or before it
  // and the deterministic row shows 100%.
  const std::vector<std::string> expected = {
      "# Data",
      "Finish Date of:",
      "Entire Plan",
      "",
      "# Analysis",
      "Simulation: | Latin Hypercube",
      "Iterations: | 10",
      "",
      "# Convergence at mean",
      "Mean Plan Finish Date:",
      "Converged in 40 iterations",
      "(variation < 0.1% over 100 iterations)",
      "Mean Total Plan Cost:",
      "NOT Converged",
      "(variation > 1.5% over 250 iterations)",
      "",
      "# Statistics",
      "Minimum: | T100f",
      "Maximum: | T106f",
      "Mean: | T102f",
      "Max Hits: | 3",
      "Bar Width: | day",
      "",
      "# Highlighters",
      "Deterministic (T106f) | 100%",
  };
  const std::vector<std::string> rows = Rows(*window);
  // More highlighter rows may follow and are not compared. The assertion also keeps the loop from
  // reading past the end of a short list.
  ASSERT_GE(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
}

TEST_F(HistogramStatisticsTest, AMissingTaskCountsTheIterationsItExistedIn) {
  auto window = Open([](DistributionGraphSettings& settings) { settings.SetSelectedTask("A10"); });
  EXPECT_TRUE(HasRow(*window, "A10 - Foundations"));
  // The iteration count stays at 10 although the task was missing in three of them; the seven go
  // in a row of their own.
  EXPECT_TRUE(HasRow(*window, "Iterations: | 10"));
  EXPECT_TRUE(HasRow(*window, "Task existed: | 7"));
}

TEST_F(HistogramStatisticsTest, TheIrrTabCountsTheIterationsThatProducedAnIrr) {
  auto window = Open();
  window->OnPlotTabChanged(kHistogramIrrTab);
  EXPECT_TRUE(HasRow(*window, "IRR calculated: | 8"));
  // The same kind of count must carry the IRR label here, not the one used for tasks.
  EXPECT_FALSE(HasRow(*window, "Task existed: | 8"));
}

TEST_F(HistogramStatisticsTest, OnlyTheNpvTabShowsTheDiscountRate) {
  auto window = Open();
  // One window goes through all the tabs, so the row must also disappear again on the tab after
  // NPV. The stored rate of 0.125 reads as 12.50%.
  for (int tab = 0; tab < kHistogramResourcesTab; ++tab) {
    window->OnPlotTabChanged(tab);
    EXPECT_EQ(HasRow(*window, "Discount Rate: | 12.50%"), tab == kHistogramNpvTab) << HistogramTabName(tab);
  }
}

TEST_F(HistogramStatisticsTest, CostStatisticsAndBarWidthAreTheReadersTexts) {
  auto window = Open();
  window->OnPlotTabChanged(kHistogramCostTab);
  EXPECT_TRUE(HasRow(*window, "Cost of:"));
  EXPECT_TRUE(HasRow(*window, "Minimum: | $1000.00"));
  EXPECT_TRUE(HasRow(*window, "Maximum: | $1400.00"));
  EXPECT_TRUE(HasRow(*window, "Mean: | $1200.00"));
  EXPECT_TRUE(HasRow(*window, "Bar Width: | $100.00"));
}

// One case: the window settings to switch off, the rows that must then be gone and the rows that
// must remain. The name becomes part of the test's name, so it may hold only letters and digits.
struct SectionCase {
  const char* name;
  std::vector<int> off;
  std::vector<std::string> absent;
  std::vector<std::string> present;
};

class HistogramSectionTest : public HistogramStatisticsTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(HistogramSectionTest, SettingsDecideWhichRowsAppear) {
  const SectionCase& c = GetParam();
  auto window = Open([&](DistributionGraphSettings& settings) {
    // With a task selected the "Task existed" and task name rows would normally appear, so their
    // absence in a case is due to the switched-off settings.
    settings.SetSelectedTask("A10");
    for (const int key : c.off) settings.Window().SetBool(key, false, false);
  });
  for (const std::string& row : c.absent) EXPECT_FALSE(HasRow(*window, row)) << row;
  for (const std::string& row : c.present) EXPECT_TRUE(HasRow(*window, row)) << row;
}

// A section heading goes when its last row goes. "NoStatisticRows" switches off every statistic
// and loses the heading, while "BarWidthAloneKeepsTheHeading" switches off only minimum, maximum
// and mean, and the bar width row still holds it. In "NoAnalysis" the "Task existed" row goes
// together with the iteration count.
INSTANTIATE_TEST_SUITE_P(
    Sections, HistogramSectionTest,
    ::testing::Values(
        SectionCase{"NoStatisticRows",
                    {CHistogramSettings::kShowMin, CHistogramSettings::kShowMax, CHistogramSettings::kShowMean,
                     CHistogramSettings::kShowMedian, CHistogramSettings::kShowMode, CHistogramSettings::kShowMaxHits,
                     CHistogramSettings::kShowStdDev, CHistogramSettings::kShowVariance,
                     CHistogramSettings::kShowSkewness, CHistogramSettings::kShowKurtosis,
                     CHistogramSettings::kShowBarWidth},
                    {"# Statistics"},
                    {"# Data", "# Highlighters"}},
        SectionCase{"BarWidthAloneKeepsTheHeading",
                    {CHistogramSettings::kShowMin, CHistogramSettings::kShowMax, CHistogramSettings::kShowMean},
                    {"Minimum: | T80f"},
                    {"# Statistics", "Bar Width: | day"}},
        SectionCase{"NoAnalysis",
                    {CHistogramSettings::kShowIters, CHistogramSettings::kShowSimulations},
                    {"# Analysis", "Task existed: | 7", "Iterations: | 10"},
                    {"# Statistics"}},
        SectionCase{"NoData", {CHistogramSettings::kShowData}, {"# Data", "A10 - Foundations"}, {"# Analysis"}},
        SectionCase{"NoHighlighters", {CHistogramSettings::kShowHighLighters}, {"# Highlighters"}, {"# Statistics"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HistogramStatisticsTest, StatisticsOffLeavesTheRowsAsTheyWere) {
  auto window = Open();
  const std::vector<std::string> before = Rows(*window);
  window->Settings().Window().SetBool(CHistogramSettings::kShowStats, false, false);
  // A tab change would normally replace the finish rows with cost rows. With statistics off, the
  // old rows stay.
  window->OnPlotTabChanged(kHistogramCostTab);
  EXPECT_EQ(Rows(*window), before);
}

TEST_F(HistogramStatisticsTest, AnAutomaticGridFontIsTenPointArialOtherwiseTheStoredOne) {
  auto window = Open([](DistributionGraphSettings& settings) {
    // Stores a Courier font of height -20 while the automatic font is still on, so the first
    // checks show that automatic wins over a stored font.
    settings.Window().SetValue(CHistogramSettings::kGridFont, "0|2|0|Courier|-20|0|0|3|34|1|0|0|700|0|#", false);
  });
  EXPECT_EQ(std::string(window->StatisticsRows().GetFont().lfFaceName), "Arial");
  // Ten points at 96 dots per inch are 10 × 96 / 72 = 13.3 pixels, rounded to 13. The minus sign
  // makes it a character height.
  EXPECT_EQ(window->StatisticsRows().GetFont().lfHeight, -13);
  window->Settings().Window().SetBool(CHistogramSettings::kAutoGridFont, false, false);
  // The setting alone does not touch the rows; the refresh applies the new font.
  window->RefreshGraph();
  EXPECT_EQ(std::string(window->StatisticsRows().GetFont().lfFaceName), "Courier");
  EXPECT_EQ(window->StatisticsRows().GetFont().lfHeight, -20);
}

// ---- The lower panel -------------------------------------------------------------

std::vector<std::string> Texts(const HistogramBarWidthList& list) {
  std::vector<std::string> texts;
  for (const HistogramBarWidthItem& item : list.items) texts.push_back(item.text);
  return texts;
}

// One case for the time list. barWidth is a period code, or -1 for automatic, while selected is a
// position in the list. The two differ: code 3 is the month at position 4, and code 7 is the hour
// at position 1.
struct TimeListCase {
  const char* name;
  int type;
  int subUnitsPerDay;
  int barWidth;
  std::vector<std::string> texts;
  int selected;
};

class TimeBarWidthListTest : public ::testing::TestWithParam<TimeListCase> {};

TEST_P(TimeBarWidthListTest, OffersThePeriodsTheTypeAndPlanCanDraw) {
  const TimeListCase& c = GetParam();
  // The third argument is the period automatic would use. Code 1 is the week, hence "Automatic
  // (week)" in the case with width -1; the other cases have a fixed width and show plain
  // "Automatic".
  const HistogramBarWidthList list = TimeBarWidthList(c.type, c.barWidth, 1, c.subUnitsPerDay);
  EXPECT_EQ(Texts(list), c.texts);
  EXPECT_EQ(list.selected, c.selected);
}

// Only the start and finish cases offer a month. 24 units a day add the hour and 96 add the
// quarter hour as well, each ahead of the day, which moves the later positions down.
INSTANTIATE_TEST_SUITE_P(
    Periods, TimeBarWidthListTest,
    ::testing::Values(
        TimeListCase{"DurationInDays", kResultDuration, 1, -1,
                     {"Automatic (week)", "day", "week", "4 weeks", "quarter", "year"}, 0},
        TimeListCase{"FloatHasNoMonth", kResultFloat, 1, 5, {"Automatic", "day", "week", "4 weeks", "quarter", "year"}, 4},
        TimeListCase{"StartHasMonth", kResultStart, 1, 3,
                     {"Automatic", "day", "week", "4 weeks", "month", "quarter", "year"}, 4},
        TimeListCase{"HoursAddHour", kResultFinish, 24, 7,
                     {"Automatic", "hour", "day", "week", "4 weeks", "month", "quarter", "year"}, 1},
        TimeListCase{"QuarterHours", kResultDuration, 96, 8,
                     {"Automatic", "quarter hour", "hour", "day", "week", "4 weeks", "quarter", "year"}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// The two formatters look different on purpose of the checks: the width named by "Automatic" goes
// through Value and has a $, the other items go through Decimal and have none.
std::string Value(double value) { return Format("$%g", value); }
std::string Decimal(double value) { return Format("%g", value); }

TEST(AmountBarWidthListTest, ARoundWidthSitsFourthFromTheEndOfItsSeries) {
  // The series steps by 1, 2.5 and 5 in each power of ten. For width 1 it runs from 0.1 to 10,
  // with 2.5, 5 and 10 after the 1. The 3.0 for automatic does not show, as a width is set.
  const HistogramBarWidthList list = AmountBarWidthList(1.0, 3.0, Value, Decimal);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Automatic", "0.1", "0.25", "0.5", "1", "2.5", "5", "10"}));
  EXPECT_EQ(list.items[static_cast<std::size_t>(list.selected)].text, "1");
  EXPECT_DOUBLE_EQ(BarWidthOfItem(list, 5, true), 2.5);
  EXPECT_DOUBLE_EQ(BarWidthOfItem(list, 0, true), -1.0);
}

TEST(AmountBarWidthListTest, AWidthOutsideTheSeriesIsAddedAndSelected) {
  // 30 is not a step of the series, so it is put after 500 and not sorted in between 25 and 50.
  // The selection then points to the last item, position 7.
  const HistogramBarWidthList list = AmountBarWidthList(30.0, 3.0, Value, Decimal);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Automatic", "10", "25", "50", "100", "250", "500", "30"}));
  EXPECT_EQ(list.items[static_cast<std::size_t>(list.selected)].text, "30");
  EXPECT_DOUBLE_EQ(BarWidthOfItem(list, list.selected, true), 30.0);
}

TEST(AmountBarWidthListTest, AutomaticNamesTheWidthItChoseAndIsSelected) {
  // With -1 the series is laid around the automatic width: 250 is followed by 500, 1000 and 2500.
  const HistogramBarWidthList list = AmountBarWidthList(-1.0, 250.0, Value, Decimal);
  EXPECT_EQ(list.items.front().text, "Automatic ($250)");
  EXPECT_EQ(list.selected, 0);
  EXPECT_EQ(list.items.back().text, "2500");
}

TEST_F(HistogramStatisticsTest, ChoosingABarWidthRedrawsWithIt) {
  auto window = Open();
  window->OnPlotTabChanged(kHistogramCostTab);
  const HistogramBarWidthList& list = window->BarWidthList();
  ASSERT_FALSE(list.items.empty());
  // The 100 that Open() stored for the Cost tab.
  EXPECT_EQ(list.items[static_cast<std::size_t>(list.selected)].text, "100");
  // Finds the item by its text, since its position depends on the series. -1 stays if there is no
  // such item, and the assertion below stops the test before the handler is called with it.
  int item = -1;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].text == "250") item = static_cast<int>(i);
  ASSERT_GE(item, 0);
  window->OnBarWidthChange(item);
  // One choice has to reach the drawn bars, the tab's settings, the changed flag, the statistics
  // row and the selection in the list.
  EXPECT_DOUBLE_EQ(window->Results().GetBars().width, 250.0);
  EXPECT_DOUBLE_EQ(window->Settings().Tab(kHistogramCostTab).GetDouble(CHistogramTabSettings::kBarWidth), 250.0);
  EXPECT_TRUE(window->Settings().IsChanged());
  EXPECT_TRUE(HasRow(*window, "Bar Width: | $250.00"));
  // Asks the window for its list again, because item was a position in the list as it was before
  // the change.
  EXPECT_EQ(window->BarWidthList().items[static_cast<std::size_t>(window->BarWidthList().selected)].text, "250");

  window->OnPlotTabChanged(kHistogramDurationTab);
  window->OnBarWidthChange(2);  // "week"
  // On a time tab the setting holds the period code and not an amount: item 2 is the week, stored
  // as 1.
  EXPECT_DOUBLE_EQ(window->Settings().Tab(kHistogramDurationTab).GetDouble(CHistogramTabSettings::kBarWidth), 1.0);
  EXPECT_TRUE(HasRow(*window, "Bar Width: | week"));
}

TEST_F(HistogramStatisticsTest, TheBarColourGoesToTheTabAndTheBars) {
  auto window = Open();
  window->OnBarColourChosen(MakeRgb(255, 0, 0));
  EXPECT_EQ(window->GetBarColourText(), ColourToHexText(MakeRgb(255, 0, 0)));
  EXPECT_EQ(window->Settings().Tab(kHistogramFinishTab).GetColour(CHistogramTabSettings::kBarFillColor), MakeRgb(255, 0, 0));
  // at() checks the index, so a missing series, such as a negative number turned into a huge one,
  // throws and fails the test.
  EXPECT_EQ(window->Plot().Channels().at(static_cast<std::size_t>(window->HistogramSeries())).fillColour,
            MakeRgb(255, 0, 0));
  EXPECT_TRUE(window->Settings().IsChanged());
}

TEST_F(HistogramStatisticsTest, UncheckingAHighlighterHidesItOnThisTypeOnly) {
  auto window = Open();
  const auto items = window->FillHighlighterList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[3].label, "80%");
  // The eighth of the ten sorted finishes is day 103, which is the 80% value.
  EXPECT_TRUE(HasRow(*window, "80% | T103f"));
  std::vector<bool> checks;
  // The handler takes the ticks of the whole list by position, so the current ones are copied and
  // only entry 3 is changed.
  for (const auto& item : items) checks.push_back(item.checked);
  checks[3] = false;
  window->OnHighlighterCheck(checks);
  EXPECT_FALSE(HasRow(*window, "80% | T103f"));
  EXPECT_FALSE(window->FillHighlighterList()[3].checked);
  EXPECT_TRUE(window->Settings().IsChanged());
  window->OnPlotTabChanged(kHistogramCostTab);
  // The Cost tab shows another result type, so its tick is untouched.
  EXPECT_TRUE(window->FillHighlighterList()[3].checked);
}

TEST_F(HistogramStatisticsTest, ShiftClickAtOnePercentileTogglesTheDynamicArrow) {
  auto window = Open();
  // Ten iterations and steps of 5 %: 5.2 hits snap to 5, which is 50 %.
  const auto dynamic = [&] { return window->FillHighlighterList()[0]; };
  EXPECT_FALSE(dynamic().checked);
  window->OnPercentileClick(5.2);
  EXPECT_TRUE(dynamic().checked);
  EXPECT_EQ(dynamic().label, "Selected: 50%");
  // The fifth of the ten sorted finishes is day 101.
  EXPECT_TRUE(HasRow(*window, "Selected: 50% | T101f"));
  // 4.9 of 10 hits is 49%, which also snaps to 50%. It is the percentile already marked, so the
  // click removes the arrow, and the next click at 5.0 brings it back.
  window->OnPercentileClick(4.9);
  EXPECT_FALSE(dynamic().checked);
  window->OnPercentileClick(5.0);
  EXPECT_TRUE(dynamic().checked);
  // 80% is another percentile, so the arrow moves there and stays on instead of being toggled off.
  window->OnPercentileClick(8.0);
  EXPECT_TRUE(dynamic().checked);
  EXPECT_EQ(dynamic().label, "Selected: 80%");
}

TEST_F(HistogramStatisticsTest, AShiftClickBeyondTheCumulativeAxisMarksAPercentileOfTheDistribution) {
  auto window = Open();
  const auto dynamic = [&] { return window->FillHighlighterList()[0]; };
  // Far above the axis's 10 hits, and below it.
  window->OnPercentileClick(25.0);
  // 25 of 10 hits would be 250%, which is held at 100%. The -7 below is held at 0% in the same
  // way.
  EXPECT_EQ(dynamic().label, "Selected: 100%");
  window->OnPercentileClick(-7.0);
  EXPECT_EQ(dynamic().label, "Selected: 0%");
  // A pointer height the axis could not convert changes nothing.
  window->OnPercentileClick(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(dynamic().label, "Selected: 0%");
  // The tick matters as well as the label: a click taken as 0% again would have switched the arrow
  // off.
  EXPECT_TRUE(dynamic().checked);
}

TEST_F(HistogramStatisticsTest, ARangeWithABaselineEndDoesNotApplyOnTheNpvTab) {
  // Changed before Open(), so the window starts with a plan that has no target finish.
  plan.results.dates.planTargetFinish = 0;  // no baseline finish
  auto window = Open([](DistributionGraphSettings& settings) {
    CHighlighter& range = settings.Highlighters().AddNew();
    range.SetInt(CHighlighter::kEHLType, HL_SHADE, false);
    range.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, false);
    // The range runs from the 10% value to the baseline, so it needs both ends to have a value.
    range.SetDouble(CHighlighter::kDPercentile, 10, false);
    range.SetInt(CHighlighter::kEHLValue2, HL_BASELINE, false);
  });
  window->OnPlotTabChanged(kHistogramNpvTab);
  // The NPV tab has no baseline at all and says N/A, while the finish tab has one that is not set.
  // The value is "-" in both.
  EXPECT_TRUE(HasRow(*window, "10% - Baseline (N/A) | -"));
  window->OnPlotTabChanged(kHistogramFinishTab);
  EXPECT_TRUE(HasRow(*window, "10% - Baseline (not set) | -"));
}

TEST_F(HistogramStatisticsTest, TheBaselineHighlighterMarksThePlansTargetFinish) {
  plan.results.dates.planTargetFinish = 103;
  auto window = Open([](DistributionGraphSettings& settings) {
    CHighlighter& baseline = settings.Highlighters().AddNew();
    baseline.SetInt(CHighlighter::kEHLType, HL_ARROW, false);
    baseline.SetInt(CHighlighter::kEHLValue, HL_BASELINE, false);
  });
  const auto items = window->FillHighlighterList();
  // AddNew() put the baseline highlighter last, so it is the last item of the list and has the
  // same position in the settings.
  EXPECT_EQ(items.back().label, "Baseline (" + window->Results().FormatValue(103) + ")");
  // Seven of the ten finishes fall on or before day 102, eight by day 103.
  const CHighlighter& added = window->Settings().Highlighters().GetAt(static_cast<int>(items.size()) - 1);
  // Day 103 is included in the count, which gives 8 / 10 = 80%. Counting only the days before it
  // would give 70%.
  EXPECT_EQ(window->GetHighlighterValueText(added), "80%");
}

}  // namespace
}  // namespace quel
