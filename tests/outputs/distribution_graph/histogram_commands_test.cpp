// The distribution graph window's commands on results files written from
// chosen samples: the graph data file line by line, the percentile copy,
// the XML snapshot, the view commands, Remaining and Total, the layout
// proportions, the statistics font and the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "platform/drawing/text_measurer.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "outputs/common/risk_stat_format.h"
#include "outputs/string_ids.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/std_regex.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using HistogramCommandsTest = HistogramCommandsFixture;

// Two heading lines are followed by one line per bar. The third column adds up the second: 1, then
// 1 + 4 = 5, then 5 + 5 = 10, which is the number of iterations.
TEST_F(HistogramCommandsTest, GraphDataOfTheCostTabCountsHitsAndRunningTotals) {
  auto window = Open(kFixtureCostTab);
  ASSERT_EQ(window->GetResultType(), kResultCost);
  const std::vector<std::string> lines = Lines(window->GraphDataCsv());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Cost,Entire Plan,Site Plan");
  EXPECT_EQ(lines[1], "Cost,Hits,Cumulative Hits");
  EXPECT_EQ(lines[2], "1000.00,1,1");
  EXPECT_EQ(lines[3], "1100.00,4,5");
  EXPECT_EQ(lines[4], "1200.00,5,10");
}

TEST_F(HistogramCommandsTest, ATasksDurationIsWrittenInWorkingDays) {
  // The second argument selects a task; left out, the window shows the entire plan, as in the test
  // above.
  auto window = Open(kFixtureDurationTab, "A10");
  ASSERT_EQ(window->GetResultType(), kResultDuration);
  const std::vector<std::string> lines = Lines(window->GraphDataCsv());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Duration,A10,Foundations");
  EXPECT_EQ(lines[1], "Duration,Hits,Cumulative Hits");
  // The first field is the text before the first comma. Below, the last field is cut from the last
  // comma on: the running total must end at all ten iterations.
  EXPECT_EQ(lines[2].substr(0, lines[2].find(',')), "6.00");
  EXPECT_EQ(lines.back().substr(lines.back().rfind(',')), ",10");
}

TEST_F(HistogramCommandsTest, AFileThatCannotBeCreatedGetsTheMessageAndNothingIsWritten) {
  auto window = Open(kFixtureCostTab);
  std::string error;
  // The parent folders do not exist, and creating a file does not create them, so the export has
  // to fail.
  const std::filesystem::path file = dir.path() / "missing" / "folder" / "GraphData.csv";
  EXPECT_FALSE(window->ExportGraphData(file, error));
  EXPECT_EQ(error, LoadResString(kStrGraphDataExportFailed));
  EXPECT_FALSE(std::filesystem::exists(file));

  const std::filesystem::path good = dir.path() / "GraphData.csv";
  ASSERT_TRUE(window->ExportGraphData(good, error));
  std::string written;
  ASSERT_TRUE(ReadWholeFile(good, written, error));
  // The file must hold exactly the text of GraphDataCsv, line ends included.
  EXPECT_EQ(written, window->GraphDataCsv());
}

// One row of the table below: the step and curve direction the window is opened with, then the
// number of lines and the first and last line expected.
struct PercentileCase {
  const char* name;
  int increment;
  bool reversed;
  std::size_t lines;
  const char* first;
  const char* last;
};

// Adds the table row to the common fixture, so each case runs with its own plan and window.
class HistogramPercentiles : public HistogramCommandsTest, public ::testing::WithParamInterface<PercentileCase> {};

TEST_P(HistogramPercentiles, OneLinePerStepFromNoughtToAHundred) {
  const PercentileCase& c = GetParam();
  auto window = Open(kFixtureCostTab, "", c.increment, c.reversed);
  const std::string text = window->PercentilesText();
  std::vector<std::string> lines;
  // Cuts the text at each CR LF pair. A last line without that ending would not be collected, so
  // the line count also checks that every line is terminated.
  for (std::size_t from = 0, at = text.find("\r\n"); at != std::string::npos; from = at + 2, at = text.find("\r\n", from))
    lines.push_back(text.substr(from, at - from));
  ASSERT_EQ(lines.size(), c.lines);
  EXPECT_EQ(lines.front(), c.first);
  EXPECT_EQ(lines.back(), c.last);
}

// Steps run from 0 while they stay within 100: step 5 gives 100 / 5 + 1 = 21 lines, step 30 gives
// 0, 30, 60 and 90, and step 0 is taken as 1 and gives 101. A reversed curve swaps the costs at
// the two ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistogramPercentiles,
    ::testing::Values(PercentileCase{"StepFive", 5, false, 21, "0%\t$1000.00", "100%\t$1200.00"},
                      PercentileCase{"ReversedCurve", 5, true, 21, "0%\t$1200.00", "100%\t$1000.00"},
                      PercentileCase{"StepThirty", 30, false, 4, "0%\t$1000.00", "90%\t$1200.00"},
                      PercentileCase{"StepBelowOneReadsAsOne", 0, false, 101, "0%\t$1000.00", "100%\t$1200.00"}),
    [](const ::testing::TestParamInfo<PercentileCase>& param) { return std::string(param.param.name); });

TEST_F(HistogramCommandsTest, SnapshotIsWhatTheReaderWritesIntoAnEmptyDocument) {
  auto window = Open(kFixtureCostTab);
  std::string xml;
  ASSERT_TRUE(window->GetSnapshotXml(xml));
  // A second reader on the same results makes the expected document by itself: it loads the
  // distribution, then builds bars 100 wide as the window has them, then writes.
  CRiskFile reader(&plan.results);
  ASSERT_TRUE(reader.LoadTaskDistribution(kResultCost, ""));
  reader.BuildBars(100.0);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(reader.WriteDistributionXml(document, ""));
  // Every document gets its own object id.
  const std::regex id("ObjectId=\"[^\"]*\"");
  // The ids are stripped from both texts because they differ by design; everything else has to
  // match.
  EXPECT_EQ(std::regex_replace(xml, id, ""), std::regex_replace(document.GetXml(), id, ""));
  EXPECT_NE(xml.find("<BarWidth>100.000000</BarWidth>"), std::string::npos);
  // Addresses are compared: both accessors must give the same object, not an equal copy.
  EXPECT_EQ(&window->GetResults(), &window->Results());
  EXPECT_EQ(window->GetSettings().GetInt(CHistogramSettings::kSelectedPlotTab), kFixtureCostTab);
}

TEST_F(HistogramCommandsTest, ViewTabsSelectTheTasksPageAndTheResultTab) {
  auto window = Open(kFixtureCostTab);
  // Opening the window already made calls to the host. They are cleared so that what is found
  // below comes from OnViewTab alone.
  host.treeTabs.clear();
  host.plotTabs.clear();
  window->OnViewTab(kFixtureDurationTab);
  EXPECT_EQ(window->SelectedPlotTab(), kFixtureDurationTab);
  EXPECT_EQ(window->GetResultType(), kResultDuration);
  ASSERT_FALSE(host.plotTabs.empty());
  EXPECT_EQ(host.plotTabs.back(), kFixtureDurationTab);
}

TEST_F(HistogramCommandsTest, TotalReloadsTheCostWithItsActualPart) {
  auto window = Open(kFixtureCostTab);
  ASSERT_FALSE(window->ShowsTotals());
  // Kept for comparing: the actual cost of 40 shifts the minimum when totals are on, and must be
  // gone again when they are turned off.
  const double minimum = window->Results().GetMinimum();
  window->OnViewTotals(true);
  // The switch is kept in the options of the shared results, so the reload picks it up.
  EXPECT_TRUE(plan.results.options.addActuals);
  EXPECT_TRUE(window->ShowsTotals());
  EXPECT_DOUBLE_EQ(window->Results().GetMinimum(), minimum + 40);
  window->OnViewTotals(false);
  EXPECT_DOUBLE_EQ(window->Results().GetMinimum(), minimum);
}

// The flags and shares set before the layout page is confirmed, and the two shares expected
// afterwards.
struct LayoutCase {
  const char* name;
  bool showTree;
  double plot;
  bool showStats;
  double grid;
  double plotAfter;
  double gridAfter;
};

class HistogramLayoutFit : public HistogramCommandsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HistogramLayoutFit, LayoutOkFitsTheProportions) {
  const LayoutCase& c = GetParam();
  auto window = Open(kFixtureCostTab);
  DistributionGraphSettings& settings = window->Settings();
  // The settings are written directly, as the page would leave them, even where a pane would end
  // up too small. OnFormatLayoutDone then puts them right.
  settings.Window().SetBool(CHistogramSettings::kShowTree, c.showTree, false);
  settings.Window().SetBool(CHistogramSettings::kShowStats, c.showStats, false);
  settings.SetPlotProportion(c.plot);
  settings.SetGridProportion(c.grid);
  window->OnFormatLayoutDone();
  EXPECT_DOUBLE_EQ(settings.PlotProportion(), c.plotAfter);
  EXPECT_DOUBLE_EQ(settings.GridProportion(), c.gridAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistogramLayoutFit,
                         ::testing::Values(LayoutCase{"TreeOff", false, 0.6, true, 0.25, 1.0, 0.25},
                                           LayoutCase{"TreeTakingAll", true, 0.995, true, 0.25, 0.8, 0.25},
                                           LayoutCase{"TreeKept", true, 0.6, true, 0.25, 0.6, 0.25},
                                           LayoutCase{"StatsOff", true, 0.6, false, 0.25, 0.6, 0.0},
                                           LayoutCase{"StatsSqueezed", true, 0.6, true, 0.005, 0.6, 0.3}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(HistogramCommandsTest, StatisticsFontPairsAreStoredInTheWindowRecord) {
  auto window = Open(kFixtureCostTab);
  CRiskStatFormatState format = window->StatisticsFormat();
  // Storing the format just read must not mark the settings as changed.
  window->SetStatisticsFormat(format);
  EXPECT_EQ(window->GetSettings().m_bChanged, 0);
  // format is a copy, so these edits reach the window only through the next SetStatisticsFormat.
  format.autoGridFont = false;
  format.gridFont.lfFaceName = "Courier New";
  window->SetStatisticsFormat(format);
  EXPECT_EQ(window->GetSettings().m_bChanged, 1);
  EXPECT_FALSE(window->StatisticsFormat().autoGridFont);
  EXPECT_EQ(window->StatisticsFormat().gridFont.lfFaceName, "Courier New");
}

TEST_F(HistogramCommandsTest, ResetReturnsToTheFinishTabOnTheTasksPage) {
  auto window = Open(kFixtureCostTab);
  // Cleared so that the last entries checked below stem from the reset and not from opening the
  // window.
  host.treeTabs.clear();
  host.pickedTasks.clear();
  window->OnResetFormatting();
  EXPECT_EQ(window->SelectedPlotTab(), 0);
  EXPECT_EQ(window->GetResultType(), kResultFinish);
  ASSERT_FALSE(host.treeTabs.empty());
  EXPECT_EQ(host.treeTabs.back(), kHistogramTreeTabTasks);
  ASSERT_FALSE(host.pickedTasks.empty());
  // The empty task name stands for the entire plan.
  EXPECT_EQ(host.pickedTasks.back(), "");
  // A reset is itself a change to the settings, so closing afterwards has something to save.
  EXPECT_TRUE(window->Settings().IsChanged());
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

// The rates are stored as fractions, so 0.125 must come out as a percentage near 12.5 with its
// sign.
TEST_F(HistogramCommandsTest, RateOfReturnBinsAreWrittenAsThePercentagesTheyHold) {
  // Set before the run is written again, so that the new file is produced with the option on.
  plan.results.options.saveNpv = true;
  // Replaces the fixture's run, which must happen before the window opens and loads its samples.
  ASSERT_TRUE(WriteResultsRun(plan.results, 10, [&](int i) {
    plan.results.totalCost = costs[static_cast<std::size_t>(i)];
    plan.results.npv = 500.0;
    plan.results.irr = 0.125 + 0.002 * i;  // 12.5 % to 14.3 %
  }));
  auto window = Open(HistogramTabOfResultType(kResultIrr));
  ASSERT_EQ(window->GetResultType(), kResultIrr);
  const std::vector<std::string> lines = Lines(window->GraphDataCsv());
  ASSERT_GE(lines.size(), 3u);
  const std::string first = lines[2].substr(0, lines[2].find(','));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), '%') << first;
  const double percent = std::stod(first.substr(0, first.size() - 1));
  // The bin may start a little below the smallest sample of 12.5%, but not above it. A fraction
  // printed without scaling would read about 0.125 and fail here.
  EXPECT_GE(percent, 12.0) << first;
  EXPECT_LE(percent, 12.5) << first;
}

}  // namespace
}  // namespace quel
