#pragma once
// A drawing style of a bar, symbol or box: eleven 32-bit values, each -1
// (not set) when constructed. Values 1-4 (Values[0..3]) are the fill
// colours, value 5 the border colour, value 6 the border width, value 8 the
// fill kind and value 9 the symbol shape. Tasks hold three of them as their
// individual drawing styles.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quel {

struct ShapeStyle {
  static constexpr int kValueCount = 11;
  std::array<std::int32_t, kValueCount> Values{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Value n, counted from 1 as the style's documentation counts them.
  std::int32_t& Value(int n) { return Values.at(static_cast<std::size_t>(n - 1)); }
  std::int32_t Value(int n) const { return Values.at(static_cast<std::size_t>(n - 1)); }

  bool operator==(const ShapeStyle&) const = default;
};

}  // namespace quel
