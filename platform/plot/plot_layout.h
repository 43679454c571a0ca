#pragma once
// Where each part of a plot goes inside its rectangle: toolbar, title,
// legend, the axes with their ticks and labels, and the data area; and how
// every axis maps its values onto pixels. Layout reads the axes, titles and
// look, never the data arrays.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_table.h"

namespace quel {

class PlotModel;
struct PlotAxis;
class TextMeasurer;

// Values of one axis onto pixels: the minimum at `start`, the maximum
// `length` pixels on (to the right, or up when the axis runs upward).
struct PlotAxisMapping {
  double min = 0;
  double span = 1;
  int start = 0;
  int length = 1;
  bool upward = false;
  // Values placed by their base-10 logarithm; the range must be positive.
  bool log10 = false;

  // Where the value lies along the axis, 0 at the minimum and 1 at the
  // maximum (not held to the range).
  double Position(double value) const;
  double ToPixelExact(double value) const;
  int ToPixel(double value) const;
  // The value at a pixel.
  double ToValue(double pixel) const;
  // Axis units per pixel; always positive.
  double ValuePerPixel() const { return span / length; }
  // Where a value lies in the range, 0 at the minimum and 1 at the maximum,
  // held to [0, 1].
  double Fraction(double value) const;
};

// The two mappings of a channel's axes: x values onto the position axis,
// y values onto the value axis, turned when the position axis is vertical.
struct PlotChannelMapping {
  const PlotAxisMapping* x = nullptr;
  const PlotAxisMapping* y = nullptr;
  bool xVertical = false;

  bool Valid() const { return x && y; }
  CanvasPoint ToCanvas(double xValue, double yValue) const {
    return xVertical ? CanvasPoint{y->ToPixel(yValue), x->ToPixel(xValue)}
                     : CanvasPoint{x->ToPixel(xValue), y->ToPixel(yValue)};
  }
};

struct PlotTick {
  double value = 0;
  int pixel = 0;
  std::string text;
};

struct PlotAxisLayout {
  PlotAxisMapping mapping;
  bool vertical = false;  // the axis runs up the side
  bool farSide = false;   // right or top
  bool shown = false;
  // The strip beside the data area that holds the axis's ticks, labels and
  // title.
  CanvasRect strip;
  int labelRoom = 0;  // width (side axes) or height of the labels
  std::vector<PlotTick> ticks;
};

struct PlotLayout {
  CanvasRect bounds;
  CanvasRect toolbar;  // empty when hidden
  CanvasRect title;    // empty when hidden
  CanvasRect legend;   // empty when hidden
  // By the model's table index; an empty rectangle for a hidden table.
  std::vector<PlotTableLayout> tables;
  CanvasRect data;
  // By the model's axis index: x axes first, then y axes.
  std::vector<PlotAxisLayout> axes;

  const PlotAxisLayout* Axis(const PlotModel& model, const std::string& name) const;
  // Invalid when an axis is missing.
  PlotChannelMapping Mapping(const PlotModel& model, const std::string& xAxis, const std::string& yAxis) const;
};

inline constexpr int kPlotTickLength = 4;
inline constexpr int kPlotToolbarHeight = 22;

PlotLayout LayoutPlot(const PlotModel& model, const CanvasRect& bounds, const TextMeasurer& measurer);

// Tick values of a range: steps of 1, 2 or 5 times a power of ten, at most
// about `maxTicks` of them; with the decimals the step needs.
std::vector<double> PlotTickValues(double min, double span, int maxTicks, int& decimals);
// The powers of ten from min to min + span, for a log axis; none for a
// range that does not start above 0.
std::vector<double> PlotLogTickValues(double min, double span);
// A tick value as text with `decimals` decimals and a point.
std::string PlotTickText(double value, int decimals);

}  // namespace quel
