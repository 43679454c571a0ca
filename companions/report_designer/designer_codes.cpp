/*
 * Translates the designer's integer codes to and from their texts, and converts numbers and dates
 * between stored and displayed forms. The code tables are indexed by the code itself, with slot 0
 * left blank for unknown. Number conversion ignores the locale, so a definition reads the same on
 * every machine.
 */
#include "companions/report_designer/designer_codes.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/text.h"

namespace quel {

namespace {

// The order must match FieldTypeCode, because a word's position is its code.
constexpr std::array<std::string_view, 9> kTypeWords{"", "TEXT", "NUMBER", "LIST", "DATE",
                                                     "CURRENCY", "PERCENTAGE", "QUALLEVEL", "BOOLEAN"};
// Definitions store the operator as its position here, so reordering would change the meaning of
// saved filters.
constexpr std::array<std::string_view, 7> kOperatorTexts{"", "=", "<>", ">=", ">", "<=", "<"};

}  // namespace

int FieldTypeFromText(std::string_view word) {
  const std::string upper = MakeUpper(word);
  for (std::size_t code = 1; code < kTypeWords.size(); ++code)
    if (upper == kTypeWords[code]) return static_cast<int>(code);
  return kFieldOther;
}

bool OffersEqualityOnly(int type) {
  return type == kFieldText || type == kFieldList || type == kFieldQualLevel || type == kFieldBoolean;
}

std::string OperatorText(int code, bool xpathForm) {
  if (code < 1 || code > 6) return {};
  // "<>" is the only operator that XPath spells differently.
  if (xpathForm && code == 2) return "!=";
  return std::string(kOperatorTexts[static_cast<std::size_t>(code)]);
}

int OperatorFromText(std::string_view text) {
  for (std::size_t code = 1; code < kOperatorTexts.size(); ++code)
    if (text == kOperatorTexts[code]) return static_cast<int>(code);
  return 0;
}

int LogicFromText(std::string_view text) {
  const std::string word = MakeUpper(Trim(text, " "));
  if (word.empty()) return kLogicNone;
  if (word == "AND") return kLogicAnd;
  if (word == "OR") return kLogicOr;
  return kLogicUnknown;
}

std::string LogicJoinText(int code, bool trimmed) {
  const char* word = code == kLogicAnd ? "And" : code == kLogicOr ? "Or" : nullptr;
  if (!word) return {};
  return trimmed ? std::string(word) : " " + std::string(word) + " ";
}

std::string TextBeforeDot(std::string_view text) {
  const std::size_t dot = text.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(text.substr(0, dot));
}

std::string TextAfterDot(std::string_view text) {
  const std::size_t dot = text.find('.');
  // Only the first stop splits: "RISK.Owner.Name" gives "Owner.Name".
  return dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
}

std::string GeneralNumberText(double value) {
  // Catches negative zero too, which would otherwise be written as "-0".
  if (value == 0) return "0";
  std::array<char, 64> buffer{};
  // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  std::string text(buffer.data(), result.ptr);
  return text;
}

bool ReadWholeNumber(std::string_view text, int& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  const char* begin = trimmed.data();
  const char* end = begin + trimmed.size();
  // from_chars accepts a leading minus but not a plus.
  if (*begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, value);
  // Stopping early is a failure, so "12a" is refused, yet value may already hold 12. Callers
  // should use it only on true.
  return result.ec == std::errc() && result.ptr == end;
}

bool ReadDecimalNumber(std::string_view text, double& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return result.ec == std::errc() && result.ptr == trimmed.data() + trimmed.size();
}

}  // namespace quel

namespace quel {

std::string DateKeyToText(std::string_view key) {
  if (key.empty()) return {};
  const auto part = [&](std::size_t start, std::size_t length) {
    // substr throws when the start lies beyond the end, hence the test. The key "202403" gives
    // "/03/2024".
    return start < key.size() ? std::string(key.substr(start, length)) : std::string();
  };
  return part(6, 2) + "/" + part(4, 2) + "/" + part(0, 4);
}

std::string DayFirstTextToKey(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return {};
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return {};
  // "05/03/2024" becomes "20240305"; with the year first, keys sort as text in date order.
  return std::string(text.substr(6, 4)) + std::string(text.substr(3, 2)) + std::string(text.substr(0, 2));
}

}  // namespace quel
