#pragma once
// The Qt images made of bitmaps, kept by the bitmaps' image keys. A canvas
// lives for one paint; a window that keeps a cache and hands it to each
// paint's canvas converts a picture once while its bitmap is unchanged.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace quel {

class CDIB;

class QtImageCache {
 public:
  // The bitmap's image, converted on first use; a null image when Qt cannot
  // read the bitmap.
  const QImage& Find(const CDIB& bitmap);
  // Drops the images not asked for since the last call, so a picture that
  // was changed or removed does not stay behind.
  void DropUnused();
  void Clear() { images_.clear(); }

  std::size_t Size() const { return images_.size(); }
  // How many bitmaps were converted so far.
  int ImagesMade() const { return made_; }

 private:
  struct Entry {
    QImage image;
    bool used = false;
  };
  std::unordered_map<std::uint64_t, Entry> images_;
  int made_ = 0;
};

}  // namespace quel
