#pragma once
// Where the Gantt view puts things on screen: the fonts and the heights they
// give, the scale of plan time to pixels at each zoom level, the x of plan
// times and of bar ends, and the scroll bars' places and ranges. Everything
// is in client pixels; printing sets its own page geometry.
#include <array>
#include <cstdint>

#include "platform/log_font.h"
#include "platform/widgets/scroll_range.h"

namespace quel {

class BarchartSettings;
class TextMeasurer;

// The view's fonts and the metrics taken from them.
struct BarchartFonts {
  static constexpr int kRowFontCount = 8;
  // Bold, italic and underline combinations in the order (0,0,0), (1,0,0),
  // (0,1,0), (1,1,0), (0,0,1), ...
  std::array<LOGFONT, kRowFontCount> rowFonts{};
  LOGFONT headingFont{};
  LOGFONT timescaleLowerFont{};
  LOGFONT timescaleTopFont{};
  LOGFONT totalsFont{};
};

// A font's height in logical units for a size in points at `dotsPerInch`:
// -(dpi x pt + 36) / 72, truncated toward zero.
int FontHeightForPoints(int dotsPerInch, int points);

// Screen geometry of a Gantt view. The view copies the splitters, zoom
// level and first time from its settings before each repaint.
class BarchartGeometry {
 public:
  static constexpr int kOffChartLeft = -32000;
  static constexpr int kOffChartRight = 32000;
  static constexpr int kScrollBarSize = 15;
  static constexpr int kLogicalDpi = 96;

  // Rebuilds the fonts from the settings and measures them; with
  // `withRowHeight` the row font's line height and character width too.
  void RecalcFonts(const BarchartSettings& settings, const TextMeasurer& measurer, bool withRowHeight);
  // Chart width and heights for a client size.
  void SetClientSize(int width, int height, bool showTotals);
  // Pixels per plan time unit for the zoom level of the settings; sets the
  // scale and the last visible time. A level outside 1-5 (a damaged stream)
  // gives a scale of 1 and leaves the visible end alone.
  double UpdateTimeScale(const BarchartSettings& settings, int unitsPerDay);

  int TimeToX(int t) const;
  // Bar ends: truncated, not rounded, and not clipped.
  int GetBarStartX(int start) const;
  int GetBarFinishX(int finish) const;
  bool IsPointInChart(int x, int y) const;

  BarchartFonts fonts;
  int m_timescaleLowerLineHeight = 0;
  int m_timescaleTopLineHeight = 0;
  int m_headingLineHeight = 0;
  int m_totalsHeight = 0;
  int m_timescaleCharWidth = 0;
  int m_headingCharWidth = 0;
  int m_rowCharWidth = 0;
  int m_timescaleRows = 3;
  int m_headerHeight = 0;
  // Row font line height: also the chart's bar height.
  int m_lineHeight = 0;
  int m_rowHeight = 0;
  int m_barOffset = 0;
  int m_chartWidth = 0;
  int m_chartHeight = 0;
  int m_fullHeight = 0;
  int m_leftSplitterX = 0;
  int m_rightSplitterX = 0;
  int m_firstVisibleTime = 0;
  int m_lastVisibleTime = 0;
  double m_pixelsPerUnit = 1.0;
  int m_firstVisibleRow = 0;
};

// The chart's scroll bar over the plan's horizontal range first..last:
// first - 3 to last + 5 (first + 2 when that is below the minimum), a page
// of the visible times.
ScrollRange ChartScrollRange(const BarchartGeometry& geometry, int planFirst, int planLast);

struct ScrollBarPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScrollBarPlace&, const ScrollBarPlace&) = default;
};

// The left sheet's, the vertical, the chart's and the right sheet's scroll
// bars for a client size.
struct BarchartScrollBars {
  ScrollBarPlace h1;
  ScrollBarPlace v1;
  ScrollBarPlace h2;
  ScrollBarPlace h3;
};
BarchartScrollBars LayoutScrollBars(int clientWidth, int clientHeight, int leftSplitterX, int rightSplitterX);

}  // namespace quel
