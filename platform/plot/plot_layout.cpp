/*
 * Divides a plot's rectangle from the outside in. Toolbar, title, tables and legend each take
 * their room from `inner`, the axes take strips along its sides, and the rest becomes the data
 * area. Each axis gets a mapping that turns values into pixels and back, and its ticks are placed
 * through that mapping. Label widths depend on the ticks and the ticks on the size of the data
 * area, so LayoutPlot works the axes out in two passes.
 */
#include "platform/plot/plot_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_model.h"

namespace quel {
namespace {

// Pixels between ticks that the tick count aims for.
constexpr int kHorizontalTickSpacing = 70;
constexpr int kVerticalTickSpacing = 40;
constexpr int kLabelGap = 3;
constexpr int kLegendSwatch = 20;

int LineHeight(const TextMeasurer& measurer, const LOGFONT& font) { return measurer.Metrics(font).height; }

// Needs the mapping's range, start and length set beforehand. Computed ticks come first and the
// axis's own labels after them, so the list is not sorted by value.
void MakeTicks(const PlotModel& model, const PlotAxis& axis, PlotAxisLayout& layout) {
  const PlotAxisMapping& m = layout.mapping;
  layout.ticks.clear();
  // A billionth of the span is allowed at either end, so that a label meant for the very end of
  // the range is not lost to rounding.
  const double low = m.min - m.span * 1e-9;
  const double high = m.min + m.span * (1 + 1e-9);
  if (!axis.ownLabelsOnly) {
    const int spacing = layout.vertical ? kVerticalTickSpacing : kHorizontalTickSpacing;
    int decimals = 0;
    // An axis 400 pixels long and horizontal asks for 400 / 70 = 5 ticks; a very short one still
    // asks for 2.
    const std::vector<double> values = m.log10 ? PlotLogTickValues(m.min, m.span)
                                               : PlotTickValues(m.min, m.span, std::max(2, m.length / spacing), decimals);
    for (double value : values)
      layout.ticks.push_back({value, m.ToPixel(value), PlotTickText(value, axis.precision >= 0 ? axis.precision
                                                                                               : decimals)});
    // The callback sees the computed ticks only; the axis's own labels are added afterwards and
    // keep their text.
    if (const PlotLabelCallback& callback = model.LabelCallback()) {
      const std::size_t index = model.AxisIndex(axis);
      for (PlotTick& tick : layout.ticks) callback(index, tick.value, tick.text);
    }
  }
  for (const PlotAxisLabel& label : axis.labels)
    if (label.value >= low && label.value <= high) layout.ticks.push_back({label.value, m.ToPixel(label.value),
                                                                           label.text});
}

// Horizontal axes need one line of text. Vertical ones need their widest label, but at least
// labelLength digits, so the room stays the same while labels are shorter than that.
int LabelRoom(const TextMeasurer& measurer, const LOGFONT& font, const PlotAxis& axis, const PlotAxisLayout& layout) {
  if (!layout.vertical) return LineHeight(measurer, font);
  int room = axis.labelLength * measurer.TextWidth(font, "0");
  for (const PlotTick& tick : layout.ticks) room = std::max(room, measurer.TextWidth(font, tick.text));
  return room;
}

}  // namespace

namespace {

// The smallest value a log axis places; lower ones sit at its bottom.
constexpr double kPlotLogFloor = 1e-12;

// The floor keeps zero and negative values finite: LogOf(0) is -12.
double LogOf(double value) { return std::log10(std::max(value, kPlotLogFloor)); }

}  // namespace

// On a log axis from 1 to 100 the value 10 gives (1 - 0) / (2 - 0) = 0.5, where a linear axis
// gives 9 / 99, about 0.09. The width is 0 when both ends lie under the floor, and the result is
// then 0 rather than a division by zero.
double PlotAxisMapping::Position(double value) const {
  if (!log10) return (value - min) / span;
  const double low = LogOf(min);
  const double width = LogOf(min + span) - low;
  return width > 0 ? (LogOf(value) - low) / width : 0;
}

double PlotAxisMapping::ToPixelExact(double value) const {
  const double offset = Position(value) * length;
  // Canvas y grows downward, so an upward axis subtracts: start 299, length 200 and position 0.25
  // give pixel 249.
  return upward ? start - offset : start + offset;
}

int PlotAxisMapping::ToPixel(double value) const {
  const double pixel = std::round(ToPixelExact(value));
  // Far-off values stay far off without overflowing.
  return static_cast<int>(std::clamp(pixel, -1.0e6, 1.0e6));
}

// The inverse of ToPixelExact, not held to the range. Halfway along a log axis from 1 to 100 it
// gives 10 to the power 1, which is 10.
double PlotAxisMapping::ToValue(double pixel) const {
  const double offset = upward ? start - pixel : pixel - start;
  if (!log10) return min + offset / length * span;
  const double low = LogOf(min);
  return std::pow(10.0, low + offset / length * (LogOf(min + span) - low));
}

double PlotAxisMapping::Fraction(double value) const { return std::clamp(Position(value), 0.0, 1.0); }

const PlotAxisLayout* PlotLayout::Axis(const PlotModel& model, const std::string& name) const {
  const PlotAxis* axis = model.FindAxis(name);
  if (!axis) return nullptr;
  const std::size_t index = model.AxisIndex(*axis);
  // The size check covers a model that has gained axes since this layout was made. The pointer
  // leads into `axes` and lasts only as long as that vector is left alone.
  return index < axes.size() ? &axes[index] : nullptr;
}

PlotChannelMapping PlotLayout::Mapping(const PlotModel& model, const std::string& xAxis,
                                         const std::string& yAxis) const {
  const PlotAxisLayout* x = Axis(model, xAxis);
  const PlotAxisLayout* y = Axis(model, yAxis);
  if (!x || !y) return {};
  // Both pointers lead into this layout, so the result must not be used after the layout is
  // replaced or destroyed.
  return {&x->mapping, &y->mapping, model.XAxisVertical()};
}

std::vector<double> PlotLogTickValues(double min, double span) {
  std::vector<double> values;
  // The negated comparisons also turn away NaN.
  if (!(min > 0) || !(span > 0) || !std::isfinite(min) || !std::isfinite(span)) return values;
  const double max = min + span;
  // A range from 5 to 1000 starts at 10, since log10(5) is about 0.7 and rounds up to 1. The small
  // allowances keep ends that are themselves powers of ten. The cap of 400 ends the loop even when
  // min + span overflows to infinity.
  for (double value = std::pow(10.0, std::ceil(std::log10(min) - 1e-9)); value <= max * (1 + 1e-9) && values.size() < 400;
       value *= 10)
    values.push_back(value);
  return values;
}

std::vector<double> PlotTickValues(double min, double span, int maxTicks, int& decimals) {
  std::vector<double> values;
  decimals = 0;
  if (!(span > 0) || !std::isfinite(min) || !std::isfinite(span)) return values;
  // With span 100 and maxTicks 6, raw is 16.7 and power 10; factor 1 is too small and factor 2
  // fits, so the step is 20.
  const double raw = span / std::max(1, maxTicks);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // Stands when even factor 5 is too small: raw 7 gives a step of 10.
  double step = power * 10;
  for (double factor : {1.0, 2.0, 5.0})
    if (power * factor >= raw) {
      step = power * factor;
      break;
    }
  // A step of 0.05 has a logarithm of about -1.3, rounded down to -2, so two decimals; a step of
  // 20 needs none.
  decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  const double first = std::ceil(min / step - 1e-9);
  // Past 2^53 steps from zero the step is lost in the value's precision.
  if (std::abs(first) > 9.0e15) {
    values.push_back(min);
    return values;
  }
  // Multiplying a whole count by the step avoids the rounding error that repeated adding would
  // pile up.
  for (double i = first;; ++i) {
    const double value = i * step;
    if (value > min + span + step * 1e-9 || values.size() > 1000) break;
    // Rounding up a small negative count gives -0.0, which would print with a minus sign; a plain
    // 0 replaces it.
    values.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
  }
  return values;
}

std::string PlotTickText(double value, int decimals) {
  char buffer[64];
  // std::to_chars ignores the locale, so the decimal separator is a point everywhere. A number too
  // long for the buffer, such as 1e70, gives an empty text.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

PlotLayout LayoutPlot(const PlotModel& model, const CanvasRect& bounds, const TextMeasurer& measurer) {
  const PlotLook& look = model.Look();
  PlotLayout layout;
  layout.bounds = bounds;
  CanvasRect inner = bounds.Inflated(-look.margin, -look.margin);
  if (model.ToolbarVisible() && !model.PrintMode()) {
    // The toolbar spans the full bounds, outside the margin.
    layout.toolbar = {bounds.left, bounds.top, bounds.right, bounds.top + kPlotToolbarHeight};
    inner.top = std::max(inner.top, layout.toolbar.bottom + look.margin / 2);
  }
  if (look.titleShown && !model.Title().empty()) {
    // A title of several lines (split at '\n') takes a row for each.
    const auto lines = 1 + std::count(model.Title().begin(), model.Title().end(), '\n');
    const int height = LineHeight(measurer, look.titleFont) * static_cast<int>(lines);
    layout.title = {inner.left, inner.top, inner.right, inner.top + height};
    inner.top += height + look.margin;
  }
  // Tables between the title and the data area, the outermost first,
  // each centred across the plot.
  layout.tables.resize(model.Tables().size());
  std::vector<std::size_t> stacked;
  for (std::size_t i = 0; i < model.Tables().size(); ++i)
    if (model.Tables()[i].visible) stacked.push_back(i);
  // A higher stackOrder goes further out, that is, higher up; equal orders keep the model's order.
  std::stable_sort(stacked.begin(), stacked.end(), [&](std::size_t a, std::size_t b) {
    return model.Tables()[a].stackOrder > model.Tables()[b].stackOrder;
  });
  for (std::size_t i : stacked) {
    // The width is known only after the table is laid out, so it is placed at 0 and then moved to
    // the centre. A table wider than the plot starts at the left edge.
    PlotTableLayout table = LayoutPlotTable(model.Tables()[i], 0, inner.top, measurer);
    const int left = inner.left + std::max(0, (inner.Width() - table.rect.Width()) / 2);
    table.rect = table.rect.Offset(left, 0);
    inner.top = table.rect.bottom + look.margin / 2;
    layout.tables[i] = std::move(table);
  }
  if (!stacked.empty()) inner.top += look.margin / 2;
  if (look.legendShown) {
    int width = 0;
    int rows = 0;
    for (const PlotChannel& channel : model.Channels())
      if (channel.visible && channel.inLegend) {
        width = std::max(width, measurer.TextWidth(look.legendFont, channel.title));
        ++rows;
      }
    if (rows > 0) {
      width += kLegendSwatch + 3 * kLabelGap;
      const int height = rows * LineHeight(measurer, look.legendFont) + 2 * kLabelGap;
      layout.legend = {inner.right - width, inner.top, inner.right, inner.top + height};
      // The legend takes its width from the full height of the plot, so the data area and the
      // right-hand axes end to the left of it.
      inner.right -= width + look.margin;
    }
  }

  // Axes along each side, the first nearest the data area: every other one
  // on the far side (the second y axis on the right).
  const bool xVertical = model.XAxisVertical();
  const std::size_t count = model.XAxes().size() + model.YAxes().size();
  layout.axes.resize(count);
  const int axisTitleHeight = LineHeight(measurer, look.axisTitleFont);
  int sideRoom[4] = {0, 0, 0, 0};  // left, right, bottom, top
  std::vector<int> thickness(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const bool isX = i < model.XAxes().size();
    const PlotAxis& axis = isX ? model.XAxes()[i] : model.YAxes()[i - model.XAxes().size()];
    const std::size_t order = isX ? i : i - model.XAxes().size();
    PlotAxisLayout& a = layout.axes[i];
    // x axes are vertical on a turned plot, y axes on an ordinary one.
    a.vertical = isX == xVertical;
    a.farSide = order % 2 == 1;
    a.shown = axis.visible;
    // Mappings divide by the span, so one that is not positive gives way to the minimum span. A
    // log axis whose minimum is not above 0 is laid out as a linear one.
    a.mapping = {axis.min, axis.span > 0 ? axis.span : kPlotMinimumSpan, 0, 1, a.vertical, axis.log10 && axis.min > 0};
  }

  // Labels are measured on a first guess of the data area; vertical label
  // widths then fix the horizontal room, which is all the ticks depend on.
  CanvasRect data = inner;
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass adds the strips up anew; without the reset the second would count them twice.
    std::fill(std::begin(sideRoom), std::end(sideRoom), 0);
    for (std::size_t i = 0; i < count; ++i) {
      const bool isX = i < model.XAxes().size();
      const PlotAxis& axis = isX ? model.XAxes()[i] : model.YAxes()[i - model.XAxes().size()];
      PlotAxisLayout& a = layout.axes[i];
      a.mapping.start = a.vertical ? data.bottom - 1 : data.left;
      // One less than the pixel count, so that minimum and maximum fall on the first and last
      // pixels: 301 pixels give length 300. It stays at least 1 because ToValue divides by it.
      a.mapping.length = std::max(1, (a.vertical ? data.Height() : data.Width()) - 1);
      // A hidden axis takes no room but keeps its mapping, so values can still be placed on it.
      if (!a.shown) {
        a.ticks.clear();
        continue;
      }
      MakeTicks(model, axis, a);
      a.labelRoom = axis.labelsVisible ? LabelRoom(measurer, look.labelFont, axis, a) : 0;
      const bool titled = axis.titleVisible && !axis.title.empty();
      thickness[i] = kPlotTickLength + kLabelGap + a.labelRoom + (titled ? axisTitleHeight + kLabelGap : 0);
      sideRoom[(a.vertical ? 0 : 2) + (a.farSide ? 1 : 0)] += thickness[i];
    }
    data = {inner.left + sideRoom[0], inner.top + sideRoom[3], inner.right - sideRoom[1],
            inner.bottom - sideRoom[2]};
    // Strips can need more room than there is; the data area then keeps one pixel.
    if (data.right <= data.left) data.right = data.left + 1;
    if (data.bottom <= data.top) data.bottom = data.top + 1;
  }
  layout.data = data;

  // Room already taken on each side, counted outward from the data area. Two left axes 40 and 30
  // thick take pixels 0 to 40 and 40 to 70 away from it.
  int used[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    PlotAxisLayout& a = layout.axes[i];
    if (!a.shown) continue;
    const int side = (a.vertical ? 0 : 2) + (a.farSide ? 1 : 0);
    const int from = used[side];
    const int to = from + thickness[i];
    used[side] = to;
    switch (side) {
      case 0: a.strip = {data.left - to, data.top, data.left - from, data.bottom}; break;
      case 1: a.strip = {data.right + from, data.top, data.right + to, data.bottom}; break;
      case 2: a.strip = {data.left, data.bottom + from, data.right, data.bottom + to}; break;
      default: a.strip = {data.left, data.top - to, data.right, data.top - from}; break;
    }
  }
  return layout;
}

}  // namespace quel
