#pragma once
// The resource graph's geometry: fonts and header metrics, the width of one
// sub-unit at each zoom level, the last visible date, the periods a zoom
// level folds sub-units into and the steps of the time scroll bar.
#include "platform/log_font.h"

namespace quel {

class TextMeasurer;
struct ResGraphSettings;

// The screen's logical resolution the view's fonts are made for.
inline constexpr int kResGraphDpi = 96;
// The scroll bars' height under the graph.
inline constexpr int kResGraphScrollBarHeight = 14;
// The divider between the left pane and the graph.
inline constexpr int kResGraphSplitterWidth = 4;

struct ResGraphMetrics {
  LOGFONT minorFont{};
  LOGFONT majorFont{};
  // Width of the digit 0 in the minor font.
  int charWidth = 7;
  int minorLineHeight = 0;
  int majorLineHeight = 0;
  // 3 with week numbers and dates, else 2.
  int headerRows = 3;
  int headerHeight = 0;
};

ResGraphMetrics ComputeResGraphMetrics(const ResGraphSettings& settings, const TextMeasurer& measurer);

// Pixels per sub-unit at the settings' zoom level and width factor.
double ResGraphPixelsPerSubUnit(const ResGraphSettings& settings, int charWidth, int subUnitsPerDay);
// first + trunc((clientWidth - leftPaneWidth) / pixelsPerSubUnit + 1).
int ResGraphLastVisibleDate(int firstVisible, int clientWidth, int leftPaneWidth, double pixelsPerSubUnit);

// Period kinds: 1 sub-unit, 2 day, 3 week, 4 month, 5 year, 6 four weeks,
// 7 twelve weeks. Months and years become 6 and 7 when week numbers show.
int ResGraphPeriodKind(int zoomLevel, char16_t displayCode);
// In sub-units; -1 for the variable months and years.
int ResGraphPeriodLength(int periodKind, int subUnitsPerDay);

// Steps of the time scroll bar in sub-units; `backOff` is added to a step
// back (months and years by dates step back a little less).
struct ResGraphScrollSteps {
  int line = 1;
  int page = 1;
  int backOff = 0;
};
ResGraphScrollSteps ResGraphTimeSteps(int zoomLevel, char16_t displayCode, int subUnitsPerDay);

}  // namespace quel
