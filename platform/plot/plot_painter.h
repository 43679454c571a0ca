#pragma once
// Draws a laid-out plot on a chart canvas: background, title, toolbar,
// bands, bars, curves, markers, limit lines, annotations, axes and legend.
// A curve of many points is reduced per pixel column of the position axis
// to the lowest and highest value there, so its drawn outline stays the same
// at every column while the canvas gets at most two segments per column.
// Painting reuses the painter's buffers: nothing is allocated per point.
#include <cstddef>
#include <vector>

#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
class PlotModel;
struct PlotAnnotation;
struct PlotAxisMapping;
struct PlotChannel;
struct PlotLayout;
class TextMeasurer;

class PlotPainter {
 public:
  void Paint(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout);

 private:
  void PaintCurve(ChartCanvas& canvas, const PlotChannel& channel, const PlotAxisMapping& xMap,
                  const PlotAxisMapping& yMap, bool xVertical, const CanvasRect& data);
  void PaintAnnotation(ChartCanvas& canvas, const PlotModel& model, const PlotLayout& layout,
                       const PlotAnnotation& annotation);
  void FlushCurve(ChartCanvas& canvas);

  std::vector<CanvasPoint> points_;
};

// The brush of a bar fill style 0-7 in `colour` (on white for the hatches);
// style 1 and styles out of range fill nothing.
CanvasBrush PlotFillBrush(int fillStyle, ColourRef colour);
// The pen of a channel or limit: dash styles 0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot; width 0 draws nothing.
CanvasPen PlotPen(int dashStyle, int width, ColourRef colour);

// Screen position of an annotation's point `index`, from its axes or as
// percent of the data area.
CanvasPoint PlotAnnotationPoint(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation,
                                std::size_t index);
// Rectangle of a text annotation's box round its point.
CanvasRect PlotTextBox(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation,
                       const TextMeasurer& measurer);
// Rectangle of a picture annotation: the picture at its own size, centred
// on its point; empty without a picture.
CanvasRect PlotPictureRect(const PlotModel& model, const PlotLayout& layout, const PlotAnnotation& annotation);

}  // namespace quel
