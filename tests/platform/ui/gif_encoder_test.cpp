// Our GIF encoder read back by Qt's GIF reader: pictures of few colours
// come back exactly, pictures of many through the colour cube, and every
// size of LZW code table (small pictures to ones that clear the table).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/drawing/gif_encoder.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

QImage ReadGif(const std::string& bytes) {
  QImage image;
  image.loadFromData(QByteArray::fromStdString(bytes), "GIF");
  return image;
}

struct GifCase {
  const char* name;
  int width;
  int height;
  int colours;  // distinct colours drawn
};

class GifEncoderTest : public ::testing::TestWithParam<GifCase> {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_P(GifEncoderTest, QtReadsThePictureBack) {
  const GifCase& c = GetParam();
  std::vector<std::uint32_t> pixels;
  // Runs and noise, so that the code table fills and is cleared.
  std::uint32_t seed = 12345;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int colour = (x / 3 + y + static_cast<int>(seed >> 28)) % c.colours;
      pixels.push_back(static_cast<std::uint32_t>(colour * 0x010305) & 0xFFFFFFu);
    }
  const std::string gif = EncodeGif(c.width, c.height, pixels);
  ASSERT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.back(), ';');
  const QImage image = ReadGif(gif);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.width(), c.width);
  ASSERT_EQ(image.height(), c.height);
  int worst = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const QColor got(image.pixel(x, y));
      const std::uint32_t want = pixels[static_cast<std::size_t>(y * c.width + x)];
      const int d = std::abs(got.red() - static_cast<int>(want >> 16 & 0xFF)) +
                    std::abs(got.green() - static_cast<int>(want >> 8 & 0xFF)) +
                    std::abs(got.blue() - static_cast<int>(want & 0xFF));
      worst = std::max(worst, d);
    }
  // Exact with few colours; within the cube's half step otherwise.
  if (c.colours <= 256) EXPECT_EQ(worst, 0);
  else EXPECT_LE(worst, 3 * 26);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifEncoderTest,
                         ::testing::Values(GifCase{"OnePixel", 1, 1, 1}, GifCase{"TwoColours", 17, 5, 2},
                                           GifCase{"ChartLike", 640, 400, 12}, GifCase{"FullPalette", 300, 200, 256},
                                           GifCase{"ManyColours", 320, 240, 700}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(GifEncoderInput, MismatchedOrEmptyPicturesGiveNothing) {
  EXPECT_TRUE(EncodeGif(0, 5, {}).empty());
  EXPECT_TRUE(EncodeGif(2, 2, std::vector<std::uint32_t>(3, 0)).empty());
  EXPECT_TRUE(EncodeGif(70000, 1, std::vector<std::uint32_t>(70000, 0)).empty());
}

}  // namespace
}  // namespace quel
