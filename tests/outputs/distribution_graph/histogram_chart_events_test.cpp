// The distribution graph window's splitters, chart events and chart helpers
// on a small results file written by the real writer: the shares kept with
// the settings across a reopening, the hits axis as shares, the commands of
// the context menu and double clicks, and the points and captions added.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/resource_strings.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_hit_test.h"
#include "platform/plot/plot_layout.h"
#include "risk/results/risk_results_file.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Also the divisor when hits are shown as shares of the whole plan: 2.5 hits read as 25%.
constexpr int kChartEventIterations = 10;
constexpr int kTabHeight = 30;

// Ten iterations; plan finish on days 100 to 104, twice each; task A10
// absent in iterations 0, 4 and 8 (it has a value in seven).
class HistogramChartEventsTest : public ::testing::Test {
 protected:
  // The results are written here, once, and the tests open their windows on them. dir is declared
  // before plan because the plan's path is taken from it.
  HistogramChartEventsTest() : plan(dir.path() / "site.rsk") {
    plan.results.AddTask("A10", "Foundations");
    plan.results.options.iterations = kChartEventIterations;
    // The callback fills in the samples of iteration i before they are written. Integer division
    // pairs the iterations: 0 and 1 finish on day 100, 8 and 9 on day 104.
    EXPECT_TRUE(WriteResultsRun(plan.results, kChartEventIterations, [&](int i) {
      plan.results.dates = {1, 1, 100 + i / 2, 1};
      plan.results.Task(0).Finish = 80 + i / 2;
      plan.results.removed[0] = i % 4 == 0;
    }));
  }

  // A window on the stored settings (the defaults when none are stored)
  // with its panes placed in a 1000 x 600 area.
  std::unique_ptr<CHistogramDlg> Open() {
    // The host is set before Initialise, so calls made to it while the window starts up are
    // recorded too. Settings stored by an earlier window come back through the shared plan.
    auto window = std::make_unique<CHistogramDlg>(plan, measurer);
    window->SetHost(&host);
    EXPECT_TRUE(window->Initialise());
    window->FitPanes(1000, 600, kTabHeight);
    return window;
  }

  // Presses in the middle of a gap and lets go at x.
  static bool Drag(CHistogramDlg& window, HistogramSplitter splitter, int x) {
    const HistogramPanes& panes = window.Panes();
    // The right edge of the pane plus 2 falls inside the gap beside it; the tree splitter lies
    // right of the tree, the grid splitter right of the chart.
    const int from = splitter == HistogramSplitter::tree ? panes.tree.right + 2 : panes.chart.right + 2;
    const int y = (panes.chart.top + panes.chart.bottom) / 2;
    // A press that does not catch a splitter ends the drag here with false, which is why the tests
    // assert the result.
    if (!window.OnLButtonDown({from, y})) return false;
    EXPECT_TRUE(window.OnMouseMove({x, y}));
    return window.OnLButtonUp({x, y});
  }

  TempDir dir;
  FixtureGraphPlan plan;
  FixedTextMeasurer measurer;
  RecordingHistogramHost host;
};

TEST_F(HistogramChartEventsTest, PanesTakeTheDesignSharesUntilASplitterMoves) {
  auto window = Open();
  EXPECT_DOUBLE_EQ(window->Settings().PlotProportion(), kHistogramDesignPlotProportion);
  EXPECT_DOUBLE_EQ(window->Settings().GridProportion(), kHistogramDesignGridProportion);
  EXPECT_EQ(window->Panes().tabs.Width(), 833);  // 1000 x 10 / 12
  // Opening a window and placing its panes must not count as a change, or closing an untouched
  // window would ask to save.
  EXPECT_FALSE(window->Settings().IsChanged());
  // Away from the gaps the mouse belongs to the panes.
  EXPECT_FALSE(window->OnLButtonDown({500, 300}));
  // With no drag begun by the press, the move and the release are refused as well.
  EXPECT_FALSE(window->OnMouseMove({500, 300}));
  EXPECT_FALSE(window->OnLButtonUp({500, 300}));
}

TEST_F(HistogramChartEventsTest, SplitterSharesAndShownPanesAreKeptWhenTheWindowIsReopened) {
  {
    auto window = Open();
    // The bar's middle follows the pointer: it is let go at 495.
    ASSERT_TRUE(Drag(*window, HistogramSplitter::tree, 497));
    // The plot's share is what remains to the right of the bar: 1000 - 495 - 2.5 = 502.5 of 1000,
    // or 0.5025.
    EXPECT_DOUBLE_EQ(window->Settings().PlotProportion(), (1000 - 495 - 2.5) / 1000.0);
    // Dropped at the right edge, the grid gets no width; its share becomes 0 and the statistics
    // are switched off with it.
    ASSERT_TRUE(Drag(*window, HistogramSplitter::grid, 1000));
    EXPECT_DOUBLE_EQ(window->Settings().GridProportion(), 0.0);
    EXPECT_FALSE(window->Settings().Window().GetBool(CHistogramSettings::kShowStats));
    EXPECT_TRUE(window->Settings().IsChanged());
    // The close box asks whether to keep the changes; Yes stores them.
    plan.prompt.Script(PromptResult::Yes);
    EXPECT_TRUE(window->OnClose());
  }
  // The first window is gone by now, so whatever this one shows was read back from the stored
  // settings.
  auto reopened = Open();
  EXPECT_DOUBLE_EQ(reopened->Settings().PlotProportion(), (1000 - 495 - 2.5) / 1000.0);
  EXPECT_DOUBLE_EQ(reopened->Settings().GridProportion(), 0.0);
  EXPECT_FALSE(reopened->Settings().Window().GetBool(CHistogramSettings::kShowStats));
  EXPECT_TRUE(reopened->Panes().grid.IsEmpty());
  // Panes have whole pixel edges while the share asks for 502.5, hence the tolerance of half a
  // pixel.
  EXPECT_NEAR(reopened->Panes().tabs.Width(), 1000 * 0.5025, 0.5);
  EXPECT_EQ(reopened->Panes().tree.right, reopened->Panes().tabs.left - kHistogramSplitterWidth);
}

TEST_F(HistogramChartEventsTest, DraggingTheTreeSplitterToAnEdgeHidesOrFillsTheTree) {
  auto window = Open();
  // Near the left edge the share snaps to exactly 1 and the tree's flag is cleared, rather than a
  // tree one pixel wide being kept.
  ASSERT_TRUE(Drag(*window, HistogramSplitter::tree, 1));
  EXPECT_DOUBLE_EQ(window->Settings().PlotProportion(), 1.0);
  EXPECT_FALSE(window->Settings().Window().GetBool(CHistogramSettings::kShowTree));
  // The panes are placed afresh from the new share before their sizes are checked.
  window->FitPanes(1000, 600, kTabHeight);
  EXPECT_TRUE(window->Panes().tree.IsEmpty());
  // The gap left at the edge brings the tree back.
  ASSERT_TRUE(Drag(*window, HistogramSplitter::tree, 300));
  EXPECT_TRUE(window->Settings().Window().GetBool(CHistogramSettings::kShowTree));
  window->FitPanes(1000, 600, kTabHeight);
  EXPECT_GT(window->Panes().tree.Width(), 250);

  // The right edge is not the mirror image of the left: the plot's share falls to 0 but no flag is
  // cleared, and the tree fills the window.
  ASSERT_TRUE(Drag(*window, HistogramSplitter::tree, 999));
  EXPECT_DOUBLE_EQ(window->Settings().PlotProportion(), 0.0);
  EXPECT_TRUE(window->Settings().Window().GetBool(CHistogramSettings::kShowTree));
}

TEST_F(HistogramChartEventsTest, APlotPushedToNothingKeepsItsHighlightersMeasurable) {
  auto window = Open();
  // The plot starts at a real size so that the highlighters are first measured normally and then
  // again at no size.
  window->SetPlotSize(800, 500);
  ASSERT_TRUE(Drag(*window, HistogramSplitter::tree, 999));
  window->FitPanes(1000, 600, kTabHeight);
  EXPECT_TRUE(window->Panes().chart.IsEmpty());
  // Passes on the empty chart's size. Positions worked out against it must not divide by zero,
  // which would show up below as infinite or NaN coordinates.
  window->SetPlotSize(window->Panes().chart.Width(), window->Panes().chart.Height());
  window->OnChartAxesChanged();
  // Without annotations the loop would check nothing and the test would pass for no reason.
  ASSERT_FALSE(window->Plot().Annotations().empty());
  for (const PlotAnnotation& annotation : window->Plot().Annotations()) {
    for (const double x : annotation.x) EXPECT_TRUE(std::isfinite(x));
    for (const double y : annotation.y) EXPECT_TRUE(std::isfinite(y));
  }
}

TEST_F(HistogramChartEventsTest, GridSplitterLeftOfTheChartLeavesTheChartASliver) {
  auto window = Open();
  // A copy, not a reference: the expected share is worked out from the positions before the drag,
  // which may move the panes.
  const HistogramPanes panes = window->Panes();
  ASSERT_TRUE(Drag(*window, HistogramSplitter::grid, panes.chart.left - 50));
  const double width = panes.grid.right - panes.chart.left;
  // Let go 50 left of the chart, the bar is held so that the chart keeps 6 pixels. With 600 pixels
  // for chart and grid together, the grid's share would be 594 / 600 = 0.99.
  EXPECT_DOUBLE_EQ(window->Settings().GridProportion(), (width - 6.0) / width);
  EXPECT_TRUE(window->Settings().Window().GetBool(CHistogramSettings::kShowStats));
}

TEST_F(HistogramChartEventsTest, HitsAxisReadsAsSharesOfTheIterationsTheItemHadAValueIn) {
  // Starts from the default settings, where hits are plain counts.
  plan.stored.clear();
  auto window = Open();
  const PlotModel& plot = window->Plot();
  // OnAxisLabel names an axis by its index, so both are looked up by name first.
  const std::size_t hits = plot.AxisIndex(*plot.FindAxis(kHistogramHitsAxis));
  const std::size_t values = plot.AxisIndex(*plot.FindAxis(kHistogramXAxis));
  std::string text = "2";
  // The label is passed in and changed in place; for counts it is left as it came.
  window->OnAxisLabel(hits, 2.0, text);
  EXPECT_EQ(text, "2");  // counts by default

  // Value 1 switches this tab to shares. All ten iterations count for the whole plan, so 2.5 / 10
  // gives 25%.
  window->Settings().Tab(0).SetInt(CHistogramTabSettings::kVALDispType, 1, false);
  window->OnAxisLabel(hits, 2.5, text);
  EXPECT_EQ(text, "25%");
  window->Settings().SetSelectedTask("A10");
  // The divisor belongs to the loaded item, so the graph is refreshed for A10 first. It is absent
  // in three of ten iterations: 2 / 7 = 0.2857, shown as 29%.
  window->RefreshGraph();
  window->OnAxisLabel(hits, 2.0, text);
  EXPECT_EQ(text, "29%");  // 2 of 7

  text = "80";
  window->OnAxisLabel(values, 80.0, text);
  // The value axis takes its text from the formatter of the results, whatever the hits axis shows.
  EXPECT_EQ(text, window->Results().FormatValue(80.0));
}

TEST_F(HistogramChartEventsTest, DoubleClicksOpenTheGraphOrAxesFormatPage) {
  struct Case {
    PlotHitKind kind;
    unsigned int command;
  };
  // A double click on an axis leads to the axes page, and on the rest of the graph to the graph
  // page. Command 0 means that nothing is opened.
  const Case cases[] = {
      {PlotHitKind::axis, kHistogramFormatAxesCommand},  {PlotHitKind::dataArea, kHistogramFormatGraphCommand},
      {PlotHitKind::bar, kHistogramFormatGraphCommand},  {PlotHitKind::title, kHistogramFormatGraphCommand},
      {PlotHitKind::annotation, 0},                      {PlotHitKind::none, 0},
  };
  // The call needs no window. The kind is printed as a number so that a failure tells which row it
  // came from.
  for (const Case& c : cases)
    EXPECT_EQ(CHistogramDlg::DoubleClickCommand({c.kind, 0, 0}), c.command) << static_cast<int>(c.kind);
}

TEST_F(HistogramChartEventsTest, ContextMenuListsTheGraphCommandsInOrder) {
  const std::vector<HistogramMenuItem> items = HistogramContextMenu();
  // Asserted, since the lines below index up to entry 7.
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0].command, kHistogramFormatGraphCommand);
  EXPECT_EQ(items[0].text, "Format Graph...");
  EXPECT_EQ(items[1].text, "Format &Axes...");
  EXPECT_EQ(items[5].text, "Copy Graph and Statisitics");
  EXPECT_EQ(items[7].command, kHistogramAdvancedSettingsCommand);
  EXPECT_EQ(items[7].text, "Advanced Graph Settings...");
}

TEST_F(HistogramChartEventsTest, BarPointsSitOverTheMiddleOfTheirInterval) {
  auto window = Open();
  const double width = window->Results().GetBars().width;
  // With a width of 0 the middle of a bar would equal its start, and the checks could not tell
  // bars from the curve.
  ASSERT_GT(width, 0.0);
  const int bars = window->HistogramSeries();
  const int curve = window->CumulativeSeries();
  ASSERT_GE(bars, 0);
  ASSERT_GE(curve, 0);
  // Counted before the point is added, because the index returned for an appended point equals the
  // old count.
  const std::size_t barCount = window->Plot().Channels()[static_cast<std::size_t>(bars)].Count();
  EXPECT_EQ(window->AddChartPoint(bars, 200.0, 3.0), static_cast<int>(barCount));
  EXPECT_DOUBLE_EQ(window->Plot().Channels()[static_cast<std::size_t>(bars)].x.back(), 200.0 + width / 2.0);
  // The curve has no intervals, so its point stays at the value given, without the half width
  // added for a bar.
  window->AddChartPoint(curve, 200.0, 3.0);
  EXPECT_DOUBLE_EQ(window->Plot().Channels()[static_cast<std::size_t>(curve)].x.back(), 200.0);
  // A channel number that does not exist gives -1.
  EXPECT_EQ(window->AddChartPoint(99, 1.0, 1.0), -1);
}

TEST_F(HistogramChartEventsTest, AnnotationsAreBoldArialOnTheirChannel) {
  auto window = Open();
  HistogramAnnotation caption;
  caption.x = 40.0;
  caption.y = 97.0;
  // Style 1 places the caption in percent of the plot, style 0 at values on the axes, as the
  // second half shows.
  caption.style = 1;
  caption.text = "3d";
  caption.channel = window->CumulativeSeries();
  caption.width = 120;
  caption.height = 14;
  const int index = window->AddAnnotation(caption);
  // at() throws if a failed add returned a negative index. The reference is read before the next
  // caption is added, since a growing list may move its elements.
  const PlotAnnotation& added = window->Plot().Annotations().at(static_cast<std::size_t>(index));
  EXPECT_EQ(added.kind, PlotAnnotationKind::text);
  EXPECT_EQ(added.reference, PlotReference::percent);
  EXPECT_EQ(added.text, "3d");
  EXPECT_EQ(added.channel, window->Plot().Channels()[static_cast<std::size_t>(caption.channel)].name);
  EXPECT_EQ(std::string(added.font.lfFaceName), "Arial");
  // In a Windows font record a negative height gives the character height, without the internal
  // leading; 700 is the bold weight.
  EXPECT_EQ(added.font.lfHeight, -12);
  EXPECT_EQ(added.font.lfWeight, 700);
  EXPECT_EQ(added.boxWidth, 120);

  caption.style = 0;
  // Here -1 ties the caption to no channel, and its x of 40 is kept as a value on the axis.
  caption.channel = -1;
  const PlotAnnotation& atValue =
      window->Plot().Annotations().at(static_cast<std::size_t>(window->AddAnnotation(caption)));
  EXPECT_EQ(atValue.reference, PlotReference::axes);
  EXPECT_EQ(atValue.x, std::vector<double>{40.0});
}

TEST_F(HistogramChartEventsTest, RangeHighlighterCaptionsFollowAZoomedAxis) {
  auto window = Open();
  window->SetPlotSize(800, 500);
  // The fourth highlighter shades the 20% to 80% range; all are shown.
  CHighlighter& range = window->Settings().Highlighters().GetAt(3);
  range.SetInt(CHighlighter::kEHLType, HL_SHADE, false);
  range.SetDouble(CHighlighter::kDPercentile, 20.0, false);
  range.SetInt(CHighlighter::kEHLValue2, HL_PERCENTILE, false);
  range.SetDouble(CHighlighter::kDPercentile2, 80.0, false);
  // One tick for each row of the highlighter list, whose length is asked for rather than assumed.
  std::vector<bool> checks;
  for (std::size_t n = 0; n < window->FillHighlighterList().size(); ++n) checks.push_back(true);
  window->OnHighlighterCheck(checks);
  // Collects the box widths of the text annotations in list order, so that the lists before and
  // after the zoom can be compared by index.
  const auto captionWidths = [&] {
    std::vector<int> widths;
    for (const PlotAnnotation& annotation : window->Plot().Annotations())
      if (annotation.kind == PlotAnnotationKind::text) widths.push_back(annotation.boxWidth);
    return widths;
  };
  const std::vector<int> before = captionWidths();
  ASSERT_FALSE(before.empty());
  PlotAxis& x = *window->Plot().FindAxis(kHistogramXAxis);
  // Doubling the span with the same minimum halves the pixels per unit. The handler called next
  // has to measure the captions again.
  x.SetRange(x.min, x.span * 2.0);  // zoomed out: the range takes half the width
  window->OnChartAxesChanged();
  const std::vector<int> after = captionWidths();
  // The pairwise comparison holds only if the zoom neither added nor dropped a caption.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    if (before[i] > 0) {
      // Captions whose box had no width at first are passed over, having nothing to shrink.
      EXPECT_LT(after[i], before[i]);
    }
}

TEST_F(HistogramChartEventsTest, ThePlanTitleHeadsTheLineNamingTheItem) {
  auto window = Open();
  // No task is selected, so the second line names the entire plan and the tab's result.
  EXPECT_EQ(window->Plot().Title(), "Site Plan\nEntire Plan : Finish Date");
  // Each line takes a row of the title.
  const PlotLayout layout = LayoutPlot(window->Plot(), CanvasRect{0, 0, 800, 500}, measurer);
  // Two lines in the title font make twice its row height, so a title measured as a single line
  // would fail here.
  EXPECT_EQ(layout.title.Height(), 2 * measurer.Metrics(window->Plot().Look().titleFont).height);

  window->Settings().Window().SetBool(CHistogramSettings::kShowHeader, false, false);
  // The title is built when the graph is refreshed, so each change to the header or plan title is
  // followed by a refresh before it is read.
  window->RefreshGraph();
  EXPECT_EQ(window->Plot().Title(), "");
  // A plan without a title shows the item's line alone.
  plan.results.title.clear();
  window->Settings().Window().SetBool(CHistogramSettings::kShowHeader, true, false);
  window->RefreshGraph();
  EXPECT_EQ(window->Plot().Title(), "Entire Plan : Finish Date");
}

}  // namespace
}  // namespace quel
