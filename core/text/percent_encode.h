#pragma once
// Percent-encoding for addresses: every byte outside the unreserved
// characters (letters, digits, "-._~") as %XX, so a field's text cannot
// change the address around it.
#include <string>
#include <string_view>

namespace quel {

std::string PercentEncode(std::string_view text);

}  // namespace quel
