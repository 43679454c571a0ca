#pragma once
// Text operands of formulas: UTF-16 code units in preallocated slots, so
// characters count as everywhere else in the program.
#include <string>
#include <string_view>

namespace quel {

// Replaces the slot's text with the UTF-8 text, cut to the characters a
// text operand holds; allocates nothing when the slot has the room.
void AssignFormulaText(std::u16string& slot, std::string_view utf8);

}  // namespace quel
