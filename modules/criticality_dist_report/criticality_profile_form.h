#pragma once
// The criticality profile window as the program shows it: its form name,
// caption, the chart model the report fills, and the layout of the chart
// and the Close button. The program's window reads the form through this
// interface alone.
#include <string_view>

#include "modules/common/module_window.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class PlotModel;

inline constexpr std::string_view kCriticalityProfileFormName = "frmCriticalityProfile";
inline constexpr std::string_view kCriticalityProfileCaption = "Criticality Distribution Report";
inline constexpr std::string_view kCriticalityProfileClose = "Close";
// The interior when restored (the window opens maximised).
inline constexpr int kCriticalityProfileWidth = 723;
inline constexpr int kCriticalityProfileHeight = 562;

class CriticalityProfileForm : public ModuleWindow {
 public:
  std::string_view FormName() const override { return kCriticalityProfileFormName; }
  virtual PlotModel& Chart() = 0;
};

// Where the chart and the Close button stand in the window's interior.
struct CriticalityProfileGeometry {
  CanvasRect chart{0, 0, 689, 497};
  CanvasRect close{520, 504, 593, 537};
};

// The window's resize: the chart takes the interior's width and all but a
// 50-pixel band of its height, the button sits at the band's right. An
// interior 15 pixels wide or 125 high or less changes nothing (false).
inline bool ResizeCriticalityProfile(int width, int height, CriticalityProfileGeometry& geometry) {
  if (width <= 15 || height <= 125) return false;
  CanvasRect& chart = geometry.chart;
  chart = {chart.left, chart.top, chart.left + width, chart.top + height - 50};
  const int buttonWidth = geometry.close.Width();
  const int buttonHeight = geometry.close.Height();
  const int left = chart.right - buttonWidth - 5;
  const int top = chart.bottom + 10;
  geometry.close = {left, top, left + buttonWidth, top + buttonHeight};
  return true;
}

}  // namespace quel
