#pragma once
// The one rule every alignment setter of the grid follows.
#include <cstdint>

namespace quel {

// A value of 0 or above replaces the stored flags and keeps the common ones;
// a negative value toggles the flags of its negation in the stored value.
constexpr std::int32_t NextTextAlignment(std::int32_t stored, std::int32_t value, std::int32_t commonFlags) {
  return value < 0 ? stored ^ -value : value | commonFlags;
}

}  // namespace quel
