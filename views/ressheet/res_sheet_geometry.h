#pragma once
// The resource sheet's geometry: its fonts and pixel metrics, the graph
// settings the shared series and timescale code read, and how many lines a
// resource's block has.
#include <array>

#include "platform/log_font.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

class TextMeasurer;
struct ResSheetSettings;

// The row-header box left of the fixed columns and the scroll bars' size.
inline constexpr int kResSheetRowHeaderWidth = 14;
inline constexpr int kResSheetScrollBarSize = 14;

struct ResSheetMetrics {
  // The eight variants of the sheet font (bit 0 bold, 1 italic, 2 underline).
  std::array<LOGFONT, 8> sheetFonts{};
  LOGFONT headingFont{};
  // Sheet font variant 0 height + 2, and the width of its "0".
  int lineHeight = 16;
  int charWidth = 7;
  // The width a period needs for a value of three whole digits and the
  // sheet's decimals to show, with the half character kept free at its right.
  int valueWidth = 0;
  int headingLineHeight = 16;
  // The timescale's fonts and bands; its header height is raised to two
  // heading lines.
  ResGraphMetrics timescale;
  int headerHeight = 0;
};

ResSheetMetrics ComputeResSheetMetrics(const ResSheetSettings& settings, const TextMeasurer& measurer);

// The sheet's settings as the resource graph's series, period grid and
// timescale header read them.
ResGraphSettings ResSheetGraphSettings(const ResSheetSettings& settings);

// Pixels per sub-unit of the period area: the timescale's own scale, widened
// where a period would be too narrow for a value of `valueWidth` (at the
// timescale's scale alone a day or an hour is three digits wide, so every
// cell showed the too-wide mark instead of its value).
double ResSheetPixelsPerSubUnit(const ResSheetSettings& settings, const ResSheetMetrics& metrics, int subUnitsPerDay);

// The shown value lines; at least 1, so that steps and hit tests of a sheet
// showing none still move by whole resources.
int ResSheetLinesPerResource(const ResSheetSettings& settings);

}  // namespace quel
