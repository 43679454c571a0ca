#pragma once
// How the property pages read their number fields: the number a text begins
// with (blanks skipped, a sign, digits with a decimal point; 0 when there is
// none), and whether the whole text is a number of 0 or more.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

double LeadingPageNumber(std::string_view text);
bool IsPageCount(std::string_view text);
// The leading number rounded to a whole number within [low, high]; none
// (the field is refused) outside.
std::optional<std::int32_t> PageWhole(std::string_view text, std::int32_t low, std::int32_t high);
inline std::optional<std::int32_t> PageWhole16(std::string_view text) { return PageWhole(text, -32768, 32767); }

}  // namespace quel
