// The cash-flow chart on the plot model, from hand-made window data: four
// weekly periods from day 0, one sub-unit a day.
#include "outputs/cashflow/pcf_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/cashflow/period_types.h"
#include "outputs/cashflow/pcf_graph_settings.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_painter.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

// The chart data holds pointers to the sibling members, so a test changes settings, tables or
// series in place and calls Build again without wiring anything anew. PcfChart comes last and is
// filled from these by each Build.
class PcfChartTest : public ::testing::Test {
 protected:
  PcfChartTest() {
    tables.collectionCount = tables.displayCount = 4;
    // Five bounds enclose four periods: period k runs from bounds[k] up to but not including
    // bounds[k + 1], so period 1 covers days 7 to 13. Collection and display periods coincide,
    // which is why displayOf maps each index to itself.
    tables.collectionBounds = tables.displayBounds = {0, 7, 14, 21, 28};
    tables.displayOf = {0, 1, 2, 3};
    data.settings = &settings;
    data.tables = &tables;
    data.series = &series;
    data.display = &display;
    data.cumulative = &cumulative;
    data.perDisplay = &perDisplay;
    data.cumulativeDisplay = &cumulativeDisplay;
    data.displayPeriod = kPeriodTypeWeek;
    data.dataDate = 10;
    data.formatDate = [](int date) { return "d" + std::to_string(date); };
    data.formatValue = [](double value) { return "$" + std::to_string(static_cast<int>(value)); };
  }
  // A plan series with per-period values and its finish.
  void SetSeries(int h, std::vector<double> perPeriod, int finish) {
    // The finish is the last day of work, not the day after it, so 17 means that day 17 still
    // belongs to the series. The vector may be shorter than the four periods of the tables.
    PcfSeriesValues& values = series.series[static_cast<std::size_t>(h)];
    values.perPeriod = perPeriod;
    values.cumulative = CumulativeOf(perPeriod);
    values.finish = finish;
    // The display values are the same vectors as the collected ones, because no regrouping takes
    // place between two equal sets of periods.
    display[static_cast<std::size_t>(h)] = {perPeriod, values.cumulative};
  }
  // Probabilistic data: the mean and one row per percentile, per period
  // (cumulative rows are their running sums), over `periods` periods.
  void SetProbabilistic(std::vector<int> percentiles, std::vector<std::vector<double>> perPeriodRows) {
    // Row 0 is the mean and row k + 1 belongs to percentiles[k], so the rows outnumber the
    // percentiles by one. The length of row 0 is taken for all rows; at least one row must be
    // given.
    data.probabilistic = true;
    data.percentiles = percentiles;
    // Cleared first because a test may call this twice, and the headings must stay parallel to the
    // new percentiles.
    data.percentileHeadings.clear();
    for (const int p : percentiles) data.percentileHeadings.push_back("P" + std::to_string(p));
    perDisplay.rows = perPeriodRows;
    perDisplay.periods = static_cast<int>(perPeriodRows[0].size());
    cumulative.rows.clear();
    for (const auto& row : perPeriodRows) cumulative.rows.push_back(CumulativeOf(row));
    cumulative.periods = perDisplay.periods;
    cumulativeDisplay = cumulative;
    // The data may cover fewer periods than the tables: rows of two values give 2 here while the
    // tables keep four.
    data.dataPeriods = data.dataDisplayPeriods = perDisplay.periods;
  }
  const PlotChannel& ChannelNamed(const std::string& name) const {
    for (const PlotChannel& channel : chart.Plot().Channels())
      if (channel.name == name) return channel;
    // ADD_FAILURE marks the test as failed but lets it run on, since a function returning a
    // reference cannot use ASSERT. The first channel is returned so that the caller still gets a
    // valid reference.
    ADD_FAILURE() << "no channel " << name;
    return chart.Plot().Channels().front();
  }
  // Gives the height of the value 0 as a fraction of the axis: a minimum of -100 and a span of 400
  // give 100 / 400 = 0.25. The span must not be zero.
  double Y1Zero() const {
    const PlotAxis& axis = chart.Plot().YAxes()[0];
    return (0.0 - axis.min) / axis.span;
  }
  double Y2Zero() const {
    const PlotAxis& axis = chart.Plot().YAxes()[1];
    return (0.0 - axis.min) / axis.span;
  }

  CPCFSettings settings;
  PcfPeriodTables tables;
  PcfSeriesSet series;
  std::array<PcfSeriesDisplay, kPcfSeriesCount> display;
  PcfStatistics cumulative, perDisplay, cumulativeDisplay;
  PcfChartData data;
  PcfChart chart;
};

TEST_F(PcfChartTest, ACurveStartsAtZeroAndEndsTheDayAfterAFinishInsideAPeriod) {
  SetSeries(kPcfScheduled, {100, 200, 50}, 17);
  chart.Build(data);
  const PlotChannel& curve = ChannelNamed(PcfCumulativeChannelName(kPcfScheduled));
  // Three values give four points: zero at the start, then each running sum at the end of its
  // period. Day 17 lies in the period from 14 to 21, so the last point is at 17 + 1 = 18 instead
  // of 21.
  EXPECT_EQ(curve.x, (std::vector<double>{0, 7, 14, 18}));
  EXPECT_EQ(curve.y, (std::vector<double>{0, 100, 300, 350}));
  // A series without data keeps its channel, empty.
  EXPECT_EQ(ChannelNamed(PcfCumulativeChannelName(kPcfLate)).Count(), 0u);
}

TEST_F(PcfChartTest, TheEnvelopeNeedsBothEarlyAndLate) {
  SetSeries(kPcfEarly, {100, 100}, 13);
  chart.Build(data);
  // Looks the polygon up at each call, so the checks after the second Build and after
  // RefreshVisibility see the current annotation and not an earlier one.
  const auto envelope = [&]() -> const PlotAnnotation& {
    for (const PlotAnnotation& a : chart.Plot().Annotations())
      if (a.kind == PlotAnnotationKind::polygon) return a;
    return chart.Plot().Annotations().front();
  };
  EXPECT_TRUE(envelope().x.empty());
  // At days 0, 7 and 14 Early has reached 0, 100 and 200, while Late has reached 0, 0 and 50.
  SetSeries(kPcfLate, {0, 50, 150}, 20);
  chart.Build(data);
  ASSERT_FALSE(envelope().x.empty());
  // Along the higher values and back along the lower ones.
  const std::vector<double> high = {0, 100, 200}, low = {0, 0, 50};
  for (std::size_t k = 0; k < high.size(); ++k) {
    EXPECT_EQ(envelope().y[k], high[k]) << k;
    // Counting from the back of the outline pairs each lower value with the upper value at the
    // same day, since the lower edge is traversed in reverse.
    EXPECT_EQ(envelope().y[envelope().y.size() - 1 - k], low[k]) << k;
  }
  // The shading's own switch and Early's are not enough; the envelope appears once Late's curve is
  // switched on as well. RefreshVisibility applies this without a new Build.
  settings.SetBool(kPcfCumDetShadeLateEarly, true, false);
  settings.SetBool(kPcfCumDetEarly, true, false);
  chart.RefreshVisibility(settings);
  EXPECT_FALSE(envelope().visible);
  settings.SetBool(kPcfCumDetLate, true, false);
  chart.RefreshVisibility(settings);
  EXPECT_TRUE(envelope().visible);
}

TEST_F(PcfChartTest, ProbabilisticCurvesStayFlatAfterTheData) {
  // Two periods of data meet tables of four. The mean reaches 10 + 20 = 30 at day 14 and P80, the
  // third row, 15 + 25 = 40; both values are then repeated at days 21 and 28.
  SetProbabilistic({20, 80}, {{10, 20}, {5, 15}, {15, 25}});
  chart.Build(data);
  EXPECT_EQ(ChannelNamed("Mean").y, (std::vector<double>{0, 10, 30, 30, 30}));
  EXPECT_EQ(ChannelNamed("P80").y, (std::vector<double>{0, 15, 40, 40, 40}));
  EXPECT_EQ(ChannelNamed("P80").x, (std::vector<double>{0, 7, 14, 21, 28}));
}

TEST_F(PcfChartTest, AxisRanges) {
  struct Case {
    const char* name;
    std::vector<double> perPeriod;
  };
  // A negative bar forces the bar axis below zero, and all zeros give no range at all, yet the
  // axes must still have a positive span.
  const Case cases[] = {{"positive", {100, 200, 50, 10}}, {"negative bars", {100, -300, 50, 10}},
                        {"all zero", {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    SetSeries(kPcfScheduled, c.perPeriod, 27);
    chart.Build(data);
    const PlotAxis& y1 = chart.Plot().YAxes()[0];
    const PlotAxis& y2 = chart.Plot().YAxes()[1];
    ASSERT_TRUE(std::isfinite(y1.min) && std::isfinite(y1.span) && y1.span > 0) << c.name;
    ASSERT_TRUE(std::isfinite(y2.min) && std::isfinite(y2.span) && y2.span > 0) << c.name;
    // Bars and curves use different scales but share one zero line, so zero must lie at the same
    // fraction of both axes.
    EXPECT_NEAR(Y1Zero(), Y2Zero(), 1e-9) << c.name;
    const double lowest = *std::min_element(c.perPeriod.begin(), c.perPeriod.end());
    const double highest = *std::max_element(c.perPeriod.begin(), c.perPeriod.end());
    // Every bar fits.
    EXPECT_LE(y2.min, std::min(lowest, 0.0)) << c.name;
    EXPECT_GE(y2.Max(), highest) << c.name;
  }
  SetSeries(kPcfScheduled, {100, 200, 50, 10}, 27);
  chart.Build(data);
  EXPECT_EQ(chart.Plot().YAxes()[0].min, 0.0);
  // The curve ends at 100 + 200 + 50 + 10 = 360, and five per cent of headroom makes 378. The bar
  // axis spans 400, twice the highest bar of 200.
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[0].span, 360 * 1.05);
  EXPECT_EQ(chart.Plot().YAxes()[1].min, 0.0);
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[1].span, 400.0);
  // The time axis runs over the periods with data; the second follows it.
  EXPECT_EQ(chart.Plot().XAxes()[0].min, 0.0);
  EXPECT_EQ(chart.Plot().XAxes()[0].span, 28.0);
  // Custom ends replace the range of the periods: from 3 to 12 gives a span of 9, and the second
  // time axis must take the same values to stay aligned with the first.
  settings.SetBool(kPcfXAxisCustomStart, true, false);
  settings.SetBool(kPcfXAxisCustomFinish, true, false);
  settings.SetValue(kPcfXAxisStart, "3", false);
  settings.SetValue(kPcfXAxisFinish, "12", false);
  chart.Build(data);
  EXPECT_EQ(chart.Plot().XAxes()[0].min, 3.0);
  EXPECT_EQ(chart.Plot().XAxes()[0].span, 9.0);
  EXPECT_EQ(chart.Plot().XAxes()[1].min, 3.0);
  EXPECT_EQ(chart.Plot().XAxes()[1].span, 9.0);
}

TEST_F(PcfChartTest, SideBySideBarsShareTheWeekAndKeepEmptySlots) {
  SetSeries(kPcfScheduled, {10, 20, 30, 40}, 27);
  SetSeries(kPcfEarly, {10, 20, 30, 40}, 27);
  SetSeries(kPcfLate, {5, 5}, 13);
  for (const int key : {kPcfPPDetPreferred, kPcfPPDetEarly, kPcfPPDetLate, kPcfPPSettingsSBS})
    settings.SetBool(key, true, false);
  chart.Build(data);
  // Bars use 80 per cent of the seven days, and three visible series share that, so each is about
  // 1.87 days wide.
  const double w = 0.8 * 7 / 3;
  std::vector<const PlotChannel*> twins;
  for (const PlotChannel& channel : chart.Plot().Channels())
    if (channel.name.rfind("sbs:", 0) == 0 && channel.visible) twins.push_back(&channel);
  ASSERT_EQ(twins.size(), 3u);
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_DOUBLE_EQ(twins[b]->barWidth, w);
    // The middle of the first week is 3.5. The three bars are centred one width before it, on it
    // and one width after it, at about 1.63, 3.5 and 5.37.
    EXPECT_NEAR(twins[b]->x[0], 3.5 + (static_cast<double>(b) - 1.0) * w, 1e-9) << b;
  }
  // Late has two periods: its third place stays empty, the others fill it.
  EXPECT_EQ(twins[2]->Count(), 2u);
  EXPECT_EQ(twins[0]->Count(), 4u);
  // The fourth week's middle is 21 + 3.5 = 24.5, and the first series keeps its place one width to
  // the left although Late has no bar there.
  EXPECT_NEAR(twins[0]->x[3], 24.5 - w, 1e-9);
  // The plain bars hide while side by side.
  EXPECT_FALSE(ChannelNamed(PcfPerPeriodChannelName(kPcfScheduled)).visible);
}

TEST_F(PcfChartTest, DifferenceMatchesByPositionAndCentresItsAxis) {
  SetSeries(kPcfScheduled, {1, 2, 3, 4, 5, 6, 7}, 27);
  SetSeries(kPcfLate, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 27);
  // The channels have seven and ten values on purpose, and the tables grow to ten weeks so that
  // the longer one has a period for each of its values.
  tables.displayCount = tables.collectionCount = 10;
  tables.collectionBounds = tables.displayBounds = {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70};
  settings.SetValue(kPcfPPDiffChannel1, "no such channel", true);
  // Reset so that the later check shows whether Build itself marked the settings as changed.
  settings.m_bChanged = 0;
  chart.Build(data);
  // Unknown names fall back to Late minus Scheduled, silently.
  EXPECT_EQ(settings.GetValue(kPcfPPDiffChannel1), PcfPerPeriodChannelName(kPcfLate));
  EXPECT_EQ(settings.GetValue(kPcfPPDiffChannel2), PcfPerPeriodChannelName(kPcfScheduled));
  EXPECT_FALSE(settings.m_bChanged);
  const PlotChannel& difference = ChannelNamed(kPcfDifferenceChannel);
  ASSERT_EQ(difference.Count(), 10u);
  // Position 0 gives 10 - 1 = 9 and position 6 gives 70 - 7 = 63. From position 7 on Scheduled has
  // no value, which counts as zero, so Late's 80 to 100 remain.
  EXPECT_EQ(difference.y[0], 9.0);
  EXPECT_EQ(difference.y[6], 63.0);
  EXPECT_EQ(difference.y[7], 80.0);
  EXPECT_EQ(difference.y[9], 100.0);
  // The other way round: the longer second channel's values negated.
  settings.SetValue(kPcfPPDiffChannel1, PcfPerPeriodChannelName(kPcfScheduled), true);
  settings.SetValue(kPcfPPDiffChannel2, PcfPerPeriodChannelName(kPcfLate), true);
  // Rebuilds the difference from the newly chosen channels without a full Build.
  chart.BuildDifference(settings);
  EXPECT_EQ(ChannelNamed(kPcfDifferenceChannel).y[7], -80.0);
  EXPECT_EQ(ChannelNamed(kPcfDifferenceChannel).y[0], -9.0);

  // Kept because showing the difference replaces the range of the bar axis, and hiding it must
  // bring back exactly these two numbers.
  const double savedMin = chart.Plot().YAxes()[1].min, savedSpan = chart.Plot().YAxes()[1].span;
  settings.SetBool(kPcfPPDetLate, true, false);
  settings.SetBool(kPcfPPSettingsDiff, true, false);
  chart.RefreshVisibility(settings);
  EXPECT_TRUE(ChannelNamed(kPcfDifferenceChannel).visible);
  EXPECT_FALSE(ChannelNamed(PcfPerPeriodChannelName(kPcfLate)).visible);
  // -100 .. -9: from -100 - (-9) over twice the range.
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[1].min, -91.0);
  // The axis therefore runs from -91 to 91, with zero in its middle.
  EXPECT_DOUBLE_EQ(chart.Plot().YAxes()[1].span, 182.0);
  settings.SetBool(kPcfPPSettingsDiff, false, false);
  chart.RefreshVisibility(settings);
  EXPECT_EQ(chart.Plot().YAxes()[1].min, savedMin);
  EXPECT_EQ(chart.Plot().YAxes()[1].span, savedSpan);
  EXPECT_TRUE(ChannelNamed(PcfPerPeriodChannelName(kPcfLate)).visible);
}

TEST_F(PcfChartTest, PercentileMarkersAndTheDataDateInTheDrawing) {
  SetSeries(kPcfScheduled, {100, 200, 50, 10}, 27);
  SetProbabilistic({20, 80}, {{10, 20}, {5, 15}, {15, 25}});
  // One finish for each percentile in the same order: P20 is on day 12 and P80 on day 19.
  data.percentileFinishes = {12, 19};
  settings.SetBool(kPcfAnnPercentileDates, true, false);
  settings.SetBool(kPcfAnnTimeNow, true, false);
  chart.Build(data);
  const PlotModel& plot = chart.Plot();
  ASSERT_EQ(plot.XAxes()[1].labels.size(), 2u);
  EXPECT_EQ(plot.XAxes()[1].labels[0].text, "P20");
  EXPECT_TRUE(plot.XAxes()[1].visible);

  FixedTextMeasurer measurer;
  PlotLayout layout = LayoutPlot(plot, {0, 0, 800, 500}, measurer);
  RecordingCanvas canvas(measurer);
  // Painting onto a recording canvas turns the drawing into a list of commands. The expected
  // pixels come from the layout's own mapping, so the checks do not depend on margins or label
  // sizes.
  PlotPainter().Paint(canvas, plot, layout);
  const PlotAxisLayout* time = layout.Axis(plot, "x1");
  ASSERT_NE(time, nullptr);
  const int dataDateX = time->mapping.ToPixel(10);
  const int p20 = time->mapping.ToPixel(12), p80 = time->mapping.ToPixel(19);
  bool dataDateLine = false, finishBand = false;
  for (const CanvasCommand& command : canvas.Commands()) {
    // A vertical line has both points at the same x; the pen colour tells the data date from other
    // lines that might fall on that pixel.
    if (command.kind == CanvasCommandKind::line && command.points.size() == 2 && command.points[0].x == dataDateX &&
        command.points[1].x == dataDateX && canvas.PenOf(command).colour == MakeRgb(128, 0, 0))
      dataDateLine = true;
    // The band includes the pixel column of P80, so the right edge of its rectangle is one
    // further.
    if (command.kind == CanvasCommandKind::fillRect && command.rect.left == p20 && command.rect.right == p80 + 1)
      finishBand = true;
  }
  EXPECT_TRUE(dataDateLine);
  EXPECT_TRUE(finishBand);
  // With one percentile both bands have no width.
  SetProbabilistic({50}, {{10, 20}, {10, 20}});
  data.percentileFinishes = {15};
  chart.Build(data);
  // First and last percentile are the same here, so each percentile band starts and ends at one
  // place. The selection band does not come from percentiles and is left out.
  for (const PlotBand& band : chart.Plot().Bands())
    if (band.name != "Selection") {
      EXPECT_EQ(band.from, band.to);
    }
}

TEST_F(PcfChartTest, CurveColoursRepeatAfterTheTable) {
  EXPECT_EQ(PcfProbabilisticColour(0), MakeRgb(0, 0, 0));
  EXPECT_EQ(PcfProbabilisticColour(1), MakeRgb(0xFF, 0, 0));
  EXPECT_EQ(PcfProbabilisticColour(101), PcfProbabilisticColour(1));
  // A week of 24 sub-units a day gives 0.8 * 168 = 134.4. For a custom period the third argument
  // is the length itself, so 300 gives 240.
  EXPECT_EQ(PcfBarWidth(kPeriodTypeWeek, 24, 0), 0.8 * 7 * 24);
  EXPECT_EQ(PcfBarWidth(kPeriodTypeCustom, 24, 300), 0.8 * 300);
  // Many percentiles draw without running off the colour table.
  std::vector<int> many;
  std::vector<std::vector<double>> rows = {{1, 2}};
  // The mean and the percentiles 0 to 100 make 102 rows, so P100 is row 101 and takes the colour
  // that also belongs to row 1.
  for (int p = 0; p <= 100; ++p) {
    many.push_back(p);
    rows.push_back({1, 2});
  }
  SetProbabilistic(many, rows);
  data.percentileFinishes.assign(many.size(), 10);
  chart.Build(data);
  EXPECT_EQ(ChannelNamed("P100").colour, PcfProbabilisticColour(101));
}

TEST_F(PcfChartTest, TheSelectionBandCoversWholePeriods) {
  SetSeries(kPcfScheduled, {100, 200, 50, 10}, 27);
  chart.Build(data);
  const auto band = [&]() -> const PlotBand& { return chart.Plot().Bands().back(); };
  EXPECT_FALSE(band().visible);
  // Both period numbers are inclusive: the band goes from the start of period 1, day 7, to the end
  // of period 3, day 28. A pair of -1 hides it again.
  chart.ShowSelectionBand(1, 3);
  EXPECT_TRUE(band().visible);
  EXPECT_EQ(band().from, 7.0);
  EXPECT_EQ(band().to, 28.0);
  chart.ShowSelectionBand(-1, -1);
  EXPECT_FALSE(band().visible);
}

}  // namespace
}  // namespace quel
