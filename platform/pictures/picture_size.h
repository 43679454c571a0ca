#pragma once
// Checks and conversions every picture writer shares.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quel {

// A non-empty picture whose pixels are exactly width x height.
inline bool PictureSizeFits(int width, int height, const std::vector<std::uint32_t>& pixels) {
  return width > 0 && height > 0 &&
         pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The grey (0..255) of a 0xRRGGBB colour.
unsigned PictureGrey(std::uint32_t colour);

}  // namespace quel
