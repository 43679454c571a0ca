// A graph window's picture saved as an image file.
#include "views/common/ui/save_picture_image.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/drawing/chart_canvas.h"
#include "platform/ui/chart_export.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Draws a 200 by 100 chart into an SVG file, hands its text to SaveMetafileAsImage and reads the
// saved images back with QImage. SetUp fills svg before each test, so they all start from the same
// picture, each with a folder of its own. The tests check the name and size of a saved image, and
// that a failed save returns false and leaves no file.
class SavePictureImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    const auto file = dir.path() / "source.svg";
    std::string error;
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with an svg
    // that was not filled.
    ASSERT_TRUE(ExportChartSvg(file, 200, 100, "Chart", [](ChartCanvas& c) {
      c.FillRect({0, 0, 100, 100}, CanvasBrush::Solid(0xFF));
    }, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    svg = text.str();
  }

  TempDir dir;
  std::string svg;
};

TEST_F(SavePictureImageTest, TheFormatsLettersAreAppendedToAnyPath) {
  const std::string path = (dir.path() / "graph.png").string();
  std::string report;
  // The suffix follows the whole path, even one that already has an extension: graph.png in format
  // 2 becomes graph.png.JPG, and graph.png itself must not appear.
  ASSERT_TRUE(SaveMetafileAsImage(svg, path, 2, 1, 0, 0, &report)) << report;
  const QImage jpg(QString::fromStdString(path + ".JPG"));
  ASSERT_FALSE(jpg.isNull());
  EXPECT_EQ(jpg.size(), QSize(200, 100));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SavePictureImageTest, WithoutAScaleTheGivenWidthSetsTheSize) {
  const std::string path = (dir.path() / "sized").string();
  ASSERT_TRUE(SaveMetafileAsImage(svg, path, 3, 0, 400, 200));
  EXPECT_EQ(QImage(QString::fromStdString(path + ".PNG")).size(), QSize(400, 200));
}

TEST_F(SavePictureImageTest, FailuresAnswerFalseAndWriteNothing) {
  const std::string path = (dir.path() / "bad").string();
  // A temporary folder of the test's own, so other programs' files do not count.
  const TempDir temporary;
  // A null QByteArray means the variable was not set, which is not the same as set but empty. The
  // restore at the end depends on this difference.
  const QByteArray oldTemporary = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(temporary.path().string()));
  std::string report;
  EXPECT_FALSE(SaveMetafileAsImage(svg, path, 15, 1, 0, 0, &report));
  EXPECT_FALSE(SaveMetafileAsImage(svg, path, -1, 1, 0, 0, &report));
  EXPECT_FALSE(SaveMetafileAsImage("not a picture", path, 3, 1, 0, 0, &report));
  EXPECT_FALSE(report.empty());
  EXPECT_FALSE(SaveMetafileAsImage("not a picture", path, 3, 0, 100, 100, &report));
  EXPECT_FALSE(std::filesystem::exists(path + ".PNG"));
  // The same path and format succeed once the picture is good, so the refusals above came from
  // their arguments.
  EXPECT_TRUE(SaveMetafileAsImage(svg, path, 3, 1, 0, 0, &report)) << report;
  if (oldTemporary.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", oldTemporary);
  }
  // Nothing is left behind in the temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

}  // namespace
}  // namespace quel
