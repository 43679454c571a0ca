#pragma once
// Outline geometry of small filled shapes: the outer outline of two
// overlapping polygons (as a path filled in winding mode shows them) and a
// polygon moved inward, for borders that must lie inside the shape.
#include <span>
#include <vector>

#include "platform/drawing/canvas_types.h"

namespace quel {

// The boundary of the union of two simple polygons, rounded to whole
// pixels; the polygons' own points when they do not meet.
std::vector<CanvasPoint> UnionOutline(std::span<const CanvasPoint> first, std::span<const CanvasPoint> second);

// The polygon with every edge moved `distance` pixels toward its inside
// (corners mitred), rounded to whole pixels.
std::vector<CanvasPoint> InsetPolygon(std::span<const CanvasPoint> polygon, int distance);

}  // namespace quel
