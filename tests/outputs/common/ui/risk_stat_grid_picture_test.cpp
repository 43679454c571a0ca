// The statistics rows drawn through the Qt canvas into a PNG picture, as the
// graph windows' copies and prints use them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "platform/ui/chart_export.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/value_archive.h"
#include "outputs/common/risk_stat_grid.h"
#include "outputs/common/risk_stat_grid_painter.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The width is the sum of the two column widths set below, 180 + 140. The height has to exceed the
// sum of the row heights, or nothing would be left to check under the last row.
constexpr int kWidth = 320;
constexpr int kHeight = 400;

// An exact comparison works because PNG keeps pixels without loss.
bool IsHeadingColour(QRgb pixel) { return QColor(pixel) == QColor(196, 217, 253); }

// Looks for text in a half-open rectangle. The heading shade has a grey value of about 215, far
// above the limit of 128, so shading alone does not count as dark.
bool HasDarkPixel(const QImage& image, int top, int bottom, int left, int right) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (qGray(image.pixel(x, y)) < 128) return true;
  return false;
}

TEST(RiskStatGridPictureTest, TwelveRowsPaintToAPng) {
  TestApp();
  QtTextMeasurer measurer;
  CGridRiskStat grid(measurer);
  grid.SetFont(TextToLogFont("0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#"));
  grid.SetColumnWidth(0, 180);
  grid.SetColumnWidth(1, 140);
  grid.AddRow("Data", "", true, false);
  grid.AddRow("Iterations:", "1000", false, false);
  grid.AddRow("Task existed:", "870", false, false);
  grid.AddRow("Statistics", "", true, false);
  grid.AddRow("Minimum:", "12/03/2025", false, false);
  grid.AddRow("Maximum:", "30/05/2025", false, false);
  grid.AddRow("Mean:", "17/04/2025", false, false);
  grid.AddRow("Std Deviation:", "9.4 days", false, false);
  grid.AddRow("Highlighters", "", true, false);
  grid.AddRow("Deterministic probability:", "24%", false, false);
  // This label has to wrap. It makes the row heights unequal, so the loop below cannot find a row
  // by multiplying its index by one height.
  grid.AddRow("A label long enough to need more than one line in the first column:", "50%", false, true);
  grid.AddRow("80%:", "02/05/2025", false, false);
  ASSERT_EQ(grid.GetRowCount(), 12);
  ASSERT_GT(grid.GetRow(10).lines, 1);

  TempDir folder;
  const auto file = folder.path() / "statistics.png";
  std::string error;
  ASSERT_TRUE(ExportChartPng(file, kWidth, kHeight,
                             [&](ChartCanvas& canvas) { PaintRiskStatGrid(canvas, grid, {0, 0, kWidth, kHeight}); },
                             error))
      << error;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(file.string()), "PNG"));
  EXPECT_EQ(image.width(), kWidth);
  EXPECT_EQ(image.height(), kHeight);

  // Running top edge of the current row, the sum of the heights of the rows above it.
  int top = 0;
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    const RiskStatRow& r = grid.GetRow(row);
    // Heading rows are shaded across the whole width; value rows are white.
    EXPECT_EQ(IsHeadingColour(image.pixel(kWidth - 2, top + 1)), r.heading) << row;
    EXPECT_TRUE(HasDarkPixel(image, top, top + r.height, 0, kWidth / 2)) << "label of row " << row;
    if (!r.merged) {
      // 320 * 180 / 320 is 180, so the search starts where the second column does. Merged rows are
      // left out of this check.
      EXPECT_TRUE(HasDarkPixel(image, top, top + r.height, kWidth * 180 / 320, kWidth)) << "value of row " << row;
    }
    top += r.height;
  }
  // Below the last row nothing is drawn.
  ASSERT_LT(top, kHeight);
  // Starts one pixel lower, so a border line at y = top does not count. The assertion above keeps
  // this range from being empty, which would pass without checking a pixel.
  EXPECT_FALSE(HasDarkPixel(image, top + 1, kHeight, 0, kWidth));
}

}  // namespace
}  // namespace quel
