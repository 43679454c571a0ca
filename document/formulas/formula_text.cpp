/*
 * Fills a formula's text slot by decoding UTF-8 one character at a time and writing UTF-16 units
 * up to the operand limit.
 */
#include "document/formulas/formula_text.h"

#include "core/text.h"
#include "document/formulas/formula_token.h"

namespace quel {

void AssignFormulaText(std::u16string& slot, std::string_view utf8) {
  slot.clear();
  std::size_t at = 0;
  while (at < utf8.size() && slot.size() < static_cast<std::size_t>(kMaxFormulaText)) {
    std::size_t length = 0;
    const char32_t c = DecodeUtf8At(utf8, at, &length);
    at += length == 0 ? 1 : length;
    if (c >= 0x10000) {
      // A surrogate pair is not split: with 254 of 255 units used, a character needing two ends
      // the copy at 254.
      if (slot.size() + 2 > static_cast<std::size_t>(kMaxFormulaText)) break;
      const char32_t v = c - 0x10000;
      slot.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      slot.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      slot.push_back(static_cast<char16_t>(c));
    }
  }
}

}  // namespace quel
