/*
 * Measures the sheet's fonts and derives its row, header and period sizes from them.
 * ComputeResSheetMetrics comes first, since the horizontal scale needs the value width and the
 * timescale character width it finds. The timescale itself is measured by the resource graph's
 * code, which reads the sheet's settings through a converted copy. Sheet and timescale end up with
 * one common header height.
 */
#include "views/ressheet/res_sheet_geometry.h"

#include <algorithm>
#include <string>

#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

namespace {

LOGFONT MakeSheetFont(int size, const std::string& face, unsigned style) {
  LOGFONT made;
  // Points become pixels, and the added 36, half of 72, rounds to the nearest: at 96 dots per
  // inch, 10 points give (960 + 36) / 72 = 13. The minus sign asks for a character height rather
  // than a cell height.
  CreateSimpleFont(made, -(kResGraphDpi * size + 36) / 72, (style & 1U) != 0, (style & 2U) != 0, (style & 4U) != 0,
                   false, face);
  return made;
}

}  // namespace

ResSheetMetrics ComputeResSheetMetrics(const ResSheetSettings& settings, const TextMeasurer& measurer) {
  ResSheetMetrics metrics;
  // The index is used as the style bits, so the array can later be indexed directly by a style.
  for (unsigned variant = 0; variant < metrics.sheetFonts.size(); ++variant)
    metrics.sheetFonts[variant] = MakeSheetFont(settings.sheetFontSize, settings.sheetFontFace, variant);
  // The mask keeps bold and italic and drops underline from the heading.
  metrics.headingFont = MakeSheetFont(settings.headingFontSize, settings.headingFontFace,
                                      settings.headingFontStyle & 3U);
  metrics.lineHeight = measurer.Metrics(metrics.sheetFonts[0]).height + 2;
  metrics.charWidth = std::max(measurer.TextWidth(metrics.sheetFonts[0], "0"), 1);
  std::string sample = "000";
  // Two decimals make the sample "000.00". The cap of 15 limits how wide a large setting can make
  // the periods.
  if (settings.decimalPlaces > 0) sample += "." + std::string(static_cast<std::size_t>(std::min(settings.decimalPlaces, 15)), '0');
  // One pixel more than the cell's own test asks, as the cells' edges are
  // whole pixels of a fractional scale.
  metrics.valueWidth = measurer.TextWidth(metrics.sheetFonts[0], sample) + metrics.charWidth / 2 + 2;
  metrics.headingLineHeight = measurer.Metrics(metrics.headingFont).height + 2;
  metrics.timescale = ComputeResGraphMetrics(ResSheetGraphSettings(settings), measurer);
  // The larger height is written back to the timescale, so its bands and the two-line column
  // headings fill the same header.
  metrics.headerHeight = std::max(metrics.timescale.headerHeight, 2 * metrics.headingLineHeight);
  metrics.timescale.headerHeight = metrics.headerHeight;
  return metrics;
}

double ResSheetPixelsPerSubUnit(const ResSheetSettings& settings, const ResSheetMetrics& metrics, int subUnitsPerDay) {
  const int d = std::max(subUnitsPerDay, 1);
  const double scale = ResGraphPixelsPerSubUnit(ResSheetGraphSettings(settings), metrics.timescale.charWidth, d);
  // The shortest period sets the scale, so any longer one has room as well. A result of 0 or less
  // marks periods without a fixed length.
  int shortest = ResGraphPeriodLength(ResGraphPeriodKind(settings.zoomLevel, settings.displayCode), d);
  // Calendar months and years: their shortest.
  if (shortest <= 0) shortest = (settings.zoomLevel >= ResSheetSettings::kZoomLevels ? 365 : 28) * d;
  // For months at one sub-unit a day and a value width of 56, the scale is at least 56 / 28 = 2
  // pixels. The cast keeps the fraction that an integer division would lose.
  return std::max(scale, static_cast<double>(metrics.valueWidth) / shortest);
}

// Remaining is switched on in the returned copy only. The sheet's own settings stay unchanged, so
// its Remaining line remains hidden when the user hid it, while the series it is needed for are
// still computed.
ResGraphSettings ResSheetGraphSettings(const ResSheetSettings& settings) {
  ResGraphSettings graph;
  graph.firstVisibleDate = settings.firstVisibleDate;
  graph.showSupply = settings.showLines[kSheetSupply];
  graph.showRemaining = settings.showLines[kSheetRemaining];
  graph.showOverDemand = settings.showLines[kSheetOverDemand];
  graph.showActual = settings.showLines[kSheetActual];
  graph.showBudget = settings.showLines[kSheetBudget];
  graph.showUtilisation = settings.showLines[kSheetUtilisation];
  // Over-demand and % Utilised are read from Remaining.
  if (graph.showOverDemand != 0 || graph.showUtilisation != 0) graph.showRemaining = 1;
  graph.calculateMode = settings.calculateMode;
  graph.accumulateCode = settings.accumulateCode;
  graph.valueKind = settings.valueKind;
  graph.widthFactors = settings.widthFactors;
  graph.topColour = settings.topColour;
  graph.bottomColour = settings.bottomColour;
  graph.minorFont = settings.minorFont;
  graph.majorFont = settings.majorFont;
  graph.linesColour = settings.linesColour;
  graph.lines = settings.lines;
  graph.synchronise = settings.synchronise;
  graph.zoomLevel = settings.zoomLevel;
  graph.displayCode = settings.displayCode;
  graph.weekNumberKind = settings.weekNumberKind;
  return graph;
}

// Counts by ShowsLine, the same test the export uses to choose its lines.
int ResSheetLinesPerResource(const ResSheetSettings& settings) {
  int lines = 0;
  for (int kind = 0; kind < kSheetLineKinds; ++kind)
    if (settings.ShowsLine(kind)) ++lines;
  return std::max(lines, 1);
}

}  // namespace quel
