#pragma once
// Our 8x8 patterns for the hatch styles of the shape fills, numbered as the
// stored fill kinds expect (fill kind k >= 6 is hatch style k - 5). Rows run
// top to bottom; the high bit of a row is its leftmost pixel.
#include <array>
#include <cstdint>
#include <optional>

namespace quel {

enum HatchStyle : int {
  kHatchHorizontal = 0,
  kHatchVertical = 1,
  kHatchForwardDiagonal = 2,
  kHatchBackwardDiagonal = 3,
  kHatchCross = 4,
  kHatchDiagonalCross = 5,
  kHatchPercent05 = 6,
  kHatchPercent50 = 12,
  kHatchPercent90 = 17,
  kHatchLightVertical = 24,
  kHatchLargeCheckerBoard = 50,
  kHatchSolidDiamond = 52,
};

inline constexpr int kHatchStyleCount = 53;

using HatchBits = std::array<std::uint8_t, 8>;

// The pattern of a hatch style; none outside 0-52.
std::optional<HatchBits> HatchPattern(int style);

}  // namespace quel
