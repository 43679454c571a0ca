#pragma once
// The unit words of MPX durations in the languages the writing program
// comes in: long forms ("3 Tage", "1 week", "2 Std.") and letters of other
// languages ("3t") become the English letter the duration reader knows.
#include <string>
#include <string_view>

namespace quel {

// The English unit letter ('m', 'h', 'd', 'w' or 'y') of a unit word of
// any case, estimated ("?") or elapsed ("e", "f" before it); 0 for a word
// that names no unit.
char MpxDurationUnitLetter(std::string_view word);

// The text with its unit word replaced by the English letter; unchanged
// when it has no unit word or one no language gives.
std::string NormaliseMpxDurationUnit(std::string_view text);

}  // namespace quel
