/*
 * Reads, writes and holds device-independent bitmaps as one packed block: header, optional
 * bit-field masks, colour table, pixels. The Dib functions work out sizes and positions from the
 * header fields, and ReadDibFile and WriteDibFile use them to move between that block and a bitmap
 * file. CDIB owns one block and the palette built from it; Load and a loading Serialize both end
 * in SetBitmap, which also gives the image a new key.
 */
#include "platform/drawing/dib.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "platform/drawing/chart_canvas.h"

namespace quel {
namespace {

constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionRle8 = 1;
constexpr std::uint32_t kCompressionRle4 = 2;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::size_t kColourMaskBytes = 12;

// Little-endian. A read past the end gives 0, so a truncated header shows up as zero fields rather
// than as an error.
std::uint32_t U16(std::string_view bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return U16(bytes, at) | (U16(bytes, at + 2) << 16);
}

// Writes in place without a length check; callers first make sure that the header is there.
void PutU16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  PutU16(bytes, at, value & 0xFFFF);
  PutU16(bytes, at + 2, value >> 16);
}

void AppendU16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void AppendU32(std::string& out, std::uint32_t value) {
  AppendU16(out, value & 0xFFFF);
  AppendU16(out, value >> 16);
}

bool IsCore(const PackedDib& dib) { return DibHeaderSize(dib) == kDibCoreHeaderSize; }

std::size_t RowBytes(int bitCount, int width) {
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, 16 bytes.
  const std::uint64_t bits = static_cast<std::uint64_t>(bitCount) * static_cast<std::uint64_t>(std::abs(width));
  return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

// Starts at 1 because an empty image has key 0; atomic so that images changed on different threads
// get different keys.
std::atomic<std::uint64_t> nextImageKey{1};

}  // namespace

std::uint32_t DibHeaderSize(const PackedDib& dib) { return U32(dib, 0); }

int DibWidth(const PackedDib& dib) {
  if (dib.empty()) return 0;
  return IsCore(dib) ? static_cast<int>(U16(dib, 4)) : static_cast<int>(U32(dib, 4));
}

int DibHeight(const PackedDib& dib) {
  if (dib.empty()) return 0;
  // A core header holds 16-bit sizes; a longer one holds a signed height, negative when the rows
  // run top to bottom.
  return IsCore(dib) ? static_cast<int>(U16(dib, 6)) : static_cast<int>(U32(dib, 8));
}

int DibBitCount(const PackedDib& dib) {
  if (dib.empty()) return 0;
  return static_cast<int>(IsCore(dib) ? U16(dib, 10) : U16(dib, 14));
}

std::uint32_t DibCompression(const PackedDib& dib) { return IsCore(dib) ? kCompressionRgb : U32(dib, 16); }

std::uint32_t DibNumColours(const PackedDib& dib) {
  if (dib.empty()) return 0;
  if (!IsCore(dib)) {
    // A count in the header wins over the bit depth, even at depths that need no table; a core
    // header has no such field.
    const std::uint32_t used = U32(dib, 32);
    if (used != 0) return used;
  }
  switch (DibBitCount(dib)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

std::size_t DibPaletteSize(const PackedDib& dib) {
  if (dib.empty()) return 0;
  if (IsCore(dib)) return std::size_t{DibNumColours(dib)} * 3;
  // The masks count as part of the table, so that FindDibBits lands on the pixels: a 40-byte
  // header with 256 colours and no masks gives 40 + 1024 = 1064.
  const std::size_t masks = DibCompression(dib) == kCompressionBitFields ? kColourMaskBytes : 0;
  return std::size_t{DibNumColours(dib)} * 4 + masks;
}

std::size_t FindDibBits(const PackedDib& dib) {
  if (dib.empty()) return 0;
  return std::size_t{DibHeaderSize(dib)} + DibPaletteSize(dib);
}

std::size_t DibImageSize(const PackedDib& dib) {
  return RowBytes(DibBitCount(dib), DibWidth(dib)) * static_cast<std::size_t>(std::abs(DibHeight(dib)));
}

std::optional<PackedDib> ReadDibFile(std::string_view file) {
  if (file.size() < kDibFileHeaderSize || file.substr(0, 2) != "BM") return std::nullopt;
  const std::string_view packed = file.substr(kDibFileHeaderSize);
  const std::uint32_t headerSize = U32(packed, 0);
  if (headerSize != kDibCoreHeaderSize && headerSize < kDibInfoHeaderSize) return std::nullopt;
  if (packed.size() < headerSize) return std::nullopt;

  // The held form: a core header as it stands, anything longer cut to 40 bytes.
  PackedDib dib(packed.substr(0, headerSize == kDibCoreHeaderSize ? kDibCoreHeaderSize : kDibInfoHeaderSize));
  // The size field has to match the shortened header, or DibHeaderSize and the offsets built on it
  // would point too far into the block.
  if (headerSize != kDibCoreHeaderSize) PutU32(dib, 0, kDibInfoHeaderSize);
  const std::uint32_t compression = DibCompression(dib);
  const int bitCount = DibBitCount(dib);
  if (compression > kCompressionBitFields || bitCount == 0 || bitCount > 32) return std::nullopt;
  // A height of INT_MIN has no magnitude: the size arithmetic would overflow.
  if (DibWidth(dib) <= 0 || DibHeight(dib) == 0 || DibHeight(dib) == std::numeric_limits<int>::min())
    return std::nullopt;
  const std::uint32_t colours = DibNumColours(dib);
  // A pixel of up to 8 bits can name at most 256 colours.
  if (colours > 256 && bitCount <= 8) return std::nullopt;

  // Bit-field masks live inside a long header and after a 40-byte one.
  std::size_t tableStart = headerSize;
  if (compression == kCompressionBitFields) {
    // From 52 bytes on, the masks are taken from offset 40 inside the header, a part the cut above
    // removed; otherwise they follow the header and move the table start on by 12.
    if (headerSize >= kDibInfoHeaderSize + kColourMaskBytes) {
      dib.append(packed.substr(kDibInfoHeaderSize, kColourMaskBytes));
    } else {
      if (packed.size() < tableStart + kColourMaskBytes) return std::nullopt;
      dib.append(packed.substr(tableStart, kColourMaskBytes));
      tableStart += kColourMaskBytes;
    }
  }
  const std::size_t tableBytes = std::size_t{colours} * (headerSize == kDibCoreHeaderSize ? 3 : 4);
  if (packed.size() < tableStart + tableBytes) return std::nullopt;
  dib.append(packed.substr(tableStart, tableBytes));

  // The pixels start where the file header says; an offset of 0 or one that
  // points into the table means right after it, as older writers assumed.
  std::size_t pixels = tableStart + tableBytes;
  const std::uint32_t offset = U32(file, 10);
  // The first test keeps the unsigned subtraction from wrapping. With a 40-byte header and 256
  // colours `pixels` is 1064, and an offset of 1078 names the same place.
  if (offset >= kDibFileHeaderSize && offset - kDibFileHeaderSize >= pixels) pixels = offset - kDibFileHeaderSize;
  if (pixels > packed.size()) return std::nullopt;
  const std::string_view bits = packed.substr(pixels);
  const bool runLength = compression == kCompressionRle8 || compression == kCompressionRle4;
  if (!runLength && bits.size() < DibImageSize(dib)) return std::nullopt;
  // The length of run-length data does not follow from width and height, so all remaining bytes
  // are kept; other pixels are cut to their exact size.
  dib.append(runLength ? bits : bits.substr(0, DibImageSize(dib)));
  return dib;
}

// Takes 40-byte headers only. The output is appended to `out`, and the checks come before the
// first append, so a false result leaves `out` as it was. `dib` is not const because its image
// size field is filled in for data that is not run-length.
bool WriteDibFile(PackedDib& dib, std::string& out) {
  if (dib.size() < kDibInfoHeaderSize || DibHeaderSize(dib) != kDibInfoHeaderSize) return false;
  std::size_t size = DibHeaderSize(dib) + DibPaletteSize(dib);
  const std::uint32_t compression = DibCompression(dib);
  const bool runLength = compression == kCompressionRle8 || compression == kCompressionRle4;
  // Run-length data cannot be measured from its dimensions, so the header's own image size field
  // is used.
  const std::size_t imageSize = runLength ? std::size_t{U32(dib, 20)} : DibImageSize(dib);
  size += imageSize;
  if (dib.size() < size || size > 0xFFFFFFFFu - kDibFileHeaderSize) return false;
  if (!runLength) PutU32(dib, 20, static_cast<std::uint32_t>(imageSize));

  out.reserve(out.size() + kDibFileHeaderSize + size);
  out += "BM";
  AppendU32(out, static_cast<std::uint32_t>(size + kDibFileHeaderSize));
  AppendU16(out, 0);
  AppendU16(out, 0);
  AppendU32(out, static_cast<std::uint32_t>(kDibFileHeaderSize + FindDibBits(dib)));
  out.append(dib, 0, size);
  return true;
}

bool BuildDibPalette(const PackedDib& dib, DibPalette& palette) {
  const std::uint32_t colours = DibNumColours(dib);
  if (colours == 0) return false;
  const bool core = IsCore(dib);
  const std::size_t entrySize = core ? 3 : 4;
  // The masks lie between header and table and must not be read as colours. Both false results
  // come before `palette` is touched.
  const std::size_t start = DibHeaderSize(dib) + (DibCompression(dib) == kCompressionBitFields ? kColourMaskBytes : 0);
  if (dib.size() < start + colours * entrySize) return false;
  palette.entries.clear();
  palette.entries.reserve(colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = start + i * entrySize;
    // Stored blue first.
    palette.entries.push_back({static_cast<std::uint8_t>(dib[at + 2]), static_cast<std::uint8_t>(dib[at + 1]),
                               static_cast<std::uint8_t>(dib[at])});
  }
  return true;
}

// Full blocks first, then the remainder, so the blocks add up to `size`; 0 gives no block.
// Serialize splits by it in both directions.
std::vector<std::size_t> DibArchiveBlocks(std::size_t size) {
  std::vector<std::size_t> blocks;
  for (std::size_t done = 0; done < size; done += kDibArchiveBlockSize)
    blocks.push_back(std::min(kDibArchiveBlockSize, size - done));
  return blocks;
}

CDIB::~CDIB() = default;

// A copy has the same bytes and so shares the key, until one of the two is freed or given another
// bitmap.
CDIB::CDIB(const CDIB& other) : m_bitmap(other.m_bitmap), m_palette(other.m_palette), key_(other.key_) {}

CDIB& CDIB::operator=(const CDIB& other) {
  if (this != &other) {
    m_bitmap = other.m_bitmap;
    m_palette = other.m_palette;
    key_ = other.key_;
  }
  return *this;
}

// Has to run after m_bitmap has changed, since its emptiness decides between key 0 and a new one.
void CDIB::Touch() { key_ = m_bitmap.empty() ? 0 : nextImageKey.fetch_add(1); }

void CDIB::Free() {
  m_bitmap.clear();
  m_palette.reset();
  Touch();
}

int CDIB::GetHeight() const { return std::abs(DibHeight(m_bitmap)); }

// The result tells whether a palette was built, not whether the bitmap was taken: a 24-bit picture
// without a colour table is held and still gives false, and Load passes that value on.
bool CDIB::SetBitmap(PackedDib bitmap) {
  m_bitmap = std::move(bitmap);
  m_palette.reset();
  Touch();
  DibPalette palette;
  if (!BuildDibPalette(m_bitmap, palette)) return false;
  m_palette = std::move(palette);
  return true;
}

bool CDIB::Load(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) return false;
  // Until SetBitmap runs, the image held so far stays in place, so an unreadable file does not
  // lose it.
  std::optional<PackedDib> dib = ReadDibFile(bytes);
  if (!dib) return false;
  return SetBitmap(std::move(*dib));
}

bool CDIB::Save(const std::filesystem::path& file, std::string* error) {
  std::string bytes;
  if (!WriteDibFile(m_bitmap, bytes)) {
    if (error != nullptr) *error = "The picture cannot be written as a bitmap file: \"" + file.string() + "\"";
    return false;
  }
  std::string writeError;
  if (!WriteFileAtomically(file, bytes, writeError)) {
    if (error != nullptr) *error = writeError;
    return false;
  }
  return true;
}

void CDIB::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    // Uncompressed bitmaps with a 40-byte header store what their header
    // describes; any other block (compressed, core header) stores its bytes.
    std::size_t size = m_bitmap.size();
    if (DibHeaderSize(m_bitmap) == kDibInfoHeaderSize && DibCompression(m_bitmap) != kCompressionRle8 &&
        DibCompression(m_bitmap) != kCompressionRle4) {
      const std::size_t described = DibImageSize(m_bitmap) + DibPaletteSize(m_bitmap) + kDibInfoHeaderSize;
      // Bytes after the described pixels are left out; a block shorter than its description is
      // stored whole.
      if (described <= m_bitmap.size()) size = described;
    }
    archive.WriteUInt32(static_cast<std::uint32_t>(size));
    std::size_t done = 0;
    for (std::size_t block : DibArchiveBlocks(size)) {
      archive.WriteBytes(std::string_view(m_bitmap).substr(done, block));
      done += block;
    }
    return;
  }
  const std::uint32_t size = archive.ReadUInt32();
  // Checked before the reserve below, so that a wrong length cannot ask for up to 4 GB of memory.
  if (size > archive.Remaining())
    throw CArchiveException(CArchiveException::endOfFile, archive.GetFileName(),
                            "A picture claims more bytes than the file holds");
  PackedDib bitmap;
  bitmap.reserve(size);
  for (std::size_t block : DibArchiveBlocks(size)) bitmap += archive.ReadBytes(block);
  // The result is not needed here, as false only means that there is no palette.
  SetBitmap(std::move(bitmap));
}

bool CDIB::Paint(ChartCanvas& canvas, const CanvasRect& destination, const CanvasRect& source) const {
  return canvas.DrawImage(destination, source, *this);
}

}  // namespace quel
