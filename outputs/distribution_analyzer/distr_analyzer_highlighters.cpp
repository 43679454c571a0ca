// The analyzer's highlighters on its chart (arrows on the cumulative
// curves, shaded ranges, the "Variation" connectors between distributions
// on "All"), the click marker on the probability axis, dimension lines and
// the user's text annotations.
#include <algorithm>
#include <cmath>

#include "core/resource_strings.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "platform/plot/plot_layout.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {
namespace {

// Regular 9-point Arial.
constexpr std::string_view kAnalyzerAnnotationFont = "0|2|0|Arial|-12|0|0|3|34|1|0|0|400|0|#";
constexpr ColourRef kDimensionGrey = MakeRgb(128, 128, 128);

bool IsPointHighlighter(int type) { return type == HL_ARROW || type == HL_DYNAMIC_ARROW; }

// Percentages above 100 (a text such as "120%") mark the top of the curve.
double Probability(double percent) { return std::clamp(percent, 0.0, 100.0) / 100.0; }

}  // namespace

void CDistrAnalyzerDlg::SetPlotBounds(int width, int height) {
  // The size is held to at least one pixel each way, so a 0 by 0 window still gives a plot area to
  // lay out. Nothing is redrawn here: arrow heads already on the chart keep their old extent in
  // axis units until RedrawHighlighters runs.
  plotBounds_ = CanvasRect{0, 0, std::max(1, width), std::max(1, height)};
}

// The layout is computed anew on each call, so it follows the axis ranges and bounds of that
// moment. Callers take it once and reuse it for the shapes they draw.
PlotLayout CDistrAnalyzerDlg::DrawingLayout() const { return LayoutPlot(plot_, plotBounds_, *measurer_); }

std::string CDistrAnalyzerDlg::DrawnChannel(const DistributionEntry& entry) const {
  return entry.curveChannel < 0 ? std::string() : plot_.Channels()[static_cast<std::size_t>(entry.curveChannel)].name;
}

double CDistrAnalyzerDlg::GetPercentileValue(const DistributionEntry& entry, double probability) const {
  const bool interpolate = entry.kind == kAnalyzerKindDate || entry.kind == kAnalyzerKindDuration;
  // The probability is a fraction, not a percentage, and anything outside 0 to 1 is read at the
  // nearer end of the curve.
  return entry.results->GetPercentileValue(std::clamp(probability, 0.0, 1.0), interpolate, false);
}

void CDistrAnalyzerDlg::AddLine(double x1, double y1, double x2, double y2, const std::string& channel, ColourRef colour,
                                int width) {
  PlotAnnotation line;
  line.kind = PlotAnnotationKind::line;
  line.channel = channel;
  line.x = {x1, x2};
  line.y = {y1, y2};
  line.colour = colour;
  // A thickness of 0 or less still draws a line one unit wide.
  line.lineWidth = std::max(1, width);
  plot_.AddAnnotation(std::move(line));
}

void CDistrAnalyzerDlg::AddPolygon(const std::vector<std::pair<double, double>>& points, const std::string& channel,
                                   ColourRef colour) {
  PlotAnnotation polygon;
  polygon.kind = PlotAnnotationKind::polygon;
  polygon.channel = channel;
  for (const auto& [px, py] : points) {
    polygon.x.push_back(px);
    polygon.y.push_back(py);
  }
  polygon.colour = polygon.fillColour = colour;
  plot_.AddAnnotation(std::move(polygon));
}

std::size_t CDistrAnalyzerDlg::AddTextAnnotation(double x, double y, PlotReference reference, const std::string& text,
                                                 const std::string& channel) {
  PlotAnnotation annotation;
  annotation.kind = PlotAnnotationKind::text;
  annotation.reference = reference;
  annotation.channel = channel;
  annotation.x = {x};
  annotation.y = {y};
  annotation.text = text;
  annotation.font = TextToLogFont(kAnalyzerAnnotationFont);
  annotation.background = true;
  // The index is into plot_.Annotations(), and callers use it at once to set the name or box. It
  // does not outlast a redraw, which clears that list.
  return plot_.AddAnnotation(std::move(annotation));
}

void CDistrAnalyzerDlg::AddDimensionLine(double x1, double y1, double x2, double y2, const std::string& channel) {
  // The line goes in before the checks below, so it stays, without heads, when the channel is not
  // found or its axes have no valid mapping.
  AddLine(x1, y1, x2, y2, channel, kDimensionGrey, 1);
  const PlotChannel* bound = nullptr;
  for (const PlotChannel& c : plot_.Channels())
    if (c.name == channel) bound = &c;
  if (bound == nullptr) return;
  const PlotLayout layout = DrawingLayout();
  const PlotChannelMapping mapping = layout.Mapping(plot_, bound->xAxis, bound->yAxis);
  if (!mapping.Valid()) return;
  const double ux = mapping.x->ValuePerPixel();
  const double uy = mapping.y->ValuePerPixel();
  // The direction is worked out in pixels, because the two axes have unrelated units and a head
  // built in axis units would be distorted. With 2 units per pixel across, a level line from 0 to
  // 600 is 300 pixels long and has direction (1, 0).
  double dx = (x2 - x1) / ux;
  double dy = (y2 - y1) / uy;
  const double length = std::hypot(dx, dy);
  // Ends that coincide have no direction, and the divisions below would be by zero.
  if (length <= 0) return;
  dx /= length;
  dy /= length;
  // The tip is the line's end; the other corners lie 15 pixels along the line and 5 to either
  // side, turned back into axis units. In the example above, with 0.01 per pixel upwards, they are
  // at x1 + 30 and y1 plus or minus 0.05.
  AddPolygon({{x1, y1},
              {x1 + (15 * dx - 5 * dy) * ux, y1 + (15 * dy + 5 * dx) * uy},
              {x1 + (15 * dx + 5 * dy) * ux, y1 + (15 * dy - 5 * dx) * uy}},
             channel, kDimensionGrey);
  // The same head with the step along the line reversed, so that it also lies over the line and
  // points outwards.
  AddPolygon({{x2, y2},
              {x2 + (-15 * dx - 5 * dy) * ux, y2 + (-15 * dy + 5 * dx) * uy},
              {x2 + (-15 * dx + 5 * dy) * ux, y2 + (-15 * dy - 5 * dx) * uy}},
             channel, kDimensionGrey);
}

void CDistrAnalyzerDlg::RedrawHighlighters() {
  // Positions must be taken back first: the chart holds the only copy of a dragged position, and
  // the next line discards it.
  SyncAnnotationPositions();
  plot_.Annotations().clear();
  plot_.Limits().clear();
  plot_.Bands().clear();
  const bool anyVisible = std::any_of(entries_.begin(), entries_.end(),
                                      [](const DistributionEntry& e) { return e.curveChannel >= 0 && e.visible; });
  // With no visible curve the chart stays bare, without even the user's annotations. Their records
  // keep their positions and return with the next redraw that has something to show.
  if (!anyVisible) return;
  for (int i = 0; i < highlighters_.GetCount(); ++i) {
    CHighlighter& highlighter = highlighters_.GetAt(i);
    // Arrows sit on the cumulative curves.
    if (!IsPointHighlighter(highlighter.GetType()) || settings_.showSCurves) DrawHighlighter(highlighter);
  }
  AddTabAnnotations();
}

void CDistrAnalyzerDlg::DrawHighlighter(CHighlighter& highlighter) {
  const int tab = settings_.selectedTab;
  const PlotLayout layout = DrawingLayout();
  const PlotAxisLayout* yAxis = layout.Axis(plot_, std::string(kAnalyzerCumulativeAxis));
  // The height of one pixel in probability units, which lets sizes in pixels be added to curve
  // coordinates.
  const double py = yAxis != nullptr ? yAxis->mapping.ValuePerPixel() : 0.0;
  const int type = highlighter.GetType();
  const int value = highlighter.GetInt(CHighlighter::kEHLValue);
  const int value2 = highlighter.GetInt(CHighlighter::kEHLValue2);
  const ColourRef colour = highlighter.GetColour(CHighlighter::kRgbLineColour);
  const int thickness = highlighter.GetInt(CHighlighter::kNLineThickness);
  struct Marked {
    double x;
    double p;
    std::size_t entry;
  };
  std::vector<Marked> marked;

  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const DistributionEntry& entry = entries_[i];
    if (entry.curveChannel < 0 || !entry.visible) continue;
    const CRiskFile& results = *entry.results;
    // For a highlighter on the deterministic or baseline value the percentile follows from the
    // distribution, so it is written into the highlighter for each entry before it is used below.
    // After the loop it holds the figure of the last entry handled.
    const auto refresh = [&](int which, int key) {
      if (which == HL_DETERMINISTIC) highlighter.SetDouble(key, results.GetDeterministicConfidence(false), true);
      if (which == HL_BASELINE) highlighter.SetDouble(key, results.GetTargetConfidence(false), true);
    };
    refresh(value, CHighlighter::kDPercentile);
    refresh(value2, CHighlighter::kDPercentile2);
    // This comes after the refresh on purpose of order: even a highlighter hidden on this tab gets
    // its percentiles from the first visible entry. Returning is enough, since the flag belongs to
    // the tab and not to the entry.
    if (!highlighter.IsShownInTab(tab)) return;

    const std::string channel = DrawnChannel(entry);
    const PlotChannel& curve = plot_.Channels()[static_cast<std::size_t>(entry.curveChannel)];
    const PlotAxis* xAxis = plot_.FindAxis(curve.xAxis);
    const PlotAxisLayout* xLayout = layout.Axis(plot_, curve.xAxis);
    const double px = xLayout != nullptr ? xLayout->mapping.ValuePerPixel() : 0.0;
    const double left = xAxis != nullptr ? xAxis->min : 0.0;

    if (IsPointHighlighter(type)) {
      const double p = Probability(highlighter.GetDouble(CHighlighter::kDPercentile));
      double x = GetPercentileValue(entry, p);
      // The curve's value at the confidence can fall short of the marked value itself, so the
      // larger one is taken: with 100 on the curve and a baseline of 105 the arrow stands at 105.
      if (value == HL_BASELINE) x = std::max(x, results.GetTargetValue());
      if (value == HL_DETERMINISTIC) x = std::max(x, results.GetDeterministicValue());
      AddLine(x, p, left, p, channel, colour, thickness);
      AddLine(x, 0, x, p, channel, colour, thickness);
      // Only percentile arrows are collected, so only they are joined by "Variation" connectors.
      // Their head touches the value axis at x, with its base 15 pixels higher and 10 wide: at x =
      // 100 and 2 units per pixel the base runs from 90 to 110.
      if (value == HL_PERCENTILE) {
        marked.push_back({x, p, i});
        AddPolygon({{x, 0}, {x - 5 * px, 15 * py}, {x + 5 * px, 15 * py}}, channel, colour);
      } else {
        AddPolygon({{left, p}, {left - 15 * px, p - 5 * py}, {left - 15 * px, p + 5 * py}}, channel, colour);
      }
    } else if (type == HL_SHADE) {
      const double t = HighlighterValue(entry, value, highlighter.GetDouble(CHighlighter::kDPercentile));
      const double u = HighlighterValue(entry, value2, highlighter.GetDouble(CHighlighter::kDPercentile2));
      PlotBand band;
      band.name = highlighter.GetId();
      band.axis = curve.xAxis;
      // The band needs ordered ends whichever edge was set first, while the caption below keeps
      // the sign of the first minus the second.
      band.from = std::min(t, u);
      band.to = std::max(t, u);
      band.colour = colour;
      plot_.AddBand(band);
      const double f1 = xLayout != nullptr ? xLayout->mapping.Fraction(t) : 0.0;
      const double f2 = xLayout != nullptr ? xLayout->mapping.Fraction(u) : 0.0;
      // The caption is centred over the band in percent of the plot: edges at fractions 0.2 and
      // 0.6 give (0.2 + 0.6) * 50 = 40. Its box is as wide as the band, here 0.4 of the data area.
      const std::size_t caption =
          AddTextAnnotation((f1 + f2) * 50.0, 97.0, PlotReference::percent, FormatKindValue(t - u, entry.kind, true), {});
      PlotAnnotation& text = plot_.Annotations()[caption];
      text.boxWidth = static_cast<int>(std::abs(f1 - f2) * layout.data.Width());
      text.boxHeight = layout.data.Height() * 5 / 100;
      text.name = highlighter.GetId();
    }
  }

  // "All" is the last tab, and connectors need at least two marked curves there.
  const bool onAll = tab == static_cast<int>(tabs_.size()) - 1;
  if (!onAll || marked.size() < 2) return;
  // Only values of one kind are compared: a date and an amount lie on
  // different axes, and their difference means nothing.
  std::stable_sort(marked.begin(), marked.end(), [this](const Marked& a, const Marked& b) {
    // Sorting by kind and then by value puts comparable points side by side. Money 10, date 5 and
    // money 4 become date 5, money 4, money 10, which leaves one connector, from 4 to 10; three
    // points of one kind give two.
    const int ka = entries_[a.entry].kind;
    const int kb = entries_[b.entry].kind;
    return ka != kb ? ka < kb : a.x < b.x;
  });
  for (std::size_t k = 0; k + 1 < marked.size(); ++k) {
    const Marked& a = marked[k];
    const Marked& b = marked[k + 1];
    const int kind = entries_[a.entry].kind;
    if (entries_[b.entry].kind != kind) continue;
    const std::string channel = DrawnChannel(entries_[a.entry]);
    // The connector runs 10 pixels above the marked points, or 20 below them when they are over
    // 0.9, where it could leave the top of the plot. At 0.0025 per pixel, 0.5 is drawn at 0.525
    // and 0.95 at 0.90.
    double offset = 10 * py;
    if (a.p > 0.9) offset = -2 * offset;
    AddDimensionLine(a.x, a.p + offset, b.x, b.p + offset, channel);
    AddTextAnnotation((a.x + b.x) / 2, a.p + offset, PlotReference::axes,
                      " " + LoadResString(kStrAnalyzerVariation) + ": " + FormatKindValue(std::abs(a.x - b.x), kind, true) + " ",
                      channel);
  }
}

bool CDistrAnalyzerDlg::OnChartAxisClick(std::size_t axis, bool leftButton, double value) {
  const PlotAxis* cumulative = plot_.FindAxis(kAnalyzerCumulativeAxis);
  if (!leftButton || cumulative == nullptr || axis != plot_.AxisIndex(*cumulative)) return false;
  // Rounds to the nearest step of 0.05: 0.37 is 7.4 steps and becomes 0.35, 0.38 is 7.6 steps and
  // becomes 0.40.
  const double rounded = std::floor(value / 0.05 + 0.5) * 0.05;
  // The cast cuts off decimals, so the small addition keeps a product just under a whole number
  // from losing a full percent.
  const int percent = std::min(100, static_cast<int>(rounded * 100 + 1e-9));
  CHighlighter* dynamic = highlighters_.FindDynamic();
  if (dynamic == nullptr) return false;
  const int tab = settings_.selectedTab;
  if (dynamic->GetDouble(CHighlighter::kDPercentile) != percent) {
    dynamic->SetDouble(CHighlighter::kDPercentile, percent, false);
    // A move also switches the arrow on, or a hidden one would move unseen. Clicking 35 % three
    // times thus sets, hides and shows it again.
    dynamic->SetShownInTab(tab, true);
  } else {
    dynamic->SetShownInTab(tab, !dynamic->IsShownInTab(tab));
  }
  RedrawHighlighters();
  // The redraw leaves the grid alone, yet the arrow's cell texts and its switch depend on what was
  // just changed.
  FillGrid();
  return true;
}

// ---- The user's annotations ----------------------------------------------------

void CDistrAnalyzerDlg::SyncAnnotationPositions() {
  if (tabs_.empty()) return;
  const std::string& label = GetActiveTabLabel();
  for (DistrAnalyzerAnnotation& record : annotations_) {
    // Records of other tabs are not on the chart and keep what they have. The label is that of the
    // tab active now, so this has to run before the selected tab changes; afterwards dragged
    // positions would be missed.
    if (record.tab != label) continue;
    for (const PlotAnnotation& shown : plot_.Annotations()) {
      if (shown.name != record.uid || shown.x.empty() || shown.y.empty()) continue;
      record.xPos = shown.x.front();
      record.yPos = shown.y.front();
      break;
    }
  }
}

void CDistrAnalyzerDlg::AddTabAnnotations() {
  if (entries_.empty() || tabs_.empty()) return;
  const std::string& label = GetActiveTabLabel();
  for (const DistrAnalyzerAnnotation& record : annotations_) {
    if (record.tab != label) continue;
    // Positions are in percent of the plot and not in axis units, so a note keeps its place when
    // the axes are rescaled.
    const std::size_t index = AddTextAnnotation(record.xPos, record.yPos, PlotReference::percent, record.text, {});
    PlotAnnotation& shown = plot_.Annotations()[index];
    // The uid as name is the only link from shape to record; position, text and removal are all
    // matched through it.
    shown.name = record.uid;
    shown.movable = true;
  }
}

std::size_t CDistrAnalyzerDlg::AddAnnotation(const std::string& text) {
  DistrAnalyzerAnnotation record;
  record.text = text;
  record.tab = tabs_.empty() ? std::string() : GetActiveTabLabel();
  const std::size_t index = AddTextAnnotation(record.xPos, record.yPos, PlotReference::percent, text, {});
  PlotAnnotation& shown = plot_.Annotations()[index];
  // The uid is copied to the shape before the record is moved into the list, as the moved-from
  // record can no longer be relied on.
  shown.name = record.uid;
  shown.movable = true;
  annotations_.push_back(std::move(record));
  return annotations_.size() - 1;
}

int CDistrAnalyzerDlg::AnnotationOfChartObject(std::size_t chartAnnotation) const {
  if (chartAnnotation >= plot_.Annotations().size()) return -1;
  const std::string& name = plot_.Annotations()[chartAnnotation].name;
  // Lines and arrow heads are added without a name, so they belong to no record, and the test for
  // an empty name keeps them from matching one.
  for (std::size_t i = 0; i < annotations_.size(); ++i)
    if (!name.empty() && annotations_[i].uid == name) return static_cast<int>(i);
  return -1;
}

void CDistrAnalyzerDlg::EditAnnotation(std::size_t annotation, const std::string& text) {
  if (annotation >= annotations_.size()) return;
  annotations_[annotation].text = text;
  // A record of another tab has no shape to change; its new text appears when that tab's
  // annotations are added.
  for (PlotAnnotation& shown : plot_.Annotations())
    if (shown.name == annotations_[annotation].uid) shown.text = text;
}

void CDistrAnalyzerDlg::RemoveAnnotation(std::size_t annotation) {
  if (annotation >= annotations_.size()) return;
  // The uid is copied because the next line overwrites the record, and the shape is still to be
  // found by it.
  const std::string uid = annotations_[annotation].uid;
  // The order of the list changes: removing 1 of 0 to 3 makes record 3 the new record 1, so an
  // index kept from before may name another record or none.
  annotations_[annotation] = std::move(annotations_.back());
  annotations_.pop_back();
  std::erase_if(plot_.Annotations(), [&uid](const PlotAnnotation& shown) { return shown.name == uid; });
}

}  // namespace quel
