/*
 * Checks the SHA1 digest against standard messages, sums from coreutils and hashlib, and digests
 * of the same bytes fed another way. Input goes in through the Add methods, as raw bytes, UTF-16
 * text, doubles or terminated strings, and GetDigest or GetDigestProduct then finishes the
 * message. From there on further input marks the object corrupted, and both getters refuse until
 * Reset starts a new message. The block functions beneath the class are compared directly, the
 * processor's version with the portable one.
 */
#include "core/text/sha1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text/sha1_blocks.h"
#include "core/text_format.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

using Words = std::array<std::uint32_t, 5>;

// Finishes the message of the object it is given, so nothing may be added to it afterwards. If the
// digest is refused, the test is marked failed and the words stay at zero.
Words DigestOf(SHA1& sha) {
  Words words{};
  EXPECT_TRUE(sha.GetDigest(words.data()));
  return words;
}

Words DigestOfBytes(const std::string& bytes) {
  SHA1 sha;
  sha.AddBytes(bytes.data(), bytes.size());
  return DigestOf(sha);
}

// Eight digits a word keep leading zeros, as sha1sum prints them: the 64-byte file's first word is
// written 08087caa, not 8087caa.
std::string Hex(const Words& words) {
  std::string text;
  for (std::uint32_t word : words) text += Format("%08x", word);
  return text;
}

// Standard test messages of FIPS 180-1 and their digests.
TEST(Sha1, StandardMessagesGiveTheStandardDigests) {
  struct Case {
    std::string message;
    Words digest;
  };
  const std::vector<Case> cases = {
      {"", {0xDA39A3EE, 0x5E6B4B0D, 0x3255BFEF, 0x95601890, 0xAFD80709}},
      {"abc", {0xA9993E36, 0x4706816A, 0xBA3E2571, 0x7850C26C, 0x9CD0D89D}},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       {0x84983E44, 0x1C3BD26E, 0xBAAE4AA1, 0xF95129E5, 0xE54670F1}},
      {std::string(1000000, 'a'), {0x34AA973C, 0xD4C4DAA4, 0xF61EEB2B, 0xDBAD2731, 0x6534016F}},
  };
  for (const Case& c : cases) EXPECT_EQ(DigestOfBytes(c.message), c.digest) << c.message.size() << " bytes";
}

TEST(Sha1, MillionAFedInPiecesEqualsFedAtOnce) {
  SHA1 sha;
  const std::string piece(37, 'a');
  std::size_t fed = 0;
  // A piece of 37 bytes shares no factor with the 64-byte block, so pieces come to start at every
  // offset in a block. 27027 pieces make 999999 bytes, which leaves one for AddByte.
  while (fed + piece.size() <= 1000000) {
    sha.AddBytes(piece.data(), piece.size());
    fed += piece.size();
  }
  for (; fed < 1000000; ++fed) sha.AddByte('a');
  EXPECT_EQ(DigestOf(sha), (Words{0x34AA973C, 0xD4C4DAA4, 0xF61EEB2B, 0xDBAD2731, 0x6534016F}));
}

// Deterministic "random" bytes (the classic rand() generator), seed by seed.
std::string GeneratedBytes(std::uint32_t seed, std::size_t count) {
  std::string bytes;
  bytes.reserve(count);
  std::uint32_t x = seed;
  for (std::size_t i = 0; i < count; ++i) {
    x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
    // The byte comes from bits 16 to 23, since the low bits of such a generator repeat after short
    // periods.
    bytes.push_back(static_cast<char>((x >> 16) & 0xFFu));
  }
  return bytes;
}

// Files written to disk and read back; the digests were computed once with
// coreutils sha1sum over the same bytes. The sizes straddle the padding
// boundaries (55, 56, 63, 64 bytes and one and two blocks).
TEST(Sha1, FilesMatchCoreutilsSha1sum) {
  struct Case {
    std::size_t size;
    const char* sha1sum;
  };
  const std::vector<Case> cases = {
      {1, "8b3291a6208fb6849c641e97ffe5b54c13ac84cb"},     {55, "14c33706323caea61569f4507bf6416735dc6f1a"},
      {56, "e7ac92405de31e5f918de9b850915c1848c4c864"},    {57, "1dce643e7fe6107eaa7a743fd6870a7792cca4aa"},
      {63, "c9bc1e66cdcf86b59f21d7ea37bf190d0b9ccb51"},    {64, "08087caacca53a1fa9cd7d01dbc8c1852af4419d"},
      {65, "690859deef3ff7156f96f1715550d991061612aa"},    {119, "893f9804584f51caf005c1e8a3ccd4aab33142ce"},
      {120, "a47db5fe72b02bbdd238584be914070b5b667340"},   {1000, "2dd6e44159d5c52027bd99aeaa61a3c854027eaf"},
      {65536, "c75f92b27e58df543135f2e918c521c08ef43771"}, {1234567, "e0a38daaf83b73b46654775084f4dc5f53984f9e"},
  };
  TempDir dir;
  // Seeds run with the rows, so a row's place is part of its expected sum. Inserting or moving a
  // row changes the bytes of the rows after it.
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    const auto file = dir.path() / Format("f%d.bin", static_cast<int>(c.size));
    {
      const std::string bytes = GeneratedBytes(seed++, c.size);
      std::FILE* out = std::fopen(file.c_str(), "wb");
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
      std::fclose(out);
    }
    // Sixteen bytes of spare room let a file that is too long show up in the size check instead of
    // being cut to the expected size.
    std::string read(c.size + 16, '\0');
    std::FILE* in = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    read.resize(std::fread(read.data(), 1, read.size(), in));
    std::fclose(in);
    ASSERT_EQ(read.size(), c.size);
    EXPECT_EQ(Hex(DigestOfBytes(read)), c.sha1sum) << c.size << " bytes";
  }
}

TEST(Sha1, TextGoesInAsUtf16LowByteFirst) {
  SHA1 text;
  text.AddText("A");
  SHA1 bytes;
  bytes.AddByte('A').AddByte('\0');
  EXPECT_EQ(DigestOf(text), DigestOf(bytes));

  // Digest of "Aé€😀" in UTF-16LE, computed independently (hashlib).
  SHA1 mixed;
  mixed.AddText("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(DigestOf(mixed), (Words{0xbf3f7ca4, 0x46675763, 0xbb452da0, 0x53eaa007, 0xc08ca552}));

  SHA1 empty;
  empty.AddText("");
  EXPECT_EQ(DigestOf(empty), DigestOfBytes(""));
}

TEST(Sha1, ValuesGoInAsLittleEndianDoubles) {
  SHA1 sha;
  // The sign of -0.0 is part of its bytes, seven zeros and 0x80, so it must not be digested as
  // 0.0.
  sha.AddValue(1.5).AddValue(-0.0).AddValue(123456.789);
  EXPECT_EQ(DigestOf(sha), (Words{0x69b8c9cd, 0x5d10805f, 0xc73718f0, 0xf4d0b847, 0xccdb3ba6}));

  SHA1 byHand;
  const unsigned char onePointFive[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  byHand.AddBytes(onePointFive, 8);
  SHA1 asValue;
  asValue.AddValue(1.5);
  EXPECT_EQ(DigestOf(byHand), DigestOf(asValue));
}

TEST(Sha1, StringsStopAtTheTerminator) {
  SHA1 signedChars;
  signedChars.AddString("abc");
  SHA1 unsignedChars;
  // The x behind the terminator must stay out, and so must the terminator itself: the digest is
  // that of the three bytes abc.
  const unsigned char text[] = {'a', 'b', 'c', 0, 'x'};
  unsignedChars.AddString(text);
  EXPECT_EQ(DigestOf(signedChars), (Words{0xA9993E36, 0x4706816A, 0xBA3E2571, 0x7850C26C, 0x9CD0D89D}));
  EXPECT_EQ(DigestOf(unsignedChars), DigestOf(signedChars));
}

TEST(Sha1, ProductIsTheFiveWordsMultipliedInOrder) {
  SHA1 sha;
  sha.AddString("abc");
  double value = 1.0;
  ASSERT_TRUE(sha.GetDigestProduct(value));
  // Multiplied with Python floats from the hashlib digest.
  EXPECT_EQ(value, 5.626343045346832e+46);
  EXPECT_EQ(FormatDouble(value), "56263430453468322982518364158021365795561406464.000000");
  // The words are multiplied into the number passed in, so the caller sets the start value.
  // Starting at 2.0 doubles the result exactly, because a factor of two changes just the exponent.
  double again = 2.0;
  ASSERT_TRUE(sha.GetDigestProduct(again));
  EXPECT_EQ(again, 2.0 * value);
}

TEST(Sha1, AskingTwiceGivesTheSameDigest) {
  SHA1 sha;
  sha.AddString("abc");
  const Words first = DigestOf(sha);
  EXPECT_EQ(DigestOf(sha), first);
}

TEST(Sha1, InputAfterTheDigestCorruptsIt) {
  SHA1 sha;
  sha.AddString("abc");
  Words words{};
  ASSERT_TRUE(sha.GetDigest(words.data()));
  sha.AddByte('d');
  EXPECT_TRUE(sha.IsCorrupted());
  // A refused request leaves the caller's words and number as they were, which these marked values
  // show.
  Words untouched{1, 2, 3, 4, 5};
  EXPECT_FALSE(sha.GetDigest(untouched.data()));
  EXPECT_EQ(untouched, (Words{1, 2, 3, 4, 5}));
  double value = 7.0;
  EXPECT_FALSE(sha.GetDigestProduct(value));
  EXPECT_EQ(value, 7.0);

  // An empty addition is no input.
  SHA1 other;
  ASSERT_TRUE(other.GetDigest(words.data()));
  other.AddBytes("x", 0);
  other.AddText("");
  EXPECT_TRUE(other.GetDigest(words.data()));

  sha.Reset();
  sha.AddString("abc");
  EXPECT_EQ(DigestOf(sha), (Words{0xA9993E36, 0x4706816A, 0xBA3E2571, 0x7850C26C, 0x9CD0D89D}));
}

// A digest whose bit counter stands just below 2^64.
class NearlyFullSha1 : public SHA1 {
 public:
  NearlyFullSha1() {
    // The low word comes first, so the counter stands at 2^64 - 16 bits, with room for one more
    // byte.
    length_[0] = 0xFFFFFFF0u;
    length_[1] = 0xFFFFFFFFu;
  }
};

TEST(Sha1, TooLongAMessageIsRefused) {
  NearlyFullSha1 sha;
  sha.AddByte('a');  // 2^64 - 8 bits: still fine
  EXPECT_FALSE(sha.IsCorrupted());
  sha.AddByte('b');  // the counter would wrap
  EXPECT_TRUE(sha.IsCorrupted());
  Words words{9, 9, 9, 9, 9};
  EXPECT_FALSE(sha.GetDigest(words.data()));
  EXPECT_EQ(words, (Words{9, 9, 9, 9, 9}));
}

TEST(Sha1, AValueNearTheLengthLimitIsRefusedAsItsBytesAre) {
  NearlyFullSha1 sha;
  sha.AddValue(1.0);  // 64 more bits would wrap the counter
  EXPECT_TRUE(sha.IsCorrupted());
}

// The processor's SHA instructions and the portable rounds agree on every
// block, from any chaining words (skipped where the processor has none).
TEST(Sha1, ProcessorInstructionsGiveThePortableWords) {
  if (!Sha1InstructionsAvailable()) GTEST_SKIP() << "no SHA instructions on this processor";
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const std::size_t blocks = seed % 7 + 1;
    // The 20 spare bytes cover the start offset of up to 15 added below, so the 1 to 7 blocks lie
    // within the string.
    const std::string bytes = GeneratedBytes(seed, 64 * blocks + 20);
    std::uint32_t portable[5];
    for (int w = 0; w < 5; ++w) portable[w] = 0x9E3779B9u * (seed + static_cast<std::uint32_t>(w)) ^ 0x5A5A5A5Au;
    std::uint32_t onProcessor[5];
    std::copy(std::begin(portable), std::end(portable), std::begin(onProcessor));
    // Starting 0 to 15 bytes into the string also tries data that isn't aligned to 16 bytes.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + seed % 16;
    CompressSha1BlocksPortable(portable, data, blocks);
    CompressSha1Blocks(onProcessor, data, blocks);
    EXPECT_TRUE(std::equal(std::begin(portable), std::end(portable), std::begin(onProcessor))) << "seed " << seed;
  }
}

// Values and texts added at every place in a block digest as their bytes
// added at once, across block ends and the blocks taken whole.
TEST(Sha1, ValuesAndTextsAtEveryOffsetDigestAsTheirBytes) {
  for (std::size_t lead = 0; lead < 70; ++lead) {
    const std::string prefix = GeneratedBytes(static_cast<std::uint32_t>(lead) + 100, lead);
    SHA1 pieces;
    pieces.AddBytes(prefix.data(), prefix.size());
    std::string bytes = prefix;
    for (int i = 0; i < 12; ++i) {
      const double value = 1.0 / (i + 3) - i;
      pieces.AddValue(value);
      auto bits = std::bit_cast<std::uint64_t>(value);
      // The bytes are taken by shifting, lowest first, so the expected bytes don't depend on the
      // machine's byte order.
      for (int b = 0; b < 8; ++b, bits >>= 8) bytes.push_back(static_cast<char>(bits & 0xFFu));
      pieces.AddText(i % 2 == 0 ? "Task 1" : "A\xC3\xA9");
      // The lengths are given because the texts contain NULs. In \0001 the escape takes three
      // octal digits, so it is a NUL followed by the digit 1.
      const std::string units = i % 2 == 0 ? std::string("T\0a\0s\0k\0 \0001\0", 12) : std::string("A\0\xE9\0", 4);
      bytes += units;
    }
    // At most 63 of the 200 bytes fill up an open block, so at least two whole blocks follow.
    const std::string whole = GeneratedBytes(7, 200);
    pieces.AddBytes(whole.data(), whole.size());
    bytes += whole;
    EXPECT_EQ(DigestOf(pieces), DigestOfBytes(bytes)) << lead << " bytes first";
  }
}

}  // namespace

}  // namespace quel
