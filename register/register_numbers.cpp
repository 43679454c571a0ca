/*
 * Writes and reads the register's numbers; text made by RegisterPointText is read back by the
 * point-number branch of ReadRegisterNumber.
 */
#include "register/register_numbers.h"

#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"

namespace quel {

std::string RegisterPointText(double value) {
  std::string text = FormatDouble(value);
  // Only zeros after a point go: "3.000000" gives "3", while "30000" stays whole.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") return "0";
  return text;
}

double ReadRegisterNumber(std::string_view text, const CBrenmoDoc* document) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
  std::size_t used = 0;
  const double value = ParseDoublePrefix(trimmed, &used);
  // A partial match is refused: "12,5" stops after "12", so the plan's own reading takes over.
  if (used != 0 && used == trimmed.size()) return value;
  return document ? document->ParseNumber(text, true) : value;
}

}  // namespace quel
