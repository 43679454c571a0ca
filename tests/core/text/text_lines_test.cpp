/*
 * Checks SplitTextLines against expected lists of lines: a lone CR stays inside its line, two LFs
 * in a row give an empty line, and an empty text has no lines.
 */
#include "core/text/text_lines.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quel {
namespace {

using Lines = std::vector<std::string_view>;

TEST(TextLines, LfAndCrLfEndLinesAndAClosingEndMakesNoEmptyLine) {
  struct Case {
    std::string_view text;
    Lines lines;
  };
  for (const Case& c : {Case{"", {}}, Case{"a", {"a"}}, Case{"a\r\nb\n", {"a", "b"}}, Case{"a\n\nb", {"a", "", "b"}},
                        Case{"a\rb\r\n", {"a\rb"}}, Case{"\r\n", {""}}})
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace quel
