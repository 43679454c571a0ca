#pragma once
// The reasons a stored filter form is refused, as the user reads them.
// Criteria are numbered from 1 in these texts.
#include <string>
#include <string_view>

namespace quel {

std::string FilterTooManyCriteriaText(long long count);
std::string FilterBadFieldText(int criterion, std::string_view fieldText);
std::string FilterMissingElementText(int criterion, std::string_view element);
std::string FilterUnreadableValueText(int criterion, std::string_view element, std::string_view value);

// Sets *error when the caller asked for it; always false, so refusals read
// `return RefuseFilterForm(error, text);`.
bool RefuseFilterForm(std::string* error, std::string text);

}  // namespace quel
