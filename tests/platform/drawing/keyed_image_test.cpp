/*
 * Draws small bitmaps with one colour left out and checks which pixels reach the canvas. Each
 * bitmap is built as BMP bytes, read into a CDIB and drawn onto a RecordingCanvas, whose filled
 * rectangles are then compared as runs of one colour.
 */
#include "platform/drawing/keyed_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drawing/dib.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/platform/drawing/bmp_builder.h"

namespace quel {
namespace {

constexpr ColourRef kKey = 0xFF00FF;
constexpr ColourRef kRed = 0x0000FF;
constexpr ColourRef kBlue = 0xFF0000;
constexpr ColourRef kGreen = 0x00FF00;

// A ColourRef holds red in its lowest byte, while a 24-bit pixel is stored blue first, so the
// bytes go out from the high end down.
std::string Bgr(ColourRef colour) {
  return {static_cast<char>((colour >> 16) & 0xFF), static_cast<char>((colour >> 8) & 0xFF),
          static_cast<char>(colour & 0xFF)};
}

// 4 x 2, top row key red red blue, bottom row green key key green (stored bottom-up).
CDIB TwoRowBitmap() {
  BmpSpec spec{.width = 4, .height = 2, .bitCount = 24};
  // The bottom row comes first. Four pixels of three bytes make 12, a multiple of four, so the
  // rows need no padding.
  spec.pixels = Bgr(kGreen) + Bgr(kKey) + Bgr(kKey) + Bgr(kGreen) + Bgr(kKey) + Bgr(kRed) + Bgr(kRed) + Bgr(kBlue);
  CDIB bitmap;
  bitmap.SetBitmap(*ReadDibFile(BuildBmp(spec)));  // false: a 24-bit bitmap has no palette
  return bitmap;
}

struct ColourRun {
  CanvasRect rect;
  ColourRef colour;
  friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// Keeps the drawing order, which the expected lists rely on, and skips commands of other kinds.
std::vector<ColourRun> Runs(const RecordingCanvas& canvas) {
  std::vector<ColourRun> runs;
  for (const CanvasCommand& c : canvas.Commands()) {
    if (c.kind == CanvasCommandKind::fillRect) runs.push_back({c.rect, canvas.BrushOf(c).colour});
  }
  return runs;
}

class KeyedImage : public ::testing::Test {
 protected:
  FixedTextMeasurer measurer;
  RecordingCanvas canvas{measurer};
};

TEST_F(KeyedImage, PixelsOfTheKeyColourAreLeftOut) {
  const CDIB bitmap = TwoRowBitmap();
  EXPECT_EQ(DibPixel(bitmap, 0, 0), kKey);
  EXPECT_EQ(DibPixel(bitmap, 3, 0), kBlue);
  EXPECT_EQ(DibPixel(bitmap, 0, 1), kGreen);
  // Column 4 is one past the last, and such a pixel has no value.
  EXPECT_FALSE(DibPixel(bitmap, 4, 0));
  ASSERT_TRUE(DrawColourKeyedImage(canvas, bitmap, {10, 20}, kKey, false));
  // Equal neighbours share one rectangle, as the two reds from 11 to 13 do, but the key pixels
  // between the greens keep those apart.
  const std::vector<ColourRun> expected = {{{11, 20, 13, 21}, kRed}, {{13, 20, 14, 21}, kBlue},
                                     {{10, 21, 11, 22}, kGreen}, {{13, 21, 14, 22}, kGreen}};
  EXPECT_EQ(Runs(canvas), expected);
}

// Thinning splits the red run: x 1 turns black and x 2 stays red. Black pixels are drawn, while
// key pixels are still left out.
TEST_F(KeyedImage, ThinnedEveryOtherKeptPixelTurnsBlack) {
  ASSERT_TRUE(DrawColourKeyedImage(canvas, TwoRowBitmap(), {0, 0}, kKey, true));
  // (x + y) odd turns black; the top-left square of the checkerboard is kept.
  const std::vector<ColourRun> expected = {{{1, 0, 2, 1}, 0},      {{2, 0, 3, 1}, kRed}, {{3, 0, 4, 1}, 0},
                                     {{0, 1, 1, 2}, 0}, {{3, 1, 4, 2}, kGreen}};
  EXPECT_EQ(Runs(canvas), expected);
}

TEST_F(KeyedImage, UnreadablePixelsDrawNothing) {
  BmpSpec spec{.width = 4, .bitCount = 8, .compression = 1, .colourTable = std::vector<std::uint32_t>(256, 0)};
  // The explicit length is needed because the data begins with a zero byte, which would end a
  // plain literal.
  spec.pixels = std::string("\0\1", 2);  // a run-length bitmap: its pixels are not read here
  CDIB compressed;
  compressed.SetBitmap(*ReadDibFile(BuildBmp(spec)));
  EXPECT_FALSE(DrawColourKeyedImage(canvas, compressed, {0, 0}, kKey, false));
  EXPECT_FALSE(DrawColourKeyedImage(canvas, CDIB{}, {0, 0}, kKey, false));
  EXPECT_TRUE(canvas.Commands().empty());
}

}  // namespace
}  // namespace quel
