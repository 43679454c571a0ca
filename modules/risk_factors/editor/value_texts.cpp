/*
 * Converts between the text of the editor's cells and percentages or whole numbers, using plain
 * string functions that share no state.
 */
#include "modules/risk_factors/editor/value_texts.h"

#include <charconv>

namespace quel::riskfactors {

// The "%" goes on first, so the later searches can rely on finding one. "95" becomes "95%", is cut
// at the sign and ends as "95.00%".
std::string CommittedValueText(std::string text) {
  if (text.empty()) text = "100";
  if (text.find('%') == std::string::npos) text += "%";
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return text.substr(0, text.find('%')) + ".00%";
  // One decimal before a closing "%" gets its second.
  if (dot != 0 && dot + 3 == text.size() && text.back() == '%') text.insert(text.size() - 1, "0");
  return text;
}

std::string PercentCellText(double value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  // A tiny negative such as -0.001 rounds to "-0.00", so the sign is dropped here.
  if (text == "-0.00") text = "0.00";
  return text + "%";
}

std::optional<int> WholeNumberText(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, value);
  // The whole text must be consumed, so "12a", " 12" and numbers too large for int give no value.
  if (text.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
  return value;
}

int WholeNumberOrZero(const std::string& text) { return WholeNumberText(text).value_or(0); }

std::string WithoutLastCharacter(const std::string& text) {
  std::size_t end = text.size();
  if (end == 0) return text;
  --end;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace quel::riskfactors
