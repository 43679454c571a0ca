#pragma once
// The plot's answer to the mouse: limit lines and movable annotations
// follow a drag, clicks and double clicks on chart parts, context requests
// the owner may mark handled, and the toolbar's zoom and scroll. Each comes
// to the owner as an event.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/plot/plot_hit_test.h"
#include "platform/plot/plot_layout.h"

namespace quel {

class PlotModel;
class TextMeasurer;

enum class PlotEventKind : unsigned char {
  mouseDown,
  mouseUp,
  doubleClick,
  contextMenu,
  limitMoved,
  limitReleased,
  annotationMoved,
  annotationClicked,
  axisRangeChanged,
};

enum class PlotButton : unsigned char { left, right, middle };

struct PlotEvent {
  PlotEventKind kind = PlotEventKind::mouseDown;
  PlotHit hit;
  PlotButton button = PlotButton::left;
  bool shift = false;
  CanvasPoint pixel;
  // A dragged limit's value; an axis's new minimum.
  double value = 0;
  double span = 0;  // an axis's new span
  // Set by the owner when it dealt with a context request.
  bool handled = false;
};

class PlotInteraction {
 public:
  using Listener = std::function<void(PlotEvent&)>;

  PlotInteraction(PlotModel& model, const TextMeasurer& measurer);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Lays the plot out in `bounds` again (after a resize or a model change).
  void Relayout(const CanvasRect& bounds);
  const PlotLayout& Layout() const { return layout_; }

  // True when the plot wants the mouse until the button is released.
  bool MouseDown(CanvasPoint pixel, PlotButton button, bool shift);
  void MouseMove(CanvasPoint pixel);
  void MouseUp(CanvasPoint pixel, PlotButton button, bool shift);
  void DoubleClick(CanvasPoint pixel);
  // True when the owner handled the request; otherwise the plot's own menu
  // may show.
  bool ContextMenu(CanvasPoint pixel);
  bool Dragging() const { return drag_.kind != PlotHitKind::none; }

  // Toolbar actions on the position axes: 0 zoom in, 1 zoom out, 2 scroll
  // back, 3 scroll on, 4 back to the ranges before the first zoom or scroll.
  void ToolbarAction(int button);

 private:
  void Emit(PlotEvent& event);
  void ChangeRange(std::size_t axis, double min, double span);

  PlotModel& model_;
  const TextMeasurer& measurer_;
  Listener listener_;
  PlotLayout layout_;
  PlotHit drag_;
  struct SavedRange {
    double min;
    double span;
  };
  std::vector<SavedRange> savedRanges_;
};

}  // namespace quel
