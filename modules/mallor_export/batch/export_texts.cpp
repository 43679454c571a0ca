/*
 * Shapes small texts: numeric activity ids, dotted breakdown codes, message placeholders and a
 * source path. The functions share no state and can be called in any order; FormatActivityId is
 * the one that raises BatchError.
 */
#include "modules/mallor_export/batch/export_texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "modules/mallor_export/batch/batch_error.h"

namespace quel::mallor {
namespace {

// A text that reads as a number: optional sign, digits, at most one point.
bool ReadsAsNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed, so an empty text, "-" and "." are not numbers. Leading blanks
  // pass but trailing ones do not.
  return digits;
}

}  // namespace

std::string FormatActivityId(std::string_view id) {
  if (!ReadsAsNumber(id)) return std::string(id);
  // Must come before the subtraction below, which is unsigned and would wrap; "120" gets 10 - 3 =
  // 7 blanks.
  if (id.size() > 10) throw BatchError("The activity id " + std::string(id) + " is longer than 10 characters");
  return std::string(10 - id.size(), ' ') + std::string(id);
}

std::string WbsLevelNumber(int number) {
  std::string text = std::to_string(number);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

std::string StripWbsSeparators(std::string_view code) {
  std::string text(code);
  std::erase(text, '.');
  return text;
}

int CountWbsLevels(std::string_view code) {
  if (code.empty()) return 0;
  // Levels are one more than the points: "A.B.C" has two points and gives 3.
  return static_cast<int>(std::count(code.begin(), code.end(), '.')) + 1;
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& values) {
  for (const std::string& value : values) {
    const std::size_t at = text.find("%x");
    // Surplus values are dropped, and surplus placeholders stay in the text.
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
  }
  return text;
}

std::string ShortPathOf(std::string_view path) {
  std::string text(path);
  // The length test keeps a lone "/" from becoming empty.
  if (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  std::error_code error;
  if (text.empty() || !std::filesystem::exists(text, error)) return "(source path invalid)";
  return text;
}

}  // namespace quel::mallor
