#include "platform/drawing/scaled_drawing.h"

#include "platform/drawing/chart_canvas.h"

namespace quel {

CGDIRect::CGDIRect(int leftEdge, int topEdge, int rightEdge, int bottomEdge)
    : top(static_cast<float>(topEdge)),
      bottom(static_cast<float>(bottomEdge)),
      left(static_cast<float>(leftEdge)),
      right(static_cast<float>(rightEdge)) {}

void LogicalToDeviceRect(const ChartCanvas& canvas, CanvasRect& rect, bool skip) {
  if (!skip) rect = canvas.Mapping().ToDevice(rect);
}

CScaledGraphics::CScaledGraphics(ChartCanvas& canvas, bool printing, bool preview, int resolution)
    : canvas_(canvas) {
  if (!printing) return;
  canvas_.SaveState();
  saved_ = true;
  if (preview || resolution <= 0) return;
  // Caller units to document units (300 / resolution), document units to
  // the device's pixels: one scale from the caller's units to the device.
  canvas_.SetMapping(CanvasMapping::ForResolution(resolution, canvas_.DeviceResolution()));
  scaling_ = true;
}

CScaledGraphics::~CScaledGraphics() {
  if (saved_) canvas_.RestoreState();
}

}  // namespace quel
