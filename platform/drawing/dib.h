#pragma once
// Device-independent bitmaps as plan files and pictures keep them: the
// packed bitmap (information header, colour table, pixel rows) in a byte
// block, and its palette. Both header kinds are understood: the 40-byte
// information header and the 12-byte core header. Reading a bitmap file
// honours its offset to the pixels and takes the longer information headers
// (V4, V5) as 40-byte ones, so the held block always has one of the two
// classic forms.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "platform/drawing/canvas_types.h"

namespace quel {

class ChartCanvas;

// A packed bitmap; empty means none.
using PackedDib = std::string;

struct DibPalette {
  // Red, green, blue.
  std::vector<std::array<std::uint8_t, 3>> entries;
  friend bool operator==(const DibPalette&, const DibPalette&) = default;
};

inline constexpr std::uint32_t kDibInfoHeaderSize = 40;
inline constexpr std::uint32_t kDibCoreHeaderSize = 12;
inline constexpr std::size_t kDibFileHeaderSize = 14;
// Archive transfers of a bitmap go in blocks of at most this many bytes.
inline constexpr std::size_t kDibArchiveBlockSize = 32768;

std::uint32_t DibHeaderSize(const PackedDib& dib);
int DibWidth(const PackedDib& dib);
// As stored: negative for rows stored top down.
int DibHeight(const PackedDib& dib);
int DibBitCount(const PackedDib& dib);
std::uint32_t DibCompression(const PackedDib& dib);
// The colour-table entries: the colours-used field of a 40-byte header when
// not 0, else 2, 16 or 256 for 1, 4 or 8 bits per pixel, else 0.
std::uint32_t DibNumColours(const PackedDib& dib);
// Bytes of the colour table (4 per entry, 3 with a core header), plus the
// three colour masks that follow a 40-byte header of a bit-field bitmap.
std::size_t DibPaletteSize(const PackedDib& dib);
// Offset of the pixels within the block.
std::size_t FindDibBits(const PackedDib& dib);
// Bytes of one uncompressed row (rows are padded to 4 bytes) times the rows.
std::size_t DibImageSize(const PackedDib& dib);

// The packed bitmap of a bitmap file's bytes; none when the bytes are under
// 14, do not begin with "BM", or do not hold the header, colour table and
// pixels they announce.
std::optional<PackedDib> ReadDibFile(std::string_view fileBytes);
// Appends the file form (file header and packed bitmap) to `out`. Only
// 40-byte headers are written; an uncompressed bitmap gets its image-size
// field set. False (nothing appended) for other headers or a block shorter
// than its bitmap.
bool WriteDibFile(PackedDib& dib, std::string& out);
// The palette of the colour table; false when there is none.
bool BuildDibPalette(const PackedDib& dib, DibPalette& palette);
// A copy of the whole block.
inline PackedDib CopyDib(const PackedDib& dib) { return dib; }
// The sizes of the blocks a transfer of `size` bytes goes in.
std::vector<std::size_t> DibArchiveBlocks(std::size_t size);

class CDIB {
 public:
  CDIB() = default;
  virtual ~CDIB();
  CDIB(const CDIB& other);
  CDIB& operator=(const CDIB& other);

  void Free();
  // Reads a bitmap file. False when it cannot be read, is not a bitmap (the
  // held bitmap then stays), or has no colour table to make a palette of
  // (the bitmap is then held all the same).
  bool Load(const std::filesystem::path& file);
  // Writes the bitmap file, replacing the file in one step; false when the
  // bitmap cannot be written in that form or the file cannot be written.
  bool Save(const std::filesystem::path& file, std::string* error = nullptr);
  // The 32-bit size, then the packed bitmap in blocks. A null bitmap stores
  // size 0 and loads back as none.
  virtual void Serialize(CArchive& archive);
  // Draws the bitmap's `source` part (top-down pixels) into `destination`.
  bool Paint(ChartCanvas& canvas, const CanvasRect& destination, const CanvasRect& source) const;

  int GetWidth() const { return DibWidth(m_bitmap); }
  int GetHeight() const;
  bool IsNull() const { return m_bitmap.empty(); }
  const PackedDib& Bitmap() const { return m_bitmap; }
  const std::optional<DibPalette>& Palette() const { return m_palette; }
  // Takes a packed bitmap (none when empty) and builds its palette.
  bool SetBitmap(PackedDib bitmap);
  // Changes whenever the bitmap does, so canvases can cache what they made
  // of it.
  std::uint64_t ImageKey() const { return key_; }

 private:
  void Touch();

  PackedDib m_bitmap;
  std::optional<DibPalette> m_palette;
  std::uint64_t key_ = 0;
};

}  // namespace quel
