#pragma once
// Everything a resource sheet shows and how, as the plan stores it: the
// value lines shown and how periods are combined and accumulated, up to
// seven fixed columns of resource fields, the resources shown, the fonts of
// the lines and headings, and the timescale with its fonts and lines.
#include <array>
#include <cstdint>
#include <string>

#include "core/colour_ref.h"
#include "views/barchart/settings/column_def.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

class CValueArchive;

// The value lines of a resource block, in their order everywhere.
enum ResSheetLineKind : int {
  kSheetSupply = 0,
  kSheetRemaining,
  kSheetOverDemand,
  kSheetActual,
  kSheetBudget,
  kSheetUtilisation,
  kSheetLineKinds
};

// The resource fields a fixed column can show.
inline constexpr int kSheetFieldId = 66;
inline constexpr int kSheetFieldDescription = 67;
inline constexpr int kSheetFieldCalendar = 68;
inline constexpr int kSheetFieldCostPerUnit = 69;
inline constexpr int kSheetFieldDefaultLoading = 70;
inline constexpr int kSheetFieldRowDescription = 71;
inline constexpr int kSheetFieldSubResources = 72;
inline constexpr int kSheetFieldUnitOfMeasure = 189;

// How a line kind's text is drawn: one of the eight variants of the sheet
// font (bit 0 bold, 1 italic, 2 underline) in its colour.
struct ResSheetLineFont {
  std::uint8_t variant = 0;
  ColourRef colour = 0;
  friend bool operator==(const ResSheetLineFont&, const ResSheetLineFont&) = default;
};

struct ResSheetSettings {
  static constexpr int kMaxColumns = 7;
  static constexpr int kZoomLevels = 5;

  ResSheetSettings();

  // ---- General
  int firstVisibleDate = 0;

  // ---- Graph (shared with the Graph & Sheet Attributes dialog)
  std::array<std::uint32_t, kSheetLineKinds> showLines{1, 1, 1, 0, 0, 0};
  // 0 Total, 1 Peak, 2 Average.
  int calculateMode = 0;
  // Upper case accumulates; 'W' from the plan start, 'O' from the data date.
  std::uint16_t accumulateCode = u'o';
  // 'v' units, 'c' costs.
  std::uint16_t valueKind = u'v';

  // ---- Columns
  // 1-7 columns in use; the others are kept as they are.
  int columnCount = 2;
  std::array<ColumnDef, kMaxColumns> columns{};
  int fixedAreaWidth = 261;

  // ---- Sheet
  // Kept for the setup dialog; the sheet does not use it.
  int timescaleWidth = 100;
  int decimalPlaces = 2;
  std::uint32_t hideZeros = 0;
  // Resource IDs in display order, one tab between two.
  std::string displayList;

  // ---- Fonts
  std::array<ResSheetLineFont, kSheetLineKinds> lineFonts{
      {{0, 0x808000}, {0, 0xFF0000}, {0, 0x0000FF}, {0, 0x000000}, {0, 0x808080}, {0, 0xFF00FF}}};
  int sheetFontSize = 8;
  std::string sheetFontFace = "Arial";
  int headingFontSize = 8;
  std::string headingFontFace = "Arial";
  std::uint8_t headingFontStyle = 0;

  // ---- TimeScale (the names the resource graph's section uses)
  std::array<double, kZoomLevels> widthFactors{1.0, 1.0, 1.0, 1.0, 1.0};
  std::uint32_t reserved = 0;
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

  bool ShowsLine(int kind) const;
  bool Accumulating() const { return accumulateCode == u'W' || accumulateCode == u'O'; }
  bool ShowsCosts() const { return valueKind == u'c'; }
  // Accumulation on or off; the starting point (the letter) is kept.
  void SetAccumulating(bool on);
  // The width factor of the zoom level (1 outside 1-5).
  double WidthFactor() const;
  double& WidthFactorRef();

  friend bool operator==(const ResSheetSettings&, const ResSheetSettings&) = default;
};

// The "General", "Graph", "Columns", "Sheet", "Fonts" and "TimeScale"
// sections in the archive's direction (the view's filter goes before them,
// its page setup after). Loading keeps what a section does not hold and
// keeps the column count within 1-7 and the unit within 1-5. True when the
// page setup follows.
bool SerializeResSheetSettings(CValueArchive& archive, ResSheetSettings& settings);

}  // namespace quel
