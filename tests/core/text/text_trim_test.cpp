/*
 * Runs TrimView and Trim over one table of texts and character sets, checking both the text left
 * and that a view points into its input. Table entries are string views, so texts with NULs keep
 * their full length. An empty character set trims nothing.
 */
#include "core/text/text_trim.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text.h"

namespace quel {
namespace {

struct TrimCase {
  std::string_view text;
  std::string_view chars;
  std::string_view trimmed;
};

// The view lies within the text it trims, and Trim gives the same text.
TEST(TrimView, GivesThePartBetweenTheCharactersAtTheEnds) {
  const TrimCase cases[] = {
      {"", kWhiteSpace, ""},
      {" \t\r\n", kWhiteSpace, ""},
      {"key", kWhiteSpace, "key"},
      {"\t key \n", kWhiteSpace, "key"},
      {"  two words  ", kWhiteSpace, "two words"},
      {"\r\nline\r\n", kWhiteSpace, "line"},
      {" \xC3\xA9t\xC3\xA9 ", kWhiteSpace, "\xC3\xA9t\xC3\xA9"},
      {"xxaxx", "x", "a"},
      {"xx", "x", ""},
      {" a ", "", " a "},
      {"\t a \t", "\t", " a "},
      {std::string_view("\0a\0", 3), std::string_view("\0", 1), "a"},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" without \"" << c.chars << '"');
    const std::string_view trimmed = TrimView(c.text, c.chars);
    EXPECT_EQ(trimmed, c.trimmed);
    // An empty result has no characters to place, so its pointer isn't checked against the text.
    if (!trimmed.empty()) {
      EXPECT_GE(trimmed.data(), c.text.data());
      EXPECT_LE(trimmed.data() + trimmed.size(), c.text.data() + c.text.size());
    }
    EXPECT_EQ(Trim(c.text, c.chars), c.trimmed);
  }
}

TEST(TrimView, TrimsWhiteSpaceUnlessToldOtherwise) {
  EXPECT_EQ(TrimView(" \t value \r\n"), "value");
  // Makes it a compile-time rule that TrimView can run in constant expressions.
  static_assert(TrimView("  a  ") == "a");
}

}  // namespace
}  // namespace quel
