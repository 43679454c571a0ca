/*
 * Builds the refusal messages for stored filter forms from resource strings, and hands the chosen
 * one to the caller together with the false result.
 */
#include "model/filters/filter_form_errors.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/string_ids.h"

namespace quel {

std::string FilterTooManyCriteriaText(long long count) { return Format(LoadResString(kStrTooManyCriteria), count); }

std::string FilterBadFieldText(int criterion, std::string_view fieldText) {
  return Format(LoadResString(kStrBadField), criterion, fieldText);
}

std::string FilterMissingElementText(int criterion, std::string_view element) {
  return Format(LoadResString(kStrMissingElement), criterion, element);
}

// The format receives the element first and the criterion number second, the reverse of
// FilterMissingElementText, so the two resource strings can't share a placeholder order.
std::string FilterUnreadableValueText(int criterion, std::string_view element, std::string_view value) {
  return Format(LoadResString(kStrUnreadableValue), element, criterion, value);
}

bool RefuseFilterForm(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

}  // namespace quel
