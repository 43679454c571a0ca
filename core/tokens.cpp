/*
 * Counts tokens and picks them out by searching for the separator's UTF-8 bytes, so a separator
 * outside ASCII is matched as one whole sequence.
 */
#include "core/tokens.h"

#include "core/text.h"

namespace {

std::string SeparatorText(char32_t separator) {
  std::string text;
  AppendUtf8(text, separator);
  return text;
}

}  // namespace

int CountTokens(std::string_view text, char32_t separator) {
  const std::string sep = SeparatorText(separator);
  int count = 1;
  // The search resumes behind each hit: "a##b" has two hits and counts 3, its middle token being
  // empty.
  for (std::size_t pos = text.find(sep); pos != std::string_view::npos; pos = text.find(sep, pos + sep.size())) ++count;
  return count;
}

int CountHashTokens(std::string_view text) { return CountTokens(text, U'#'); }

std::string GetToken(std::string_view text, int n, char32_t separator) {
  if (n < 0) return {};
  const std::string sep = SeparatorText(separator);
  std::size_t begin = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t hit = text.find(sep, begin);
    if (hit == std::string_view::npos) return {};
    begin = hit + sep.size();
  }
  const std::size_t end = text.find(sep, begin);
  // The last token runs to the text's end.
  return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

std::string GetHashToken(std::string_view text, int n) { return GetToken(text, n, U'#'); }
