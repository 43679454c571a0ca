/*
 * Reads and writes the custom boundary list as XML text, and checks the edited grid before its
 * rows become that text. A parse failure is kept apart from a valid empty list until the grid
 * reader treats both as no rows. Nothing here sorts or removes duplicates, so the order entered
 * survives a round trip.
 */
#include "document/cashflow/custom_periods.h"

#include <algorithm>
#include <climits>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/xml/xml_element.h"
#include "document/string_ids.h"

namespace quel {

namespace {

int ReadInteger(std::string_view text) {
  const long long value = ParseIntegerPrefix(text);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::optional<std::vector<int>> ReadCustomPeriodsText(std::string_view text) {
  const std::optional<XmlElement> root = ParseXmlDocument(text);
  if (!root) return std::nullopt;
  std::vector<const XmlElement*> dates;
  if (root->name == "Date") dates.push_back(&*root);
  root->CollectDescendants("Date", dates);
  std::vector<int> boundaries;
  boundaries.reserve(dates.size());
  for (const XmlElement* date : dates) boundaries.push_back(ReadInteger(date->GetChildText("Value")));
  return boundaries;
}

std::string WriteCustomPeriodsText(std::span<const int> boundaries) {
  XmlElement root("CustomPeriod");
  XmlElement& dates = root.AppendChild("Dates");
  dates.children.reserve(boundaries.size());
  for (int boundary : boundaries) dates.AppendChild("Date").AppendChild("Value", Format("%d", boundary));
  return WriteXmlDocument(root);
}

std::vector<int> CustomPeriodGridDates(std::string_view text) {
  std::optional<std::vector<int>> dates = ReadCustomPeriodsText(text);
  if (!dates) return {};
  if (dates->size() > static_cast<std::size_t>(kCustomPeriodRows)) dates->resize(kCustomPeriodRows);
  // Moved explicitly, since returning the optional's value would otherwise copy the vector.
  return std::move(*dates);
}

CustomPeriodConfirmation ConfirmCustomPeriods(int accountingStart, std::span<const int> rowDates) {
  CustomPeriodConfirmation result;
  const int first = rowDates.empty() ? 0 : rowDates.front();
  // With a first date of 100, a start of 50 is refused and 100 is accepted. A blank first row
  // counts as 0, so a start of 0 or later then confirms an empty list.
  if (accountingStart < first) {
    result.message = LoadResString(kStrFirstPeriodAfterStart);
    return result;
  }
  std::vector<int> boundaries;
  for (int date : rowDates.first(std::min(rowDates.size(), static_cast<std::size_t>(kCustomPeriodRows)))) {
    // Rows 100, 200, 0, 300 keep only 100 and 200.
    if (date == 0) break;
    boundaries.push_back(date);
  }
  result.accepted = true;
  result.text = WriteCustomPeriodsText(boundaries);
  return result;
}

}  // namespace quel
