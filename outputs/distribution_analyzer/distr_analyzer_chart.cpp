// The analyzer's chart: per distribution of the active tab a cumulative
// curve, a bars channel and a trace channel on the horizontal axis of its
// value kind; bars of one type aligned on a common start.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/text_format.h"
#include "core/resource_strings.h"
#include "outputs/distribution_analyzer/analyzer_colours.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

std::string KindAxisName(int kind) { return "x" + std::to_string(kind); }

bool IsDateType(int type) { return type == kResultStart || type == kResultFinish; }

// The patterns a plan's date format gives (%d %m %y %Y %b %H %M), in
// English month names whatever the machine's locale.
std::string FormatDatePattern(double value, const std::string& pattern) {
  const OleDateTime date(value);
  if (!date.IsValid()) return {};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto two = [](int number) {
    std::string text = std::to_string(number % 100);
    return text.size() < 2 ? "0" + text : text;
  };
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      text += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'd': text += two(date.GetDay()); break;
      case 'm': text += two(date.GetMonth()); break;
      case 'y': text += two(date.GetYear()); break;
      case 'Y': text += std::to_string(date.GetYear()); break;
      case 'b': text += kMonths[date.GetMonth() - 1]; break;
      case 'H': text += two(date.GetHour()); break;
      case 'M': text += two(date.GetMinute()); break;
      default: text += pattern[i]; break;
    }
  }
  return text;
}

// The plan's own texts: dates as the plan time of the day they fall on,
// durations in the plan's sub-units.
std::string FormatKindValueForPlan(const IRiskResultsPlan& plan, double value, int kind) {
  const RiskPlanConstants constants = plan.GetPlanConstants();
  const int perDay = std::max(1, constants.subUnitsPerDay);
  const auto whole = [](double units) {
    return static_cast<int>(std::clamp(std::floor(units), -2147483648.0, 2147483647.0));
  };
  switch (kind) {
    case kAnalyzerKindDate: {
      const double axisDay = OleDateTime(constants.axisStartYear, constants.axisStartMonth, 1).GetValue();
      return plan.FormatDate(whole((value - axisDay) * perDay + 1e-9), false);
    }
    case kAnalyzerKindDuration:
      return plan.FormatDuration(whole(value * perDay + 0.5), true, -1);
    case kAnalyzerKindMoney:
      return plan.FormatCurrency(value);
    case kAnalyzerKindIrr:
    case kAnalyzerKindResources:
      return plan.FormatMagnitudeNumber(value);
    default:
      return {};
  }
}

}  // namespace

int CDistrAnalyzerDlg::IterationBase(const DistributionEntry& entry) const {
  const int base = entry.results->GetIterationBase();
  return base > 0 ? base : 1;
}

int CDistrAnalyzerDlg::EnsureAxis(int kind) {
  for (std::size_t i = 0; i < axisKinds_.size(); ++i)
    if (axisKinds_[i] == kind) return static_cast<int>(i);
  plot_.AddXAxis(KindAxisName(kind));
  axisKinds_.push_back(kind);
  return static_cast<int>(axisKinds_.size()) - 1;
}

void CDistrAnalyzerDlg::AddCurvePoints(const DistributionEntry& entry, PlotChannel& curve, PlotChannel& trace) const {
  const ResultDistribution& distribution = entry.results->GetDistribution();
  const double n = IterationBase(entry);
  for (std::size_t i = 0; i < distribution.curveValues.size() && i < distribution.curveCounts.size(); ++i)
    curve.AddPoint(distribution.curveValues[i], distribution.curveCounts[i] / n);
  if (distribution.distinctValues.empty()) return;
  const double bin = distribution.unitStep > 0 ? distribution.unitStep : 1.0;
  trace.AddPoint(distribution.distinctValues.front(), 0);
  for (std::size_t i = 0; i < distribution.distinctValues.size() && i < distribution.hits.size(); ++i)
    trace.AddPoint(distribution.distinctValues[i] + bin / 2, distribution.hits[i] / n);
  trace.AddPoint(distribution.distinctValues.back() + bin, 0);
}

void CDistrAnalyzerDlg::RebuildChart() {
  SyncAnnotationPositions();
  plot_.RemoveAllChannels();
  axisKinds_.clear();
  plot_.XAxes().clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    DistributionEntry& entry = entries_[i];
    entry.curveChannel = entry.barsChannel = entry.traceChannel = -1;
    entry.axis = -1;
    if (entry.kind < 0 || !IsShownOnActiveTab(i)) continue;
    entry.axis = EnsureAxis(entry.kind);
    const std::string axis = KindAxisName(entry.kind);
    const std::string title = entry.name + " - " + entry.type;
    const std::string id = std::to_string(i);
    entry.curveChannel = static_cast<int>(plot_.AddChannel("curve" + id, PlotChannelKind::line, axis, kAnalyzerCumulativeAxis));
    entry.barsChannel = static_cast<int>(plot_.AddChannel("bars" + id, PlotChannelKind::bars, axis, kAnalyzerHistogramAxis));
    entry.traceChannel = static_cast<int>(plot_.AddChannel("trace" + id, PlotChannelKind::line, axis, kAnalyzerHistogramAxis));
    auto& channels = plot_.Channels();
    PlotChannel& curve = channels[static_cast<std::size_t>(entry.curveChannel)];
    PlotChannel& bars = channels[static_cast<std::size_t>(entry.barsChannel)];
    PlotChannel& trace = channels[static_cast<std::size_t>(entry.traceChannel)];
    curve.colour = trace.colour = entry.colour;
    bars.fillColour = bars.colour = bars.borderColour = LighterShade(entry.colour);
    curve.title = bars.title = trace.title = title;
    curve.dashStyle = entry.lineStyle;
    curve.lineWidth = entry.lineStyle == 0 ? 2 : 1;
    bars.inLegend = trace.inLegend = false;
    AddCurvePoints(entry, curve, trace);
  }
  BuildHistogramBars();
  FillGrid();
  ApplyVisibility();
  UpdateLegend();
  RedrawHighlighters();
}

void CDistrAnalyzerDlg::BuildHistogramBars() {
  // Bars of one type start together so that equal widths line up.
  std::array<double, kResultTypeCount> start;
  start.fill(std::numeric_limits<double>::max());
  for (const DistributionEntry& entry : entries_) {
    const int type = entry.results->GetResultType();
    const ResultDistribution& distribution = entry.results->GetDistribution();
    if (type < 0 || type >= kResultTypeCount || distribution.distinctValues.empty()) continue;
    start[static_cast<std::size_t>(type)] = std::min(start[static_cast<std::size_t>(type)], distribution.distinctValues.front());
  }
  for (DistributionEntry& entry : entries_) {
    if (entry.barsChannel < 0) continue;
    PlotChannel& bars = plot_.Channels()[static_cast<std::size_t>(entry.barsChannel)];
    bars.Clear();
    const ResultDistribution& distribution = entry.results->GetDistribution();
    if (distribution.distinctValues.empty()) continue;
    double stored = -1;
    const bool found = settings_.FindBarWidth(entry.type, stored);
    entry.results->BuildBars(found ? stored : -1.0);
    const ResultBars& built = entry.results->GetBars();
    if (!found) settings_.SetBarWidth(entry.type, built.unitsPerBar);
    const double width = built.width > 0 ? built.width : 1.0;
    bars.barWidth = 0.8 * width;
    const double n = IterationBase(entry);
    const int type = entry.results->GetResultType();
    if (IsDateType(type)) {
      // Calendar periods are aligned by the periods themselves.
      for (std::size_t b = 0; b < built.starts.size() && b < built.hits.size(); ++b)
        bars.AddPoint(built.starts[b] + width / 2, built.hits[b] / n);
      continue;
    }
    const double origin = start[static_cast<std::size_t>(type)];
    std::vector<double> slots;
    std::vector<int> hits;
    for (std::size_t v = 0; v < distribution.distinctValues.size() && v < distribution.hits.size(); ++v) {
      const double slot = origin + std::floor((distribution.distinctValues[v] - origin) / width) * width;
      if (slots.empty() || slots.back() != slot) {
        slots.push_back(slot);
        hits.push_back(0);
      }
      hits.back() += distribution.hits[v];
    }
    for (std::size_t b = 0; b < slots.size(); ++b) bars.AddPoint(slots[b] + width / 2, hits[b] / n);
  }
  ScaleAxes();
}

void CDistrAnalyzerDlg::ApplyVisibility() {
  plot_.SetTitle(settings_.title);
  for (PlotChannel& channel : plot_.Channels()) channel.visible = false;
  for (const DistributionEntry& entry : entries_) {
    if (entry.curveChannel < 0) continue;
    auto& channels = plot_.Channels();
    channels[static_cast<std::size_t>(entry.curveChannel)].visible = settings_.showSCurves && entry.visible;
    channels[static_cast<std::size_t>(entry.barsChannel)].visible =
        settings_.showHistograms && entry.visible && !settings_.histogramAsTrace;
    channels[static_cast<std::size_t>(entry.traceChannel)].visible =
        settings_.showHistograms && entry.visible && settings_.histogramAsTrace;
  }
  ScaleAxes();
}

void CDistrAnalyzerDlg::UpdateLegend() {
  auto& channels = plot_.Channels();
  for (std::size_t i = 0; i + 2 < channels.size(); i += 3) {
    channels[i].inLegend = channels[i].visible || channels[i + 1].visible || channels[i + 2].visible;
    channels[i + 1].inLegend = channels[i + 2].inLegend = false;
  }
}

void CDistrAnalyzerDlg::ScaleAxes() {
  const auto scale = [this](PlotAxis& axis, bool horizontal) {
    double lo = std::numeric_limits<double>::max();
    double hi = horizontal ? std::numeric_limits<double>::lowest() : 0.0;
    bool bound = false;
    for (const PlotChannel& channel : plot_.Channels()) {
      if (!channel.visible || channel.Count() == 0) continue;
      if ((horizontal ? channel.xAxis : channel.yAxis) != axis.name) continue;
      bound = true;
      const std::vector<double>& values = horizontal ? channel.x : channel.y;
      const auto [low, high] = std::minmax_element(values.begin(), values.end());
      const double half = horizontal && channel.kind == PlotChannelKind::bars ? channel.barWidth / 2 : 0.0;
      lo = std::min(lo, *low - half);
      hi = std::max(hi, *high + half);
    }
    axis.visible = bound;
    if (!bound) return;
    if (horizontal)
      axis.SetRange(lo, std::max(hi - lo, kPlotMinimumSpan));
    else
      axis.SetRange(0, std::max(hi, kPlotMinimumSpan));
  };
  for (PlotAxis& axis : plot_.XAxes()) scale(axis, true);
  for (PlotAxis& axis : plot_.YAxes()) scale(axis, false);
}

void CDistrAnalyzerDlg::OnAxisLabel(std::size_t axis, bool horizontal, double value, std::string& text) const {
  if (!horizontal) {
    text = FormatFixed(value * 100, 0) + "%";
    return;
  }
  if (axis >= axisKinds_.size() || axisKinds_[axis] == kAnalyzerKindIrr) return;
  text = FormatKindValue(value, axisKinds_[axis], false);
}

std::string CDistrAnalyzerDlg::FormatKindValue(double value, int kind, bool asDifference) const {
  if (asDifference && kind == kAnalyzerKindDate) kind = kAnalyzerKindDuration;
  if (plan_ != nullptr) return FormatKindValueForPlan(*plan_, value, kind);
  switch (kind) {
    case kAnalyzerKindDate:
      return FormatDatePattern(value, dateFormat_);
    case kAnalyzerKindDuration:
      return Format(LoadResString(kStrAnalyzerDays), value);
    case kAnalyzerKindMoney:
      return currencyPrefix_ ? currency_ + FormatFixed(value, 0) : FormatFixed(value, 0) + currency_;
    case kAnalyzerKindIrr:
    case kAnalyzerKindResources:
      return FormatFixed(value, 0);
    default:
      return {};
  }
}

}  // namespace quel
