/*
 * Holds separators back as a pending gap until a letter or digit follows, so no '_' leads or
 * trails: "(a) b!" gives "a_b".
 */
#include "tests/support/case_names.h"

#include <cctype>

namespace quel {

std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c) != 0) {
      if (gap && !name.empty()) name += '_';
      gap = false;
      name += static_cast<char>(c);
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0) {
      if (!name.empty()) name += '_';
      // Keeps the digit joined to the word: "a -5" gives "a_Minus5".
      gap = false;
      name += "Minus";
    } else {
      gap = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace quel
