#pragma once
// Builds bitmap files byte by byte for the bitmap tests: any information
// header length, bit depth and gap before the pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

struct BmpSpec {
  std::uint32_t headerSize = 40;
  int width = 2;
  int height = 2;
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  // Colour-table entries (blue, green, red, 0 each); the colours of a
  // palette bitmap.
  std::vector<std::uint32_t> colourTable{};
  // Extra bytes between the table and the pixels.
  std::size_t gap = 0;
  // Pixel bytes; when empty, rows of a running byte counter.
  std::string pixels{};
};

inline void AppendLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::size_t BmpRowBytes(int bitCount, int width) {
  return (static_cast<std::size_t>(bitCount) * static_cast<std::size_t>(width) + 31) / 32 * 4;
}

inline std::string BuildBmp(const BmpSpec& spec) {
  std::string info;
  if (spec.headerSize == 12) {
    AppendLe(info, 12, 4);
    AppendLe(info, static_cast<std::uint32_t>(spec.width), 2);
    AppendLe(info, static_cast<std::uint32_t>(spec.height), 2);
    AppendLe(info, 1, 2);
    AppendLe(info, static_cast<std::uint32_t>(spec.bitCount), 2);
  } else {
    AppendLe(info, spec.headerSize, 4);
    AppendLe(info, static_cast<std::uint32_t>(spec.width), 4);
    AppendLe(info, static_cast<std::uint32_t>(spec.height), 4);
    AppendLe(info, 1, 2);
    AppendLe(info, static_cast<std::uint32_t>(spec.bitCount), 2);
    AppendLe(info, spec.compression, 4);
    AppendLe(info, 0, 4);
    AppendLe(info, 2835, 4);
    AppendLe(info, 2835, 4);
    AppendLe(info, spec.coloursUsed, 4);
    AppendLe(info, 0, 4);
    info.resize(spec.headerSize, '\0');
  }
  for (std::uint32_t entry : spec.colourTable) AppendLe(info, entry, spec.headerSize == 12 ? 3 : 4);
  info.append(spec.gap, '\x5A');
  std::string pixels = spec.pixels;
  if (pixels.empty()) {
    const std::size_t size = BmpRowBytes(spec.bitCount, spec.width) * static_cast<std::size_t>(spec.height);
    for (std::size_t i = 0; i < size; ++i) pixels += static_cast<char>(i * 7 + 1);
  }
  std::string file = "BM";
  AppendLe(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()), 4);
  AppendLe(file, 0, 4);
  AppendLe(file, static_cast<std::uint32_t>(14 + info.size()), 4);
  return file + info + pixels;
}

}  // namespace quel
