#pragma once
// Integer division rounded toward minus infinity, for times and dates before
// an origin (C++ division rounds toward zero).
#include <concepts>
#include <type_traits>

namespace quel {

template <std::integral T>
constexpr T FloorDiv(T value, std::type_identity_t<T> divisor) {
  const T quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The remainder that goes with FloorDiv: it has the divisor's sign.
template <std::integral T>
constexpr T FloorMod(T value, std::type_identity_t<T> divisor) {
  return value - FloorDiv(value, divisor) * divisor;
}

}  // namespace quel
