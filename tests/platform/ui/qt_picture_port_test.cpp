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
#include "platform/files/atomic_file.h"
#include "platform/pictures/picture_writers.h"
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
  const char* kind;  // what `file` says; empty where it names none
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
  // By the name: Qt's content sniffing takes a TGA header for a cursor.
  const QByteArray format = QByteArray(c.extension).toLower();
  QImageReader reader(QString::fromStdString(file.string()), format);
  // Qt reads the formats its installed plugins have readers for; the others'
  // sizes are checked field by field in the next test.
  if (QImageReader::supportedImageFormats().contains(format)) {
    const QImage read = reader.read();
    EXPECT_EQ(read.size(), QSize(200, 120)) << reader.errorString().toStdString();
    if (std::string(c.extension) == "TGA") {
      EXPECT_EQ(read.pixel(10, 10), qRgb(200, 30, 30));  // red where the painting put it, so not upside down
      EXPECT_EQ(read.pixel(190, 110), qRgb(255, 255, 255));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, QtPicturePortFormatTest,
                         ::testing::Values(PortFormatCase{"GIF", "GIF image"}, PortFormatCase{"PNG", "PNG image"},
                                           PortFormatCase{"JPG", "JPEG image"}, PortFormatCase{"BMP", "PC bitmap"},
                                           PortFormatCase{"ICO", "icon"}, PortFormatCase{"PNM", "Netpbm"},
                                           PortFormatCase{"TGA", "Targa image"}, PortFormatCase{"PCX", "PCX"},
                                           PortFormatCase{"RAS", "Sun raster"}, PortFormatCase{"WMF", "metafile"},
                                           PortFormatCase{"PGX", ""}, PortFormatCase{"WBMP", ""},
                                           PortFormatCase{"JP2", "JPEG 2000"}, PortFormatCase{"JPC", "JPEG 2000"}),
                         [](const ::testing::TestParamInfo<PortFormatCase>& param) { return std::string(param.param.extension); });

std::string FileBytes(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); }
unsigned Little16(const std::string& b, std::size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
unsigned Little32(const std::string& b, std::size_t at) { return Little16(b, at) | Little16(b, at + 2) << 16; }
unsigned Big32(const std::string& b, std::size_t at) {
  return Byte(b, at) << 24 | Byte(b, at + 1) << 16 | Byte(b, at + 2) << 8 | Byte(b, at + 3);
}

// The headers as the formats' own descriptions lay them out, for a picture
// of 201 x 121 pixels (odd, so that row padding shows), red at the top left.
TEST(QtPicturePortTest, HeadersOfOurOwnFormatsHoldTheirPublishedFields) {
  TestApp();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel_picture_port_headers";
  std::filesystem::create_directories(folder);
  QtPicturePort port;
  const auto save = [&](const char* extension) {
    const std::filesystem::path file = folder / (std::string("h.") + extension);
    EXPECT_TRUE(port.SaveScaledPicture(PictureRequest(file, 201, 121, 1.0))) << extension;
    return FileBytes(file);
  };
  const std::string tga = save("TGA");
  EXPECT_EQ(Byte(tga, 2), 2u);  // uncompressed true colour
  EXPECT_EQ(Little16(tga, 12), 201u);
  EXPECT_EQ(Little16(tga, 14), 121u);
  EXPECT_EQ(Byte(tga, 16), 24u);
  EXPECT_EQ(Byte(tga, 17), 0u);  // bottom row first
  EXPECT_EQ(tga.size(), 18u + 201u * 121u * 3u + 26u);
  EXPECT_EQ(tga.substr(tga.size() - 18), std::string("TRUEVISION-XFILE.\0", 18));
  // The pixel at (4, 4) from the top is stored in row 116, blue, green, red.
  EXPECT_EQ(Byte(tga, 18 + (116 * 201 + 4) * 3 + 2), 200u);
  EXPECT_EQ(Byte(tga, 18 + (116 * 201 + 4) * 3), 30u);

  const std::string pcx = save("PCX");
  EXPECT_EQ(Byte(pcx, 0), 0x0Au);
  EXPECT_EQ(Byte(pcx, 1), 5u);
  EXPECT_EQ(Byte(pcx, 2), 1u);
  EXPECT_EQ(Byte(pcx, 3), 8u);
  EXPECT_EQ(Little16(pcx, 8), 200u);  // last column
  EXPECT_EQ(Little16(pcx, 10), 120u);
  EXPECT_EQ(Byte(pcx, 65), 3u);
  EXPECT_EQ(Little16(pcx, 66), 202u);  // even bytes a line

  const std::string ras = save("RAS");
  EXPECT_EQ(Big32(ras, 0), 0x59A66A95u);
  EXPECT_EQ(Big32(ras, 4), 201u);
  EXPECT_EQ(Big32(ras, 8), 121u);
  EXPECT_EQ(Big32(ras, 12), 24u);
  EXPECT_EQ(Big32(ras, 16), 604u * 121u);  // 603 bytes a row padded to 604
  EXPECT_EQ(Big32(ras, 20), 1u);
  EXPECT_EQ(ras.size(), 32u + 604u * 121u);

  const std::string wbmp = save("WBMP");
  // Type 0, fixed header 0, then 201 and 121 as multi-byte integers.
  EXPECT_EQ(wbmp.substr(0, 5), std::string("\0\0\x81\x49\x79", 5));
  EXPECT_EQ(wbmp.size(), 5u + 26u * 121u);

  const std::string pgx = save("PGX");
  const std::string pgxHeader = "PG ML + 8 201 121\n";
  EXPECT_EQ(pgx.substr(0, pgxHeader.size()), pgxHeader);
  EXPECT_EQ(pgx.size(), pgxHeader.size() + 201u * 121u);

  const std::string wmf = save("WMF");
  EXPECT_EQ(Little16(wmf, 0), 1u);
  EXPECT_EQ(Little16(wmf, 2), 9u);
  EXPECT_EQ(Little16(wmf, 4), 0x0300u);
  EXPECT_EQ(Little32(wmf, 6) * 2, wmf.size());
  // Map mode anisotropic, window origin and extent (height, width).
  EXPECT_EQ(Little16(wmf, 22), 0x0103u);
  EXPECT_EQ(Little16(wmf, 24), 8u);
  EXPECT_EQ(Little16(wmf, 30), 0x020Bu);
  EXPECT_EQ(Little16(wmf, 40), 0x020Cu);
  EXPECT_EQ(Little16(wmf, 42), 121u);
  EXPECT_EQ(Little16(wmf, 44), 201u);
  // The stretched bitmap: its size is the header's largest record.
  const std::size_t stretch = 46;
  EXPECT_EQ(Little32(wmf, stretch), Little32(wmf, 12));
  EXPECT_EQ(Little16(wmf, stretch + 4), 0x0F43u);
  EXPECT_EQ(Little32(wmf, stretch + 6), 0x00CC0020u);
  const std::size_t info = stretch + 6 + 4 + 2 * 9;
  EXPECT_EQ(Little32(wmf, info), 40u);
  EXPECT_EQ(Little32(wmf, info + 4), 201u);
  EXPECT_EQ(Little32(wmf, info + 8), 121u);
  EXPECT_EQ(Little16(wmf, info + 14), 24u);
  EXPECT_EQ(Little32(wmf, info + 20), 604u * 121u);
  EXPECT_EQ(stretch + Little32(wmf, stretch) * 2, wmf.size() - 6);
  // The end record.
  EXPECT_EQ(Little32(wmf, wmf.size() - 6), 3u);
  EXPECT_EQ(Little16(wmf, wmf.size() - 2), 0u);

  if (JpegTwoThousandAvailable()) {
    const std::string jp2 = save("JP2");
    EXPECT_EQ(jp2.substr(0, 12), std::string("\0\0\0\x0CjP  \r\n\x87\n", 12));
    const std::string jpc = save("JPC");
    // Start of code stream, then the image size marker with its size.
    EXPECT_EQ(jpc.substr(0, 4), std::string("\xFF\x4F\xFF\x51", 4));
    EXPECT_EQ(Big32(jpc, 8), 201u);
    EXPECT_EQ(Big32(jpc, 12), 121u);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

TEST(QtPicturePortTest, AnExtensionNoWriterKnowsWritesNothing) {
  TestApp();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quel_picture_port.xyz";
  std::filesystem::remove(file);
  QtPicturePort port;
  EXPECT_FALSE(port.SaveScaledPicture(PictureRequest(file, 40, 30, 1.0)));
  EXPECT_FALSE(std::filesystem::exists(file));
}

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
