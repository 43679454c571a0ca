#pragma once
// Message texts with "%x" placeholders, filled in order.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// Each value in turn replaces the first "%x" of the text so far (searched
// from the start each time, so a value holding "%x" takes the next value);
// values past the placeholders change nothing, placeholders past the values
// stay.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);

}  // namespace quel
