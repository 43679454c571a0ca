/*
 * Draws a laid-out plot onto a canvas from back to front: background, toolbar, title and tables,
 * then bands, grid, channels and limit lines clipped to the data area, and last the frame, axes,
 * annotations and legend. Positions come from the PlotLayout, colours and texts from the
 * PlotModel, so the two must describe the same plot. Pen, brush, font and text colour are canvas
 * state, which the helpers set before they draw with it. Curves and polygon annotations collect
 * their pixels in the shared buffer points_, so one painter cannot draw two plots at the same
 * time.
 */
#include "platform/plot/plot_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/hatch_patterns.h"
#include "platform/drawing/text_measurer.h"
#include "platform/plot/plot_layout.h"
#include "platform/plot/plot_model.h"

namespace quel {
namespace {

constexpr ColourRef kWhite = MakeRgb(255, 255, 255);
constexpr int kLegendSwatch = 20;
constexpr int kLegendGap = 3;

// Uses the numbering of PlotModel::AxisIndex: with two x axes, index 3 is the second y axis. The
// index must be below the total number of axes.
const PlotAxis* AxisAt(const PlotModel& model, std::size_t index) {
  const std::size_t xCount = model.XAxes().size();
  return index < xCount ? &model.XAxes()[index] : &model.YAxes()[index - xCount];
}

void PaintBackground(ChartCanvas& canvas, const PlotLook& look, const CanvasRect& bounds) {
  const CanvasBrush brush = look.backgroundGradient
                                ? CanvasBrush::Gradient(bounds, true, look.background, look.gradientTop,
                                                        look.gradientBottom)
                                : CanvasBrush::Solid(look.background);
  canvas.FillRect(bounds, brush);
}

void PaintToolbar(ChartCanvas& canvas, const CanvasRect& toolbar) {
  canvas.FillRect(toolbar, CanvasBrush::Solid(MakeRgb(0xF0, 0xF0, 0xF0)));
  canvas.SetPen({PenStyle::solid, 1, MakeRgb(0xA0, 0xA0, 0xA0), true, 255});
  canvas.SetBrush(CanvasBrush::Solid(kWhite));
  // Zoom in, zoom out, scroll left, scroll right, reset.
  for (int i = 0; i < 5; ++i) {
    // Buttons repeat every kPlotToolbarHeight - 2 pixels and are kPlotToolbarHeight - 4 wide,
    // which leaves 2 pixels between neighbours.
    const int left = toolbar.left + 3 + i * (kPlotToolbarHeight - 2);
    canvas.Rectangle({left, toolbar.top + 2, left + kPlotToolbarHeight - 4, toolbar.bottom - 2});
  }
}

void PaintBars(ChartCanvas& canvas, const PlotChannel& channel, const PlotChannelMapping& map,
               const CanvasRect& data) {
  canvas.SetBrush(PlotFillBrush(channel.fillStyle, channel.fillColour));
  canvas.SetPen(channel.borderWidth > 0 ? PlotPen(0, channel.borderWidth, channel.borderColour)
                                        : CanvasPen::Null());
  const double half = channel.barWidth / 2;
  for (std::size_t i = 0; i < channel.x.size(); ++i) {
    const double x = channel.x[i];
    const double y = channel.y[i];
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    const CanvasPoint a = map.ToCanvas(x - half, 0);
    const CanvasPoint b = map.ToCanvas(x + half, y);
    // The corners are sorted because a negative value or a vertical x axis can swap them. The
    // added 1 keeps the last pixel in the bar, as right and bottom are exclusive: corners (40, 90)
    // and (48, 30) give 40, 30, 49, 91, and a bar of value 0 is still one pixel thick.
    CanvasRect bar{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    if (bar.Intersected(data).IsEmpty()) continue;
    canvas.Rectangle(bar);
  }
}

void PaintMarkers(ChartCanvas& canvas, const PlotChannel& channel, const PlotChannelMapping& map,
                  const CanvasRect& data) {
  const int r = std::max(1, channel.markerSize);
  // A centre up to r pixels outside the data area still counts, because part of its marker reaches
  // inside; the clip set in Paint cuts off the rest.
  const CanvasRect visible = data.Inflated(r, r);
  for (std::size_t i = 0; i < channel.x.size(); ++i) {
    if (!std::isfinite(channel.x[i]) || !std::isfinite(channel.y[i])) continue;
    const CanvasPoint p = map.ToCanvas(channel.x[i], channel.y[i]);
    if (p.x < visible.left || p.x >= visible.right || p.y < visible.top || p.y >= visible.bottom) continue;
    canvas.SetBrush(CanvasBrush::Solid(channel.PointColour(i)));
    canvas.SetPen({PenStyle::solid, 1, channel.PointOutline(i), true, 255});
    // With r = 3 and a centre at 50 the box runs from 47 to 54, the end excluded: 7 pixels with
    // the centre in the middle one.
    const CanvasRect box{p.x - r, p.y - r, p.x + r + 1, p.y + r + 1};
    switch (channel.markerShape) {
      case PlotMarkerShape::circle: canvas.Ellipse(box); break;
      case PlotMarkerShape::square: canvas.Rectangle(box); break;
      case PlotMarkerShape::diamond: {
        const std::array<CanvasPoint, 4> corners{{{p.x, p.y - r}, {p.x + r, p.y}, {p.x, p.y + r}, {p.x - r, p.y}}};
        canvas.Polygon(corners);
        break;
      }
    }
  }
}

void PaintLimit(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout, const PlotLimit& limit) {
  const PlotAxisLayout* axis = layout.Axis(model, limit.axis);
  if (!axis || !limit.visible) return;
  const int pixel = axis->mapping.ToPixel(limit.value);
  const CanvasRect& d = layout.data;
  canvas.SetPen(PlotPen(limit.dashStyle, limit.width, limit.colour));
  // A vertical axis measures up the plot, so a limit on it is a horizontal line; a limit on a
  // horizontal axis is a vertical one.
  if (axis->vertical) {
    canvas.MoveTo({d.left, pixel});
    canvas.LineTo({d.right, pixel});
  } else {
    canvas.MoveTo({pixel, d.top});
    canvas.LineTo({pixel, d.bottom});
  }
}

void PaintBand(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout, const PlotBand& band) {
  const PlotAxisLayout* axis = layout.Axis(model, band.axis);
  if (!axis || !band.visible) return;
  const int a = axis->mapping.ToPixel(band.from);
  const int b = axis->mapping.ToPixel(band.to);
  const CanvasRect& d = layout.data;
  // The ends may come in either order, and an axis may run upward, so the pixels are sorted. The
  // added 1 keeps the pixel of the far end and leaves a band with equal ends one pixel wide.
  const CanvasRect rect = axis->vertical ? CanvasRect{d.left, std::min(a, b), d.right, std::max(a, b) + 1}
                                         : CanvasRect{std::min(a, b), d.top, std::max(a, b) + 1, d.bottom};
  canvas.FillRect(rect.Intersected(d), CanvasBrush::Solid(band.colour, band.alpha));
}

void PaintGrid(ChartCanvas& canvas, const PlotLook& look, const PlotLayout& layout) {
  canvas.SetPen({PenStyle::dot, 1, look.gridColour, true, 255});
  const CanvasRect& d = layout.data;
  // The first axis of each direction carries the grid.
  bool done[2] = {false, false};
  for (const PlotAxisLayout& axis : layout.axes) {
    // A hidden axis is passed over without being marked as done, so the next shown axis of that
    // direction supplies the lines. Drawing every axis would overlay grids of different steps.
    if (!axis.shown || done[axis.vertical ? 1 : 0]) continue;
    done[axis.vertical ? 1 : 0] = true;
    for (const PlotTick& tick : axis.ticks) {
      if (axis.vertical) {
        canvas.MoveTo({d.left, tick.pixel});
        canvas.LineTo({d.right, tick.pixel});
      } else {
        canvas.MoveTo({tick.pixel, d.top});
        canvas.LineTo({tick.pixel, d.bottom});
      }
    }
  }
}

void PaintAxis(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout, std::size_t index) {
  // One index picks the geometry from layout.axes and the colour and title through AxisAt, so both
  // must keep the same axis order.
  const PlotAxisLayout& a = layout.axes[index];
  const PlotAxis& axis = *AxisAt(model, index);
  if (!a.shown) return;
  const PlotLook& look = model.Look();
  const CanvasRect& s = a.strip;
  canvas.SetPen({PenStyle::solid, 1, axis.colour, true, 255});
  canvas.SetTextColour(axis.colour);
  canvas.SetFont(look.labelFont);
  // The axis line runs along the strip's edge at the data area.
  const int edge = a.vertical ? (a.farSide ? s.left : s.right - 1) : (a.farSide ? s.bottom - 1 : s.top);
  const int tickEnd = a.farSide ? edge + kPlotTickLength : edge - kPlotTickLength;
  if (a.vertical) {
    canvas.MoveTo({edge, s.top});
    canvas.LineTo({edge, s.bottom});
  } else {
    canvas.MoveTo({s.left, edge});
    canvas.LineTo({s.right, edge});
  }
  const int lineHeight = canvas.Measurer().Metrics(look.labelFont).height;
  for (const PlotTick& tick : a.ticks) {
    if (a.vertical) {
      canvas.MoveTo({edge, tick.pixel});
      canvas.LineTo({a.farSide ? tickEnd + 1 : tickEnd - 1, tick.pixel});
      if (!axis.labelsVisible) continue;
      const int top = tick.pixel - lineHeight / 2;
      // The label box begins 3 pixels beyond the tick and is labelRoom wide. Text is aligned
      // towards the axis, so labels of different lengths line up beside the ticks.
      const CanvasRect box = a.farSide ? CanvasRect{tickEnd + 3, top, tickEnd + 3 + a.labelRoom, top + lineHeight}
                                       : CanvasRect{tickEnd - 3 - a.labelRoom, top, tickEnd - 3, top + lineHeight};
      canvas.DrawText(box, tick.text, (a.farSide ? kTextLeft : kTextRight) | kTextSingleLine | kTextNoClip);
    } else {
      canvas.MoveTo({tick.pixel, edge});
      canvas.LineTo({tick.pixel, a.farSide ? tickEnd - 1 : tickEnd + 1});
      if (!axis.labelsVisible) continue;
      const int top = a.farSide ? tickEnd - 3 - lineHeight : tickEnd + 3;
      // The box of 400 pixels just serves to centre the text on the tick without measuring it;
      // kTextNoClip lets a longer text run past it.
      canvas.DrawText({tick.pixel - 200, top, tick.pixel + 200, top + lineHeight}, tick.text,
                      kTextCentre | kTextSingleLine | kTextNoClip);
    }
  }
  if (!axis.titleVisible || axis.title.empty()) return;
  // A copy, because the rotation set below must not reach the look. Escapement counts tenths of a
  // degree, so 900 is a quarter turn.
  LOGFONT font = look.axisTitleFont;
  const int titleHeight = canvas.Measurer().Metrics(font).height;
  if (a.vertical) {
    // Read from bottom to top on the left, top to bottom on the right.
    font.lfEscapement = font.lfOrientation = a.farSide ? 2700 : 900;
    // The title takes the outermost titleHeight pixels of the strip, on the side away from the
    // data area.
    const CanvasRect box = a.farSide ? CanvasRect{s.right - titleHeight, s.top, s.right, s.bottom}
                                     : CanvasRect{s.left, s.top, s.left + titleHeight, s.bottom};
    canvas.SetFont(font);
    canvas.DrawText(box, axis.title, kTextCentre | kTextVCentre | kTextSingleLine);
  } else {
    const CanvasRect box = a.farSide ? CanvasRect{s.left, s.top, s.right, s.top + titleHeight}
                                     : CanvasRect{s.left, s.bottom - titleHeight, s.right, s.bottom};
    canvas.SetFont(font);
    canvas.DrawText(box, axis.title, kTextCentre | kTextVCentre | kTextSingleLine);
  }
}

// Each listed channel takes one line height of the legend font. The rows therefore fit the
// rectangle when the layout counted the same channels: those that are visible and have inLegend
// set.
void PaintLegend(ChartCanvas& canvas, const PlotModel& model, const CanvasRect& legend) {
  if (legend.IsEmpty()) return;
  const PlotLook& look = model.Look();
  canvas.SetPen({PenStyle::solid, 1, look.frameColour, true, 255});
  canvas.SetBrush(CanvasBrush::Solid(kWhite));
  canvas.Rectangle(legend);
  canvas.SetFont(look.legendFont);
  canvas.SetTextColour(look.frameColour);
  const int lineHeight = canvas.Measurer().Metrics(look.legendFont).height;
  int top = legend.top + kLegendGap;
  for (const PlotChannel& channel : model.Channels()) {
    if (!channel.visible || !channel.inLegend) continue;
    const int middle = top + lineHeight / 2;
    const int left = legend.left + kLegendGap;
    if (channel.kind == PlotChannelKind::bars) {
      canvas.SetBrush(PlotFillBrush(channel.fillStyle, channel.fillColour));
      canvas.SetPen(PlotPen(0, 1, channel.borderColour));
      canvas.Rectangle({left, middle - 4, left + kLegendSwatch, middle + 5});
    } else {
      // PlotPen gives a null pen for width 0, so the width is raised to 1 to keep the sample
      // visible. Marker channels get a line sample too.
      canvas.SetPen(PlotPen(channel.dashStyle, std::max(1, channel.lineWidth), channel.colour));
      canvas.MoveTo({left, middle});
      canvas.LineTo({left + kLegendSwatch, middle});
    }
    canvas.DrawText({left + kLegendSwatch + kLegendGap, top, legend.right - kLegendGap, top + lineHeight},
                    channel.title, kTextLeft | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
    top += lineHeight;
  }
}

// A triangle at `tip` pointing away from `from`.
std::array<CanvasPoint, 3> ArrowHead(CanvasPoint from, CanvasPoint tip, int size) {
  const double dx = tip.x - from.x;
  const double dy = tip.y - from.y;
  const double length = std::hypot(dx, dy);
  // With both ends on the same pixel there is no direction, and the divisions below would be by
  // zero; three equal points stand in for the head.
  if (length < 1e-9) return {tip, tip, tip};
  const double ux = dx / length;
  const double uy = dy / length;
  // From (0, 0) to a tip at (10, 0) with size 8, the unit vector is (1, 0) and the base centre (2,
  // 0). Stepping half the size, 4, to both sides across the line gives the corners (2, 4) and (2,
  // -4), so the head is as wide as it is long.
  const double baseX = tip.x - ux * size;
  const double baseY = tip.y - uy * size;
  const double half = size / 2.0;
  const auto at = [](double x, double y) {
    return CanvasPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  };
  return {tip, at(baseX - uy * half, baseY + ux * half), at(baseX + uy * half, baseY - ux * half)};
}

}  // namespace

CanvasBrush PlotFillBrush(int fillStyle, ColourRef colour) {
  if (fillStyle == 0) return CanvasBrush::Solid(colour);
  // Style 1 and numbers outside the known styles leave the inside unpainted. The check also bounds
  // the index for HatchPattern, whose result is dereferenced: style 2 gives kHatchHorizontal
  // itself, style 7 gives kHatchHorizontal + 5.
  if (fillStyle < 2 || fillStyle >= kPlotFillStyleCount) return CanvasBrush::Null();
  // Styles 2-7 are the first six hatch styles in order.
  return CanvasBrush::Pattern(*HatchPattern(kHatchHorizontal + fillStyle - 2), colour, kWhite);
}

CanvasPen PlotPen(int dashStyle, int width, ColourRef colour) {
  // A width of 0 or less means no line at all, not a hairline.
  if (width <= 0) return CanvasPen::Null();
  static constexpr PenStyle kStyles[] = {PenStyle::solid, PenStyle::dash, PenStyle::dot, PenStyle::dashDot,
                                         PenStyle::dashDotDot};
  // The range is tested before the table is indexed; an unknown dash number draws a solid line.
  const PenStyle style = dashStyle >= 0 && dashStyle < 5 ? kStyles[dashStyle] : PenStyle::solid;
  return {style, width, colour, width == 1, 255};
}

CanvasPoint PlotAnnotationPoint(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation,
                                std::size_t index) {
  // A missing coordinate counts as 0, so a point is returned for any index.
  const double x = index < annotation.x.size() ? annotation.x[index] : 0;
  const double y = index < annotation.y.size() ? annotation.y[index] : 0;
  const CanvasRect& d = layout.data;
  // Percentages run from the first pixel to the last, hence the extent minus 1. With left 50 and
  // width 201, 50 gives pixel 150 and 100 gives 250, the last one inside. The y percentage counts
  // up from the bottom row.
  const int percentX = d.left + static_cast<int>(std::lround(x / 100 * (d.Width() - 1)));
  const int percentY = d.bottom - 1 - static_cast<int>(std::lround(y / 100 * (d.Height() - 1)));
  if (annotation.reference == PlotReference::percent) return {percentX, percentY};
  // Tries the channels of that name until one has a valid mapping, then the first x and y axes,
  // and falls back to the bottom left corner of the data area.
  const auto inAxes = [&]() -> CanvasPoint {
    for (const PlotChannel& channel : model.Channels())
      if (channel.name == annotation.channel) {
        const PlotChannelMapping map = layout.Mapping(model, channel.xAxis, channel.yAxis);
        if (map.Valid()) return map.ToCanvas(x, y);
      }
    // Without its channel, the first axes of each direction place it.
    if (!model.XAxes().empty() && !model.YAxes().empty()) {
      const PlotChannelMapping map = layout.Mapping(model, model.XAxes()[0].name, model.YAxes()[0].name);
      if (map.Valid()) return map.ToCanvas(x, y);
    }
    return {d.left, d.bottom - 1};
  };
  CanvasPoint point = inAxes();
  // In a mixed reference both coordinates went through the axes; the one given in percent is
  // replaced here, so its axis result does not matter.
  if (annotation.reference == PlotReference::axesXPercentY) point.y = percentY;
  if (annotation.reference == PlotReference::percentXAxesY) point.x = percentX;
  return point;
}

CanvasRect PlotTextBox(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation,
                       const TextMeasurer& measurer) {
  const CanvasPoint p = PlotAnnotationPoint(model, layout, annotation, 0);
  int width = annotation.boxWidth;
  int height = annotation.boxHeight;
  // A given size counts when both sides are positive. A width alone is ignored and the text is
  // measured instead, with 4 pixels of spare width and 2 of spare height.
  if (width <= 0 || height <= 0) {
    width = measurer.TextWidth(annotation.font, annotation.text) + 4;
    height = measurer.Metrics(annotation.font).height + 2;
  }
  const unsigned a = annotation.alignment;
  // The flags place the box round the point: 40 pixels wide at x = 100, it spans 80 to 120 when
  // centred, 60 to 100 when right-aligned and 100 to 140 otherwise. PaintAnnotation centres the
  // text inside the box whatever the flags say.
  const int left = (a & kTextCentre) ? p.x - width / 2 : (a & kTextRight) ? p.x - width : p.x;
  const int top = (a & kTextVCentre) ? p.y - height / 2 : (a & kTextBottom) ? p.y - height : p.y;
  return {left, top, left + width, top + height};
}

CanvasRect PlotPictureRect(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation) {
  const CDIB* picture = model.Picture(annotation.picture);
  if (!picture || picture->IsNull()) return {};
  CanvasPoint p = PlotAnnotationPoint(model, layout, annotation, 0);
  p.x += annotation.offsetX;
  p.y += annotation.offsetY;
  const int w = picture->GetWidth();
  const int h = picture->GetHeight();
  // Adding the full width to the left edge keeps the picture's exact size for odd widths too: 15
  // pixels at x = 100 give 93 to 108.
  return {p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h};
}

void PlotPainter::Paint(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout) {
  const PlotLook& look = model.Look();
  // The saved state and the clip are undone in reverse order at the end, so an early return added
  // in between would leave the caller's canvas clipped.
  canvas.SaveState();
  canvas.PushClip(layout.bounds);
  PaintBackground(canvas, look, layout.bounds);
  if (!layout.toolbar.IsEmpty()) PaintToolbar(canvas, layout.toolbar);
  if (!layout.title.IsEmpty()) {
    canvas.SetFont(look.titleFont);
    canvas.SetTextColour(look.frameColour);
    // One row per line of the title.
    const std::string& title = model.Title();
    // A title with one line break has two rows, 20 pixels each in a strip 40 high. The loop stops
    // after the piece that has no break behind it, so an empty title still makes one pass.
    const auto lines = 1 + std::count(title.begin(), title.end(), '\n');
    const int row = layout.title.Height() / static_cast<int>(lines);
    CanvasRect box{layout.title.left, layout.title.top, layout.title.right, layout.title.top + row};
    for (std::size_t start = 0;;) {
      const std::size_t end = title.find('\n', start);
      canvas.DrawText(box, title.substr(start, end == std::string::npos ? std::string::npos : end - start),
                      kTextCentre | kTextVCentre | kTextSingleLine | kTextEndEllipsis);
      if (end == std::string::npos) break;
      start = end + 1;
      box = box.Offset(0, row);
    }
  }
  // Both counts bound the loop, so a table added after the layout was made is left out until there
  // is a layout for it.
  for (std::size_t i = 0; i < model.Tables().size() && i < layout.tables.size(); ++i)
    if (model.Tables()[i].visible) PaintPlotTable(canvas, model.Tables()[i], layout.tables[i]);
  canvas.FillRect(layout.data, CanvasBrush::Solid(look.dataBackground));

  // Bars, markers and curve segments may stick out of the data area and are cut here. The clip
  // must be gone before the axes and annotations, which also draw outside that area.
  canvas.PushClip(layout.data);
  for (const PlotBand& band : model.Bands()) PaintBand(canvas, model, layout, band);
  if (look.gridShown) PaintGrid(canvas, look, layout);
  for (const PlotChannel& channel : model.Channels()) {
    if (!channel.visible || channel.x.empty()) continue;
    const PlotChannelMapping map = layout.Mapping(model, channel.xAxis, channel.yAxis);
    if (!map.Valid()) continue;
    switch (channel.kind) {
      case PlotChannelKind::bars: PaintBars(canvas, channel, map, layout.data); break;
      case PlotChannelKind::line:
        PaintCurve(canvas, channel, *map.x, *map.y, map.xVertical, layout.data);
        if (channel.markersShown) PaintMarkers(canvas, channel, map, layout.data);
        break;
      case PlotChannelKind::markers: PaintMarkers(canvas, channel, map, layout.data); break;
    }
  }
  for (const PlotLimit& limit : model.Limits()) PaintLimit(canvas, model, layout, limit);
  canvas.PopClip();

  canvas.SetPen({PenStyle::solid, 1, look.frameColour, true, 255});
  // The null brush keeps the frame's rectangle from painting over the curves just drawn.
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Rectangle(layout.data);
  for (std::size_t i = 0; i < layout.axes.size(); ++i) PaintAxis(canvas, model, layout, i);
  for (const PlotAnnotation& annotation : model.Annotations()) PaintAnnotation(canvas, model, layout, annotation);
  PaintLegend(canvas, model, layout.legend);
  canvas.PopClip();
  canvas.RestoreState();
}

void PlotPainter::PaintAnnotation(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout,
                                  const PlotAnnotation& annotation) {
  if (!annotation.visible) return;
  switch (annotation.kind) {
    case PlotAnnotationKind::text: {
      const CanvasRect box = PlotTextBox(model, layout, annotation, canvas.Measurer());
      if (annotation.background) canvas.FillRect(box, CanvasBrush::Solid(annotation.backgroundColour));
      canvas.SetFont(annotation.font);
      canvas.SetTextColour(annotation.colour);
      // Text with a given box wraps at words inside it; measured text stays on one line and is not
      // clipped to its box.
      const bool boxed = annotation.boxWidth > 0 && annotation.boxHeight > 0;
      if (annotation.clipAlongX) {
        const CanvasRect& d = layout.data;
        const CanvasRect& b = layout.bounds;
        // With a vertical x axis the cut is at the top and bottom of the data area instead of its
        // left and right.
        canvas.PushClip(model.XAxisVertical() ? CanvasRect{b.left, d.top, b.right, d.bottom}
                                              : CanvasRect{d.left, b.top, d.right, b.bottom});
      }
      canvas.DrawText(box, annotation.text,
                      kTextCentre | kTextVCentre | (boxed ? kTextWordBreak : kTextSingleLine | kTextNoClip));
      if (annotation.clipAlongX) canvas.PopClip();
      break;
    }
    case PlotAnnotationKind::line: {
      if (annotation.x.size() < 2 || annotation.y.size() < 2) break;
      const CanvasPoint from = PlotAnnotationPoint(model, layout, annotation, 0);
      const CanvasPoint to = PlotAnnotationPoint(model, layout, annotation, 1);
      canvas.SetPen(PlotPen(0, annotation.lineWidth, annotation.colour));
      canvas.MoveTo(from);
      canvas.LineTo(to);
      if (annotation.arrowHead) {
        canvas.SetBrush(CanvasBrush::Solid(annotation.colour));
        // The head is outlined with a pen of 1 pixel whatever the line's width, so a thick line
        // does not enlarge it.
        canvas.SetPen(PlotPen(0, 1, annotation.colour));
        canvas.Polygon(ArrowHead(from, to, annotation.arrowSize));
      }
      break;
    }
    case PlotAnnotationKind::polygon: {
      points_.clear();
      // Coordinates without a partner in the other array are dropped. Fewer than three points
      // enclose no area, and nothing is drawn.
      for (std::size_t i = 0; i < std::min(annotation.x.size(), annotation.y.size()); ++i)
        points_.push_back(PlotAnnotationPoint(model, layout, annotation, i));
      if (points_.size() < 3) break;
      canvas.SetBrush(CanvasBrush::Solid(annotation.fillColour, annotation.fillAlpha));
      canvas.SetPen(PlotPen(0, annotation.lineWidth, annotation.colour));
      canvas.Polygon(points_);
      break;
    }
    case PlotAnnotationKind::picture: {
      if (annotation.screenOnly && model.PrintMode()) break;
      const CanvasRect rect = PlotPictureRect(model, layout, annotation);
      // The rectangle is also empty for a missing or null picture, so past this test Picture
      // returns one that can be dereferenced.
      if (rect.IsEmpty()) break;
      canvas.DrawImage(rect, {0, 0, rect.Width(), rect.Height()}, *model.Picture(annotation.picture));
      break;
    }
  }
}

// Ends the current run of a curve. A run of one point has no length and is dropped, so a lone
// value between two gaps shows up just where markers are on.
void PlotPainter::FlushCurve(ChartCanvas& canvas) {
  if (points_.size() >= 2) canvas.Polyline(points_);
  points_.clear();
}

// Reduces a sorted curve to at most two points per pixel column, so the number of points drawn
// depends on the plot's size and not on the number of values. xMap gives the pixel along the
// position axis and yMap the one across it; toPoint swaps them when the x axis is vertical.
void PlotPainter::PaintCurve(ChartCanvas& canvas, const PlotChannel& channel, const PlotAxisMapping& xMap,
                             const PlotAxisMapping& yMap, bool xVertical, const CanvasRect& data) {
  canvas.SetPen(PlotPen(channel.dashStyle, channel.lineWidth, channel.colour));
  const std::size_t count = std::min(channel.x.size(), channel.y.size());
  const auto toPoint = [xVertical](int major, int minor) {
    return xVertical ? CanvasPoint{minor, major} : CanvasPoint{major, minor};
  };
  // Columns along the position axis, in the direction its values grow.
  const int step = xMap.upward ? -1 : 1;
  const int first = xVertical ? data.bottom - 1 : data.left;
  const int last = xVertical ? data.top : data.right - 1;
  // Multiplying by step lets both tests work in either direction: with step -1 and first = 300,
  // column 310 gives 10 * -1 = -10 and lies before the area.
  const auto before = [&](int column) { return (column - first) * step < 0; };
  const auto after = [&](int column) { return (column - last) * step > 0; };

  bool sorted = true;
  // Equal neighbours count as sorted. A comparison with NaN is false, so a NaN that marks a gap
  // does not force the unsorted path.
  for (std::size_t i = 1; i < count && sorted; ++i) sorted = !(channel.x[i] < channel.x[i - 1]);
  points_.clear();
  points_.reserve(static_cast<std::size_t>(std::abs(last - first) + 4) * 2 + 2);
  if (!sorted) {
    // Unordered points cannot be grouped by column: drawn as they come.
    for (std::size_t i = 0; i < count; ++i) {
      if (!std::isfinite(channel.x[i]) || !std::isfinite(channel.y[i])) {
        FlushCurve(canvas);
        continue;
      }
      points_.push_back(toPoint(xMap.ToPixel(channel.x[i]), yMap.ToPixel(channel.y[i])));
    }
    FlushCurve(canvas);
    return;
  }

  // One group per column: its lowest and highest pixel, in the order they
  // came. Groups left of the area are held back but the last, which the
  // line enters from; the first group past the area ends the curve.
  struct Group {
    int column = 0;
    int low = 0, high = 0;
    bool lowFirst = true;
    bool open = false;
  } group, held;
  const auto emit = [&](const Group& g) {
    const int a = g.lowFirst ? g.low : g.high;
    const int b = g.lowFirst ? g.high : g.low;
    points_.push_back(toPoint(g.column, a));
    if (b != a) points_.push_back(toPoint(g.column, b));
  };
  bool ended = false;
  const auto close = [&](const Group& g) {
    if (before(g.column)) {
      held = g;
      return;
    }
    // The held group must go out before g to keep the line's order. This matters even when g is
    // already past the area, since the segment between the two then crosses the whole of it.
    if (held.open) {
      emit(held);
      held.open = false;
    }
    emit(g);
    if (after(g.column)) ended = true;
  };
  for (std::size_t i = 0; i < count && !ended; ++i) {
    if (!std::isfinite(channel.x[i]) || !std::isfinite(channel.y[i])) {
      if (group.open) close(group);
      // The held group is dropped as well; otherwise the next run would begin with a line across
      // the gap.
      group.open = held.open = false;
      FlushCurve(canvas);
      continue;
    }
    const int column = xMap.ToPixel(channel.x[i]);
    const int value = yMap.ToPixel(channel.y[i]);
    if (group.open && column == group.column) {
      // The extreme reached last is emitted second. Pixels 100, 80, 120, 90 in one column end as
      // low 80 and high 120 with lowFirst true, so the stroke goes from 80 to 120 and the 90 adds
      // nothing.
      if (value < group.low) {
        group.low = value;
        group.lowFirst = false;
      }
      if (value > group.high) {
        group.high = value;
        group.lowFirst = true;
      }
      continue;
    }
    if (group.open) close(group);
    group = {column, value, value, true, true};
  }
  // The final group has no successor to close it. Once `ended` is set, `group` may already hold
  // the column after the last one drawn, which must stay out.
  if (group.open && !ended) close(group);
  FlushCurve(canvas);
}

}  // namespace quel
