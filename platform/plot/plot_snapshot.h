#pragma once
// A plot painted once into a rectangle, as pictures, copies and prints take
// it. In print mode the toolbar and the screen-only pictures (scroll
// buttons) are left out for the snapshot and come back afterwards.
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;
class PlotModel;

void PaintPlotSnapshot(ChartCanvas& canvas, PlotModel& model, const CanvasRect& bounds, bool printMode);

}  // namespace quel
