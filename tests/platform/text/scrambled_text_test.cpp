/*
 * Checks the reversible scrambling of short texts, both as whole strings and as fixed blocks of
 * UTF-16 units or bytes. Scrambling writes a check unit behind the text, and unscrambling tests
 * it, so that a changed text is reported. The string functions answer with true on success and
 * fill their output only then; the block functions work in place and answer with 0 on success.
 */
#include "platform/text/scrambled_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(ScrambledTextTest, TheTextFormIsTwoUnitsLongerAndRoundTrips) {
  std::string longest;
  // The characters run from '!' (33) to 'z' (122) and then start again, so the text stays
  // printable ASCII.
  for (int i = 0; i < 250; ++i) longest += static_cast<char>('!' + i % 90);
  for (const std::string& plain : {std::string("a"), std::string("Secret pass 1"), std::string("Größe €5 日本"),
                                   std::string("emoji \xF0\x9F\x98\x80 end"), longest}) {
    const std::string stored = ScrambleText(plain);
    // The length counts UTF-16 units, not bytes: the emoji text has 12 units, two of them for the
    // emoji, and is stored in 14.
    EXPECT_EQ(Utf16Length(stored), Utf16Length(plain) + 2) << plain;
    EXPECT_NE(stored.substr(0, plain.size()), plain);
    std::string back;
    ASSERT_TRUE(UnscrambleText(stored, back)) << plain;
    EXPECT_EQ(back, plain);
  }
}

TEST(ScrambledTextTest, TheStoredTextSurvivesTheProfile) {
  ScopedConfigHome home;
  Profile profile(std::string(kDefaultProfileCompany), "Test");
  const std::string plain = "pa=ss\\word\r\n[x]";
  ASSERT_TRUE(profile.WriteProfileString("varendel", "vantryPasswd", ScrambleText(plain)));
  std::string back;
  // The value is read through a second Profile on the same file, not through the object that wrote
  // it.
  ASSERT_TRUE(UnscrambleText(Profile(profile.File()).GetProfileString("varendel", "vantryPasswd"), back));
  EXPECT_EQ(back, plain);
}

TEST(ScrambledTextTest, ADamagedOrEmptyTextFailsAndLeavesTheOutputAlone) {
  std::u16string units = ToUtf16(ScrambleText("password"));
  // The new unit differs from the old one in either case: an x becomes y, anything else becomes x.
  units[3] = static_cast<char16_t>(units[3] == u'x' ? u'y' : u'x');
  std::string out = "unchanged";
  EXPECT_FALSE(UnscrambleText(ToUtf8(units), out));
  EXPECT_FALSE(UnscrambleText("", out));
  EXPECT_FALSE(UnscrambleText("p", out));
  EXPECT_EQ(out, "unchanged");
}

TEST(ScrambledTextTest, BlocksKeepZerosAndClearTheCheckUnit) {
  // The count passed below is 35, so the last of the 36 units, block[35], is left for the check
  // unit.
  char16_t block[36] = u"abc";  // a fixed password block, zero padded
  ScrambleStoredText(block, 35);
  EXPECT_NE(block[0], u'a');
  EXPECT_EQ(block[10], 0);
  EXPECT_NE(block[35], 0);
  EXPECT_EQ(UnscrambleStoredText(block, 35), 0);
  EXPECT_EQ(std::u16string(block), u"abc");
  EXPECT_EQ(block[35], 0);

  unsigned char bytes[10] = {'p', 'w', 0xE9, 0, 0, 0, 0, 0, 0, 0};
  ScrambleStoredBytes(bytes, 9);
  bytes[1] = static_cast<unsigned char>(bytes[1] + 1);
  EXPECT_NE(UnscrambleStoredBytes(bytes, 9), 0);
}

TEST(ScrambledTextTest, NarrowTextsOfOlderPlansRoundTrip) {
  std::string stored = "pw\xE9x";
  stored += '\0';
  stored += 'Q';  // check unit and spare unit follow
  ScrambleStoredBytes(reinterpret_cast<unsigned char*>(stored.data()), 4);
  std::string plain = "unchanged";
  ASSERT_TRUE(UnscrambleNarrowText(stored, plain));
  EXPECT_EQ(plain, "pw\xE9x");
  // Flipping the lowest bit is sure to change the byte.
  stored[0] = static_cast<char>(stored[0] ^ 1);
  plain = "unchanged";
  EXPECT_FALSE(UnscrambleNarrowText(stored, plain));
  EXPECT_EQ(plain, "unchanged");
}

}  // namespace
}  // namespace quel
