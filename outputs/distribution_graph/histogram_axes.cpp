// The distribution graph's axes: the labels of the hits and cumulative axes
// and the ranges of all three.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text_format.h"
#include "risk/results/risk_results_file.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

// Gives the lowest and highest value. The empty case is handled first because minmax_element would
// then return the end iterator, which must not be dereferenced.
std::pair<double, double> Extent(const std::vector<double>& values) {
  if (values.empty()) return {0.0, 0.0};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {*low, *high};
}

}  // namespace

// Rebuilds the labels of the hits and cumulative axes from the current results and tab settings.
// Without values it returns at once and leaves the axes as they are.
void CHistogramDlg::SetAxisLabels() {
  if (!HasValues()) return;
  // Every share on this graph is of the iterations the distribution counts
  // (a task that existed in 870 of 1,000 iterations counts 870).
  const int total = results_->GetIterationBase();
  PlotAxis& hits = HitsAxis();
  hits.ClearLabels();
  hits.ownLabelsOnly = settings_->GetTabBool(CHistogramTabSettings::kVALUserDefinedIncrement);
  if (hits.ownLabelsOnly && histogramSeries_ >= 0) {
    // Labels run to 1.2 times the tallest bar, past the 1.1 times that ScaleAxes shows: a bar of
    // 100 hits gives labels up to 120.
    const int top = static_cast<int>(Extent(plot_.Channels()[static_cast<std::size_t>(histogramSeries_)].y).second * 1.2);
    // At least 1, because a step of 0 would keep the loops below from ending.
    const int step = std::max(1, settings_->GetTabInt(CHistogramTabSettings::kVALUserIncrement));
    if (settings_->GetTabInt(CHistogramTabSettings::kVALDispType) == 0) {
      for (int count = 0; count <= top; count += step) hits.AddLabel(count, Format("%d", count));
    } else if (total > 0) {
      // The hit limit is turned into a whole percentage: a top of 120 in 1,000 iterations gives
      // 12, so a step of 5 places 0%, 5% and 10% at 0, 50 and 100 hits.
      const int topPercent = static_cast<int>(static_cast<double>(top) / total * 100.0);
      for (int percent = 0; percent <= topPercent; percent += step)
        hits.AddLabel(percent * total / 100, Format("%d%%", percent));
    }
  }

  PlotAxis& cumulative = CumulativeAxis();
  cumulative.ownLabelsOnly = true;
  cumulative.ClearLabels();
  const int step = std::max(1, settings_->GetTabInt(CHistogramTabSettings::kVARIncrement));
  const bool reversed = Reversed();
  for (int percent = 0; percent <= 100; percent += step) {
    // The label stands at a count of iterations but names the value reached there: with 870
    // iterations, 50% is placed at 435 and shows the 50% percentile value.
    const double value = results_->GetPercentileValue(percent / 100.0, false, reversed);
    cumulative.AddLabel(total * percent / 100.0, Format("  %d%%  %s", percent, results_->FormatValue(value)));
  }
}

// Sets the visible range of the three axes from the bars, the highlighters and the plotted series.
// Without values it only hides the axes.
void CHistogramDlg::ScaleAxes() {
  PlotAxis& x = XAxis();
  PlotAxis& hits = HitsAxis();
  PlotAxis& cumulative = CumulativeAxis();
  if (!HasValues()) {
    x.visible = hits.visible = cumulative.visible = false;
    return;
  }
  x.visible = true;
  const ResultBars& bars = results_->GetBars();
  const double firstStart = bars.starts.empty() ? results_->GetMinimum() : bars.starts.front();
  const double lastStart = bars.starts.empty() ? results_->GetMaximum() : bars.starts.back();
  // When kHAAutoStart is set the stored start is used; otherwise the axis begins at the first bar
  // or the lowest highlighter, whichever is further left.
  const double start = settings_->GetTabBool(CHistogramTabSettings::kHAAutoStart)
                           ? settings_->GetTabDouble(CHistogramTabSettings::kHAStart)
                           : std::min(firstStart, GetHighlightersMinimum());
  // SetRange takes a length, not an end. The bar width is added because starts are left edges:
  // bars starting at 10 to 50 with width 10 need a span of 50.
  const double span = settings_->GetTabBool(CHistogramTabSettings::kHAAutoFinish)
                          ? settings_->GetTabDouble(CHistogramTabSettings::kHAFinish) - start
                          : std::max(lastStart, GetHighlightersMaximum()) - start + bars.width;
  x.SetRange(start, span);

  if (histogramSeries_ >= 0) {
    const auto [low, high] = Extent(plot_.Channels()[static_cast<std::size_t>(histogramSeries_)].y);
    // Bars stand on zero, so the axis goes below it only for negative values.
    const double bottom = low < 0 ? low : 0.0;
    hits.SetRange(bottom, (high - bottom) * 1.1);
  }
  hits.visible = settings_->GetTabBool(CHistogramTabSettings::kShowHistogram);

  cumulative.visible = cumulativeSeries_ >= 0;
  if (cumulativeSeries_ >= 0) {
    const auto [low, high] = Extent(plot_.Channels()[static_cast<std::size_t>(cumulativeSeries_)].y);
    cumulative.SetRange(low, high - low);
  }
}

}  // namespace quel
