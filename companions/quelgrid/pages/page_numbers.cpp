/*
 * Reads what is typed into a page's number field: a lenient reader takes the number a text begins
 * with, and a strict test accepts the text when ParseGridNumber reads it as 0 or more.
 */
#include "companions/quelgrid/pages/page_numbers.h"

#include <cctype>
#include <cmath>
#include <string>

#include "companions/quelgrid/model/column_settings.h"

namespace quel {

double LeadingPageNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  // A lone "-" or "." ends here as 0; past this point the collected text is not empty, which
  // number.front() below needs.
  if (!digits) return 0;
  // Read with the point whatever the user's locale says.
  double whole = 0;
  double fraction = 0;
  double scale = 1;
  bool afterPoint = false;
  for (const char c : number) {
    if (c == '.') {
      afterPoint = true;
    } else if (c != '-' && c != '+') {
      if (afterPoint) {
        scale /= 10;
        fraction += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    }
  }
  const double value = whole + fraction;
  return number.front() == '-' ? -value : value;
}

bool IsPageCount(std::string_view text) {
  double value = 0;
  return ParseGridNumber(text, value) && value >= 0;
}

std::optional<std::int32_t> PageWhole(std::string_view text, std::int32_t low, std::int32_t high) {
  // Rounding comes before the range test, halves going to the even number by default: "2.5 cm"
  // gives 2, and "32767.4" still fits 16 bits.
  const double rounded = std::nearbyint(LeadingPageNumber(text));
  if (rounded < low || rounded > high) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace quel
