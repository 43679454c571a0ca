// The date header drawn through Qt with real fonts into PNG files, one per
// unit and style.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/application_context.h"
#include "model/dates/plan_dates.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_text_measurer.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/barchart_timescale.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 160;

// Each run gets a unit number and a style letter; the fixture supplies the plan and its dates, and
// the body does the drawing and the pixel checks.
class TimescaleHeaderPng : public ::testing::TestWithParam<std::tuple<int, char>> {
 protected:
  TimescaleHeaderPng() : dates_(context_, Settings()) {
    TestApp();
    // The plan only points at the fixture's own dates_, so both have to live equally long, as they
    // do here as members.
    plan_.dates = &dates_;
    // 504 hours at 24 to the day is 21 days after the axis start of 1 January 2024.
    plan_.planStart = 3 * 24 * 7;  // Monday 22 January 2024, in hours
    plan_.fiscalStartOffset = 3;
  }
  static PlanDateSettings Settings() {
    PlanDateSettings settings = MakePlanDateSettings();
    // With 24 sub-units a day a time value counts hours, which the plan start and the first
    // visible time rely on.
    settings.numOfSubUnits = 24;
    settings.timeAxisStartYear = 2024;
    settings.timeAxisStartMonth = 1;
    return settings;
  }

  // Has to stay above dates_: members are built in declaration order, and dates_ is constructed
  // from it.
  ApplicationContext context_;
  PlanDates dates_;
  TimescalePlan plan_;
};

// A ColourRef is read here with red in its lowest byte, then green, then blue, while QRgb has red
// above green and blue, so the two are compared channel by channel. For example 0x0000FF is pure
// red here. The tolerance is inclusive and applies to each channel by itself.
bool Near(QRgb pixel, ColourRef colour, int tolerance) {
  const QColor c(pixel);
  return std::abs(c.red() - static_cast<int>(colour & 0xFF)) <= tolerance &&
         std::abs(c.green() - static_cast<int>((colour >> 8) & 0xFF)) <= tolerance &&
         std::abs(c.blue() - static_cast<int>((colour >> 16) & 0xFF)) <= tolerance;
}

TEST_P(TimescaleHeaderPng, DrawsItsTiersOnTheGradient) {
  const auto [unit, style] = GetParam();
  BarchartSettings settings;
  settings.m_zoomLevel = unit;
  settings.m_timescaleStyle = static_cast<char16_t>(style);
  settings.m_leftSplitterX = 20;
  settings.m_rightSplitterX = kWidth - 20;
  // Grey has three equal channels, so the grid search near the end can look for the same 0x808080.
  for (TimescaleLine& line : settings.m_timescaleLines) line = {0x808080, 3};
  QtTextMeasurer measurer;
  BarchartGeometry geometry;
  geometry.RecalcFonts(settings, measurer, true);
  geometry.m_leftSplitterX = settings.m_leftSplitterX;
  geometry.m_rightSplitterX = settings.m_rightSplitterX;
  geometry.SetClientSize(kWidth + 14, kHeight + 14, false);
  // 24 * 45 + 7 is 1087 hours, 07:00 on 15 February 2024, so the snap is given a time off a day
  // boundary.
  geometry.m_firstVisibleTime = SnapFirstVisibleTime(settings, plan_, 24 * 45 + 7);
  geometry.UpdateTimeScale(settings, dates_.GetUnitsPerDay());
  const TimescaleHeader header = MakeBarchartTimescaleHeader(settings, geometry, plan_, false, false);
  // The checks below read row nHeight - 2, which a header without height would put outside the
  // picture.
  ASSERT_GT(header.nHeight, 20);

  TempDir dir;
  const std::string name = "timescale-" + std::to_string(unit) + "-" + style + ".png";
  const std::filesystem::path file = dir.path() / name;
  std::string error;
  const auto paint = [&](ChartCanvas& canvas) { DrawTimescaleHeader(header, canvas, geometry.m_leftSplitterX + 4); };
  ASSERT_TRUE(ExportChartPng(file, kWidth, kHeight, paint, error)) << error;
  // QUEL_KEEP_PNG names a folder to keep the pictures in for a look.
  if (const char* keep = std::getenv("QUEL_KEEP_PNG")) {
    // This overload throws if the copy fails, so the folder must exist already; a picture from an
    // earlier run is replaced.
    std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  const QImage image(QString::fromStdString(file.string()));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(kWidth, kHeight));

  // Left of the chart area nothing is drawn; the band's corners carry the
  // gradient's ends.
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
  // Column 870 lies 10 pixels inside the right splitter at 880. The lower sample is one row above
  // the band's last, and gets the wider tolerance.
  EXPECT_TRUE(Near(image.pixel(kWidth - 30, 0), settings.m_timescaleColour1, 12));
  EXPECT_TRUE(Near(image.pixel(kWidth - 30, header.nHeight - 2), settings.m_timescaleColour2, 40));
  // Labels: light text pixels inside the band.
  int light = 0;
  for (int y = 0; y < header.nHeight; ++y) {
    for (int x = 30; x < kWidth - 30; ++x) {
      const QColor c(image.pixel(x, y));
      if (c.green() > 180 && c.blue() > 180) ++light;
    }
  }
  EXPECT_GT(light, 50);
  // Grid lines run on below the header; the band stops at the chart's right.
  int grid = 0;
  // (Dotted lines: look at two rows.)
  for (int x = 30; x < kWidth - 30; ++x) {
    // Rows 140 and 141 are both tried, since a dot pattern may have its gap on one of them.
    for (int y : {kHeight - 20, kHeight - 19}) grid += Near(image.pixel(x, y), 0x808080, 30) ? 1 : 0;
  }
  EXPECT_GT(grid, 0);
  EXPECT_EQ(image.pixel(kWidth - 10, 5), qRgb(255, 255, 255));
}

// Five units times three styles make 15 tests.
INSTANTIATE_TEST_SUITE_P(UnitsAndStyles, TimescaleHeaderPng,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Values('a', 'w', 'd')),
                         [](const auto& param) {
                           // Gives names such as Unit1_a; test names may hold only letters, digits
                           // and underscores. Adding the char itself appends the letter, not its
                           // code.
                           return "Unit" + std::to_string(std::get<0>(param.param)) + "_" + std::get<1>(param.param);
                         });

}  // namespace
}  // namespace quel
