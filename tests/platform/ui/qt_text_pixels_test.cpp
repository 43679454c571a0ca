/*
 * Checks a cache of drawn text pixels that is bounded by bytes, not by number of entries. Each
 * test adds blocks filled with a single value, so the value read back through Find tells which
 * block the cache returned. The tests cover the order in which blocks are dropped, the parts of
 * the key that keep entries apart, and the byte count after a replacement or a refused block.
 */
#include "platform/ui/raster/qt_text_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quel {
namespace {

QtTextPixelBlock BlockOf(int width, int height, std::uint32_t pixel) {
  return QtTextPixelBlock{QPoint(-1, -9), width, height,
                          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), pixel)};
}

QtTextPixelsKey KeyOf(std::uint64_t text, std::uint32_t ground = 0xFFFFFFFF) {
  return QtTextPixelsKey{text, 0xFF000000, ground, QImage::Format_RGB32};
}

// Find counts as a use, so the lookups between the Add calls are part of the scenario and
// reordering them changes which block is dropped.
TEST(QtTextPixels, TheLeastRecentlyDrawnGoFirstPastTheByteLimit) {
  // Room for three blocks of 10 x 10 pixels.
  QtTextPixels pixels(3 * 100 * sizeof(std::uint32_t));
  pixels.Add(KeyOf(1), BlockOf(10, 10, 1));
  pixels.Add(KeyOf(2), BlockOf(10, 10, 2));
  pixels.Add(KeyOf(3), BlockOf(10, 10, 3));
  ASSERT_NE(pixels.Find(KeyOf(1)), nullptr);  // now the most recent: 2 is the oldest
  pixels.Add(KeyOf(4), BlockOf(10, 10, 4));
  EXPECT_EQ(pixels.Find(KeyOf(2)), nullptr);
  ASSERT_NE(pixels.Find(KeyOf(1)), nullptr);
  EXPECT_EQ(pixels.Find(KeyOf(1))->pixels.front(), 1u);
  EXPECT_NE(pixels.Find(KeyOf(3)), nullptr);
  EXPECT_NE(pixels.Find(KeyOf(4)), nullptr);
  EXPECT_EQ(pixels.Size(), 3u);
  EXPECT_EQ(pixels.Bytes(), 3 * 100 * sizeof(std::uint32_t));

  // A large block pushes out as many as it needs.
  pixels.Add(KeyOf(5), BlockOf(20, 10, 5));
  EXPECT_EQ(pixels.Size(), 2u);
  EXPECT_NE(pixels.Find(KeyOf(4)), nullptr);
  EXPECT_LE(pixels.Bytes(), 3 * 100 * sizeof(std::uint32_t));
}

TEST(QtTextPixels, KeysDifferingInGroundColourOrFormatAreKeptApart) {
  // The default limit has to hold all four small blocks, because the lookups below dereference the
  // result of Find directly.
  QtTextPixels pixels;
  pixels.Add(KeyOf(7, 0xFFFFFFFF), BlockOf(2, 2, 1));
  pixels.Add(KeyOf(7, 0xFF102030), BlockOf(2, 2, 2));
  QtTextPixelsKey otherColour = KeyOf(7);
  otherColour.colour = 0xFF0000FF;
  pixels.Add(otherColour, BlockOf(2, 2, 3));
  QtTextPixelsKey otherFormat = KeyOf(7);
  otherFormat.format = QImage::Format_ARGB32_Premultiplied;
  pixels.Add(otherFormat, BlockOf(2, 2, 4));
  EXPECT_EQ(pixels.Find(KeyOf(7, 0xFFFFFFFF))->pixels[0], 1u);
  EXPECT_EQ(pixels.Find(KeyOf(7, 0xFF102030))->pixels[0], 2u);
  EXPECT_EQ(pixels.Find(otherColour)->pixels[0], 3u);
  EXPECT_EQ(pixels.Find(otherFormat)->pixels[0], 4u);
  EXPECT_EQ(pixels.Find(KeyOf(8)), nullptr);
}

TEST(QtTextPixels, ABlockAddedAgainReplacesTheOldAndOneLargerThanTheLimitIsNotKept) {
  QtTextPixels pixels(100 * sizeof(std::uint32_t));
  pixels.Add(KeyOf(1), BlockOf(5, 5, 1));
  // The count must drop the old 25 pixels before adding the new 20; keeping both would give 45
  // pixels under one key.
  pixels.Add(KeyOf(1), BlockOf(5, 4, 2));
  EXPECT_EQ(pixels.Size(), 1u);
  EXPECT_EQ(pixels.Bytes(), 20 * sizeof(std::uint32_t));
  EXPECT_EQ(pixels.Find(KeyOf(1))->height, 4);

  // 110 pixels exceed the limit of 100 even in an empty cache, so Add returns null.
  EXPECT_EQ(pixels.Add(KeyOf(2), BlockOf(11, 10, 3)), nullptr);
  EXPECT_EQ(pixels.Find(KeyOf(2)), nullptr);
  EXPECT_NE(pixels.Find(KeyOf(1)), nullptr);  // nothing pushed out for a block never kept
}

}  // namespace
}  // namespace quel
