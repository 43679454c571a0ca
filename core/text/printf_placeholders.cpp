/*
 * Reads a placeholder from left to right as flags, width, precision, size prefix and conversion
 * letter. The check walks a whole text with that parser, stops at the first malformed placeholder
 * and collects the argument kinds on the way.
 */
#include "core/text/printf_placeholders.h"

namespace quel {

namespace {

bool IsPlaceholderDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(std::string_view text, std::size_t& i) {
  int value = 0;
  while (i < text.size() && IsPlaceholderDigit(text[i])) {
    // Further digits are consumed but not added, so the value stays at 999999 or below and cannot
    // overflow.
    if (value < 100000) value = value * 10 + (text[i] - '0');
    ++i;
  }
  return value;
}

}  // namespace

char PrintfArgumentKind(char conversion) {
  switch (conversion) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': return 'i';
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': return 'f';
    case 's': case 'S': return 's';
    case 'c': return 'c';
    case 'p': return 'p';
    default: return 0;
  }
}

bool ParsePrintfPlaceholder(std::string_view text, std::size_t pos, PrintfPlaceholder& out) {
  out = PrintfPlaceholder{};
  out.offset = pos;
  if (pos >= text.size() || text[pos] != '%') return false;
  std::size_t i = pos + 1;
  if (i < text.size() && text[i] == '%') {
    out.conversion = '%';
    out.length = 2;
    return true;
  }
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-') out.leftAlign = true;
    else if (c == '+') out.plusSign = true;
    else if (c == ' ') out.spaceSign = true;
    else if (c == '#') out.alternate = true;
    else if (c == '0') out.zeroPad = true;
    else break;
  }
  if (i < text.size() && IsPlaceholderDigit(text[i])) out.width = ReadNumber(text, i);
  if (i < text.size() && text[i] == '.') {
    ++i;
    // A point without digits gives precision 0, not -1.
    out.precision = ReadNumber(text, i);
  }
  // Size prefixes are skipped without being recorded, though they count in the length. `i` may
  // equal the text's size here, which substr accepts.
  if (text.substr(i, 3) == "I64") i += 3;
  else if (text.substr(i, 2) == "ll") i += 2;
  else if (i < text.size() && (text[i] == 'l' || text[i] == 'h' || text[i] == 'L')) ++i;
  if (i >= text.size() || PrintfArgumentKind(text[i]) == 0) return false;
  out.conversion = text[i];
  out.length = i + 1 - pos;
  return true;
}

bool CheckPrintfPlaceholders(std::string_view text, std::string* error, std::string* signature) {
  if (signature) signature->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    PrintfPlaceholder placeholder;
    if (!ParsePrintfPlaceholder(text, i, placeholder)) {
      if (error) *error = "malformed placeholder at offset " + std::to_string(i);
      return false;
    }
    if (signature && placeholder.conversion != '%') *signature += PrintfArgumentKind(placeholder.conversion);
    // The loop adds the last step itself. Jumping the whole placeholder keeps the second sign of
    // "%%" from starting a new one.
    i += placeholder.length - 1;
  }
  return true;
}

}  // namespace quel
