// The list's texts: mark-up removed from rich text, numbers read exactly,
// and the password's stored form.
#include <gtest/gtest.h>

#include "modules/sharepoint_risks/list_texts.h"

namespace quel::sharepoint {
namespace {

struct StripCase {
  const char* text;
  const char* expected;
};

// Each StripCase runs as a test of its own, so one wrong text does not hide the others.
class StripHtmlTagsTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripHtmlTagsTest, GivesTheBareText) { EXPECT_EQ(StripHtmlTags(GetParam().text), GetParam().expected); }

// Script and style go with their content, in either case of letters, and an unclosed style takes
// the rest of the text. Unknown tags stay as text. A tag written with entities, &lt;b&gt;, comes
// out as <b> and is not removed in turn.
INSTANTIATE_TEST_SUITE_P(
    Texts, StripHtmlTagsTest,
    ::testing::Values(StripCase{"<div>a <b>b</b></div>", "a b"}, StripCase{"x < y", "x < y"},
                      StripCase{"<script>s</script>t", "t"}, StripCase{"<SCRIPT type=x>s</Script>t", "t"},
                      StripCase{"a<style>p { }", "a"}, StripCase{"<legend>x</legend>", "<legend>x</legend>"},
                      StripCase{"a&amp;b&nbsp;c", "a&b c"}, StripCase{"&lt;b&gt;", "<b>"},
                      StripCase{"<p\r\nclass=\"x\">line</p>", "line"}, StripCase{"caf&#233; &#x41;", "caf\xC3\xA9 A"},
                      StripCase{"<unknown>t", "<unknown>t"}, StripCase{"a > b", "a > b"},
                      StripCase{"&bogus; &#0;", "&bogus; &#0;"}));

// The comma is neither a decimal nor a grouping sign: "1,5" gives 0, not 1.5, 15 or 1.
TEST(LocaleNumberTest, ReadsTheInvariantFormExactly) {
  EXPECT_DOUBLE_EQ(LocaleNumber("0.355"), 0.355);
  EXPECT_DOUBLE_EQ(LocaleNumber("10000.5"), 10000.5);
  EXPECT_DOUBLE_EQ(LocaleNumber(""), 0.0);
  EXPECT_DOUBLE_EQ(LocaleNumber("n/a"), 0.0);
  EXPECT_DOUBLE_EQ(LocaleNumber("1,5"), 0.0);
}

TEST(PasswordFormTest, KeepsSpaceAndHyphenAndChangesLettersAndDigits) {
  const std::string plain = "Ab9 x-Z0";
  const std::string stored = Encrypt(plain);
  EXPECT_EQ(Decrypt(stored), plain);
  // The search goes by bytes. It can find no plain letter by accident, because the bytes of a
  // two-byte UTF-8 character are all 80 or higher.
  EXPECT_EQ(stored.find_first_of("AbxZ09"), std::string::npos);
  EXPECT_NE(stored.find(' '), std::string::npos);
  EXPECT_NE(stored.find('-'), std::string::npos);
  // Every letter and digit lies in the upper half of Latin-1.
  EXPECT_EQ(Encrypt("A"), "\xC2\xA8");
  EXPECT_EQ(Encrypt("z"), "\xC3\x9B");
  EXPECT_EQ(Encrypt("9"), "\xC3\xA5");
  EXPECT_EQ(Decrypt(Encrypt(";Data Source=/x")), ";Data Source=/x");
}

}  // namespace
}  // namespace quel::sharepoint
