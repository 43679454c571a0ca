// The distribution graph's lower panel: the bar width list, the bar colour
// and the highlighter check list, and the Shift-click percentile marker.
#include <algorithm>
#include <cmath>

#include "core/text/colour_text.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

// Gives the tab's settings for writing. A stored tab number out of range falls back to the first
// tab, so the index stays valid.
CHistogramTabSettings& CurrentTabOf(DistributionGraphSettings& settings) {
  const int tab = settings.Window().GetInt(CHistogramSettings::kSelectedPlotTab);
  return settings.Tab(tab >= 0 && tab < kHistogramTabCount ? tab : 0);
}

}  // namespace

void CHistogramDlg::FillBarWidthList() {
  // Emptied first, so that a graph without data or bars is left with an empty list and not the
  // previous one.
  barWidths_ = HistogramBarWidthList();
  const ResultBars& bars = results_->GetBars();
  if (noData_ || bars.starts.empty()) return;
  const int type = GetResultType();
  const double barWidth = settings_->GetTabDouble(CHistogramTabSettings::kBarWidth);
  if (IsTimeResultType(type)) {
    barWidths_ = TimeBarWidthList(type, static_cast<int>(barWidth), static_cast<int>(bars.unitsPerBar),
                                  plan_.ResultsPlan().GetPlanConstants().subUnitsPerDay);
  } else {
    barWidths_ = AmountBarWidthList(
        barWidth, bars.width, [this](double value) { return results_->FormatValue(value); },
        [this](double value) { return plan_.FormatDecimal(value); });
  }
}

void CHistogramDlg::OnBarWidthChange(int item) {
  // The item number counts into the list FillBarWidthList built, so the result type must still be
  // the one that list was made for. A new width changes the bars themselves, hence the full
  // refresh.
  const double width = BarWidthOfItem(barWidths_, item, !IsTimeResultType(GetResultType()));
  CurrentTabOf(*settings_).SetDouble(CHistogramTabSettings::kBarWidth, width, false);
  RefreshGraph();
}

std::string CHistogramDlg::GetBarColourText() const {
  return ColourToHexText(settings_->GetTabColour(CHistogramTabSettings::kBarFillColor));
}

void CHistogramDlg::OnBarColourChosen(ColourRef colour) {
  CurrentTabOf(*settings_).SetColour(CHistogramTabSettings::kBarFillColor, colour, false);
  // Colouring the live series as well shows the change without rebuilding the graph. The index is
  // negative when the plot has no bar series.
  if (histogramSeries_ >= 0) {
    PlotChannel& channel = plot_.Channels()[static_cast<std::size_t>(histogramSeries_)];
    channel.fillColour = colour;
    channel.colour = colour;
  }
  GraphChanged();
}

// Keeps the collection's order and skips nothing, because OnHighlighterCheck matches checks to
// highlighters by position.
std::vector<CHistogramDlg::HighlighterListItem> CHistogramDlg::FillHighlighterList() const {
  std::vector<HighlighterListItem> items;
  const CHighlighterCollection& highlighters = settings_->Highlighters();
  const int type = GetResultType();
  for (int n = 0; n < highlighters.GetCount(); ++n) {
    const CHighlighter& highlighter = highlighters.GetAt(n);
    items.push_back({GetHighlighterLabel(highlighter), highlighter.IsShownInTab(type)});
  }
  return items;
}

void CHistogramDlg::OnHighlightersEdited() {
  // Drawn before the grid is filled, since drawing renews the stored percentiles of deterministic
  // and baseline highlighters.
  DrawHighlighters();
  FillStatisticsGrid();
  GraphChanged();
}

void CHistogramDlg::OnHighlighterCheck(const std::vector<bool>& checked) {
  CHighlighterCollection& highlighters = settings_->Highlighters();
  const int type = GetResultType();
  const int count = std::min(highlighters.GetCount(), static_cast<int>(checked.size()));
  for (int n = 0; n < count; ++n) {
    CHighlighter& highlighter = highlighters.GetAt(n);
    const bool shown = checked[static_cast<std::size_t>(n)];
    // A highlighter whose check did not change is left alone, so it is not marked as changed.
    if (highlighter.IsShownInTab(type) == shown) continue;
    highlighter.SetShownInTab(type, shown);
    highlighter.m_bChanged = 1;
  }
  if (refreshing_) return;
  DrawHighlighters();
  FillStatisticsGrid();
  GraphChanged();
}

void CHistogramDlg::OnPercentileClick(double hits) {
  if (noData_ || !HasValues() || !std::isfinite(hits)) return;
  const int step = std::max(1, settings_->GetTabInt(CHistogramTabSettings::kVARIncrement));
  const int total = results_->GetIterationBase();
  if (total <= 0) return;
  // The click snaps to the nearest step of the cumulative axis.
  const double each = total * static_cast<double>(step) / 100.0;
  // With 500 iterations and a step of 10, one step is 50 hits; a click at 230 snaps to 250, which
  // is 50 percent.
  const double snapped = std::floor(hits / each + 0.5) * each;
  double percent = std::floor(snapped * 100.0 / total);
  // A step that does not divide 100 can round past the end: with 40, a click at 100 percent snaps
  // to 120 and goes back to 80.
  if (percent > 100.0) percent -= step;
  // A click beyond either end of the axis marks that end.
  percent = std::clamp(percent, 0.0, 100.0);

  CHighlighter* arrow = settings_->Highlighters().FindDynamic();
  if (arrow == nullptr) return;
  const int type = GetResultType();
  // A click on a new percentile moves the arrow and shows it; a click on the one it already marks
  // switches it off or on again.
  if (arrow->GetDouble(CHighlighter::kDPercentile) != percent) {
    arrow->SetDouble(CHighlighter::kDPercentile, percent, false);
    arrow->SetShownInTab(type, true);
  } else {
    arrow->SetShownInTab(type, !arrow->IsShownInTab(type));
  }
  arrow->m_bChanged = 1;
  DrawHighlighters();
  FillStatisticsGrid();
  GraphChanged();
}

}  // namespace quel
