/*
 * Converts a bitmap the first time its image key is asked for and marks each entry asked for, so
 * that a sweep can drop the unmarked ones and clear the marks of the rest.
 */
#include "platform/ui/qt_image_cache.h"

#include <iterator>

#include "platform/drawing/dib.h"
#include "platform/ui/dib_image.h"

namespace quel {

// The returned reference survives later insertions, as an unordered_map does not move its
// elements, but ends when its entry is dropped.
const QImage& QtImageCache::Find(const CDIB& bitmap) {
  auto found = images_.find(bitmap.ImageKey());
  if (found == images_.end()) {
    found = images_.emplace(bitmap.ImageKey(), Entry{DibToImage(bitmap.Bitmap()), false}).first;
    ++made_;
  }
  found->second.used = true;
  return found->second.image;
}

void QtImageCache::DropUnused() {
  for (auto entry = images_.begin(); entry != images_.end();) {
    if (!entry->second.used) {
      entry = images_.erase(entry);
    } else {
      entry->second.used = false;
      ++entry;
    }
  }
}

}  // namespace quel
