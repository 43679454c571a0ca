#pragma once
// The one error the grid raises: a run-time error number (5 invalid call,
// 6 overflow, 9 subscript out of range, 13 type mismatch, 91 object not set,
// 94 invalid use of null) with its text. Automation turns it into the number's
// result code and text.
#include <cstdint>
#include <stdexcept>

namespace quel {

enum class GridErrorNumber : std::int16_t {
  kInvalidCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kObjectNotSet = 91,
  kInvalidNull = 94,
};

class GridError : public std::runtime_error {
 public:
  explicit GridError(GridErrorNumber number);
  GridErrorNumber Number() const { return number_; }

 private:
  GridErrorNumber number_;
};

const char* GridErrorText(GridErrorNumber number);

// a + b as a 16-bit Integer; beyond its range, the overflow error.
std::int16_t AddIn16Bits(std::int16_t a, std::int16_t b);

}  // namespace quel
