// The XML form of a filter (the cash-flow settings keep their filters so).
// Numbers are written with the point whatever the plan's separators; a
// decimal comma is accepted on reading, as older settings may hold one.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "core/xml/xml_element.h"
#include "model/filters/filter.h"
#include "model/filters/filter_form_errors.h"

namespace quel {

namespace {

// The buffer holds the longest value, -2147483648, at 11 characters. to_chars writes no
// terminator, so the string's length comes from result.ptr.
std::string IntegerText(std::int32_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// Plain to_chars gives the shortest text that reads back as exactly the same double (0.1 gives
// "0.1"), at most 24 characters, and takes no account of the locale.
std::string DoubleText(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

const char* FlagText(bool on) { return on ? "true" : "false"; }

// Never refuses: a missing element and any text other than "true" (in either case) or "1" read as
// false.
bool ReadFlag(const XmlElement& element, std::string_view name) {
  const XmlElement* child = element.FindChild(name);
  if (child == nullptr) return false;
  const std::string text = Trim(child->text);
  return EqualsNoCase(text, "true") || text == "1";
}

// The number must fill the whole trimmed text: empty text, "12x" and values outside 32 bits return
// false. On "12x" value has already become 12, so callers must drop it after a failure.
bool ParseWholeInteger(std::string_view text, std::int32_t& value) {
  const std::string trimmed = Trim(text);
  if (!trimmed.empty() && trimmed.front() == '+') return false;
  const char* end = trimmed.data() + trimmed.size();
  const auto result = std::from_chars(trimmed.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// A point number; a text with one comma and no point takes the comma as
// its decimal symbol.
bool ParseWholeDouble(std::string_view text, double& value) {
  std::string trimmed = Trim(text);
  // With no comma both searches give npos and the loop changes nothing. "1,5" becomes 1.5 and
  // "1,234" becomes 1.234, while "1,234.5" and "1,2,3" keep their commas and fail the end check
  // below.
  if (trimmed.find('.') == std::string::npos && trimmed.find(',') == trimmed.rfind(','))
    for (char& c : trimmed)
      if (c == ',') c = '.';
  if (!trimmed.empty() && trimmed.front() == '+') return false;
  const char* end = trimmed.data() + trimmed.size();
  const auto result = std::from_chars(trimmed.data(), end, value, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == end;
}

// Reads the criterion's elements; the text of a refusal, or empty.
std::string ReadCriterion(const XmlElement& element, int number, FilterCriterion& criterion) {
  const auto required = [&](std::string_view name) { return element.FindChild(name); };
  constexpr std::array<std::string_view, 4> kRequired = {"FieldName", "Logic", "Position", "Selection"};
  for (std::string_view name : kRequired)
    if (required(name) == nullptr) return FilterMissingElementText(number, name);

  // Pairs an element's name with the field it fills; the name also goes into the refusal text.
  struct IntegerElement {
    std::string_view name;
    std::int32_t* value;
  };
  const std::array<IntegerElement, 4> integers = {{{"Logic", &criterion.Logic},
                                                   {"Test", &criterion.Test},
                                                   {"Position", &criterion.Position},
                                                   {"SelLong", &criterion.SelLong}}};
  // Each field is zeroed first because the criterion comes in with the values of an earlier
  // filter. Test and SelLong are not required, so without their elements they stay 0, as SelDouble
  // does below.
  for (const IntegerElement& item : integers) {
    *item.value = 0;
    if (const XmlElement* child = element.FindChild(item.name))
      if (!ParseWholeInteger(child->text, *item.value)) return FilterUnreadableValueText(number, item.name, child->text);
  }
  criterion.SelDouble = 0.0;
  if (const XmlElement* child = element.FindChild("SelDouble"))
    if (!ParseWholeDouble(child->text, criterion.SelDouble))
      return FilterUnreadableValueText(number, "SelDouble", child->text);
  // FindChild can be dereferenced here and for Selection only because the required names were
  // checked at the top.
  const std::string& fieldText = element.FindChild("FieldName")->text;
  if (!ParseStoredFieldText(fieldText, criterion.FieldName)) return FilterBadFieldText(number, fieldText);
  // Taken untrimmed, unlike the numbers, so spaces around the selection stay part of the text to
  // compare.
  criterion.Selection = element.FindChild("Selection")->text;
  return {};
}

}  // namespace

// Writes only the first count_ criteria; later slots of criteria_ may hold leftovers.
void CFilter::SaveXml(XmlElement& element) const {
  element.AppendChild("Description", description_);
  element.AppendChild("Blank");
  element.AppendChild("ShowParentTasks", FlagText(showParentTasks_));
  element.AppendChild("CaseSensitive", FlagText(caseSensitive_));
  element.AppendChild("IgnoreFilter", FlagText(ignoreFilter_));
  element.AppendChild("Blank");
  // Inserted at index 0 after the other children were appended, so the list comes first in the
  // element.
  XmlElement& list = element.InsertChild(0, "Criterias");
  for (int i = 0; i < count_; ++i) {
    const FilterCriterion& criterion = criteria_[static_cast<std::size_t>(i)];
    CFieldName field = criterion.FieldName;
    XmlElement& item = list.AppendChild("Criteria");
    item.AppendChild("SelDouble", DoubleText(criterion.SelDouble));
    item.AppendChild("Logic", IntegerText(criterion.Logic));
    item.AppendChild("Test", IntegerText(criterion.Test));
    item.AppendChild("FieldName", fields_ != nullptr ? field.ToText(*fields_) : field.ToText());
    item.AppendChild("Position", IntegerText(criterion.Position));
    item.AppendChild("SelLong", IntegerText(criterion.SelLong));
    item.AppendChild("Selection", criterion.Selection);
  }
}

// Builds the result in a copy and assigns it at the end, so a refusal at any criterion leaves this
// filter as it was.
bool CFilter::LoadXml(const XmlElement& element, std::string* error) {
  std::vector<const XmlElement*> items;
  element.CollectDescendants("Criteria", items);
  // Must come before the loop, which uses the item's index directly as a place in criteria_.
  if (items.size() > static_cast<std::size_t>(kMaxFilterCriteria))
    return RefuseFilterForm(error, FilterTooManyCriteriaText(static_cast<long long>(items.size())));

  // Copying this filter carries over members the form does not hold, such as fields_, which
  // SaveXml uses for field texts.
  CFilter loaded(*this);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Refusals count criteria from 1: items[0] is reported as criterion 1.
    const int number = static_cast<int>(i) + 1;
    std::string refusal = ReadCriterion(*items[i], number, loaded.criteria_[i]);
    if (!refusal.empty()) return RefuseFilterForm(error, std::move(refusal));
  }
  loaded.description_ = element.GetChildText("Description");
  loaded.showParentTasks_ = ReadFlag(element, "ShowParentTasks");
  loaded.caseSensitive_ = ReadFlag(element, "CaseSensitive");
  loaded.ignoreFilter_ = ReadFlag(element, "IgnoreFilter");
  // Slots past the new count keep their old criteria, so count_ alone tells which ones are in use.
  loaded.count_ = static_cast<int>(items.size());
  *this = std::move(loaded);
  return true;
}

}  // namespace quel
