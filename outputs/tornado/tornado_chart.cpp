// The tornado's plot: the one-time set-up, and the refresh that draws the
// kept bars (bar i of N at position N - i, so the longest is on top), their
// labels, the value labels beside the bars, the axis ranges, the heading
// and the scroll buttons.
#include <algorithm>
#include <cmath>

#include "core/resource_strings.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "platform/drawing/dib.h"
#include "platform/plot/plot_layout.h"
#include "platform/value_archive.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_plan.h"
#include "outputs/tornado/tornado_scroll_buttons.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"

namespace quel {
namespace {

constexpr const char* kSecondValueAxisTitle = "Fill out";
constexpr ColourRef kBlack = MakeRgb(0, 0, 0);
constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;
// Room kept free on the value axis for the value labels, in pixels and as
// a share of the axis.
constexpr double kLabelRoomPixels = 90;
constexpr double kDataShare = 0.7;
constexpr int kValueLabelGap = 5;
constexpr int kScrollButtonHalfWidth = 15;
constexpr int kScrollButtonDrop = 12;

int PointsToHeight(int points) { return -((points * kLogicalDpi + kPointsPerInch / 2) / kPointsPerInch); }

LOGFONT Arial(int points) {
  LOGFONT font = TextToLogFont(kHistogramDefaultFontText);
  font.lfHeight = PointsToHeight(points);
  font.lfWeight = 400;
  return font;
}

}  // namespace

PlotLayout CTornadoDlgV8::Layout() const { return LayoutPlot(plot_, plotBounds_, measurer_); }

void CTornadoDlgV8::SetUpChart() {
  plot_ = PlotModel();
  // The plot's own look gives the white-to-blue background and the black
  // frame; the grid is a light grey.
  PlotLook& look = plot_.Look();
  look.gridColour = MakeRgb(0xC0, 0xC0, 0xC0);
  look.titleFont = Arial(11);

  plot_.SetXAxisVertical(true);
  plot_.AddXAxis(kTornadoPositionAxis);
  plot_.AddYAxis(kTornadoValueAxis);
  plot_.AddYAxis(kTornadoSecondValueAxis);
  PlotAxis& position = *plot_.FindAxis(kTornadoPositionAxis);
  position.title.clear();
  position.ownLabelsOnly = true;
  position.colour = kBlack;
  PlotAxis& value = *plot_.FindAxis(kTornadoValueAxis);
  value.title.clear();
  value.colour = kBlack;
  PlotAxis& second = *plot_.FindAxis(kTornadoSecondValueAxis);
  second.title = kSecondValueAxisTitle;
  second.visible = false;

  // The centre line at value 0.
  plot_.AddLimit(PlotLimit{.name = "Zero", .axis = std::string(kTornadoValueAxis), .value = 0, .colour = kBlack});

  for (int image = 0; image < 4; ++image) pictures_[static_cast<std::size_t>(image)] =
      plot_.AddPicture(TornadoScrollButtonImage(image < 2, image % 2 == 1));
}

void CTornadoDlgV8::Refresh() {
  using Key = CTornadoTabSettings::Key;
  GatherBars();
  plot_.RemoveAllChannels();
  plot_.Annotations().clear();
  PlotAxis& position = *plot_.FindAxis(kTornadoPositionAxis);
  position.ClearLabels();
  UpdateHeading();

  AddBarChannel(kTornadoBarsChannel, Key::kBarFillColor);
  AddBarChannel(kTornadoRiskBarsChannel, Key::kRiskBarsFillColor);
  const int n = static_cast<int>(bars_.size());
  for (std::vector<int>& points : barOfPoint_) points.clear();
  if (sensitivityValid_) {
    std::vector<PlotChannel>& channels = plot_.Channels();
    for (int i = 0; i < n; ++i) {
      const TornadoBar& bar = bars_[static_cast<std::size_t>(i)];
      const double slot = n - i;
      const int channel = riskBars_[static_cast<std::size_t>(i)] ? 1 : 0;
      channels[static_cast<std::size_t>(channel)].AddPoint(slot, BarEnd(bar.value));
      barOfPoint_[static_cast<std::size_t>(channel)].push_back(i);
      position.AddLabel(slot, bar.label);
    }
  }
  SetPositionAxisRange();
  plot_.Limits().front().visible = Tab().GetBool(Key::kShowYAxis);
  if (n > 0) ScaleValueAxis();
  const PlotLayout layout = Layout();
  labelFontSize_ = std::min(FitAxisLabels(layout), kMaxTornadoLabelPoints);
  UpdateValueLabels();
  CreateScrollButtons();
  PlaceScrollButtons();
  LimitBarThickness(layout);
  FillStatistics();
  if (host_ != nullptr) host_->GraphChanged();
}

double CTornadoDlgV8::BarEnd(double value) const {
  if (Tab().GetBool(CTornadoTabSettings::kNormalizePerc) && total_ != 0) return value / total_ * 100;
  return value;
}

void CTornadoDlgV8::UpdateHeading() {
  ComputeTexts();
  heading_ = texts_.heading;
  if (!sensitivityValid_)
    heading_ += ": " + LoadResString(kStrNeedsRecalculation);
  else if (!texts_.headingDetail.empty())
    heading_ += ": " + texts_.headingDetail;
  const bool shown = settings_->Window().GetBool(CTornadoSettings::kShowHeading);
  // The plan's title heads the chart and the heading is the line below it,
  // so that the layout keeps a row for each above the bars.
  const std::string planTitle = plan_.ResultsPlan().GetPlanTitle();
  plot_.SetTitle(planTitle.empty() ? heading_ : heading_.empty() ? planTitle : planTitle + "\n" + heading_);
  plot_.Look().titleShown = shown;
}

void CTornadoDlgV8::AddBarChannel(std::string_view name, int colourKey) {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  const std::size_t index =
      plot_.AddChannel(name, PlotChannelKind::bars, kTornadoPositionAxis, kTornadoValueAxis);
  PlotChannel& channel = plot_.Channels()[index];
  channel.inLegend = false;
  channel.borderColour = tab.GetColour(Key::kBarBorderColor);
  channel.fillColour = tab.GetColour(colourKey);
  channel.colour = channel.fillColour;
  channel.borderWidth = tab.GetInt(Key::kBorderWidth);
  channel.barWidth = tab.GetInt(Key::kBarHeight) / 100.0;
  channel.fillStyle = std::clamp(tab.GetInt(Key::kBarFillPattern), 0, kPlotFillStyleCount - 1);
}

void CTornadoDlgV8::SetPositionAxisRange() {
  const double h = Tab().GetInt(CTornadoTabSettings::kBarHeight) / 200.0;
  const int n = static_cast<int>(bars_.size());
  // With no bar shown the span would be below 0: the axis then takes the
  // plot's smallest span.
  plot_.FindAxis(kTornadoPositionAxis)->SetRange(n + 1 - shownBars_ - h, shownBars_ - 1 + 2 * h);
}

void CTornadoDlgV8::ScaleValueAxis() {
  double lo = 0;
  for (const PlotChannel& channel : plot_.Channels())
    for (const double value : channel.y) lo = std::min(lo, value);
  const double span = maxValue_ - lo;
  PlotAxis& axis = *plot_.FindAxis(kTornadoValueAxis);
  axis.SetRange(lo, span);
  const PlotLayout layout = Layout();
  const PlotAxisLayout* valueLayout = layout.Axis(plot_, std::string(kTornadoValueAxis));
  const double length = valueLayout != nullptr ? valueLayout->mapping.length : 0.0;
  double wider = span / kDataShare;
  if (length > kLabelRoomPixels) wider = std::max(span * length / (length - kLabelRoomPixels), wider);
  // Every value 0: the axis takes the plot's smallest span round 0.
  axis.SetRange(lo - (wider - span) / 3, wider);
}

LOGFONT CTornadoDlgV8::LabelFont(bool summary) const {
  const CTornadoSettings& window = settings_->Window();
  LOGFONT font = window.GetBool(CTornadoSettings::kAutoPlotFont) ? Arial(labelFontSize_)
                                                                 : window.GetFont(CTornadoSettings::kPlotFont);
  if (summary) {
    font.lfWeight = 700;
    font.lfItalic = 1;
  }
  return font;
}

void CTornadoDlgV8::UpdateValueLabels() {
  using Key = CTornadoTabSettings::Key;
  const CTornadoTabSettings& tab = Tab();
  if (!tab.GetBool(Key::kShowPercText) || bars_.empty() || !sensitivityValid_) return;
  const PlotLayout layout = Layout();
  const PlotAxisLayout* valueLayout = layout.Axis(plot_, std::string(kTornadoValueAxis));
  if (valueLayout == nullptr) return;
  const double gap = kValueLabelGap * valueLayout->mapping.ValuePerPixel();
  const bool percentages = tab.GetBool(Key::kShowValuesAsPercentages);
  const int precision = std::clamp(tab.GetInt(Key::kPrecision), 0, 15);
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  const int n = static_cast<int>(bars_.size());
  for (int i = 0; i < n; ++i) {
    const TornadoBar& bar = bars_[static_cast<std::size_t>(i)];
    const double end = BarEnd(bar.value);
    PlotAnnotation label;
    label.kind = PlotAnnotationKind::text;
    label.channel = kTornadoBarsChannel;
    label.text = percentages ? plan_.FormatNumber(end, 1, precision) + "%"
                             : plan_.FormatNumber(bar.value / 100, 3, precision);
    label.x = {static_cast<double>(n - i)};
    label.y = {end >= 0 ? end + gap : end - gap};
    label.alignment = (end >= 0 ? kTextLeft : kTextRight) | kTextVCentre | kTextSingleLine | kTextNoClip;
    // The labels of bars scrolled out of view stay out with them.
    label.clipAlongX = true;
    const CTask* task = records.TryGetTask(bar.task);
    label.font = LabelFont(task != nullptr && task->TaskType == kTaskSummary);
    label.colour = kBlack;
    plot_.AddAnnotation(std::move(label));
  }
}

void CTornadoDlgV8::CreateScrollButtons() {
  const bool scrolls = shownBars_ < static_cast<int>(bars_.size());
  for (std::size_t button = 0; button < scrollButtons_.size(); ++button) {
    PlotAnnotation picture;
    picture.kind = PlotAnnotationKind::picture;
    picture.reference = PlotReference::percent;
    picture.picture = pictures_[button];
    picture.screenOnly = true;
    // The pressed pictures appear only while a button is held down.
    picture.visible = scrolls && button % 2 == 0;
    picture.x = {50};
    picture.y = {100};
    scrollButtons_[button] = static_cast<int>(plot_.AddAnnotation(std::move(picture)));
  }
}

void CTornadoDlgV8::PlaceScrollButtons() {
  // In pixels from the top centre of the data area: the buttons stay at its
  // top edge whatever size the chart is drawn at, also when it is drawn
  // before its window has its final size.
  std::vector<PlotAnnotation>& annotations = plot_.Annotations();
  for (std::size_t button = 0; button < scrollButtons_.size(); ++button) {
    PlotAnnotation& picture = annotations[static_cast<std::size_t>(scrollButtons_[button])];
    picture.x = {50};
    picture.y = {100};
    picture.offsetX = button < 2 ? kScrollButtonHalfWidth : -kScrollButtonHalfWidth;
    picture.offsetY = kScrollButtonDrop;
  }
}

void CTornadoDlgV8::LimitBarThickness(const PlotLayout& layout) {
  const PlotAxisLayout* positionLayout = layout.Axis(plot_, std::string(kTornadoPositionAxis));
  if (positionLayout == nullptr) return;
  const double most = kTornadoMaxBarPixels * positionLayout->mapping.ValuePerPixel();
  for (PlotChannel& channel : plot_.Channels()) channel.barWidth = std::min(channel.barWidth, most);
}

}  // namespace quel
