#pragma once
// Whether a duration or lag text as Microsoft Project shows it ("4 edays",
// "3ed", "2 weeks") counts in elapsed time: the elapsed mark stands directly
// before the unit word that follows the number, so an "e" inside a unit
// ("weeks") is no mark.
#include <string_view>

namespace quel {

bool MspTextIsElapsed(std::string_view text, std::string_view mark);

}  // namespace quel
