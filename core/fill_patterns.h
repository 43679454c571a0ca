#pragma once
// The program's fourteen hatched fill patterns for bars and resource graphs:
// 8x8 monochrome patterns of our own. Rows run top to bottom; the high bit of
// a row is its leftmost pixel, a set bit is drawn in the fill colour.
#include <array>
#include <cstdint>

namespace quel {

using FillPattern = std::array<std::uint8_t, 8>;
inline constexpr int kFillPatternCount = 14;

const std::array<FillPattern, kFillPatternCount>& ProgramFillPatterns();

}  // namespace quel
