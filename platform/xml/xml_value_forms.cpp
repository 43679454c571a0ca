/*
 * Converts booleans, dates and line breaks to and from fixed text, keeping no state between calls.
 * Dates are read by character position, so missing parts become 0 and the date object decides
 * validity.
 */
#include "platform/xml/xml_value_forms.h"

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/text_format.h"

namespace quel {
namespace {

constexpr std::string_view kLineBreakTag = "<CRLF>";

// The number in characters [first, first + count) of the text (0-based);
// 0 when the text is shorter.
int NumberAt(std::string_view text, std::size_t first, std::size_t count) {
  // Needed because substr throws when the start lies beyond the end. In "2024-03" the day would
  // start at 8, past the 7 characters, and becomes 0.
  if (first >= text.size()) return 0;
  return ParseIntPrefix(text.substr(first, count));
}

}  // namespace

std::string XmlBoolText(bool value) { return value ? "true" : "false"; }

bool ParseXmlBool(std::string_view text) { return text == "true"; }

std::string EncodeXmlLineBreaks(std::string_view text) { return ReplaceAll(text, "\r\n", kLineBreakTag); }

std::string DecodeXmlLineBreaks(std::string_view text) { return ReplaceAll(text, kLineBreakTag, "\r\n"); }

std::string XmlDateText(const OleDateTime& date) {
  if (!date.IsValid()) return {};
  return Format("%.4d-%.2d-%.2d", date.GetYear(), date.GetMonth(), date.GetDay());
}

std::string XmlCompactDateText(const OleDateTime& date) {
  if (!date.IsValid()) return {};
  return Format("%.4d%.2d%.2d", date.GetYear(), date.GetMonth(), date.GetDay());
}

// "2024-03-15T10:30" gives 2024, 3, 15, 10 and 30. The compact form cannot be read here:
// "20240315" gives month 31 and day 0.
OleDateTime ParseXmlDateText(std::string_view text, bool withTime) {
  const int year = NumberAt(text, 0, 4);
  const int month = NumberAt(text, 5, 2);
  const int day = NumberAt(text, 8, 2);
  const int hour = withTime ? NumberAt(text, 11, 2) : 0;
  const int minute = withTime ? NumberAt(text, 14, 2) : 0;
  return OleDateTime(year, month, day, hour, minute, 0);
}

}  // namespace quel
