/*
 * Turns the resource graph's settings into the numbers that place it on screen: header heights,
 * the time scale, the last visible date, and the lengths of periods and scroll steps. The
 * functions keep no state, but their results feed each other: the character width from the metrics
 * goes into the scale, and the scale into the last visible date. Zoom levels are clamped and a day
 * counts as at least one sub-unit, so out-of-range settings still give usable divisors and table
 * indexes.
 */
#include "views/resgraph/res_graph_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {

namespace {

constexpr std::array<double, 5> kZoomBase = {3.0, 3.0, 4.0, 4.0, 2.0};

// A 10 point font at 96 dpi gives -(960 + 36) / 72 = -13; a negative LOGFONT height asks for
// character height rather than cell height.
LOGFONT MakeFont(const ResGraphFont& font) {
  LOGFONT made;
  // -(dpi x points + 36) / 72, truncated toward zero; underline is not applied.
  CreateSimpleFont(made, -(kResGraphDpi * font.size + 36) / 72, (font.style & 1U) != 0, (font.style & 2U) != 0,
                   false, false, font.face);
  return made;
}

bool ShowsWeekNumbers(char16_t displayCode) { return displayCode == u'a' || displayCode == u'w'; }

}  // namespace

ResGraphMetrics ComputeResGraphMetrics(const ResGraphSettings& settings, const TextMeasurer& measurer) {
  ResGraphMetrics metrics;
  metrics.minorFont = MakeFont(settings.minorFont);
  metrics.majorFont = MakeFont(settings.majorFont);
  metrics.charWidth = std::max(measurer.TextWidth(metrics.minorFont, "0"), 1);
  metrics.minorLineHeight = measurer.Metrics(metrics.minorFont).height + 2;
  metrics.majorLineHeight = measurer.Metrics(metrics.majorFont).height + 2;
  metrics.headerRows = settings.displayCode == u'a' ? 3 : 2;
  metrics.headerHeight = (metrics.headerRows - 1) * metrics.minorLineHeight + metrics.majorLineHeight;
  return metrics;
}

// The base is the width of one period in characters, and the divisor the sub-units it is spread
// over. At level 3 with 8 sub-units a day, width factor 1 and 7 pixel characters, that is 4 * 7 /
// 56 = 0.5 pixels. Level 5 keeps the divisor of level 4 with half its base, so it is half as wide.
double ResGraphPixelsPerSubUnit(const ResGraphSettings& settings, int charWidth, int subUnitsPerDay) {
  const int level = std::clamp(settings.zoomLevel, 1, ResGraphSettings::kZoomLevels);
  const double s = std::max(subUnitsPerDay, 1);
  const std::array<double, 5> divisor = {1.0, s, 7.0 * s, 28.0 * s, 28.0 * s};
  const auto index = static_cast<std::size_t>(level - 1);
  return kZoomBase[index] * settings.WidthFactor() * charWidth / divisor[index];
}

int ResGraphLastVisibleDate(int firstVisible, int clientWidth, int leftPaneWidth, double pixelsPerSubUnit) {
  // Written as a negated test so that NaN is caught along with zero and negative scales.
  if (!(pixelsPerSubUnit > 0.0)) return firstVisible;
  const double span = std::trunc((clientWidth - leftPaneWidth) / pixelsPerSubUnit + 1.0);
  // The clamp keeps the span within int before the cast, which would otherwise be undefined for a
  // very small scale.
  return firstVisible + static_cast<int>(std::clamp(span, -1e9, 1e9));
}

int ResGraphPeriodKind(int zoomLevel, char16_t displayCode) {
  const int level = std::clamp(zoomLevel, 1, ResGraphSettings::kZoomLevels);
  if (ShowsWeekNumbers(displayCode) && level == 4) return 6;
  if (ShowsWeekNumbers(displayCode) && level == 5) return 7;
  return level;
}

int ResGraphPeriodLength(int periodKind, int subUnitsPerDay) {
  const int s = std::max(subUnitsPerDay, 1);
  switch (periodKind) {
    case 1: return 1;
    case 2: return s;
    case 3: return 7 * s;
    case 6: return 28 * s;
    case 7: return 84 * s;
    default: return -1;
  }
}

ResGraphScrollSteps ResGraphTimeSteps(int zoomLevel, char16_t displayCode, int subUnitsPerDay) {
  const int s = std::max(subUnitsPerDay, 1);
  switch (std::clamp(zoomLevel, 1, ResGraphSettings::kZoomLevels)) {
    case 1: return {1, s, 0};
    case 2: return {s, 7 * s, 0};
    case 3: return {7 * s, 28 * s, 0};
    default: break;
  }
  // 32 days is longer than any month, so a step on from the first of a month always lands in the
  // next one.
  if (!ShowsWeekNumbers(displayCode)) return {32 * s, 366 * s, 2 * s};
  return zoomLevel == 4 ? ResGraphScrollSteps{28 * s, 336 * s, 0} : ResGraphScrollSteps{84 * s, 336 * s, 0};
}

}  // namespace quel
