// The resource graph on paper: the dates of the printout by time range,
// the periods cut into page columns that repeat the labels, the whole
// graph on every row of pages, errors, and the pages counted for the page
// setup dialog.
//
// The measurer's letters are half the font's height: the 8-point timescale
// font prints 28 high and 14 wide. A4 less the printer's edges and 10 mm
// margins leaves 1800 x 2670: 128 characters across.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "model/records/task_record.h"
#include "tests/views/common/print_test_support.h"
#include "tests/views/resgraph/res_graph_test_plan.h"
#include "views/common/view_print_driver.h"
#include "views/resgraph/res_graph_print.h"
#include "views/string_ids.h"

namespace quel {
namespace {

class ResGraphPrintTest : public ResGraphTestPlan {
 protected:
  int PlanStart() const { return document->PlanInfo().StartDate; }
  int PerDay() const { return document->GetSubUnitsPerDay(); }
  bool Fit(CViewResGraph& graph, bool quiet = false) {
    ResGraphPrintContent* content = graph.PrintContent();
    return ComputePrintPages(*content, graph.ResGraphPageSetup(), {2000, 2870, &printMeasurer}, quiet, grid, error);
  }

  ProportionalMeasurer printMeasurer;
  PrintPageGrid grid;
  std::string error;
};

TEST_F(ResGraphPrintTest, ThePrintedDatesFollowTheTimeRange) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  const ResGraphSettings& settings = graph.Settings();
  struct Case {
    int start;
    int finish;
    ResGraphPrintRange range;
  };
  // Dates: as given; a finish before the start gives one time unit.
  for (const Case& c : {Case{500, 900, {500, 900}}, Case{900, 500, {900, 901}}, Case{700, 700, {700, 700}}}) {
    setup.timeRange = CPageSetupTimeRange::kDateRange;
    setup.rangeStart = c.start;
    setup.rangeFinish = c.finish;
    EXPECT_EQ(GetResGraphPrintDateRange(*document, settings, setup, {}), c.range) << c.start << " " << c.finish;
  }
  int first = 0;
  int last = 0;
  graph.GetPrintDateRange(first, last);
  EXPECT_EQ(first, 700);
  EXPECT_EQ(last, 700);

  // Filtered tasks without a visible row: the plan start and 30 later.
  setup.timeRange = CPageSetupTimeRange::kFilteredTasks;
  EXPECT_EQ(GetResGraphPrintDateRange(*document, settings, setup, {}),
            (ResGraphPrintRange{PlanStart(), PlanStart() + 30}));
  // With rows: the dates of those tasks only (A runs longest).
  const CTask& b = *document->GetTask(Index("B"));
  const std::vector<int> onlyB{Index("B")};
  const ResGraphPrintRange ofB = GetResGraphPrintDateRange(*document, settings, setup, onlyB);
  EXPECT_EQ(ofB.first, std::min(b.EarlyStart, b.LateStart));
  EXPECT_EQ(ofB.last, std::max(b.EarlyFinish, b.LateFinish));

  // The whole plan: an actual start before the plan widens the range, and
  // with Budget shown so does a later baseline finish.
  setup.timeRange = CPageSetupTimeRange::kWholePlan;
  CTask& a = *document->GetTask(Index("A"));
  a.ActualStart = PlanStart() - 5 * PerDay();
  a.TargetFinish = a.LateFinish + 40 * PerDay();
  ResGraphPrintRange whole = GetResGraphPrintDateRange(*document, settings, setup, {});
  EXPECT_EQ(whole.first, a.ActualStart);
  EXPECT_LT(whole.last, a.TargetFinish);
  graph.Settings().showBudget = 1;
  whole = GetResGraphPrintDateRange(*document, graph.Settings(), setup, {});
  EXPECT_EQ(whole.last, a.TargetFinish);
  // Nothing earlier than the plan start is dropped.
  a.ActualStart = 0;
  EXPECT_LE(GetResGraphPrintDateRange(*document, graph.Settings(), setup, {}).first, PlanStart());
}

TEST_F(ResGraphPrintTest, PageColumnsRepeatTheLabelsAndShareThePeriods) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  setup.scalingMode = CPageSetup::kScalePercent;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = PlanStart();
  setup.rangeFinish = PlanStart() + 99 * PerDay();
  ASSERT_TRUE(Fit(graph)) << error;
  // Days: the span starts a day before the first date and counts 101 days
  // of 3 characters; the labels take 25 of 128, leaving 34 days a page.
  const ResGraphPrintSpan& span = graph.PrintContent()->Span();
  EXPECT_EQ(span.labelCharacters, 25);
  EXPECT_EQ(span.start, PlanStart() - PerDay());
  EXPECT_EQ(span.step, PerDay());
  EXPECT_EQ(span.periodCount, 101);
  ASSERT_EQ(grid.across, 3);
  for (std::size_t k = 0; k < 3; ++k) {
    const int first = 34 * static_cast<int>(k);
    EXPECT_EQ(grid.columns[k].leftBlockWidth, 25 * 14) << k;
    EXPECT_EQ(grid.columns[k].firstUnit, first) << k;
    EXPECT_EQ(grid.columns[k].lastUnit, first + 33) << k;
    // 103 characters and the 8 left over from 1800 / 14.
    EXPECT_EQ(grid.columns[k].usableWidth, 103 * 14 + 8) << k;
  }
  EXPECT_DOUBLE_EQ(graph.PrintContent()->PrintScale(), 14.0 * 3 / PerDay());
  // The heading: (2 x 28 + 42) x 1.2 = 117 → 4 lines of 28; graph lines
  // of 33 on the rest.
  EXPECT_EQ(graph.PrintContent()->HeadingHeight(), 112);
  ASSERT_EQ(grid.down, 1);
  EXPECT_EQ(grid.rows[0].unitCount, (2670 - 112) / 33);
  EXPECT_EQ(grid.rows[0].bodyHeight, (2670 - 112) / 33 * 33);
}

TEST_F(ResGraphPrintTest, FitToPagesTallPrintsTheWholeGraphOnEachRowOfPages) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  setup.scalingMode = CPageSetup::kFitPagesTall;
  setup.pagesTall = 3;
  // A header on the last page row and a footer on the first, as the
  // network chart prints them.
  setup.header.showOn = CHeaderFooter::kLastPage;
  setup.header.blockHeight = 300;
  setup.footer.showOn = CHeaderFooter::kFirstPage;
  setup.footer.blockHeight = 300;
  ASSERT_TRUE(Fit(graph)) << error;
  ASSERT_EQ(grid.down, 3);
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(grid.rows[row].headerHeight, row == 2 ? 300 : 0) << row;
    EXPECT_EQ(grid.rows[row].footerHeight, row == 0 ? 300 : 0) << row;
  }
  // The blocks' rows have fewer graph lines than the row between them.
  EXPECT_EQ(grid.rows[0].unitCount, grid.rows[2].unitCount);
  EXPECT_LT(grid.rows[0].unitCount, grid.rows[1].unitCount);
}

TEST_F(ResGraphPrintTest, GraphsThatCannotBeFittedSayWhy) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  // Margins leaving 14 characters: the labels do not fit.
  setup.scalingMode = CPageSetup::kScalePercent;
  setup.leftMargin = 90;
  setup.rightMargin = 90;
  EXPECT_FALSE(Fit(graph));
  EXPECT_EQ(error, LoadResString(kStrLabelBlockTooWide));
  // No graph line between margins of 270 mm.
  setup.leftMargin = setup.rightMargin = 10;
  setup.topMargin = 270;
  EXPECT_FALSE(Fit(graph));
  EXPECT_EQ(error, "Can't fit the Graph on the page./n" + LoadResString(kStrResGraphFontTooSmall));
}

TEST_F(ResGraphPrintTest, CountPagesOfThePageSetupAsksTheView) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = PlanStart();
  setup.rangeFinish = PlanStart() + 99 * PerDay();
  ProgramPrintServices services;
  services.surface = [this](const CPageSetup&, PrintSurface& surface) {
    surface = {2000, 2870, &printMeasurer};
    return true;
  };
  SetProgramPrintServices(services);
  int across = 0;
  int down = 0;
  std::string message;
  // "Fit to 1 page wide" counts without shrinking: 3 pages.
  EXPECT_TRUE(setup.CountPages(across, down, message));
  EXPECT_EQ(across, 3);
  EXPECT_EQ(down, 1);
  // A working copy of the dialog counts with its own choices.
  CPageSetupResGraph copy;
  copy = setup;
  copy.timeRange = setup.timeRange;
  copy.rangeStart = setup.rangeStart;
  copy.rangeFinish = PlanStart() + 9 * PerDay();
  EXPECT_TRUE(copy.CountPages(across, down, message));
  EXPECT_EQ(across, 1);
  SetProgramPrintServices({});
}

TEST_F(ResGraphPrintTest, APageDrawsTheGraphOfItsPeriodsUnderItsHeading) {
  MakeThreeTasks(true);
  CViewResGraph& graph = MakeView();
  CPageSetupResGraph& setup = graph.ResGraphPageSetup();
  setup.scalingMode = CPageSetup::kScalePercent;
  setup.timeRange = CPageSetupTimeRange::kDateRange;
  setup.rangeStart = PlanStart();
  setup.rangeFinish = PlanStart() + 99 * PerDay();
  ASSERT_TRUE(Fit(graph)) << error;
  RecordingCanvas page(printMeasurer);
  PaintPrintPage(page, *graph.PrintContent(), grid, 1, false, 254);
  // The title in the label block and the heading's gradient over the graph.
  bool title = false;
  bool heading = false;
  for (const CanvasCommand& command : page.Commands()) {
    title |= command.kind == CanvasCommandKind::text && command.text == "R1 - Total";
    heading |= command.kind == CanvasCommandKind::fillRect &&
               page.BrushOf(command).kind == BrushKind::linearGradient && command.rect.left >= 25 * 14;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(heading);
}

struct ResGraphLegendCase {
  const char* name;
  bool supply, remaining, overDemand, actual, budget;
  std::vector<std::string> names;
};

class ResGraphLegendTest : public ::testing::TestWithParam<ResGraphLegendCase> {};

TEST_P(ResGraphLegendTest, ListsTheShownSeries) {
  const ResGraphLegendCase& c = GetParam();
  ResGraphSettings settings;
  settings.showSupply = c.supply;
  settings.showRemaining = c.remaining;
  settings.showOverDemand = c.overDemand;
  settings.showActual = c.actual;
  settings.showBudget = c.budget;
  settings.showUtilisation = 1;
  std::vector<std::string> names;
  for (const PrintLegendEntry& entry : ResGraphLegendEntries(settings)) {
    names.push_back(entry.name);
    EXPECT_EQ(entry.sample, PrintLegendEntry::Sample::series);
  }
  EXPECT_EQ(names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Series, ResGraphLegendTest,
    ::testing::Values(
        ResGraphLegendCase{"SupplyAndRemaining", true, true, false, false, false, {"Supply", "Remaining", "Over-demand"}},
        ResGraphLegendCase{"OverDemandAloneIsNotListed", false, false, true, false, false, {}},
        ResGraphLegendCase{"ActualAndBudget", false, false, false, true, true, {"Actual", "Budget"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ResGraphLegendSamples, TakeTheGraphStyleOfTheirSeries) {
  ResGraphSettings settings;
  settings.showSupply = 1;
  settings.showRemaining = 0;
  settings.styles[kSeriesSupply] = {0, 2, 5, 0x123456};
  const std::vector<PrintLegendEntry> entries = ResGraphLegendEntries(settings);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].lineStyle, 2);
  EXPECT_EQ(entries[0].pattern, 5);
  EXPECT_EQ(entries[0].colour, 0x123456u);
}

}  // namespace
}  // namespace quel
