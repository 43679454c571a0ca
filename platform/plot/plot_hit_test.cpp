/*
 * Finds what lies under a canvas point by asking the parts of the plot in a fixed order and
 * returning the first match. Annotations come first, then limits and channels in or just around
 * the data area, then the data area itself, and last axes, legend, title and toolbar. Annotations,
 * limits, channels and their points are walked from the end, so the later of two overlapping
 * entries wins. Changing the order of the tests changes which one is picked.
 */
#include "platform/plot/plot_hit_test.h"

#include <cmath>
#include <cstdlib>

#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_model.h"
#include "platform/plot/plot_painter.h"

namespace quel {
namespace {

// Right and bottom edges are outside, so touching rectangles share no pixel and an empty one
// contains nothing.
bool Contains(const CanvasRect& rect, CanvasPoint p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

// Distance of `p` from the segment a-b.
double SegmentDistance(CanvasPoint p, CanvasPoint a, CanvasPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // The position of the nearest point along the line, clamped to the segment's ends; a segment of
  // no length counts as its point a. For a (0,0), b (10,0) and p (13,4), t goes from 1.3 to 1 and
  // the distance is 5.
  double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool HitsAnnotation(const PlotModel& model, const PlotLayout& layout, const TextMeasurer& measurer,
                    const PlotAnnotation& a, CanvasPoint p) {
  if (!a.visible) return false;
  switch (a.kind) {
    case PlotAnnotationKind::text: return Contains(PlotTextBox(model, layout, a, measurer), p);
    case PlotAnnotationKind::picture:
      return !(a.screenOnly && model.PrintMode()) && Contains(PlotPictureRect(model, layout, a), p);
    case PlotAnnotationKind::line:
      return a.x.size() >= 2 && a.y.size() >= 2 &&
             SegmentDistance(p, PlotAnnotationPoint(model, layout, a, 0), PlotAnnotationPoint(model, layout, a, 1)) <=
                 kPlotHitTolerance;
    case PlotAnnotationKind::polygon: {
      // Inside by the even-odd rule.
      bool inside = false;
      const std::size_t n = std::min(a.x.size(), a.y.size());
      // j trails i by one and starts at the last corner, which closes the outline. Without points
      // n - 1 wraps, but the loop does not run.
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const CanvasPoint u = PlotAnnotationPoint(model, layout, a, i);
        const CanvasPoint v = PlotAnnotationPoint(model, layout, a, j);
        // Only an edge with its ends on different sides of p's height counts, which also rules out
        // a division by zero for level edges.
        if ((u.y > p.y) != (v.y > p.y) &&
            p.x < (v.x - u.x) * static_cast<double>(p.y - u.y) / (v.y - u.y) + u.x)
          inside = !inside;
      }
      return inside;
    }
  }
  return false;
}

}  // namespace

int PlotToolbarButton(const PlotLayout& layout, CanvasPoint pixel) {
  if (!Contains(layout.toolbar, pixel)) return -1;
  // Buttons begin 3 pixels in. Division truncates toward zero, so the pixels just left of them
  // would also give button 0; the check below excludes them.
  const int button = (pixel.x - layout.toolbar.left - 3) / (kPlotToolbarHeight - 2);
  return pixel.x >= layout.toolbar.left + 3 && button < 5 ? button : -1;
}

PlotHit HitTestPlot(const PlotModel& model, const PlotLayout& layout, const TextMeasurer& measurer, CanvasPoint p) {
  const auto& annotations = model.Annotations();
  for (std::size_t i = annotations.size(); i-- > 0;)
    if (HitsAnnotation(model, layout, measurer, annotations[i], p)) return {PlotHitKind::annotation, i, 0};

  const CanvasRect& data = layout.data;
  // Widened so that limits and points on the border can be caught from slightly outside.
  if (Contains(data.Inflated(kPlotHitTolerance, kPlotHitTolerance), p)) {
    const auto& limits = model.Limits();
    for (std::size_t i = limits.size(); i-- > 0;) {
      const PlotAxisLayout* axis = layout.Axis(model, limits[i].axis);
      if (!axis || !limits[i].visible) continue;
      const int pixel = axis->mapping.ToPixel(limits[i].value);
      // A limit on a vertical axis is a level line, so only y matters; otherwise only x does.
      if (std::abs((axis->vertical ? p.y : p.x) - pixel) <= kPlotHitTolerance) return {PlotHitKind::limit, i, 0};
    }
    const auto& channels = model.Channels();
    for (std::size_t c = channels.size(); c-- > 0;) {
      const PlotChannel& channel = channels[c];
      const PlotChannelMapping map = layout.Mapping(model, channel.xAxis, channel.yAxis);
      if (!channel.visible || !map.Valid()) continue;
      const std::size_t count = std::min(channel.x.size(), channel.y.size());
      for (std::size_t i = count; i-- > 0;) {
        if (channel.kind == PlotChannelKind::bars) {
          // A bar runs from zero to its value. The corners are sorted below because a negative
          // value or a reversed axis swaps them, and the added 1 lets even a bar of value zero
          // cover a pixel row.
          const CanvasPoint a = map.ToCanvas(channel.x[i] - channel.barWidth / 2, 0);
          const CanvasPoint b = map.ToCanvas(channel.x[i] + channel.barWidth / 2, channel.y[i]);
          const CanvasRect bar{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                               std::max(a.y, b.y) + 1};
          if (Contains(bar, p)) return {PlotHitKind::bar, c, i};
        } else {
          const CanvasPoint q = map.ToCanvas(channel.x[i], channel.y[i]);
          // Large markers widen the reach and small ones keep the tolerance; the area tested is a
          // square.
          const int reach = std::max(kPlotHitTolerance, channel.markerSize);
          if (std::abs(q.x - p.x) <= reach && std::abs(q.y - p.y) <= reach) return {PlotHitKind::point, c, i};
        }
      }
    }
  }
  // Uses the rectangle without the widening, so a near miss just outside goes on to the axes and
  // the rest.
  if (Contains(data, p)) return {PlotHitKind::dataArea, 0, 0};
  for (std::size_t i = 0; i < layout.axes.size(); ++i)
    if (layout.axes[i].shown && Contains(layout.axes[i].strip, p)) return {PlotHitKind::axis, i, 0};
  if (Contains(layout.legend, p)) return {PlotHitKind::legend, 0, 0};
  if (Contains(layout.title, p)) return {PlotHitKind::title, 0, 0};
  if (Contains(layout.toolbar, p)) return {PlotHitKind::toolbar, 0, 0};
  return {};
}

}  // namespace quel
