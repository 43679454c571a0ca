#pragma once
// Rectangles in floating point for smooth drawing, logical-to-device
// conversion, and the scope that maps a printer page to physical size.
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const RectF&, const RectF&) = default;
};

// A rectangle of integer device coordinates in floats.
class CGDIRect {
 public:
  CGDIRect(int left, int top, int right, int bottom);
  RectF ToRectF() const { return {left, top, right - left, bottom - top}; }

  float top;
  float bottom;
  float left;
  float right;
};

// Converts the rectangle from the canvas's logical units to device pixels,
// unless `skip`.
void LogicalToDeviceRect(const ChartCanvas& canvas, CanvasRect& rect, bool skip);

// While it lives, a printing canvas takes coordinates of `resolution` dots
// per inch and draws them at physical size (by way of the document unit of
// 1/300 inch); in print preview the state is saved and restored without
// scaling; on the screen nothing changes.
class CScaledGraphics {
 public:
  static constexpr int kDocumentUnitsPerInch = 300;

  CScaledGraphics(ChartCanvas& canvas, bool printing, bool preview, int resolution);
  ~CScaledGraphics();
  CScaledGraphics(const CScaledGraphics&) = delete;
  CScaledGraphics& operator=(const CScaledGraphics&) = delete;

  bool IsScaling() const { return scaling_; }
  bool SavedState() const { return saved_; }

 private:
  ChartCanvas& canvas_;
  bool saved_ = false;
  bool scaling_ = false;
};

}  // namespace quel
