/*
 * Gives the grid's error its texts and raises it when a 16-bit sum overflows.
 */
#include "companions/quelgrid/model/grid_error.h"

namespace quel {

const char* GridErrorText(GridErrorNumber number) {
  switch (number) {
    case GridErrorNumber::kInvalidCall: return "Invalid procedure call or argument";
    case GridErrorNumber::kOverflow: return "Overflow";
    case GridErrorNumber::kSubscriptOutOfRange: return "Subscript out of range";
    case GridErrorNumber::kTypeMismatch: return "Type mismatch";
    case GridErrorNumber::kObjectNotSet: return "Object variable or With block variable not set";
    case GridErrorNumber::kInvalidNull: return "Invalid use of Null";
  }
  // Reached by a number cast from outside the enumerators, as the switch has no default.
  return "Application-defined or object-defined error";
}

std::int16_t AddIn16Bits(std::int16_t a, std::int16_t b) {
  // Added as int, so 32767 + 1 is seen as 32768 and throws instead of wrapping.
  const int sum = int{a} + int{b};
  if (sum > 32767 || sum < -32768) throw GridError(GridErrorNumber::kOverflow);
  return static_cast<std::int16_t>(sum);
}

GridError::GridError(GridErrorNumber number) : std::runtime_error(GridErrorText(number)), number_(number) {}

}  // namespace quel
