#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/pictures/byte_order.h"
#include "platform/pictures/picture_size.h"
#include "platform/pictures/picture_writers.h"

namespace quel {
namespace {

using pictures::PutByte;
using pictures::PutLittle16;
using pictures::PutLittle32;

// Record functions and values of the metafile format.
constexpr std::uint32_t kSetMapMode = 0x0103;
constexpr std::uint32_t kSetWindowOrg = 0x020B;
constexpr std::uint32_t kSetWindowExt = 0x020C;
constexpr std::uint32_t kStretchDib = 0x0F43;
constexpr std::uint32_t kEndOfFile = 0x0000;
constexpr std::uint32_t kAnisotropic = 8;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint32_t kRgbColours = 0;
constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dpi
constexpr int kLargestCoordinate = 0x7FFF;

// A record: its size in 16-bit words, its function and its parameters.
std::string Record(std::uint32_t function, const std::string& parameters) {
  std::string out;
  PutLittle32(out, static_cast<std::uint32_t>(3 + parameters.size() / 2));
  PutLittle16(out, function);
  return out + parameters;
}

std::string Words(std::initializer_list<std::uint32_t> words) {
  std::string out;
  for (const std::uint32_t word : words) PutLittle16(out, word);
  return out;
}

// The bitmap: information header, then bottom-up rows of blue, green, red
// padded to four bytes.
std::string PackedBitmap(int width, int height, const PicturePixels& pixels) {
  const auto w = static_cast<std::size_t>(width);
  const std::size_t rowBytes = (w * 3 + 3) & ~std::size_t{3};
  std::string out;
  out.reserve(40 + rowBytes * static_cast<std::size_t>(height));
  PutLittle32(out, 40);
  PutLittle32(out, static_cast<std::uint32_t>(width));
  PutLittle32(out, static_cast<std::uint32_t>(height));
  PutLittle16(out, 1);   // planes
  PutLittle16(out, 24);  // bits a pixel
  PutLittle32(out, 0);   // uncompressed
  PutLittle32(out, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(height)));
  PutLittle32(out, kPixelsPerMetre);
  PutLittle32(out, kPixelsPerMetre);
  PutLittle32(out, 0);  // colours used
  PutLittle32(out, 0);  // important colours
  for (std::size_t row = static_cast<std::size_t>(height); row-- > 0;) {
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t colour = pixels[row * w + x];
      PutByte(out, colour);
      PutByte(out, colour >> 8);
      PutByte(out, colour >> 16);
    }
    out.append(rowBytes - w * 3, '\0');
  }
  return out;
}

}  // namespace

std::string EncodeWmf(int width, int height, const PicturePixels& pixels) {
  if (!PictureSizeFits(width, height, pixels) || width > kLargestCoordinate || height > kLargestCoordinate) return {};
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  std::string stretch;
  PutLittle32(stretch, kSourceCopy);
  // Colour use, source height, width, y, x, then the destination's height,
  // width, y, x.
  stretch += Words({kRgbColours, h, w, 0, 0, h, w, 0, 0});
  stretch += PackedBitmap(width, height, pixels);

  std::string records = Record(kSetMapMode, Words({kAnisotropic}));
  records += Record(kSetWindowOrg, Words({0, 0}));  // y, x
  records += Record(kSetWindowExt, Words({h, w}));  // height, width
  const std::string bitmap = Record(kStretchDib, stretch);
  records += bitmap;
  records += Record(kEndOfFile, {});

  constexpr std::size_t kHeaderWords = 9;
  const std::size_t totalWords = kHeaderWords + records.size() / 2;
  if (totalWords > 0xFFFFFFFFu) return {};
  std::string out;
  PutLittle16(out, 1);  // metafile type: in memory, as files of this kind say
  PutLittle16(out, kHeaderWords);
  PutLittle16(out, 0x0300);  // version 3
  PutLittle32(out, static_cast<std::uint32_t>(totalWords));
  PutLittle16(out, 0);  // objects
  PutLittle32(out, static_cast<std::uint32_t>(bitmap.size() / 2));  // largest record
  PutLittle16(out, 0);
  return out + records;
}

}  // namespace quel
