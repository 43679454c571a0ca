/*
 * Prepares the items for drawing by index: Resolve must run first, since it sets the item pointer
 * and the parallel visibility and picture lists that the accessors read without range checks.
 */
#include "views/barchart/painting/barchart_free_texts.h"

#include "views/barchart/geometry/free_text_placement.h"
#include "views/styles/free_text_item.h"

namespace quel {

void BarchartFreeTexts::Resolve(std::vector<CFreeTextItem>& items, const FreeTextTasks& tasks,
                                const BarchartRows& rows) {
  items_ = &items;
  shown_.assign(items.size(), 0);
  pictures_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    CFreeTextItem& item = items[i];
    shown_[i] = ResolveFreeTextAnchors(item, tasks, rows) ? 1 : 0;
    CachedPicture& cached = pictures_[i];
    if (item.isText != 0 || item.imageFormat != CFreeTextItem::kBmpFormat) {
      cached = {};
      continue;
    }
    // An undecodable image keeps its bytes beside an empty bitmap, so it is not decoded again on
    // the next call; empty bytes never count as cached.
    if (cached.bytes == item.image && !cached.bytes.empty()) continue;
    cached.bytes = item.image;
    std::optional<PackedDib> bitmap = ReadDibFile(item.image);
    cached.picture.SetBitmap(bitmap.has_value() ? std::move(*bitmap) : PackedDib{});
  }
}

const CFreeTextItem& BarchartFreeTexts::Item(int index) const { return (*items_)[static_cast<std::size_t>(index)]; }

const CDIB* BarchartFreeTexts::Picture(int index) const {
  const CDIB& picture = pictures_[static_cast<std::size_t>(index)].picture;
  return picture.IsNull() ? nullptr : &picture;
}

}  // namespace quel
