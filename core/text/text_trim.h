#pragma once
// Trimming without a copy: the part of a text between the given ASCII
// characters at its ends.
#include <string_view>

#include "core/text.h"

namespace quel {

// Empty when the text holds nothing else.
constexpr std::string_view TrimView(std::string_view text, std::string_view chars = kWhiteSpace) {
  const std::size_t first = text.find_first_not_of(chars);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

}  // namespace quel
