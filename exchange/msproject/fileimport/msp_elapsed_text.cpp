/*
 * Walks the text number by number and answers true at the first number followed by the elapsed
 * mark and a further letter.
 */
#include "exchange/msproject/fileimport/msp_elapsed_text.h"

#include <cctype>

namespace quel {
namespace {

bool IsNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == ','; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool MspTextIsElapsed(std::string_view text, std::string_view mark) {
  // An empty mark would match in front of any unit word and make every such duration elapsed.
  if (mark.empty()) return false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsNumberChar(text[i])) {
      ++i;
      continue;
    }
    while (i < text.size() && IsNumberChar(text[i])) ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    // The unit word after the number: the mark, then at least one letter.
    std::size_t m = 0;
    while (m < mark.size() && i + m < text.size() && Lower(text[i + m]) == Lower(mark[m])) ++m;
    // With the mark "e", "4 edays" matches at the e and finds the d after it, while "3 e" has no
    // unit letter left and does not count.
    if (m == mark.size() && i + m < text.size() && IsLetter(text[i + m])) return true;
    while (i < text.size() && IsLetter(text[i])) ++i;
  }
  return false;
}

}  // namespace quel
