#pragma once
// The RTF form of rich text, the subset header and footer cells use: font
// and colour tables, bold, italic, underline, size, colour, raise and
// lower, left, centred and right paragraphs, tabs, characters of code page
// 1252 as \'xx and any other as \uN. Reading skips groups and control words
// it does not know; a text cut short or with unbalanced braces gives what
// was read up to there, and a text that is not RTF at all is taken as plain
// text in the default format.
#include <string>
#include <string_view>
#include <vector>

#include "platform/richtext/rich_text.h"

namespace quel {

RichText ReadRtf(std::string_view rtf);
// ASCII RTF; every paragraph ends with \par, as the reader expects.
std::string WriteRtf(const RichText& text);

// A document for word processors: paragraphs and table rows in their
// order. A row's cells share the page width equally and have borders.
struct RtfBlock {
  bool isRow = false;
  RichLine paragraph;
  std::vector<std::vector<RichRun>> cells;
};
std::string WriteRtfDocument(const std::vector<RtfBlock>& blocks, const RichCharFormat& defaultFormat = {});

}  // namespace quel
