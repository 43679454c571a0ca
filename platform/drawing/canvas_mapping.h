#pragma once
// How a canvas turns its logical coordinates into device pixels: a scale of
// deviceUnits / logicalUnits about the two origins, as a printer page maps
// 1/300 inch onto its own resolution. Results round half away from zero.
#include "platform/drawing/canvas_types.h"

namespace quel {

struct CanvasMapping {
  int logicalUnits = 1;
  int deviceUnits = 1;
  CanvasPoint logicalOrigin;
  CanvasPoint deviceOrigin;

  // Logical units of `logicalDpi` dots per inch onto a device of `deviceDpi`.
  static CanvasMapping ForResolution(int logicalDpi, int deviceDpi);

  bool IsIdentity() const;
  int ToDeviceX(int x) const;
  int ToDeviceY(int y) const;
  CanvasPoint ToDevice(CanvasPoint point) const { return {ToDeviceX(point.x), ToDeviceY(point.y)}; }
  CanvasRect ToDevice(const CanvasRect& rect) const;
  // A length (width, font height): scaled, not moved; keeps its sign.
  int ToDeviceLength(int length) const;
  int ToLogicalX(int x) const;
  int ToLogicalY(int y) const;

  friend bool operator==(const CanvasMapping&, const CanvasMapping&) = default;
};

// value * numerator / denominator in 64 bits, rounded half away from zero;
// 0 for a zero denominator.
int MulDivRound(int value, int numerator, int denominator);

}  // namespace quel
