#pragma once
// The 56 colours a workbook's palette holds by default, by their index
// (1-56), as 0xRRGGBB.
#include <cstdint>
#include <optional>

namespace quel {

inline constexpr int kPaletteSize = 56;

// None for an index outside 1-56.
std::optional<std::uint32_t> WorkbookPaletteRgb(int index);

}  // namespace quel
