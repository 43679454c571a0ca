#pragma once
// Colours as the plan files and views keep them: 0x00BBGGRR.
#include <cstdint>

namespace quel {

using ColourRef = std::uint32_t;

constexpr ColourRef MakeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColourRef{red} | (ColourRef{green} << 8) | (ColourRef{blue} << 16);
}

}  // namespace quel
