/*
 * Checks that bytes and hex text convert into each other, and that refused text leaves the output
 * bytes as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/text/hex_text.h"

namespace quel {
namespace {

TEST(HexText, BytesGiveTwoUpperCaseDigitsEachHighFirst) {
  const std::uint8_t bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(BytesToHexText(bytes, 4), "000FA5FF");
  EXPECT_EQ(BytesToHexText(bytes, 0), "");
}

TEST(HexText, EveryByteRoundTrips) {
  std::vector<std::uint8_t> all(256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> back;
  // No valid count is -1, so the check below proves that the count was written.
  int count = -1;
  ASSERT_TRUE(HexTextToBytes(BytesToHexText(all.data(), all.size()), back, count));
  EXPECT_EQ(count, 256);
  EXPECT_EQ(back, all);
}

TEST(HexText, OddLengthIsRefusedWithTheLengthAsCount) {
  // The preset bytes make any change by the refused call visible.
  std::vector<std::uint8_t> bytes{1, 2};
  int count = 0;
  EXPECT_FALSE(HexTextToBytes("ABCDE", bytes, count));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2}));
}

TEST(HexText, LowerCaseDigitsAreReadAndOtherCharactersRefused) {
  std::vector<std::uint8_t> bytes;
  int count = 0;
  ASSERT_TRUE(HexTextToBytes("a5fF", bytes, count));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xA5, 0xFF}));
  // The first digit is valid and only the second fails, so the earlier result must survive a
  // failure found partway through.
  EXPECT_FALSE(HexTextToBytes("0G", bytes, count));
  EXPECT_FALSE(HexTextToBytes("- ", bytes, count));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xA5, 0xFF}));
}

}  // namespace
}  // namespace quel
