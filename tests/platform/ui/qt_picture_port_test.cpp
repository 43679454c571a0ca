// The program's picture port writes each raster format it offers as that
// format: `file` names what was written and Qt reads the size back.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app/picture_port.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/ui/pictures/qt_picture_port.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

std::string FileKind(const std::filesystem::path& file) {
  const std::string command = "file -b '" + file.string() + "'";
  std::string kind;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) kind += buffer;
    ::pclose(pipe);
  }
  return kind;
}

struct PortFormatCase {
  const char* extension;
  const char* kind;  // what `file` says
};

class QtPicturePortFormatTest : public ::testing::TestWithParam<PortFormatCase> {
 protected:
  void SetUp() override {
    TestApp();
    folder_ = std::filesystem::temp_directory_path() / ("quel_picture_port_" + std::string(GetParam().extension));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
};

ScaledPictureRequest PictureRequest(const std::filesystem::path& file, int width, int height, double scale) {
  ScaledPictureRequest request;
  request.file = file;
  request.width = width;
  request.height = height;
  request.scale = scale;
  request.paint = [width, height](ChartCanvas& canvas) {
    canvas.FillRect({0, 0, width, height}, CanvasBrush::Solid(MakeRgb(255, 255, 255)));
    canvas.FillRect({4, 4, width / 2, height / 2}, CanvasBrush::Solid(MakeRgb(200, 30, 30)));
  };
  return request;
}

TEST_P(QtPicturePortFormatTest, WritesTheFormatAtTheScaledSize) {
  const PortFormatCase& c = GetParam();
  const std::filesystem::path file = folder_ / (std::string("graph.") + c.extension);
  QtPicturePort port;
  ASSERT_TRUE(port.SaveScaledPicture(PictureRequest(file, 100, 60, 2.0)));
  EXPECT_NE(FileKind(file).find(c.kind), std::string::npos) << FileKind(file);
  QImageReader reader(QString::fromStdString(file.string()));
  EXPECT_EQ(reader.size(), QSize(200, 120));
}

INSTANTIATE_TEST_SUITE_P(Formats, QtPicturePortFormatTest,
                         ::testing::Values(PortFormatCase{"GIF", "GIF image"}, PortFormatCase{"PNG", "PNG image"},
                                           PortFormatCase{"JPG", "JPEG image"}, PortFormatCase{"BMP", "PC bitmap"},
                                           PortFormatCase{"ICO", "icon"}, PortFormatCase{"PNM", "Netpbm"}),
                         [](const ::testing::TestParamInfo<PortFormatCase>& param) { return std::string(param.param.extension); });

TEST(QtPicturePortTest, TifIsWrittenOnlyWhereQtHasItsWriter) {
  TestApp();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quel_picture_port_tif.TIF";
  std::filesystem::remove(file);
  QtPicturePort port;
  const bool written = port.SaveScaledPicture(PictureRequest(file, 40, 30, 1.0));
  EXPECT_EQ(written, QImageWriter::supportedImageFormats().contains("tiff"));
  EXPECT_EQ(std::filesystem::exists(file), written);
  if (written) {
    EXPECT_NE(FileKind(file).find("TIFF"), std::string::npos);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quel
