/*
 * Turns the view settings and the client size into the pixel measures the Gantt view draws and
 * hit-tests with. RecalcFonts has to run first: SetClientSize subtracts the totals height it
 * measures, and UpdateTimeScale multiplies by its timescale character width. UpdateTimeScale also
 * reads the splitters and the first visible time, so these must be current. The time-to-pixel
 * methods then use the resulting scale.
 */
#include "views/barchart/geometry/barchart_geometry.h"

#include <algorithm>
#include <string_view>

#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {
namespace {

// One entry per zoom level, multiplied by the user's zoom factor and the timescale character width
// to give a step's width in pixels.
constexpr std::array<double, 5> kZoomBaseWidth = {3.0, 3.0, 4.0, 4.0, 2.0};
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

LOGFONT MakeViewFont(int points, const std::string& face, bool bold, bool italic, bool underline) {
  LOGFONT font;
  CreateSimpleFont(font, FontHeightForPoints(BarchartGeometry::kLogicalDpi, points), bold, italic, underline, false,
                   face);
  return font;
}

// Bit 0 bold, bit 1 italic; never underlined.
LOGFONT MakeStyledFont(int points, const std::string& face, unsigned style) {
  return MakeViewFont(points, face, (style & 1U) != 0, (style & 2U) != 0, false);
}

// Two pixels are added to the font's own height as room between lines.
int LineHeight(const TextMeasurer& measurer, const LOGFONT& font) { return measurer.Metrics(font).height + 2; }

// The average character width, rounded, as the alphabet measures it.
int AverageCharWidth(const TextMeasurer& measurer, const LOGFONT& font) {
  const int width = measurer.TextWidth(font, kAlphabet);
  // The alphabet has 52 letters, so dividing by 26 gives twice the average, and adding 1 before
  // halving rounds it. A width of 338 gives 13, then 14 / 2 = 7.
  return (width / 26 + 1) / 2;
}

}  // namespace

// The 36 is half of 72 and rounds to the nearest unit: 9 points at 96 dpi give 900 / 72, so -12,
// and 10 points give -13. In a LOGFONT a negative height means character height, without internal
// leading.
int FontHeightForPoints(int dotsPerInch, int points) { return -(dotsPerInch * points + 36) / 72; }

void BarchartGeometry::RecalcFonts(const BarchartSettings& settings, const TextMeasurer& measurer,
                                   bool withRowHeight) {
  for (std::size_t i = 0; i < fonts.rowFonts.size(); ++i) {
    // The index is a set of bits, 1 bold, 2 italic and 4 underline, so entry 0 is the plain font
    // that is measured below.
    fonts.rowFonts[i] = MakeViewFont(settings.m_sheetFontSize, settings.m_sheetFontFace, (i & 1U) != 0,
                                     (i & 2U) != 0, (i & 4U) != 0);
  }
  fonts.headingFont = MakeStyledFont(settings.m_headingFontSize, settings.m_headingFontFace,
                                     settings.m_headingFontStyle);
  fonts.timescaleLowerFont = MakeStyledFont(settings.m_timescaleLowerFont.size, settings.m_timescaleLowerFont.face,
                                            settings.m_timescaleLowerFont.style);
  fonts.timescaleTopFont = MakeStyledFont(settings.m_timescaleTopFont.size, settings.m_timescaleTopFont.face,
                                          settings.m_timescaleTopFont.style);
  fonts.totalsFont = MakeStyledFont(settings.m_totalsFontSize, settings.m_totalsFontFace, settings.m_totalsFontStyle);
  // Without the flag the row fonts are still rebuilt, but line height and character width keep
  // their earlier values.
  if (withRowHeight) {
    m_lineHeight = LineHeight(measurer, fonts.rowFonts[0]);
    m_rowCharWidth = AverageCharWidth(measurer, fonts.rowFonts[0]);
  }
  m_headingLineHeight = LineHeight(measurer, fonts.headingFont);
  m_headingCharWidth = AverageCharWidth(measurer, fonts.headingFont);
  m_totalsHeight = LineHeight(measurer, fonts.totalsFont);
  m_timescaleLowerLineHeight = LineHeight(measurer, fonts.timescaleLowerFont);
  m_timescaleCharWidth = AverageCharWidth(measurer, fonts.timescaleLowerFont);
  m_timescaleTopLineHeight = LineHeight(measurer, fonts.timescaleTopFont);
  m_timescaleRows = settings.m_timescaleStyle == u'a' ? 3 : 2;
  // The heading must hold both the timescale and two lines of column heading. With three timescale
  // rows, line heights of 16 below and 18 on top, and heading lines of 15, it is the larger of 50
  // and 30.
  m_headerHeight = std::max((m_timescaleRows - 1) * m_timescaleLowerLineHeight + m_timescaleTopLineHeight,
                            2 * m_headingLineHeight);
}

void BarchartGeometry::SetClientSize(int width, int height, bool showTotals) {
  // The 14 pixels make room for the scroll bars. A client narrower than that gets a chart width of
  // 800 instead of a negative one.
  m_chartWidth = width - 14 < 0 ? 800 : width - 14;
  m_fullHeight = height - 14;
  m_chartHeight = m_fullHeight - (showTotals ? m_totalsHeight : 0);
}

double BarchartGeometry::UpdateTimeScale(const BarchartSettings& settings, int unitsPerDay) {
  const int level = settings.m_zoomLevel;
  if (level < 1 || level > 5) {
    m_pixelsPerUnit = 1.0;
    return m_pixelsPerUnit;
  }
  const auto index = static_cast<std::size_t>(level - 1);
  const double f = kZoomBaseWidth[index] * settings.m_zoomScale[index] * m_timescaleCharWidth;
  const double u = std::max(unitsPerDay, 1);
  // Days covered by one step of each level. At level 3, a step of 28 pixels with 4 units a day
  // gives 28 / (7 * 4) = 1 pixel per unit. Level 1 uses the step width directly, so its 0 never
  // divides.
  constexpr std::array<double, 5> kDaysPerStep = {0.0, 1.0, 7.0, 28.0, 28.0};
  double scale = level == 1 ? f : f / (kDaysPerStep[index] * u);
  // Written as a negated comparison so that NaN is caught as well, which `scale <= 0.0` would let
  // through.
  if (!(scale > 0.0)) scale = 1.0;  // a zero or damaged zoom factor
  m_pixelsPerUnit = scale;
  // Splitters at 200 and 600 with a scale of 2 give 201 units past the first visible time. TimeToX
  // treats this end as exclusive.
  m_lastVisibleTime =
      static_cast<int>(static_cast<double>(m_rightSplitterX - m_leftSplitterX) / scale + 1.0) + m_firstVisibleTime;
  return m_pixelsPerUnit;
}

// Times out of view give fixed far-off values, so don't compute widths from the result. Within
// view it rounds: 3 units at a scale of 1.5 from a splitter at 200 give 200 + 5 + 4 = 209.
int BarchartGeometry::TimeToX(int t) const {
  if (t < m_firstVisibleTime) return kOffChartLeft;
  if (t >= m_lastVisibleTime) return kOffChartRight;
  return m_leftSplitterX + static_cast<int>(static_cast<double>(t - m_firstVisibleTime) * m_pixelsPerUnit + 0.5) + 4;
}

// Adds 3 where GetBarFinishX adds 4, so a bar whose two times are equal still spans one pixel.
// Times before the visible start give an x left of the chart.
int BarchartGeometry::GetBarStartX(int start) const {
  return m_leftSplitterX + static_cast<int>(static_cast<double>(start - m_firstVisibleTime) * m_pixelsPerUnit) + 3;
}

int BarchartGeometry::GetBarFinishX(int finish) const {
  return m_leftSplitterX + static_cast<int>(static_cast<double>(finish - m_firstVisibleTime) * m_pixelsPerUnit) + 4;
}

bool BarchartGeometry::IsPointInChart(int x, int y) const {
  // The smaller of splitter and chart edge counts, since the splitter may lie beyond a narrow
  // window.
  const int right = std::min(m_rightSplitterX, m_chartWidth - 1);
  return x >= m_leftSplitterX + 4 && x < right && y >= m_headerHeight && y < m_chartHeight;
}

ScrollRange ChartScrollRange(const BarchartGeometry& geometry, int planFirst, int planLast) {
  ScrollRange range;
  range.minimum = planFirst - 3;
  // Guards against a reversed range: first 10 and last 1 give a minimum of 7 and an end of 6, so
  // the maximum becomes 12.
  range.maximum = planLast + 5 < range.minimum ? planFirst + 2 : planLast + 5;
  range.page = geometry.m_lastVisibleTime - geometry.m_firstVisibleTime + 1;
  return range;
}

BarchartScrollBars LayoutScrollBars(int cx, int cy, int leftSplitterX, int rightSplitterX) {
  // Both splitter positions are capped at the client edge plus 1. For a client width of 1000 and
  // splitters at 200 and 600, the bars start at 0, 202 and 602 and are 202, 400 and 398 wide, so
  // each begins where the one before ends.
  const int e = std::min(cx + 1, leftSplitterX + 2);
  const int c = std::min(cx + 1, rightSplitterX + 2);
  BarchartScrollBars bars;
  bars.h1 = {0, cy - 14, e, 15};
  bars.v1 = {cx - 14, 0, 15, cy - 13};
  bars.h2 = {e, cy - 14, c - e, 15};
  bars.h3 = {c, cy - 14, cx - c, 15};
  return bars;
}

}  // namespace quel
