/*
 * Keeps blocks in a list ordered by last use, with a hash index from key to list position. Find
 * moves a hit to the front; Add puts a block there and drops others from the back until the bytes
 * fit. List and index must change together: an index entry holds a list iterator, which stays
 * valid through splices and the erasure of other entries.
 */
#include "platform/ui/raster/qt_text_pixels.h"

#include <utility>

namespace quel {

std::size_t QtTextPixels::KeyHash::operator()(const QtTextPixelsKey& key) const {
  std::uint64_t hash = key.text * 0x9E3779B97F4A7C15ull;
  hash ^= (static_cast<std::uint64_t>(key.colour) << 32 | key.ground) + 0x632BE59BD9B4E019ull + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::uint64_t>(key.format) + (hash << 6) + (hash >> 2);
  return static_cast<std::size_t>(hash);
}

// The pointer holds until an Add drops or replaces that block.
const QtTextPixelBlock* QtTextPixels::Find(const QtTextPixelsKey& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->block;
}

const QtTextPixelBlock* QtTextPixels::Add(const QtTextPixelsKey& key, QtTextPixelBlock block) {
  // Measured before the move below takes the pixels away.
  const std::size_t bytes = BytesOf(block);
  if (bytes > byteLimit_) return nullptr;
  if (const auto known = index_.find(key); known != index_.end()) {
    bytes_ -= BytesOf(known->second->block);
    entries_.erase(known->second);
    index_.erase(known);
  }
  while (!entries_.empty() && bytes_ + bytes > byteLimit_) {
    bytes_ -= BytesOf(entries_.back().block);
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  entries_.push_front(Entry{key, std::move(block)});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
  ++made_;
  return &entries_.front().block;
}

}  // namespace quel
