// The distribution graph's plot: its one-time set-up, the two series of a
// distribution (hits histogram and cumulative curve), the header, the
// captions and the no-data state.
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "exchange/string_ids.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

constexpr std::string_view kHistogramChannel = "Histogram";
constexpr std::string_view kCumulativeChannel = "Cumulative";
constexpr ColourRef kBlack = MakeRgb(0, 0, 0);

}  // namespace

// The three accessors dereference the result of FindAxis without a test, so they may be used only
// after SetupChart has added the axes.
PlotAxis& CHistogramDlg::XAxis() { return *plot_.FindAxis(kHistogramXAxis); }
PlotAxis& CHistogramDlg::HitsAxis() { return *plot_.FindAxis(kHistogramHitsAxis); }
PlotAxis& CHistogramDlg::CumulativeAxis() { return *plot_.FindAxis(kHistogramCumulativeAxis); }

// The curve's heights and the percentile values of the highlighters both ask this, so text and
// drawing follow the same direction.
bool CHistogramDlg::Reversed() const { return settings_->GetTabBool(CHistogramTabSettings::kReverseCumulativeCurve); }

// A distribution can be loaded and still hold no values. The header then gets a suffix, whereas an
// item that could not be loaded at all goes through ShowNoData.
bool CHistogramDlg::HasValues() const { return !results_->GetDistribution().distinctValues.empty(); }

// Has to run before BuildGraph, which draws on the axes made here. The label callback keeps a
// pointer to this window, so the plot must not call it once the window is gone.
void CHistogramDlg::SetupChart() {
  PlotLook& look = plot_.Look();
  look.background = MakeRgb(255, 255, 255);
  look.backgroundGradient = true;
  look.gradientTop = MakeRgb(148, 183, 234);
  look.gradientBottom = MakeRgb(227, 237, 255);
  look.gridShown = true;
  look.gridColour = MakeRgb(192, 192, 192);
  look.legendShown = false;
  look.frameColour = kBlack;
  LOGFONT arial = TextToLogFont(kHistogramDefaultFontText);
  arial.lfWeight = 400;
  look.axisTitleFont = arial;
  look.titleFont = arial;
  // A negative height asks for the character height in pixels: 11 points at 96 dots per inch are
  // 11 * 96 / 72 = 14.67, rounded to 15.
  look.titleFont.lfHeight = -15;  // 11 points

  // The axis lists are emptied before the axes are added, so the identifiers looked up by the
  // accessors are present only once.
  plot_.XAxes().clear();
  plot_.YAxes().clear();
  plot_.AddXAxis(kHistogramXAxis);
  plot_.AddYAxis(kHistogramHitsAxis);
  plot_.AddYAxis(kHistogramCumulativeAxis);
  // These titles and colours are starting values; ApplyAxisCaptions replaces them with the tab's
  // settings whenever a graph is built.
  const auto setUp = [](PlotAxis& axis, unsigned int title) {
    axis.title = LoadResString(title);
    axis.titleVisible = true;
    axis.colour = kBlack;
  };
  setUp(XAxis(), kStrXAxisTitle);
  setUp(HitsAxis(), kStrHitAxisTitle);
  setUp(CumulativeAxis(), kStrCumulativeTitle);
  CumulativeAxis().ownLabelsOnly = true;
  CumulativeAxis().SetRange(0.0, 1.0);

  // The value axis writes its ticks as values of the distribution shown,
  // the hits axis as counts or shares.
  plot_.SetLabelCallback(
      [this](std::size_t axis, double value, std::string& text) { OnAxisLabel(axis, value, text); });
}

// Selects the distribution, builds its bars and then draws from them, returning false if the item
// cannot be loaded. refreshing_ is true throughout and is cleared on both ways out, so a further
// early return would have to clear it as well.
bool CHistogramDlg::BuildGraph() {
  refreshing_ = true;
  noData_ = false;
  const CHistogramSettings& window = settings_->Window();
  const int type = GetResultType();
  // IRR and NPV have no item, so their key is the empty string, and a change of the selected task
  // does not count as a new item for them.
  const std::string item = type == kResultResources ? window.GetValue(CHistogramSettings::kSelectedResource)
                           : type == kResultIrr || type == kResultNpv ? std::string()
                                                                      : window.GetValue(CHistogramSettings::kSelectedTask);
  // A redraw of the item already loaded (a format or bar width change)
  // does not read the file again, nor does a return to the item a result
  // type showed last.
  const bool sameItem = loaded_ && loadedType_ == type && loadedItem_ == item;
  // sameItem also requires loaded_, so an item whose loading failed is tried again at the next
  // build.
  bool selected = sameItem;
  if (!sameItem) {
    const auto cached = shownItems_.find(type);
    // One selection is remembered per result type. Going from type A with task 5 to type B and
    // back to A restores it, but showing task 6 under A replaces the entry, and task 5 then has to
    // be read again.
    if (cached != shownItems_.end() && cached->second.first == item) {
      results_->RestoreSelection(*cached->second.second);
      selected = true;
    } else {
      switch (type) {
        case kResultResources:
          selected = results_->LoadResourceDistribution(item);
          break;
        case kResultIrr:
        case kResultNpv:
          selected = results_->LoadNpvDistribution(type == kResultIrr);
          break;
        default:
          selected = results_->LoadTaskDistribution(type, item);
          break;
      }
      // Only a successful load is remembered. The entry is a separate RiskItemSelection object, so
      // it survives when results_ moves on to another item.
      if (selected) shownItems_[type] = {item, std::make_unique<RiskItemSelection>(results_->GetSelection())};
    }
  }
  loaded_ = selected;
  loadedType_ = type;
  loadedItem_ = item;
  if (!selected) {
    ShowNoData();
    refreshing_ = false;
    return false;
  }
  // The reader's target value is the item's baseline; 0 is "not set".
  baseline_ = results_->GetTargetValue();
  // The bars must be built before anything is drawn: the bar width below scales the gap, extends
  // the cumulative curve and depends on the selection just made.
  results_->BuildBars(settings_->GetTabDouble(CHistogramTabSettings::kBarWidth));

  plot_.RemoveAllChannels();
  DrawHeader();
  ApplyAxisCaptions();

  const ResultBars& bars = results_->GetBars();
  const std::size_t histogram = plot_.AddChannel(kHistogramChannel, PlotChannelKind::bars, kHistogramXAxis,
                                                 kHistogramHitsAxis);
  histogramSeries_ = static_cast<int>(histogram);
  {
    // Calendar periods without hits get no bar.
    for (std::size_t i = 0; i < bars.starts.size() && i < bars.hits.size(); ++i)
      if (bars.hits[i] > 0) AddChartPoint(histogramSeries_, bars.starts[i], bars.hits[i]);
    PlotChannel& channel = plot_.Channels()[histogram];
    FormatHistogramSeries(channel);
    // A hidden histogram is still added as a channel, so histogramSeries_ is a valid index after
    // each successful build. The cumulative curve differs: when switched off it has no channel,
    // and its index stays -1.
    channel.visible = settings_->GetTabBool(CHistogramTabSettings::kShowHistogram);
  }

  cumulativeSeries_ = -1;
  const ResultDistribution& distribution = results_->GetDistribution();
  if (settings_->GetTabBool(CHistogramTabSettings::kShowCumulativeCurve) && !distribution.curveValues.empty()) {
    const std::size_t curve = plot_.AddChannel(kCumulativeChannel, PlotChannelKind::line, kHistogramXAxis,
                                               kHistogramCumulativeAxis);
    cumulativeSeries_ = static_cast<int>(curve);
    PlotChannel& channel = plot_.Channels()[curve];
    const double total = distribution.iterationBase;
    const bool reversed = Reversed();
    // In reverse the curve shows the iterations still to come: with a total of 1000 and a count of
    // 300 the point lies at 700 instead of 300.
    const auto height = [&](int count) { return reversed ? total - count : static_cast<double>(count); };
    // Each value is paired with the count at the same index, so curveCounts must be at least as
    // long as curveValues.
    for (std::size_t j = 0; j < distribution.curveValues.size(); ++j)
      channel.AddPoint(distribution.curveValues[j], height(distribution.curveCounts[j]));
    // One more point at the last height carries the curve over the width of the last bar: if the
    // last value is 14 and the bars are 2 wide, the line ends at 16. Calling back() relies on the
    // check for an empty curve above.
    channel.AddPoint(distribution.curveValues.back() + bars.width, height(distribution.curveCounts.back()));
    FormatCumulativeSeries(channel);
  }

  // The highlighters are drawn before the statistics are filled, because the drawing stores a
  // percentage in some highlighters that the statistics rows then print.
  SetAxisLabels();
  ScaleAxes();
  DrawHighlighters();
  FillBarWidthList();
  FillStatisticsGrid();
  refreshing_ = false;
  return true;
}

void CHistogramDlg::DrawHeader() {
  const CHistogramSettings& window = settings_->Window();
  // With the header switched off, both the stored text and the plot's title are emptied, so no
  // earlier title remains.
  if (!window.GetBool(CHistogramSettings::kShowHeader)) {
    header_.clear();
    plot_.SetTitle("");
    return;
  }

  const std::string suffix = HasValues() ? std::string() : LoadResString(kStrNoDataSuffix);
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  if (GetResultType() == kResultResources) {
    const std::string id = window.GetValue(CHistogramSettings::kSelectedResource);
    std::string description;
    // An id without a matching record leaves the description empty; the header then still shows
    // the id.
    for (int i = 0; i < records.GetResourceCount(); ++i)
      if (records.GetResource(i)->ID == id) description = records.GetResource(i)->Description;
    header_ = Format("%s - %s : %s%s", id, description, LoadResString(kStrResource), suffix);
  } else {
    const std::string typeName = HistogramTabName(window.GetInt(CHistogramSettings::kSelectedPlotTab));
    const std::string id = window.GetValue(CHistogramSettings::kSelectedTask);
    // An empty id means the whole plan, and an id that is no longer found is treated the same way.
    // A task with ID 7 and description Piling gives "7 - Piling : " followed by the tab's name.
    const CTask* task = id.empty() ? nullptr : records.FindTaskById(id);
    header_ = task == nullptr ? Format("%s : %s%s", LoadResString(kStrEntirePlan), typeName, suffix)
                              : Format("%s - %s : %s%s", task->ID, task->Description, typeName, suffix);
  }
  ShowTitle();
}

void CHistogramDlg::ShowTitle() {
  // The plan's title heads the graph; the line below names what is shown.
  const std::string planTitle = plan_.ResultsPlan().GetPlanTitle();
  // Without a plan title the header stands alone, which avoids an empty first line.
  plot_.SetTitle(planTitle.empty() ? header_ : planTitle + "\n" + header_);
}

void CHistogramDlg::ApplyAxisCaptions() {
  const ColourRef colour = settings_->GetTabColour(CHistogramTabSettings::kAllAxesColor);
  // The number passed as values is a settings key, and a negative one means that the axis has no
  // such setting. The value axis passes -1, so its labelsVisible is left as it was.
  const auto apply = [&](PlotAxis& axis, int caption, int shown, int values) {
    axis.colour = colour;
    axis.title = settings_->GetTabValue(caption);
    axis.titleVisible = settings_->GetTabBool(shown);
    if (values >= 0) axis.labelsVisible = settings_->GetTabBool(values);
  };
  apply(HitsAxis(), CHistogramTabSettings::kVALCaption, CHistogramTabSettings::kShowVALCaption,
        CHistogramTabSettings::kShowVALValues);
  apply(CumulativeAxis(), CHistogramTabSettings::kVARCaption, CHistogramTabSettings::kShowVARCaption,
        CHistogramTabSettings::kShowVARValues);
  apply(XAxis(), CHistogramTabSettings::kHACaption, CHistogramTabSettings::kShowHACaption, -1);
}

// The setting is a percentage of the interval: 80 with bars 5 wide gives 80 * 5 / 100 = 4, and 100
// makes neighbouring bars touch. It reads the width from GetBars, so BuildBars must have run for
// the current tab.
void CHistogramDlg::FormatHistogramSeries(PlotChannel& channel) {
  // The gap size is the share of the interval a bar covers.
  channel.barWidth = settings_->GetTabDouble(CHistogramTabSettings::kBarGapSize) * results_->GetBars().width / 100.0;
  channel.borderColour = settings_->GetTabColour(CHistogramTabSettings::kBarBorderColor);
  channel.borderWidth = settings_->GetTabInt(CHistogramTabSettings::kBarBorderWidth);
  channel.fillStyle = settings_->GetTabInt(CHistogramTabSettings::kBarFillStyle);
  channel.fillColour = settings_->GetTabColour(CHistogramTabSettings::kBarFillColor);
  channel.colour = channel.fillColour;
  channel.inLegend = false;
}

void CHistogramDlg::FormatCumulativeSeries(PlotChannel& channel) {
  channel.lineWidth = settings_->GetTabInt(CHistogramTabSettings::kCumulativeCurveLineWidth);
  channel.colour = settings_->GetTabColour(CHistogramTabSettings::kCumulativeCurveColor);
  channel.markersShown = false;
  channel.inLegend = false;
}

// Takes away all that belongs to a previous item, including annotations and bands, and sets both
// series indices to -1 because their channels no longer exist.
void CHistogramDlg::ShowNoData() {
  noData_ = true;
  plot_.RemoveAllChannels();
  plot_.Annotations().clear();
  plot_.Bands().clear();
  histogramSeries_ = -1;
  cumulativeSeries_ = -1;
  for (PlotAxis* axis : {&XAxis(), &HitsAxis(), &CumulativeAxis()}) axis->visible = false;
  if (settings_->Window().GetBool(CHistogramSettings::kShowHeader)) {
    header_ = LoadResString(kStrNoData);
    ShowTitle();
  }
  barWidths_ = HistogramBarWidthList();
  // The usual rows are filled first and then dropped, so that the status text is the only row
  // left. Filling the grid after adding that row would not give this result.
  FillStatisticsGrid();
  // The reader says why there is nothing to show.
  grid_.SetRowCount(0);
  grid_.AddRow(results_->GetStatusText(), "", true, false);
}

}  // namespace quel
