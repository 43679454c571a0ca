/*
 * Holds the contents of a plot in vectors and hands out indexes or pointers into them. The Add
 * methods append an element and return its position. Channels refer to their axes by name, and
 * FitAxisToData follows those names to turn stored points into an axis range. Because the elements
 * sit in vectors, a pointer from FindAxis or Picture can dangle once another axis or picture is
 * added.
 */
#include "platform/plot/plot_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/drawing/dib.h"

namespace quel {

void PlotAxis::SetRange(double minimum, double newSpan) {
  min = minimum;
  // NaN, infinite, zero and negative spans become 1e-9, so code that divides by the span gets a
  // positive finite number.
  span = std::isfinite(newSpan) && newSpan >= kPlotMinimumSpan ? newSpan : kPlotMinimumSpan;
}

std::size_t PlotChannel::AddPoint(double px, double py) {
  x.push_back(px);
  y.push_back(py);
  return x.size() - 1;
}

std::size_t PlotChannel::AddPoint(double px, double py, ColourRef fill, ColourRef outline) {
  // Points added before without colours take the channel's.
  pointColours.resize(x.size(), colour);
  pointOutlines.resize(x.size(), colour);
  pointColours.push_back(fill);
  pointOutlines.push_back(outline);
  // The coordinates go in last: the resizes above rely on x.size() still being the index of the
  // new point.
  return AddPoint(px, py);
}

void PlotChannel::SetPoints(std::span<const double> xs, std::span<const double> ys) {
  // The longer input loses its tail: 5 x values with 3 y values store 3 points. The colours go
  // too, since they belonged to the old points.
  const std::size_t count = std::min(xs.size(), ys.size());
  x.assign(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(count));
  y.assign(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count));
  pointColours.clear();
  pointOutlines.clear();
}

void PlotChannel::Clear() {
  x.clear();
  y.clear();
  pointColours.clear();
  pointOutlines.clear();
}

// Defined here, where dib.h has made CDIB complete; the header just declares it, and copying or
// destroying a vector of CDIB needs the full type.
PlotModel::PlotModel() = default;
PlotModel::~PlotModel() = default;
PlotModel::PlotModel(const PlotModel&) = default;
PlotModel& PlotModel::operator=(const PlotModel&) = default;

std::size_t PlotModel::AddTable() {
  tables_.emplace_back();
  return tables_.size() - 1;
}

std::size_t PlotModel::AddXAxis(std::string_view name) {
  xAxes_.push_back({});
  xAxes_.back().name = name;
  return xAxes_.size() - 1;
}

std::size_t PlotModel::AddYAxis(std::string_view name) {
  yAxes_.push_back({});
  yAxes_.back().name = name;
  return yAxes_.size() - 1;
}

PlotAxis* PlotModel::FindAxis(std::string_view name) {
  return const_cast<PlotAxis*>(std::as_const(*this).FindAxis(name));
}

const PlotAxis* PlotModel::FindAxis(std::string_view name) const {
  // The x axes are searched first, so a name used on both sides finds the x axis.
  for (const auto* axes : {&xAxes_, &yAxes_})
    for (const PlotAxis& axis : *axes)
      if (axis.name == name) return &axis;
  return nullptr;
}

bool PlotModel::IsXAxis(const PlotAxis& axis) const {
  // std::less orders pointers into different arrays too.
  const std::less<const PlotAxis*> before;
  return !xAxes_.empty() && !before(&axis, &xAxes_.front()) && !before(&xAxes_.back(), &axis);
}

std::size_t PlotModel::AxisIndex(const PlotAxis& axis) const {
  if (IsXAxis(axis)) return static_cast<std::size_t>(&axis - xAxes_.data());
  // With two x axes, the second y axis gets 2 + 1 = 3.
  return xAxes_.size() + static_cast<std::size_t>(&axis - yAxes_.data());
}

std::size_t PlotModel::AddChannel(std::string_view name, PlotChannelKind kind, std::string_view xAxis,
                                  std::string_view yAxis) {
  channels_.push_back({});
  PlotChannel& channel = channels_.back();
  channel.name = name;
  channel.title = name;
  channel.kind = kind;
  channel.xAxis = xAxis;
  channel.yAxis = yAxis;
  return channels_.size() - 1;
}

std::size_t PlotModel::AddAnnotation(PlotAnnotation annotation) {
  annotations_.push_back(std::move(annotation));
  return annotations_.size() - 1;
}

std::size_t PlotModel::AddLimit(PlotLimit limit) {
  limits_.push_back(std::move(limit));
  return limits_.size() - 1;
}

std::size_t PlotModel::AddBand(PlotBand band) {
  bands_.push_back(std::move(band));
  return bands_.size() - 1;
}

int PlotModel::AddPicture(const CDIB& picture) {
  pictures_.push_back(picture);
  return static_cast<int>(pictures_.size()) - 1;
}

const CDIB* PlotModel::Picture(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return nullptr;
  return &pictures_[static_cast<std::size_t>(index)];
}

void PlotModel::FitAxisToData(std::string_view axisName) {
  PlotAxis* axis = FindAxis(axisName);
  if (!axis) return;
  const bool isX = IsXAxis(*axis);
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const PlotChannel& channel : channels_) {
    if ((isX ? channel.xAxis : channel.yAxis) != axisName || channel.x.empty()) continue;
    const std::vector<double>& values = isX ? channel.x : channel.y;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    double half = 0;
    // Bars of width 1 at x 1 to 3 give the x axis 0.5 to 3.5; values 4 to 9 give the y axis 0 to
    // 9.
    if (channel.kind == PlotChannelKind::bars) {
      if (isX) {
        half = channel.barWidth / 2;
      } else {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
      }
    }
    low = std::min(low, *lo - half);
    high = std::max(high, *hi + half);
  }
  // The bounds are still crossed as they began, so no channel supplied a value.
  if (low > high) return;
  axis->SetRange(low, high - low);
}

}  // namespace quel
