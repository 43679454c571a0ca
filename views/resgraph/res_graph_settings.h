#pragma once
// Everything a resource graph shows and how, as the plan stores it: the
// series shown, how periods are combined and accumulated, the value scale,
// the six graph styles, the timescale and its fonts and lines.
#include <array>
#include <cstdint>
#include <string>

#include "core/colour_ref.h"

namespace quel {

class CValueArchive;

// How one series is drawn.
struct ResGraphStyle {
  // 0 bars, 1 steps, 2 line.
  std::uint8_t type = 0;
  // Line style of CreateLineStylePen (0: no outline).
  std::uint8_t line = 0;
  // Pattern 0-10 (0: no fill).
  std::uint8_t fill = 0;
  ColourRef colour = 0;
  friend bool operator==(const ResGraphStyle&, const ResGraphStyle&) = default;
};

// Series indexes of the styles.
enum ResGraphSeries : int {
  kSeriesDowntime = 0,
  kSeriesSupply = 1,
  kSeriesRemaining = 2,
  kSeriesOverDemand = 3,
  kSeriesActual = 4,
  kSeriesBudget = 5,
};

struct ResGraphFont {
  int size = 8;
  std::string face = "Arial";
  // 1 bold, 2 italic, 4 underline (not applied by the graph).
  std::uint8_t style = 0;
  ColourRef colour = 0;
  friend bool operator==(const ResGraphFont&, const ResGraphFont&) = default;
};

struct ResGraphLine {
  ColourRef colour = 0;
  int style = 0;
  friend bool operator==(const ResGraphLine&, const ResGraphLine&) = default;
};

// Vertical lines: Year, Month, Week, Day, Sub Unit, Data Date.
enum ResGraphLineIndex : int { kLineYear = 0, kLineMonth, kLineWeek, kLineDay, kLineSubUnit, kLineDataDate };

struct ResGraphSettings {
  static constexpr int kZoomLevels = 5;

  int firstVisibleDate = 0;
  std::uint32_t showSupply = 1;
  std::uint32_t showRemaining = 1;
  std::uint32_t showOverDemand = 1;
  std::uint32_t showActual = 0;
  std::uint32_t showBudget = 0;
  std::uint32_t showUtilisation = 0;
  // 0 Total, 1 Peak, 2 Average.
  int calculateMode = 0;
  // Upper case accumulates; 'W' from the plan start, 'O' from the data date.
  std::uint16_t accumulateCode = u'o';
  // 'v' units, 'c' costs.
  std::uint16_t valueKind = u'v';
  std::string currentResourceId;
  // Lower case shows downtime; 'b' behind the series, 'f' in front.
  std::uint16_t downtimeCode = u'b';
  // 'a' automatic, 'v' fixed between scaleMinimum and scaleMaximum.
  std::uint16_t scaleMode = u'a';
  double scaleMinimum = 0.0;
  double scaleMaximum = 0.0;
  std::uint32_t ruleLines = 1;
  int ruleLinesEvery = 5;
  std::uint32_t useMinimumScaleUnit = 0;
  double minimumScaleUnit = 1.0;
  int leftPaneWidth = 261;
  std::array<ResGraphStyle, 6> styles{{{1, 0, 8, 0xC0C0C0},
                                       {1, 0, 8, 0x00FF00},
                                       {0, 1, 9, 0x808000},
                                       {0, 1, 9, 0x0000FF},
                                       {0, 1, 9, 0x000000},
                                       {0, 1, 1, 0xC0C0C0}}};
  std::array<double, kZoomLevels> widthFactors{1.0, 1.0, 1.0, 1.0, 1.0};
  ColourRef topColour = 0x000080;
  ColourRef bottomColour = 0x5757FF;
  ResGraphFont minorFont{8, "Arial", 0, 0xFFFFFF};
  ResGraphFont majorFont{12, "Arial", 1, 0xFFBFBF};
  ColourRef linesColour = 0x6E6EFF;
  std::array<ResGraphLine, 6> lines{{{0x808000, 6}, {0x808000, 1}, {0xC0C0C0, 1}, {0xC0C0C0, 0}, {0x808000, 0},
                                     {0x000080, 6}}};
  std::uint32_t synchronise = 0;
  // 1 Hours, 2 Days, 3 Weeks, 4 Months, 5 Years.
  int zoomLevel = 2;
  // 'a' week numbers with dates, 'd' dates only, 'w' week numbers only.
  std::uint16_t displayCode = u'a';
  // 0 the plan's week numbers, else calendar weeks.
  std::uint16_t weekNumberKind = 0;

  bool Accumulating() const { return accumulateCode == u'W' || accumulateCode == u'O'; }
  bool AccumulatingFromPlanStart() const { return accumulateCode == u'W'; }
  bool ShowsCosts() const { return valueKind == u'c'; }
  // The width factor of the zoom level (1 outside 1-5).
  double WidthFactor() const;
  double& WidthFactorRef();

  friend bool operator==(const ResGraphSettings&, const ResGraphSettings&) = default;
};

// The "General", "Graph/sheet", "Graph", "Fonts" and "TimeScale" sections in
// the archive's direction. Loading keeps what a section does not hold and
// mends values that would stop the graph from drawing (a minimum scale unit
// that is not above 0, a zoom level outside 1-5). True when the page-setup
// marker was exchanged, so that the page setup follows.
bool SerializeResGraphSettings(CValueArchive& archive, ResGraphSettings& settings);

}  // namespace quel
