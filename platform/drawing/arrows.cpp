/*
 * Draws scroll arrows as three-point polygons, tip first, then the two base corners. The functions
 * take one unit from ArrowSizeUnit and multiply the base offsets by it; with the zoom flag, 250
 * gives 25 and 9 gives 1.
 */
#include "platform/drawing/arrows.h"

#include <algorithm>
#include <array>

#include "platform/drawing/chart_canvas.h"

namespace quel {

int ArrowSizeUnit(bool zoomed, int zoom) { return zoomed ? std::max(1, zoom / 10) : 1; }

void DrawArrowRight(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom) {
  const int s = ArrowSizeUnit(zoomed, zoom);
  // The one-pixel gap before the tip is not multiplied: s = 1 spans x - 6 to x - 1, s = 10 spans x
  // - 60 to x - 1.
  const std::array<CanvasPoint, 3> points{{{x - 1, y}, {x - 6 * s, y - 3 * s}, {x - 6 * s, y + 3 * s}}};
  canvas.Polygon(points);
}

void DrawArrowLeft(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom) {
  const int s = ArrowSizeUnit(zoomed, zoom);
  const std::array<CanvasPoint, 3> points{{{x + 1, y}, {x + 6 * s, y - 3 * s}, {x + 6 * s, y + 3 * s}}};
  canvas.Polygon(points);
}

void DrawArrowDown(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom) {
  const int s = ArrowSizeUnit(zoomed, zoom);
  const std::array<CanvasPoint, 3> points{{{x, y}, {x - 2 * s, y - 4 * s}, {x + 2 * s, y - 4 * s}}};
  canvas.Polygon(points);
}

void DrawArrowUp(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom) {
  const int s = ArrowSizeUnit(zoomed, zoom);
  const std::array<CanvasPoint, 3> points{{{x, y}, {x - 2 * s, y + 4 * s}, {x + 2 * s, y + 4 * s}}};
  canvas.Polygon(points);
}

}  // namespace quel
