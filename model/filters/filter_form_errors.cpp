#include "model/filters/filter_form_errors.h"

#include "core/resource_strings.h"
#include "core/text_format.h"

namespace quel {

namespace {

constexpr unsigned int kTooManyCriteriaString = 8340;
constexpr unsigned int kBadFieldString = 8343;
constexpr unsigned int kMissingElementString = 8350;
constexpr unsigned int kUnreadableValueString = 8351;

}  // namespace

std::string FilterTooManyCriteriaText(long long count) { return Format(LoadResString(kTooManyCriteriaString), count); }

std::string FilterBadFieldText(int criterion, std::string_view fieldText) {
  return Format(LoadResString(kBadFieldString), criterion, fieldText);
}

std::string FilterMissingElementText(int criterion, std::string_view element) {
  return Format(LoadResString(kMissingElementString), criterion, element);
}

std::string FilterUnreadableValueText(int criterion, std::string_view element, std::string_view value) {
  return Format(LoadResString(kUnreadableValueString), element, criterion, value);
}

bool RefuseFilterForm(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

}  // namespace quel
