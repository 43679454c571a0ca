/*
 * Translates the chart's settings and geometry into a timescale header, and supplies the rounding
 * and step sizes used to scroll the dates. The header is filled in two stages, with the parts
 * common to screen and print first. The snap and step functions depend on the same zoom level and
 * timescale style, so a new level or style has to be considered in all three.
 */
#include "views/barchart/geometry/barchart_timescale.h"

#include "platform/drawing/line_style_pen.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

TimescaleHeader MakeBarchartTimescaleHeader(const BarchartSettings& settings, const BarchartGeometry& geometry,
                                            const TimescalePlan& plan, bool printing, bool synchronised) {
  TimescaleHeader header;
  // Only the address is stored, so the plan must outlive the header.
  header.pDoc = &plan;
  header.bPrinting = printing;
  header.nUnit = settings.m_zoomLevel;
  header.chStyle = settings.m_timescaleStyle;
  header.bCalendarWeeks = settings.m_calendarWeekNumbers != 0;
  header.clrTop = settings.m_timescaleColour1;
  header.clrBottom = settings.m_timescaleColour2;
  header.clrText = settings.m_timescaleLowerTextColour;
  header.clrTopText = settings.m_timescaleTopTextColour;
  header.clrLines = settings.m_timescaleLineColour;
  header.nTiers = settings.m_timescaleStyle == u'a' ? 3 : 2;
  for (std::size_t i = 0; i < header.pGridLines.size(); ++i) {
    const TimescaleLine& line = settings.m_timescaleLines[i];
    // A line style that yields no pen gets the null pen, so the slot is still set.
    if (!CreateLineStylePen(header.pGridLines[i], line.style, line.colour, false))
      header.pGridLines[i] = CanvasPen::Null();
  }
  if (printing) return header;
  const int level = settings.m_zoomLevel;
  // Levels 1 to 5 map to array slots 0 to 4; any other level falls back to a scale of 1.0 and
  // never indexes the array.
  header.dScale = level >= 1 && level <= 5 ? settings.m_zoomScale[static_cast<std::size_t>(level - 1)] : 1.0;
  header.nHeight = geometry.m_headerHeight;
  header.nFirstTime = geometry.m_firstVisibleTime;
  header.nLastTime = geometry.m_lastVisibleTime;
  header.nTextHeight = geometry.m_timescaleLowerLineHeight;
  header.nTopTextHeight = geometry.m_timescaleTopLineHeight;
  header.pFont = geometry.fonts.timescaleLowerFont;
  header.pTopFont = geometry.fonts.timescaleTopFont;
  header.nBottom = geometry.m_chartHeight;
  header.nUnitWidth = geometry.m_timescaleCharWidth;
  header.bSynchronised = synchronised;
  header.nLeft = geometry.m_leftSplitterX;
  header.nRight = geometry.m_rightSplitterX;
  header.nClipRight = geometry.m_chartWidth;
  return header;
}

int SnapFirstVisibleTime(const BarchartSettings& settings, const TimescalePlan& plan, int firstTime) {
  return RoundToUnit(plan, firstTime, settings.m_zoomLevel, settings.m_timescaleStyle);
}

int BarchartTimeStep(const BarchartSettings& settings, int unitsPerDay, bool left, bool page) {
  const int d = unitsPerDay;
  switch (settings.m_zoomLevel) {
    case 1: return page ? d : 1;
    case 2: return page ? 7 * d : d;
    case 3: return page ? 28 * d : 7 * d;
    default: break;
  }
  // Reached only when the zoom level is not 1, 2 or 3, so style 'd' has no effect on those. The
  // steps differ by direction: 32 days on is longer than any month and 366 covers a leap year,
  // while going back uses 30 and 364.
  if (settings.m_timescaleStyle == u'd') return page ? (left ? 364 : 366) * d : (left ? 30 : 32) * d;
  // At level 5 a page is four arrow steps (336 / 84); otherwise it is twelve (336 / 28).
  return page ? 336 * d : (settings.m_zoomLevel == 5 ? 84 : 28) * d;
}

}  // namespace quel
