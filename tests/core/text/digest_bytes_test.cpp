#include "core/text/digest_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/sha1.h"

namespace quel {

namespace {

std::array<std::uint32_t, 5> WordsOfDigest(SHA1& sha) {
  std::array<std::uint32_t, 5> words{};
  EXPECT_TRUE(sha.GetDigest(words.data()));
  return words;
}

// Item i: a value and a text of varying length, some of it beyond ASCII.
std::string ItemText(std::size_t i) {
  std::string text(i % 7, 'x');
  if (i % 3 == 0) text += "\xC3\xA9\xF0\x9F\x98\x80";
  return text;
}

// The bytes themselves: a double's eight bytes least significant first, a
// text's UTF-16 units low byte first, however long they grow.
TEST(DigestBytes, HoldsEachValueAndTextInTheDigestsByteOrder) {
  DigestBytes bytes;
  bytes.AddValue(1.0).AddText("A\xC3\xA9\xF0\x9F\x98\x80");
  const std::vector<std::uint8_t> start = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 'A', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.Bytes().begin(), bytes.Bytes().end()), start);
  const std::string longText(1000, 'z');
  bytes.AddText(longText);
  for (int i = 0; i < 500; ++i) bytes.AddValue(-2.5);
  ASSERT_EQ(bytes.Bytes().size(), start.size() + 2 * longText.size() + 8 * 500);
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.Bytes().begin()));
  for (std::size_t i = 0; i < longText.size(); ++i) {
    ASSERT_EQ(bytes.Bytes()[start.size() + 2 * i], 'z');
    ASSERT_EQ(bytes.Bytes()[start.size() + 2 * i + 1], 0);
  }
  const std::vector<std::uint8_t> minusTwoAndAHalf = {0, 0, 0, 0, 0, 0, 0x04, 0xC0};
  EXPECT_TRUE(std::equal(minusTwoAndAHalf.begin(), minusTwoAndAHalf.end(), bytes.Bytes().end() - 8));
}

// However many runs a list is cut into, the digest is that of its items
// added to the digest one by one.
TEST(DigestBytes, ItemsAddedInRunsDigestAsAddedOneByOne) {
  for (const std::size_t count : {0u, 1u, 1023u, 1024u, 1025u, 5000u, 20000u}) {
    SHA1 oneByOne;
    for (std::size_t i = 0; i < count; ++i) oneByOne.AddValue(static_cast<double>(i) / 3.0).AddText(ItemText(i));
    SHA1 inRuns;
    AddItemsInOrder(inRuns, count, [](DigestBytes& bytes, std::size_t first, std::size_t last) {
      for (std::size_t i = first; i < last; ++i) bytes.AddValue(static_cast<double>(i) / 3.0).AddText(ItemText(i));
    });
    EXPECT_EQ(WordsOfDigest(inRuns), WordsOfDigest(oneByOne)) << count << " items";
  }
}

TEST(DigestBytes, AFailingItemIsThrownToTheCaller) {
  for (const std::size_t failing : {0u, 3000u, 9999u}) {
    SHA1 digest;
    EXPECT_THROW(AddItemsInOrder(digest, 10000,
                                 [failing](DigestBytes& bytes, std::size_t first, std::size_t last) {
                                   for (std::size_t i = first; i < last; ++i) {
                                     if (i == failing) throw std::runtime_error("unreadable item");
                                     bytes.AddValue(1.0);
                                   }
                                 }),
                 std::runtime_error)
        << "item " << failing;
  }
}

// The bytes are made before the constructor returns, so that what they are
// read from may change at once; the digest, made beside the caller, goes on
// from the digest it started from.
TEST(DigestBytes, ADigestBesideTheCallerReadsItsItemsBeforeItReturns) {
  for (const std::size_t count : {0u, 1u, 1024u, 1025u, 20000u, 100000u}) {
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<double>(i) / 7.0;
    SHA1 oneByOne;
    oneByOne.AddText("before");
    for (const double value : values) oneByOne.AddValue(value);
    SHA1 start;
    start.AddText("before");
    DigestBesideCaller beside(start, count, [&values](DigestBytes& bytes, std::size_t first, std::size_t last) {
      for (std::size_t i = first; i < last; ++i) bytes.AddValue(values[i]);
    });
    values.assign(count, -1.0);
    // One let go of unasked stops without holding anyone up.
    {
      const DigestBesideCaller dropped(start, count,
                                       [](DigestBytes& bytes, std::size_t, std::size_t) { bytes.AddValue(2.0); });
    }
    SHA1 digest = beside.Wait();
    EXPECT_EQ(WordsOfDigest(digest), WordsOfDigest(oneByOne)) << count << " items";
  }
}

// Runs cut where the caller says (of unequal lengths, some empty) digest as
// the items added one by one; ends that do not cover the list are cut anew.
TEST(DigestBytes, RunsCutWhereTheCallerSaysDigestAsAddedOneByOne) {
  constexpr std::size_t kCount = 5000;
  SHA1 oneByOne;
  for (std::size_t i = 0; i < kCount; ++i) oneByOne.AddValue(static_cast<double>(i)).AddText(ItemText(i));
  const std::vector<std::vector<std::size_t>> cuts = {
      {kCount}, {1, 2, 3, kCount}, {0, 0, 4000, 4000, kCount}, {10, 20, 30, 40, 50, 60, 70, 80, 90, kCount},
      {100, 200},  // short of the end
      {3000, 2000, kCount}};  // not rising
  for (const std::vector<std::size_t>& ends : cuts) {
    DigestBesideCaller beside(
        SHA1(), kCount,
        [](DigestBytes& bytes, std::size_t first, std::size_t last) {
          for (std::size_t i = first; i < last; ++i) bytes.AddValue(static_cast<double>(i)).AddText(ItemText(i));
        },
        ends);
    SHA1 digest = beside.Wait();
    EXPECT_EQ(WordsOfDigest(digest), WordsOfDigest(oneByOne)) << ends.size() << " runs";
  }
}

TEST(DigestBytes, AFailingItemBesideTheCallerIsThrownBeforeItReturns) {
  for (const std::size_t failing : {0u, 3000u, 9999u}) {
    const auto make = [failing](DigestBytes& bytes, std::size_t first, std::size_t last) {
      for (std::size_t i = first; i < last; ++i) {
        if (i == failing) throw std::runtime_error("unreadable item");
        bytes.AddValue(1.0);
      }
    };
    EXPECT_THROW(DigestBesideCaller(SHA1(), 10000, make), std::runtime_error) << "item " << failing;
  }
}

}  // namespace

}  // namespace quel
