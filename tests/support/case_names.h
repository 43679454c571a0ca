#pragma once
#include <string>
#include <string_view>

namespace quel {

// A test-name piece from free text, so that `ctest -R` can select the case:
// letters and digits stay, a '-' before a digit reads "Minus", and every
// other run of characters becomes one '_'.
std::string CaseName(std::string_view text);

}  // namespace quel
