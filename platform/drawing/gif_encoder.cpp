/*
 * Turns a picture into the bytes of a one-image GIF. EncodeGif settles a palette, gives each pixel
 * a one-byte index into it, writes the header, palette and image descriptor, and hands the indexes
 * to Compress. Compress replaces repeated runs of indexes by codes and passes them to a
 * CodeWriter, which holds the packed bytes until Finish cuts them into sub-blocks, so Finish has
 * to come after the last Put.
 */
#include "platform/drawing/gif_encoder.h"

#include <algorithm>
#include <unordered_map>

namespace quel {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kCubeRed = 6;
constexpr int kCubeGreen = 7;
constexpr int kCubeBlue = 6;

// Low byte first, as GIF stores 16-bit numbers. Higher bits are dropped, hence the 0xFFFF limits
// in EncodeGif.
void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Codes of variable width packed from the low bit, cut into sub-blocks of
// at most 255 bytes.
class CodeWriter {
 public:
  void Put(int code, int width) {
    // At most 7 bits wait between calls, so a 12-bit code brings the total to 19, within the 32
    // available.
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_ += static_cast<char>(bits_ & 0xFF);
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void Finish(std::string& out) {
    // The last partial byte goes out with its unused high bits 0.
    if (count_ > 0) bytes_ += static_cast<char>(bits_ & 0xFF);
    for (std::size_t at = 0; at < bytes_.size(); at += 255) {
      const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
      out += static_cast<char>(length);
      out.append(bytes_, at, length);
    }
    // A sub-block of length 0 ends the image data.
    out += '\0';
  }

 private:
  std::uint32_t bits_ = 0;
  int count_ = 0;
  std::string bytes_;
};

void Compress(const std::vector<unsigned char>& indexes, int minimumCodeSize, std::string& out) {
  const int clear = 1 << minimumCodeSize;
  const int end = clear + 1;
  CodeWriter writer;
  // A string of codes is named by (prefix code, next index).
  std::unordered_map<std::uint32_t, int> table;
  int next = end + 1;
  int width = minimumCodeSize + 1;
  writer.Put(clear, width);
  // Needs at least one index; the size checks in EncodeGif see to that.
  int prefix = indexes.front();
  for (std::size_t i = 1; i < indexes.size(); ++i) {
    const int index = indexes[i];
    // Indexes stay below 256 and prefix codes below 4096, so each pair has a key of its own.
    const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | static_cast<std::uint32_t>(index);
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    writer.Put(prefix, width);
    // With a minimum size of 2, clear is 4, end is 5, the first entry is 6 and codes start 3 bits
    // wide. Entries 6 and 7 leave the width at 3; adding entry 8 raises it to 4.
    if (next < kMaxCodes) {
      table.emplace(key, next);
      // The decoder widens its codes once the table reaches the next power.
      if (next == (1 << width) && width < 12) ++width;
      ++next;
    } else {
      // Clear goes out at the old width, before the reset, because the decoder drops its table and
      // width only after reading it.
      writer.Put(clear, width);
      table.clear();
      next = end + 1;
      width = minimumCodeSize + 1;
    }
    prefix = index;
  }
  writer.Put(prefix, width);
  writer.Put(end, width);
  writer.Finish(out);
}

}  // namespace

std::string EncodeGif(int width, int height, const std::vector<std::uint32_t>& pixels) {
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  // The palette: the picture's own colours when few, else the colour cube.
  std::vector<std::uint32_t> palette;
  std::unordered_map<std::uint32_t, unsigned char> exact;
  for (const std::uint32_t pixel : pixels) {
    const std::uint32_t colour = pixel & 0xFFFFFFu;
    if (exact.contains(colour)) continue;
    if (exact.size() == 256) break;
    exact.emplace(colour, static_cast<unsigned char>(palette.size()));
    palette.push_back(colour);
  }
  // A count of 256 means either exactly 256 colours or a scan cut short at the 257th, so a second
  // pass looks for a pixel without an entry.
  const bool cube = exact.size() == 256 && [&] {
    for (const std::uint32_t pixel : pixels)
      if (!exact.contains(pixel & 0xFFFFFFu)) return true;
    return false;
  }();
  std::vector<unsigned char> indexes(pixels.size());
  if (cube) {
    palette.clear();
    for (int r = 0; r < kCubeRed; ++r)
      for (int g = 0; g < kCubeGreen; ++g)
        for (int b = 0; b < kCubeBlue; ++b)
          palette.push_back(static_cast<std::uint32_t>(r * 255 / (kCubeRed - 1)) << 16 |
                            static_cast<std::uint32_t>(g * 255 / (kCubeGreen - 1)) << 8 |
                            static_cast<std::uint32_t>(b * 255 / (kCubeBlue - 1)));
    // Rounds a channel to its nearest level: 128 on 6 levels gives (128 * 5 + 127) / 255 = 3.
    const auto level = [](std::uint32_t value, int levels) {
      return static_cast<int>((value * static_cast<std::uint32_t>(levels - 1) + 127) / 255);
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const std::uint32_t p = pixels[i];
      // The index follows the loop order above, blue fastest: 0xFF8000 has levels 5, 3 and 0,
      // giving (5 * 7 + 3) * 6 + 0 = 228. The largest is 251, so a byte holds it.
      indexes[i] = static_cast<unsigned char>(
          (level(p >> 16 & 0xFF, kCubeRed) * kCubeGreen + level(p >> 8 & 0xFF, kCubeGreen)) * kCubeBlue +
          level(p & 0xFF, kCubeBlue));
    }
  } else {
    for (std::size_t i = 0; i < pixels.size(); ++i) indexes[i] = exact[pixels[i] & 0xFFFFFFu];
  }
  // Palette sizes are powers of two: 5 colours take 3 bits and are padded with black to 8 entries.
  int bits = 1;
  while ((1u << bits) < palette.size()) ++bits;
  palette.resize(std::size_t{1} << bits, 0);

  std::string out = "GIF89a";
  PutWord(out, width);
  PutWord(out, height);
  out += static_cast<char>(0x80 | (bits - 1) << 4 | (bits - 1));  // global palette of 2^bits
  out += '\0';                                                     // background colour
  out += '\0';                                                     // square pixels
  for (const std::uint32_t colour : palette) {
    out += static_cast<char>(colour >> 16 & 0xFF);
    out += static_cast<char>(colour >> 8 & 0xFF);
    out += static_cast<char>(colour & 0xFF);
  }
  out += ',';
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, width);
  PutWord(out, height);
  out += '\0';
  // GIF allows no code size below 2, even when the palette needs just 1 bit.
  const int minimumCodeSize = std::max(2, bits);
  out += static_cast<char>(minimumCodeSize);
  Compress(indexes, minimumCodeSize, out);
  out += ';';
  return out;
}

}  // namespace quel
