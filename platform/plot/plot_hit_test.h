#pragma once
// What lies under a pixel of a laid-out plot: an annotation, a limit line, a
// data point or bar (by channel and insertion index), an axis, the legend,
// the title, the toolbar or the bare data area.
#include <cstddef>

#include "platform/drawing/canvas_types.h"

namespace quel {

class PlotModel;
struct PlotLayout;
class TextMeasurer;

enum class PlotHitKind : unsigned char { none, toolbar, title, legend, axis, dataArea, limit, bar, point, annotation };

struct PlotHit {
  PlotHitKind kind = PlotHitKind::none;
  // Axis (model axis index), limit, annotation or channel index.
  std::size_t index = 0;
  std::size_t point = 0;  // of a bar or point
  friend bool operator==(const PlotHit&, const PlotHit&) = default;
};

// Pixels round a line or point that still hit it.
inline constexpr int kPlotHitTolerance = 3;

PlotHit HitTestPlot(const PlotModel& model, const PlotLayout& layout, const TextMeasurer& measurer, CanvasPoint pixel);

// The toolbar button under a pixel, 0-4; -1 for none.
int PlotToolbarButton(const PlotLayout& layout, CanvasPoint pixel);

}  // namespace quel
