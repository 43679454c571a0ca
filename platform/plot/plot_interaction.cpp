/*
 * Turns mouse input into changes of the plot model and events for a single listener. A press is
 * hit-tested against the current layout, and a left press on a draggable limit or movable
 * annotation is kept in drag_. Moves then write the dragged part's new position into the model
 * until the release clears drag_. Toolbar presses change the x axes' ranges and lay the plot out
 * again, so that later hit tests and drags use pixels that match the model.
 */
#include "platform/plot/plot_interaction.h"

#include "platform/plot/plot_model.h"

namespace quel {

PlotInteraction::PlotInteraction(PlotModel& model, const TextMeasurer& measurer)
    : model_(model), measurer_(measurer) {}

void PlotInteraction::Relayout(const CanvasRect& bounds) { layout_ = LayoutPlot(model_, bounds, measurer_); }

void PlotInteraction::Emit(PlotEvent& event) {
  // Calling an empty std::function throws, so events are dropped until a listener is set.
  if (listener_) listener_(event);
}

bool PlotInteraction::MouseDown(CanvasPoint pixel, PlotButton button, bool shift) {
  const PlotHit hit = HitTestPlot(model_, layout_, measurer_, pixel);
  PlotEvent event{PlotEventKind::mouseDown, hit, button, shift, pixel};
  // The listener hears of a press with any button before the plot acts on it.
  Emit(event);
  if (button != PlotButton::left) return false;
  if (hit.kind == PlotHitKind::toolbar) {
    ToolbarAction(PlotToolbarButton(layout_, pixel));
    return false;
  }
  if (hit.kind == PlotHitKind::limit && model_.Limits()[hit.index].draggable) {
    drag_ = hit;
    return true;
  }
  if (hit.kind == PlotHitKind::annotation) {
    // Sent on the press, for fixed annotations too, and before drag_ is set for a movable one.
    PlotEvent clicked{PlotEventKind::annotationClicked, hit, button, shift, pixel};
    Emit(clicked);
    if (model_.Annotations()[hit.index].movable) {
      drag_ = hit;
      return true;
    }
  }
  return false;
}

void PlotInteraction::MouseMove(CanvasPoint pixel) {
  if (drag_.kind == PlotHitKind::limit) {
    PlotLimit& limit = model_.Limits()[drag_.index];
    // The limit's own axis converts the pixel, so only movement along that axis counts. The value
    // is not held to the range: a pointer beyond the data area gives a value beyond the axis.
    const PlotAxisLayout* axis = layout_.Axis(model_, limit.axis);
    if (!axis) return;
    limit.value = axis->mapping.ToValue(axis->vertical ? pixel.y : pixel.x);
    PlotEvent event{PlotEventKind::limitMoved, drag_, PlotButton::left, false, pixel, limit.value};
    Emit(event);
  } else if (drag_.kind == PlotHitKind::annotation) {
    PlotAnnotation& a = model_.Annotations()[drag_.index];
    if (a.x.empty() || a.y.empty()) return;
    // Percent runs from the data area's first pixel to its last, y from the bottom up. With left
    // 50 and width 201, pixel 150 gives 100 * 100 / 200 = 50.
    if (a.reference == PlotReference::percent) {
      const CanvasRect& d = layout_.data;
      a.x[0] = 100.0 * (pixel.x - d.left) / std::max(1, d.Width() - 1);
      a.y[0] = 100.0 * (d.bottom - 1 - pixel.y) / std::max(1, d.Height() - 1);
    } else {
      // The first x and y axes serve when no channel bears the annotation's channel name.
      std::string xAxis = model_.XAxes().empty() ? std::string() : model_.XAxes()[0].name;
      std::string yAxis = model_.YAxes().empty() ? std::string() : model_.YAxes()[0].name;
      for (const PlotChannel& channel : model_.Channels())
        if (channel.name == a.channel) {
          xAxis = channel.xAxis;
          yAxis = channel.yAxis;
        }
      const PlotChannelMapping map = layout_.Mapping(model_, xAxis, yAxis);
      if (!map.Valid()) return;
      // On a turned plot the x axis is vertical, so x values come from the pixel's y and y values
      // from its x.
      a.x[0] = map.x->ToValue(map.xVertical ? pixel.y : pixel.x);
      a.y[0] = map.y->ToValue(map.xVertical ? pixel.x : pixel.y);
    }
    PlotEvent event{PlotEventKind::annotationMoved, drag_, PlotButton::left, false, pixel};
    Emit(event);
  }
}

void PlotInteraction::MouseUp(CanvasPoint pixel, PlotButton button, bool shift) {
  if (drag_.kind == PlotHitKind::limit) {
    // Built before drag_ is cleared because it needs the limit's index; drag_ is cleared before
    // sending, so a listener that asks Dragging() gets false.
    PlotEvent released{PlotEventKind::limitReleased, drag_, button, shift, pixel,
                       model_.Limits()[drag_.index].value};
    drag_ = {};
    Emit(released);
  }
  drag_ = {};
  PlotEvent event{PlotEventKind::mouseUp, HitTestPlot(model_, layout_, measurer_, pixel), button, shift, pixel};
  Emit(event);
}

void PlotInteraction::DoubleClick(CanvasPoint pixel) {
  PlotEvent event{PlotEventKind::doubleClick, HitTestPlot(model_, layout_, measurer_, pixel), PlotButton::left,
                  false, pixel};
  Emit(event);
}

bool PlotInteraction::ContextMenu(CanvasPoint pixel) {
  PlotEvent event{PlotEventKind::contextMenu, HitTestPlot(model_, layout_, measurer_, pixel), PlotButton::right,
                  false, pixel};
  Emit(event);
  return event.handled;
}

void PlotInteraction::ChangeRange(std::size_t axisIndex, double min, double span) {
  // Indices count the x axes first: with two x axes, index 2 is the first y axis. The caller must
  // pass an index that exists.
  PlotAxis& axis = axisIndex < model_.XAxes().size() ? model_.XAxes()[axisIndex]
                                                     : model_.YAxes()[axisIndex - model_.XAxes().size()];
  axis.SetRange(min, span);
  // Reports the range the axis holds after SetRange, not the one asked for.
  PlotEvent event{PlotEventKind::axisRangeChanged, {PlotHitKind::axis, axisIndex, 0}, PlotButton::left, false, {},
                  axis.min, axis.span};
  Emit(event);
}

void PlotInteraction::ToolbarAction(int button) {
  if (button < 0 || button > 4) return;
  auto& axes = model_.XAxes();
  if (button == 4) {
    // Saved ranges belong to axes by index, so both sizes bound the loop in case the number of
    // axes has changed since.
    for (std::size_t i = 0; i < savedRanges_.size() && i < axes.size(); ++i)
      ChangeRange(i, savedRanges_[i].min, savedRanges_[i].span);
    savedRanges_.clear();
  } else {
    // Saved only while empty, so a run of zooms and scrolls keeps the ranges from before the first
    // one.
    if (savedRanges_.empty())
      for (const PlotAxis& axis : axes) savedRanges_.push_back({axis.min, axis.span});
    for (std::size_t i = 0; i < axes.size(); ++i) {
      // Copied first, because ChangeRange alters the axis they come from.
      const double min = axes[i].min;
      const double span = axes[i].span;
      switch (button) {
        // From 0 to 100, the four buttons give 25 to 75, -50 to 150, -25 to 75 and 25 to 125.
        case 0: ChangeRange(i, min + span / 4, span / 2); break;
        case 1: ChangeRange(i, min - span / 2, span * 2); break;
        case 2: ChangeRange(i, min - span / 4, span); break;
        default: ChangeRange(i, min + span / 4, span); break;
      }
    }
  }
  layout_ = LayoutPlot(model_, layout_.bounds, measurer_);
}

}  // namespace quel
