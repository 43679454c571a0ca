#pragma once
// The cash-flow window's chart on the plot model: cumulative curves of the
// plan's series and of the mean and percentiles, per-period bars
// (overlapping or side by side), the difference bars, the cost/finish
// scatter, the percentile finish and cost markers with their bands, the
// late/early envelope, the data-date line, the result markers, the titles
// and the axis ranges; and which of them the series tree's switches show.
//
// X values are plan time. Cumulative curves are on "y1", bars on "y2";
// the second X axis mirrors the first and carries the percentile ticks.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "outputs/cashflow/pcf_series.h"
#include "outputs/cashflow/pcf_statistics.h"
#include "platform/plot/plot_model.h"

namespace quel {

class CPCFSettings;

inline constexpr std::size_t kPcfProbabilisticColourCount = 100;

// What one build draws, taken from the window after its recalculation.
struct PcfChartData {
  CPCFSettings* settings = nullptr;
  bool probabilistic = false;
  std::vector<int> percentiles;                 // p(1..n)
  std::vector<std::string> percentileHeadings;  // "P20": the table's heading of each
  const PcfPeriodTables* tables = nullptr;
  const PcfSeriesSet* series = nullptr;
  const std::array<PcfSeriesDisplay, kPcfSeriesCount>* display = nullptr;
  // Statistics: cumulative by collection period, per-period and
  // cumulative by display period.
  const PcfStatistics* cumulative = nullptr;
  const PcfStatistics* perDisplay = nullptr;
  const PcfStatistics* cumulativeDisplay = nullptr;
  int dataPeriods = 0;         // P
  int dataDisplayPeriods = 0;  // P'
  // Each iteration's finish and total (its running sum at P - 1).
  std::vector<int> finishes;
  std::vector<double> totals;
  std::vector<int> percentileFinishes;  // D(j)
  int dataDate = 0;
  int unitsPerDay = 1;
  int displayPeriod = 0;
  std::string title;
  std::string subTitle;  // empty: none
  std::function<std::string(int date)> formatDate;
  std::function<std::string(double value)> formatValue;
};

// Names of the chart's channels, as the difference settings store them.
std::string PcfCumulativeChannelName(int series);
std::string PcfPerPeriodChannelName(int series);
std::string PcfMeanPerPeriodChannelName();
inline constexpr const char* kPcfDifferenceChannel = "Difference";

// The colours of the curves: the mean and percentile j of the
// probabilistic table (j taken modulo its size), and the plan's series.
ColourRef PcfProbabilisticColour(std::size_t entry);
ColourRef PcfSeriesColour(int series);

// The bar width of one display period: 0.8 of its nominal length.
double PcfBarWidth(int displayPeriod, int unitsPerDay, int shortestPeriod);

class PcfChart {
 public:
  PcfChart();

  PlotModel& Plot() { return plot_; }
  const PlotModel& Plot() const { return plot_; }

  // Rebuilds everything from the data, then shows what the switches ask.
  void Build(const PcfChartData& data);
  // Shows and hides by the switches (after a series-tree change).
  void RefreshVisibility(const CPCFSettings& settings);
  // Fills the difference channel from the two named per-period channels
  // (falling back to the defaults, which are stored silently).
  void BuildDifference(CPCFSettings& settings);
  // The second X axis follows the first (zooming and scrolling).
  void MirrorTimeAxis();
  // The band over the display periods first..last of a table selection;
  // hidden when first < 0.
  void ShowSelectionBand(int first, int last);

  // The remembered range of "y2", put back when differences are hidden.
  double BarAxisMin() const { return barMin_; }
  double BarAxisSpan() const { return barSpan_; }

 private:
  void SetUpAxes();
  void BuildDeterministicCurves();
  void BuildProbabilisticCurves();
  void BuildBars();
  void FillSideBySide(const CPCFSettings& settings);
  void BuildScatter();
  void BuildPercentileMarkers();
  void AddDataDateMarker();
  void SetAxisRanges();
  void BuildResultAnnotations();
  PlotChannel& Channel(std::size_t index) { return plot_.Channels()[index]; }
  PlotChannel* FindChannel(const std::string& name);
  std::size_t AddText(double x, double y, bool beside, const std::string& text, const std::string& channel,
                      PlotReference reference);
  std::size_t AddLine(double x1, double y1, double x2, double y2, const std::string& channel);

  PlotModel plot_;
  PcfChartData data_;
  std::vector<std::size_t> sideBySide_;  // channel per shown twin, in bar order
  struct Twin {
    std::size_t channel;
    int key;                            // its per-period switch
    const std::vector<double>* values;  // by display period
    int count;
  };
  std::vector<Twin> twins_;
  std::size_t envelope_ = 0;
  std::vector<std::size_t> finishLimits_, costLimits_, percentileLabels_;
  std::size_t finishBand_ = 0, costBand_ = 0, selectionBand_ = 0;
  std::size_t dataDateLimit_ = 0, dataDateLabel_ = 0;
  std::vector<std::size_t> deterministicMarkers_, estimateMarkers_;
  std::size_t ratioLabel_ = 0;
  bool hasRatioLabel_ = false;
  double barMin_ = 0.0, barSpan_ = 1.0;
};

}  // namespace quel
