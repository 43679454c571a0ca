/*
 * Holds the conversions between plan values and the texts of the XML plan file, as independent
 * functions that share no state. Numbers that are missing from a text come out as 0 and words that
 * are not found as empty texts, so callers must tell these from real values themselves.
 */
#include "exchange/xml/xml_plan_format.h"

#include <libxml/tree.h>

#include <array>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/string_ids.h"
#include "exchange/string_ids.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",
                                                       "May",     "June",     "July",      "August",
                                                       "September", "October", "November", "December"};

bool IsXmlCharacter(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

CXmlNodeWrapper CreatePrefixedRoot(CXmlDocumentWrapper& document, std::string_view prefix, std::string_view name,
                                   std::string_view nameSpace) {
  CXmlNodeWrapper root;
  document.CreateRoot(name, root);
  // xmlNewNs only declares the namespace on the root; xmlSetNs is what puts the root element
  // itself under the prefix.
  xmlNs* ns = xmlNewNs(root.GetInterface(), XmlChars(std::string(nameSpace)), XmlChars(std::string(prefix)));
  if (ns == nullptr) throw XmlError("The namespace of the root element could not be declared.");
  xmlSetNs(root.GetInterface(), ns);
  return root;
}

std::string GetXmlMonthName(int month) {
  return month >= 1 && month <= 12 ? std::string(kMonthNames[static_cast<std::size_t>(month - 1)]) : std::string();
}

std::string GetLinkCalendarWord(int setting) {
  if (setting > -1 || setting < -3) return {};
  const std::string words = LoadResString(kStrLinkCalendarWords);
  std::size_t start = 0;
  // Setting -2 skips one word: in "No Calendar#Succeeding Task#Preceding Task" the start moves to
  // 12, just past the first "#".
  for (int word = 0; word < -setting - 1; ++word) {
    const std::size_t hash = words.find('#', start);
    if (hash == std::string::npos) return {};
    start = hash + 1;
  }
  // The last word has no "#" after it; the count is then far larger than the text, and substr
  // stops at the end.
  return words.substr(start, words.find('#', start) - start);
}

std::string XmlSafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    const char32_t c = DecodeUtf8At(text, at, &length);
    // A lone byte of 0x80 or more is no UTF-8 character.
    const bool valid = (length > 1 || c < 0x80) && IsXmlCharacter(c);
    if (valid)
      safe.append(text.substr(at, length));
    else
      safe += ' ';
    // A refused character of several bytes is stepped over whole and leaves one space, so the
    // result is never longer than the text.
    at += length;
  }
  return safe;
}

int XmlTextField(std::string_view text, std::size_t first, std::size_t count) {
  return first >= 1 && first - 1 < text.size() ? ParseIntPrefix(text.substr(first - 1, count)) : 0;
}

int XmlProgramVersionNumber(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (c != '.') digits += c;
  // "8.5.0040" becomes 850040, the form in which versions are compared.
  return ParseIntPrefix(digits);
}

bool ParseXmlDateTime(std::string_view given, int& day, int& month, int& year, int& hour, int& minute) {
  const std::string text = MakeUpper(given);
  // "2024-03-15T09:30:00" gives 2024, 3, 15, 9 and 30. The characters between the fields are not
  // looked at, and only the day's range decides the result.
  year = XmlTextField(text, 1, 4);
  month = XmlTextField(text, 6, 2);
  day = XmlTextField(text, 9, 2);
  hour = XmlTextField(text, 12, 2);
  minute = XmlTextField(text, 15, 2);
  return day >= 0 && day <= 31;
}

std::string XmlIntText(long long value) { return std::to_string(value); }
std::string XmlNumberText(double value) { return FormatDouble(value); }

}  // namespace quel
