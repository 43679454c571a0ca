/*
 * Checks the graph's layout arithmetic on plain settings, without a plan or a view: pixel widths,
 * the last visible date, header metrics and scroll steps. Expected values are worked out from
 * fixed character sizes, so installed fonts do not matter.
 */
#include "views/resgraph/res_graph_geometry.h"

#include <gtest/gtest.h>

#include "platform/drawing/text_measurer.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {
namespace {

TEST(ResGraphGeometry, PixelsPerSubUnitAtEachZoomLevel) {
  struct Case {
    int zoom;
    int subUnitsPerDay;
    double pixels;
  };
  // 7-pixel characters.
  const Case cases[] = {{2, 1, 21.0}, {3, 1, 4.0}, {4, 1, 1.0}, {5, 1, 0.5}, {1, 24, 21.0}, {2, 24, 21.0 / 24}};
  // At zoom 2 a day is 21 pixels wide, so 24 sub-units get 21 / 24 each; at zoom 1 the 21 pixels
  // belong to one sub-unit.
  for (const Case& c : cases) {
    ResGraphSettings settings;
    settings.zoomLevel = c.zoom;
    EXPECT_DOUBLE_EQ(ResGraphPixelsPerSubUnit(settings, 7, c.subUnitsPerDay), c.pixels) << c.zoom;
  }
  ResGraphSettings stretched;
  // Index 1 is the factor for the default zoom level, doubling 21 to 42.
  stretched.widthFactors[1] = 2.0;
  EXPECT_DOUBLE_EQ(ResGraphPixelsPerSubUnit(stretched, 7, 1), 42.0);
}

TEST(ResGraphGeometry, TheLastVisibleDateTruncatesTheWidthInSubUnitsPlusOne) {
  EXPECT_EQ(ResGraphLastVisibleDate(100, 801, 261, 21.0), 100 + 26);  // 540 / 21 + 1 = 26.7
  // 540 / 4 + 1 is exactly 136, so nothing is cut off here.
  EXPECT_EQ(ResGraphLastVisibleDate(100, 801, 261, 4.0), 100 + 136);
}

TEST(ResGraphGeometry, MetricsOfTheDefaultFonts) {
  const FixedTextMeasurer measurer(7, 14);
  ResGraphSettings settings;
  ResGraphMetrics metrics = ComputeResGraphMetrics(settings, measurer);
  EXPECT_EQ(metrics.charWidth, 7);
  // The 14-pixel text height plus 2; three such rows make 48, two make 32.
  EXPECT_EQ(metrics.minorLineHeight, 16);
  EXPECT_EQ(metrics.headerRows, 3);
  EXPECT_EQ(metrics.headerHeight, 48);
  EXPECT_EQ(metrics.minorFont.lfHeight, -11);  // 8 points at 96 dpi
  settings.displayCode = u'd';
  metrics = ComputeResGraphMetrics(settings, measurer);
  EXPECT_EQ(metrics.headerRows, 2);
  EXPECT_EQ(metrics.headerHeight, 32);
}

TEST(ResGraphGeometry, PeriodsAndTimeStepsByZoomAndDisplay) {
  struct Case {
    int zoom;
    char16_t code;
    int kind;
    int length;
    ResGraphScrollSteps steps;
  };
  // Four sub-units a day keep days and sub-units apart: a week is 28, not 7.
  const int s = 4;
  const Case cases[] = {
      {1, u'a', 1, 1, {1, s, 0}},
      {2, u'a', 2, s, {s, 7 * s, 0}},
      {3, u'd', 3, 7 * s, {7 * s, 28 * s, 0}},
      {4, u'd', 4, -1, {32 * s, 366 * s, 2 * s}},
      {5, u'd', 5, -1, {32 * s, 366 * s, 2 * s}},
      {4, u'a', 6, 28 * s, {28 * s, 336 * s, 0}},
      {5, u'w', 7, 84 * s, {84 * s, 336 * s, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResGraphPeriodKind(c.zoom, c.code), c.kind) << c.zoom;
    // Uses the expected kind, so a wrong ResGraphPeriodKind does not also fail the length; -1
    // marks kinds without a fixed length.
    EXPECT_EQ(ResGraphPeriodLength(c.kind, s), c.length) << c.zoom;
    const ResGraphScrollSteps steps = ResGraphTimeSteps(c.zoom, c.code, s);
    EXPECT_EQ(steps.line, c.steps.line) << c.zoom;
    EXPECT_EQ(steps.page, c.steps.page) << c.zoom;
    EXPECT_EQ(steps.backOff, c.steps.backOff) << c.zoom;
  }
}

}  // namespace
}  // namespace quel
