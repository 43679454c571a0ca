#pragma once
// A GIF (89a) encoder of our own for chart pictures: one image, a global
// palette of the picture's colours when it has at most 256 of them, else a
// 6 x 7 x 6 colour cube, and LZW-compressed pixel codes.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

// `pixels` holds width x height colours as 0xRRGGBB (the top byte is
// ignored), row by row from the top. Empty for an empty picture or one
// whose size does not match the pixels.
std::string EncodeGif(int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace quel
