#pragma once
// The pixels of texts drawn over a plain ground, kept so that a view painted
// again copies each text's pixels instead of blending its glyphs anew. Qt
// blends each glyph pixel from the ground's pixel, the pen and the glyph's
// coverage alone, so a text over the same colour always gives the same
// pixels: a kept copy is exact. Bounded by bytes; the least recently drawn
// go first.
#include <QImage>
#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace quel {

struct QtTextPixelsKey {
  std::uint64_t text = 0;  // the shaped text's id
  QRgb colour = 0;         // the pen's
  std::uint32_t ground = 0;
  QImage::Format format = QImage::Format_Invalid;
  friend bool operator==(const QtTextPixelsKey&, const QtTextPixelsKey&) = default;
};

// A text's pixels over its ground: `width` pixels a row, the top left one
// at `origin` from the left end of the text's baseline.
struct QtTextPixelBlock {
  QPoint origin;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class QtTextPixels {
 public:
  static constexpr std::size_t kDefaultBytes = std::size_t{8} << 20;
  explicit QtTextPixels(std::size_t byteLimit = kDefaultBytes) : byteLimit_(byteLimit) {}

  // The kept block, now the most recently drawn; null when none is kept.
  const QtTextPixelBlock* Find(const QtTextPixelsKey& key);
  // Keeps `block`, dropping the least recently drawn past the limit; a block
  // larger than the whole limit is not kept and null is returned.
  const QtTextPixelBlock* Add(const QtTextPixelsKey& key, QtTextPixelBlock block);

  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }
  // How many blocks were drawn and kept so far.
  int BlocksMade() const { return made_; }

 private:
  struct KeyHash {
    std::size_t operator()(const QtTextPixelsKey& key) const;
  };
  struct Entry {
    QtTextPixelsKey key;
    QtTextPixelBlock block;
  };
  static std::size_t BytesOf(const QtTextPixelBlock& block) { return block.pixels.size() * sizeof(std::uint32_t); }

  std::size_t byteLimit_;
  std::size_t bytes_ = 0;
  int made_ = 0;
  std::list<Entry> entries_;  // most recently drawn first
  std::unordered_map<QtTextPixelsKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace quel
