// The distribution graph's highlighters: which apply to a result type, the
// values they mark, and their arrow lines, arrow heads and shaded bands.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/plot/plot_layout.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"

namespace quel {
namespace {

bool IsArrow(int type) { return type == HL_ARROW || type == HL_DYNAMIC_ARROW; }

// Cuts off the fraction and limits the result before the cast, because casting a double beyond the
// range of int is undefined: -3.9 gives -3 and 1e12 gives 2147483647.
int ToWhole(double value) {
  constexpr double kLimit = 2147483647.0;
  return static_cast<int>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

}  // namespace

// A highlighter that uses the baseline in neither value applies to every result type. With a
// baseline in either value, date types need one other than 0, and float, IRR and NPV results take
// none.
bool CHistogramDlg::IsHighlighterApplicable(const CHighlighter& highlighter, int resultType) const {
  const bool usesBaseline = highlighter.GetInt(CHighlighter::kEHLValue) == HL_BASELINE ||
                            highlighter.GetInt(CHighlighter::kEHLValue2) == HL_BASELINE;
  if (!usesBaseline) return true;
  if (IsDateResultType(resultType)) return baseline_ != 0.0;
  return resultType != kResultFloat && resultType != kResultIrr && resultType != kResultNpv;
}

// `interpolate` matters to the percentile case alone. `percentile` runs from 0 to 100 and is
// passed on as a fraction, so 80 asks the results for 0.8.
double CHistogramDlg::HighlighterValue(int kind, double percentile, bool interpolate) const {
  switch (kind) {
    case HL_DETERMINISTIC:
      return results_->GetDeterministicValue();
    case HL_BASELINE:
      return baseline_;
    default:
      return results_->GetPercentileValue(percentile / 100.0, interpolate, Reversed());
  }
}

// Starts from an inverted pair, so the first value sets both ends. When no highlighter is shown
// and applicable the pair stays inverted, and callers must be ready for that: std::max in
// ArrowRight passes over the lowest() it then gets.
std::pair<double, double> CHistogramDlg::HighlightersExtent() const {
  std::pair<double, double> extent{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
  const auto widen = [&extent](double value) {
    extent.first = std::min(extent.first, value);
    extent.second = std::max(extent.second, value);
  };
  const CHighlighterCollection& highlighters = settings_->Highlighters();
  const int type = GetResultType();
  for (int i = 0; i < highlighters.GetCount(); ++i) {
    const CHighlighter& h = highlighters.GetAt(i);
    if (!h.IsShownInTab(type) || !IsHighlighterApplicable(h, type)) continue;
    widen(HighlighterValue(h.GetInt(CHighlighter::kEHLValue), h.GetDouble(CHighlighter::kDPercentile), false));
    if (h.GetType() == HL_SHADE)
      widen(HighlighterValue(h.GetInt(CHighlighter::kEHLValue2), h.GetDouble(CHighlighter::kDPercentile2), false));
  }
  return extent;
}

double CHistogramDlg::GetHighlightersMinimum() const { return HighlightersExtent().first; }

double CHistogramDlg::GetHighlightersMaximum() const { return HighlightersExtent().second; }

// Rebuilds the annotations and bands from nothing, so it can be called after each edit without
// leaving old marks. The clearing comes before the no-data test, so a graph that loses its data
// loses its marks too.
void CHistogramDlg::DrawHighlighters() {
  plot_.Annotations().clear();
  plot_.Bands().clear();
  if (noData_ || !HasValues()) return;
  const int type = GetResultType();
  const bool curveShown = settings_->GetTabBool(CHistogramTabSettings::kShowCumulativeCurve);
  CHighlighterCollection& highlighters = settings_->Highlighters();
  // Arrows and bands do not move the axes, so one layout serves them all:
  // laying the plot out formats and measures every tick label again.
  std::optional<PlotLayout> layout;
  for (int i = 0; i < highlighters.GetCount(); ++i) {
    CHighlighter& h = highlighters.GetAt(i);
    if (IsHighlighterApplicable(h, type) && (!IsArrow(h.GetType()) || curveShown)) DrawHighlighter(h, layout);
  }
}

// `highlighter` is not const because its percentiles are written back. The first highlighter that
// passes the tab test fills `layout` and later ones reuse it, so nothing is laid out when none is
// shown.
void CHistogramDlg::DrawHighlighter(CHighlighter& highlighter, std::optional<PlotLayout>& layout) {
  const bool reversed = Reversed();
  // Deterministic and baseline highlighters are fixed by a value, yet DrawArrow starts from a
  // percentile, so that is worked out from the value here. A reversed graph counts from the other
  // end: a confidence of 30 is stored as 70.
  const auto refresh = [&](int kindKey, int percentileKey) {
    const int kind = highlighter.GetInt(kindKey);
    if (kind != HL_DETERMINISTIC && kind != HL_BASELINE) return;
    const double value = kind == HL_DETERMINISTIC ? results_->GetDeterministicValue() : baseline_;
    const double confidence = results_->GetConfidence(value);
    highlighter.SetDouble(percentileKey, reversed ? 100.0 - confidence : confidence, true);
  };
  // Done before the tab test, so a highlighter hidden in this tab has its percentiles renewed as
  // well.
  refresh(CHighlighter::kEHLValue, CHighlighter::kDPercentile);
  refresh(CHighlighter::kEHLValue2, CHighlighter::kDPercentile2);
  if (!highlighter.IsShownInTab(GetResultType())) return;

  if (!layout) layout = LayoutPlot(plot_, plotBounds_, measurer_);
  const PlotAxisLayout* x = layout->Axis(plot_, std::string(kHistogramXAxis));
  const PlotAxisLayout* y = layout->Axis(plot_, std::string(kHistogramCumulativeAxis));
  // Axis units per pixel turn the arrow head's pixel sizes into plot coordinates. Without the axis
  // the factor is 0 and the head shrinks to a point.
  const double dx = x != nullptr ? x->mapping.ValuePerPixel() : 0.0;
  const double dy = y != nullptr ? y->mapping.ValuePerPixel() : 0.0;
  if (IsArrow(highlighter.GetType()))
    DrawArrow(highlighter, dx, dy);
  else if (highlighter.GetType() == HL_SHADE)
    DrawShade(highlighter, *layout);
}

double CHistogramDlg::ArrowRight() const {
  if (settings_->GetTabBool(CHistogramTabSettings::kHAAutoFinish))
    return settings_->GetTabDouble(CHistogramTabSettings::kHAFinish);
  // Without a finish from the settings, the arrow ends one bar width past the last bar's start or
  // the furthest highlighter, whichever is greater: a last bar at 90, a highlighter at 95 and a
  // width of 10 give 105.
  const ResultBars& bars = results_->GetBars();
  const double lastStart = bars.starts.empty() ? results_->GetMaximum() : bars.starts.back();
  return std::max(lastStart, GetHighlightersMaximum()) + bars.width;
}

void CHistogramDlg::DrawArrow(const CHighlighter& highlighter, double dx, double dy) {
  const int kind = highlighter.GetInt(CHighlighter::kEHLValue);
  const double percentile = highlighter.GetDouble(CHighlighter::kDPercentile);
  double x = results_->GetPercentileValue(percentile / 100.0, IsTimeResultType(GetResultType()), Reversed());
  // The percentile may come back below the value it was worked out from; the arrow then moves up
  // to the value itself.
  if (kind == HL_BASELINE) x = std::max(x, baseline_);
  if (kind == HL_DETERMINISTIC) x = std::max(x, results_->GetDeterministicValue());
  // The height is a number of iterations: 80 percent of a base of 500 gives 400.
  const double y = results_->GetIterationBase() * percentile / 100.0;
  const double right = ArrowRight();
  const ColourRef colour = highlighter.GetColour(CHighlighter::kRgbLineColour);
  const int width = highlighter.GetInt(CHighlighter::kNLineThickness);
  AddLine(x, y, right, y, colour, width);
  AddLine(x, 0.0, x, y, colour, width);
  // An arrow for a fixed value points right at the end of the level line; a percentile arrow
  // points down at the axis. Either head is 15 pixels long and 10 wide.
  if (kind == HL_DETERMINISTIC || kind == HL_BASELINE)
    AddPolygon({{right, y}, {right - 15 * dx, y - 5 * dy}, {right - 15 * dx, y + 5 * dy}}, colour);
  else
    AddPolygon({{x, 0.0}, {x - 5 * dx, 15 * dy}, {x + 5 * dx, 15 * dy}}, colour);
}

void CHistogramDlg::DrawShade(const CHighlighter& highlighter, const PlotLayout& layout) {
  const bool interpolate = IsTimeResultType(GetResultType());
  const double first = HighlighterValue(highlighter.GetInt(CHighlighter::kEHLValue),
                                        highlighter.GetDouble(CHighlighter::kDPercentile), interpolate);
  const double second = HighlighterValue(highlighter.GetInt(CHighlighter::kEHLValue2),
                                         highlighter.GetDouble(CHighlighter::kDPercentile2), interpolate);
  const ColourRef colour = highlighter.GetColour(CHighlighter::kRgbLineColour);
  PlotBand band;
  band.name = highlighter.GetId();
  band.axis = std::string(kHistogramXAxis);
  // The two values may come in either order, but the band runs from low to high.
  band.from = std::min(first, second);
  band.to = std::max(first, second);
  band.colour = colour;
  plot_.AddBand(band);

  const PlotAxisLayout* x = layout.Axis(plot_, std::string(kHistogramXAxis));
  // Fractions of the axis place the caption in percent of the plot: 0.2 and 0.5 centre it at 35,
  // and on a data area 400 pixels wide make it 120 pixels wide.
  const double p1 = x != nullptr ? x->mapping.Fraction(first) : 0.0;
  const double p2 = x != nullptr ? x->mapping.Fraction(second) : 0.0;
  HistogramAnnotation caption;
  caption.style = 1;
  caption.x = (p1 * 100.0 + p2 * 100.0) / 2.0;
  caption.y = 97.0;
  caption.text = DifferenceText(first - second);
  caption.width = static_cast<int>(std::abs(p1 - p2) * layout.data.Width());
  caption.height = layout.data.Height() * 5 / 100;
  const int index = AddAnnotation(caption);
  plot_.Annotations()[static_cast<std::size_t>(index)].name = highlighter.GetId();
}

std::string CHistogramDlg::DifferenceText(double difference) const {
  const IRiskResultsPlan& plan = plan_.ResultsPlan();
  const int type = GetResultType();
  if (IsTimeResultType(type)) return plan.FormatDuration(ToWhole(difference), true, -1);
  switch (type) {
    case kResultCost:
    case kResultNpv:
      return plan.FormatCurrency(difference);
    case kResultIrr:
      return plan.FormatPercent(difference, plan.GetCurrencyDecimals());
    default:
      return plan.FormatMagnitudeNumber(difference);
  }
}

// The points are in axis units and are tied to the cumulative series. Its index is negative when
// there is no such series, and the channel name is then empty.
void CHistogramDlg::AddLine(double x1, double y1, double x2, double y2, ColourRef colour, int width) {
  PlotAnnotation line;
  line.kind = PlotAnnotationKind::line;
  line.reference = PlotReference::axes;
  line.channel = cumulativeSeries_ >= 0 ? plot_.Channels()[static_cast<std::size_t>(cumulativeSeries_)].name : "";
  line.x = {x1, x2};
  line.y = {y1, y2};
  line.colour = colour;
  line.lineWidth = width;
  plot_.AddAnnotation(std::move(line));
}

void CHistogramDlg::AddPolygon(std::initializer_list<std::pair<double, double>> points, ColourRef colour) {
  PlotAnnotation polygon;
  polygon.kind = PlotAnnotationKind::polygon;
  polygon.reference = PlotReference::axes;
  polygon.channel =
      cumulativeSeries_ >= 0 ? plot_.Channels()[static_cast<std::size_t>(cumulativeSeries_)].name : "";
  for (const auto& [px, py] : points) {
    polygon.x.push_back(px);
    polygon.y.push_back(py);
  }
  polygon.colour = colour;
  polygon.fillColour = colour;
  plot_.AddAnnotation(std::move(polygon));
}

}  // namespace quel
