/*
 * Builds TGA, PCX, Sun raster, WBMP and PGX files by appending header fields and then pixel data
 * to a string, so the order of the Put calls is the file layout. Each encoder starts with
 * PictureSizeFits, which also keeps the later row * width + x indexing inside the pixels. PCX
 * sends one plane of a row at a time through PutPcxLine and PutPcxRun, while WBMP and PGX reduce
 * colours with PictureGrey.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pictures/byte_order.h"
#include "platform/pictures/picture_size.h"
#include "platform/pictures/picture_writers.h"

namespace quel {
namespace {

using pictures::PutBig32;
using pictures::PutByte;
using pictures::PutLittle16;
using pictures::PutLittle32;

constexpr unsigned RedOf(std::uint32_t colour) { return (colour >> 16) & 0xFFu; }
constexpr unsigned GreenOf(std::uint32_t colour) { return (colour >> 8) & 0xFFu; }
constexpr unsigned BlueOf(std::uint32_t colour) { return colour & 0xFFu; }

constexpr int kLargest16 = 0xFFFF;
constexpr unsigned kScreenDpi = 96;

void PutBgr(std::string& out, std::uint32_t colour) {
  PutByte(out, BlueOf(colour));
  PutByte(out, GreenOf(colour));
  PutByte(out, RedOf(colour));
}

// The count shares its byte with the two marker bits, so it must be 1 to 63. Five bytes of 0x20
// give 0xC5 0x20; a single 0xC8 would read as a marker and is written as 0xC1 0xC8.
void PutPcxRun(std::string& out, unsigned value, unsigned count) {
  // A single byte below the two top bits set stands for itself.
  if (count == 1 && value < 0xC0u) {
    PutByte(out, value);
    return;
  }
  PutByte(out, 0xC0u | count);
  PutByte(out, value);
}

// Called once per plane line, so no run crosses from one line into the next. A stretch of 100
// equal bytes becomes runs of 63 and 37.
void PutPcxLine(std::string& out, const std::string& line) {
  constexpr unsigned kLongestRun = 63;
  std::size_t at = 0;
  while (at < line.size()) {
    const auto value = static_cast<unsigned char>(line[at]);
    unsigned count = 1;
    while (at + count < line.size() && count < kLongestRun && static_cast<unsigned char>(line[at + count]) == value)
      ++count;
    PutPcxRun(out, value, count);
    at += count;
  }
}

}  // namespace

// The weights add up to 1000, so white stays 255 and the result never exceeds a byte; pure green
// gives (149685 + 500) / 1000 = 150.
unsigned PictureGrey(std::uint32_t colour) {
  // Rec. 601 weights in thousandths, rounded.
  return (299u * RedOf(colour) + 587u * GreenOf(colour) + 114u * BlueOf(colour) + 500u) / 1000u;
}

std::string EncodeTga(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels) || width > kLargest16 || height > kLargest16) return {};
  constexpr unsigned kTrueColour = 2;
  std::string out;
  // 18 bytes of header and 26 of footer around three bytes a pixel.
  out.reserve(18 + pixels.size() * 3 + 26);
  PutByte(out, 0);  // no image id
  PutByte(out, 0);  // no colour map
  PutByte(out, kTrueColour);
  out.append(5, '\0');  // colour map specification
  PutLittle16(out, 0);  // x origin
  PutLittle16(out, 0);  // y origin
  PutLittle16(out, static_cast<std::uint32_t>(width));
  PutLittle16(out, static_cast<std::uint32_t>(height));
  PutByte(out, 24);
  // The first row stored is the bottom one: readers that honour no other
  // origin are the more common.
  PutByte(out, 0);
  const auto w = static_cast<std::size_t>(width);
  // Tests before it decrements, so row 0 is still written and the unsigned counter ends the loop
  // without being used after it wraps.
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 0;)
    for (std::size_t x = 0; x < w; ++x) PutBgr(out, pixels[row * w + x]);
  // The footer is two offsets of 4 bytes, 17 characters of signature and a closing zero, 26 bytes
  // in all; it has to be the very end of the file.
  PutLittle32(out, 0);  // no extension area
  PutLittle32(out, 0);  // no developer directory
  out += "TRUEVISION-XFILE.";
  out.push_back('\0');
  return out;
}

std::string EncodePcx(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels) || width > kLargest16 || height > kLargest16) return {};
  // Every plane's line has an even number of bytes.
  const auto lineBytes = static_cast<std::size_t>(width + (width & 1));
  std::string out;
  PutByte(out, 0x0A);  // maker
  PutByte(out, 5);     // version
  PutByte(out, 1);     // run-length encoding
  PutByte(out, 8);     // bits per pixel and plane
  PutLittle16(out, 0);
  PutLittle16(out, 0);
  // The header holds the last column and row rather than the size: a width of 100 is stored as 99.
  PutLittle16(out, static_cast<std::uint32_t>(width - 1));
  PutLittle16(out, static_cast<std::uint32_t>(height - 1));
  PutLittle16(out, kScreenDpi);
  PutLittle16(out, kScreenDpi);
  out.append(48, '\0');  // 16-colour palette, unused
  PutByte(out, 0);       // reserved
  PutByte(out, 3);       // planes
  PutLittle16(out, static_cast<std::uint32_t>(lineBytes));
  PutLittle16(out, 1);  // colour palette
  PutLittle16(out, 0);
  PutLittle16(out, 0);
  // Fills the header up to its fixed 128 bytes, 74 of which are written above.
  out.append(54, '\0');
  // Reused for all lines. With an odd width the loop below never touches the last byte, which
  // stays zero as padding.
  std::string line(lineBytes, '\0');
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    // Red, green and blue planes of a row follow one another, each encoded as its own line.
    for (const int shift : {16, 8, 0}) {
      for (std::size_t x = 0; x < w; ++x)
        line[x] = static_cast<char>((pixels[y * w + x] >> shift) & 0xFFu);
      PutPcxLine(out, line);
    }
  }
  return out;
}

std::string EncodeRas(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels)) return {};
  const auto w = static_cast<std::size_t>(width);
  // Rounds up to an even count: 3 pixels take 9 bytes and are stored as 10.
  const std::size_t rowBytes = (w * 3 + 1) & ~std::size_t{1};
  const std::size_t dataBytes = rowBytes * static_cast<std::size_t>(height);
  // The header's length field has 32 bits, so larger data is refused before anything is reserved.
  if (dataBytes > 0xFFFFFFFFu) return {};
  constexpr std::uint32_t kMagic = 0x59A66A95u;
  constexpr std::uint32_t kStandard = 1;
  std::string out;
  out.reserve(32 + dataBytes);
  PutBig32(out, kMagic);
  PutBig32(out, static_cast<std::uint32_t>(width));
  PutBig32(out, static_cast<std::uint32_t>(height));
  PutBig32(out, 24);
  PutBig32(out, static_cast<std::uint32_t>(dataBytes));
  PutBig32(out, kStandard);
  PutBig32(out, 0);  // no colour map
  PutBig32(out, 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    for (std::size_t x = 0; x < w; ++x) PutBgr(out, pixels[y * w + x]);
    if (rowBytes != w * 3) PutByte(out, 0);
  }
  return out;
}

std::string EncodeWbmp(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels)) return {};
  // Built from the last byte backwards: 300 is 2 * 128 + 44, which gives 0x82 0x2C. Zero would
  // still give one byte.
  const auto putMultiByte = [](std::string& out, std::uint32_t value) {
    // Seven bits a byte, the highest first; all but the last byte carry the
    // continuation bit.
    std::string groups(1, static_cast<char>(value & 0x7Fu));
    for (value >>= 7; value != 0; value >>= 7) groups.insert(groups.begin(), static_cast<char>(0x80u | (value & 0x7Fu)));
    out += groups;
  };
  std::string out;
  PutByte(out, 0);  // type 0
  PutByte(out, 0);  // fixed header
  putMultiByte(out, static_cast<std::uint32_t>(width));
  putMultiByte(out, static_cast<std::uint32_t>(height));
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    unsigned byte = 0;
    for (std::size_t x = 0; x < w; ++x) {
      // The leftmost pixel of each eight goes to the highest bit.
      if (PictureGrey(pixels[y * w + x]) >= 128) byte |= 0x80u >> (x % 8);
      if (x % 8 == 7) {
        PutByte(out, byte);
        byte = 0;
      }
    }
    // Writes the unfinished byte, so rows start on a byte boundary: 10 pixels take two bytes, the
    // last six bits zero. A width divisible by 8 has nothing left over.
    if (w % 8 != 0) PutByte(out, byte);
  }
  return out;
}

std::string EncodePgx(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels)) return {};
  // The header is text: ML for big-endian order, + for unsigned samples, then the depth in bits
  // and the size. Samples of one byte make the byte order irrelevant.
  std::string out = "PG ML + 8 " + std::to_string(width) + ' ' + std::to_string(height) + '\n';
  out.reserve(out.size() + pixels.size());
  for (const std::uint32_t colour : pixels) PutByte(out, PictureGrey(colour));
  return out;
}

}  // namespace quel
