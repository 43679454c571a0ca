// The distribution graph's panes and the chart's events: the two splitters,
// the axis tick texts, axis range changes, the double clicks that open the
// format pages, the context menu, and the helpers that add points and
// captions to the chart.
#include <algorithm>

#include "core/resource_strings.h"
#include "model/dates/plan_number_format.h"
#include "platform/plot/plot_hit_test.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

// The hits axis shows hits (0) or their share of the iterations (1).
constexpr int kHitsAsPercent = 1;
// Bold 9-point Arial.
constexpr std::string_view kAnnotationFont = "0|2|0|Arial|-12|0|0|3|34|1|0|0|700|0|#";

}  // namespace

std::vector<HistogramMenuItem> HistogramContextMenu() {
  constexpr std::pair<unsigned int, unsigned int> kItems[] = {
      {kHistogramFormatGraphCommand, 64600},            // "Format Graph..."
      {kHistogramFormatAxesCommand, 64601},             // "Format &Axes..."
      {kHistogramFormatHighlightersCommand, 64602},     // "Format Highlighters..."
      {kHistogramFormatLayoutCommand, 64603},           // "Format &Layout..."
      {kHistogramCopyGraphCommand, 64604},              // "Copy Graph"
      {kHistogramCopyGraphAndStatisticsCommand, 64605}, // "Copy Graph and Statisitics"
      {kHistogramExportGraphDataCommand, 64606},        // "Export Graph Data..."
      {kHistogramAdvancedSettingsCommand, 64607},       // "Advanced Graph Settings..."
  };
  std::vector<HistogramMenuItem> items;
  for (const auto& [command, text] : kItems) items.push_back({command, LoadResString(text)});
  return items;
}

const HistogramPanes& CHistogramDlg::FitPanes(int width, int height, int tabHeight) {
  // Until a splitter is moved the panes keep the window's design shares.
  if (settings_->PlotProportion() < 0.0) settings_->SetPlotProportion(kHistogramDesignPlotProportion);
  if (settings_->GridProportion() < 0.0) settings_->SetGridProportion(kHistogramDesignGridProportion);
  const CHistogramSettings& window = settings_->Window();
  const double plot = window.GetBool(CHistogramSettings::kShowTree) ? settings_->PlotProportion() : 1.0;
  const double grid = window.GetBool(CHistogramSettings::kShowStats) ? settings_->GridProportion() : 0.0;
  panes_ = FitHistogramPanes(width, height, tabHeight, plot, grid);
  return panes_;
}

bool CHistogramDlg::OnLButtonDown(CanvasPoint point) { return splitterDrag_.Press(panes_, point); }

bool CHistogramDlg::OnMouseMove(CanvasPoint point) {
  if (splitterDrag_.Active()) {
    splitterDrag_.Move(point);
    return true;
  }
  return HistogramSplitterAt(panes_, point) != HistogramSplitter::none;
}

bool CHistogramDlg::OnLButtonUp(CanvasPoint point) {
  splitterDrag_.Move(point);
  const HistogramSplitterDrag::Release release = splitterDrag_.End();
  CHistogramSettings& window = settings_->Window();
  switch (release.splitter) {
    case HistogramSplitter::tree: {
      const double share = PlotProportionAt(panes_, release.position);
      if (share != settings_->PlotProportion()) window.m_bChanged = 1;
      settings_->SetPlotProportion(share);
      window.SetBool(CHistogramSettings::kShowTree, !(share > 0.99), false);
      return true;
    }
    case HistogramSplitter::grid: {
      const double share = GridProportionAt(panes_, release.position);
      if (share != settings_->GridProportion()) window.m_bChanged = 1;
      settings_->SetGridProportion(share);
      const bool wasShown = window.GetBool(CHistogramSettings::kShowStats);
      window.SetBool(CHistogramSettings::kShowStats, !(share < 0.01), false);
      // Rows are not kept up to date while the grid is away.
      if (!wasShown && window.GetBool(CHistogramSettings::kShowStats)) FillStatisticsGrid();
      return true;
    }
    case HistogramSplitter::none:
      return false;
  }
  return false;
}

void CHistogramDlg::OnAxisLabel(std::size_t axis, double value, std::string& text) const {
  if (results_ == nullptr || !HasValues()) return;
  if (axis == plot_.AxisIndex(*plot_.FindAxis(kHistogramXAxis))) {
    text = results_->FormatValue(value);
    return;
  }
  if (axis != plot_.AxisIndex(*plot_.FindAxis(kHistogramHitsAxis))) return;
  if (settings_->GetTabInt(CHistogramTabSettings::kVALDispType) != kHitsAsPercent) return;
  // A share of the iterations in which the item had a value.
  const int valued = results_->GetIterationBase();
  if (valued > 0) text = plan_.FormatNumber(value / valued * 100.0, PlanNumberFormat::kStylePercent, 0);
}

void CHistogramDlg::OnChartAxesChanged() {
  if (refreshing_ || initialising_ || failed_ || noData_) return;
  DrawHighlighters();
  GraphChanged();
}

void CHistogramDlg::OnPlotLookChanged() {
  settings_->Window().m_bChanged = 1;
  GraphChanged();
}

unsigned int CHistogramDlg::DoubleClickCommand(const PlotHit& hit) {
  switch (hit.kind) {
    case PlotHitKind::axis:
      return kHistogramFormatAxesCommand;
    case PlotHitKind::dataArea:
    case PlotHitKind::bar:
    case PlotHitKind::point:
    case PlotHitKind::title:
    case PlotHitKind::legend:
      return kHistogramFormatGraphCommand;
    default:
      return 0;
  }
}

int CHistogramDlg::AddChartPoint(int channel, double x, double y) {
  std::vector<PlotChannel>& channels = plot_.Channels();
  if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size()) return -1;
  // A bar stands over the middle of its interval.
  if (channel == histogramSeries_) x += results_->GetBars().width / 2.0;
  return static_cast<int>(channels[static_cast<std::size_t>(channel)].AddPoint(x, y));
}

int CHistogramDlg::AddAnnotation(const HistogramAnnotation& annotation) {
  PlotAnnotation text;
  text.kind = PlotAnnotationKind::text;
  text.font = TextToLogFont(kAnnotationFont);
  const std::vector<PlotChannel>& channels = plot_.Channels();
  if (annotation.channel >= 0 && static_cast<std::size_t>(annotation.channel) < channels.size())
    text.channel = channels[static_cast<std::size_t>(annotation.channel)].name;
  text.x = {annotation.x};
  text.y = {annotation.y};
  text.text = annotation.text;
  if (annotation.alignment != 0) text.alignment = annotation.alignment;
  if (annotation.style == 1) {
    text.reference = PlotReference::percent;
    text.boxWidth = std::max(0, annotation.width);
    text.boxHeight = std::max(0, annotation.height);
  } else {
    text.reference = PlotReference::axes;
  }
  text.colour = 0;
  return static_cast<int>(plot_.AddAnnotation(std::move(text)));
}

}  // namespace quel
