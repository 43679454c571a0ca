#include "model/records/flat_id_index.h"

#include <functional>

namespace quel {

namespace {

// Kept at most half full, so a probe run stays short.
constexpr std::size_t FlatIndexCapacityFor(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  return capacity;
}

}  // namespace

std::uint32_t FlatIdIndex::HashOf(std::string_view id) {
  const std::size_t hash = std::hash<std::string_view>{}(id);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32U));
}

bool FlatIdIndex::Erase(std::string_view id, int index) {
  if (used_ == 0) return false;
  const std::uint32_t hash = HashOf(id);
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = hash & mask;
  while (slots_[hole].hash != hash || slots_[hole].index != index) {
    if (slots_[hole].index == kEmpty) return false;
    hole = (hole + 1) & mask;
  }
  // Every later slot of the run that may sit in the hole (its home is not
  // between the hole and itself) moves back, so that no probe stops short.
  for (std::size_t at = (hole + 1) & mask; slots_[at].index != kEmpty; at = (at + 1) & mask) {
    const std::size_t home = slots_[at].hash & mask;
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      slots_[hole] = slots_[at];
      hole = at;
    }
  }
  slots_[hole] = Slot{};
  --used_;
  return true;
}

void FlatIdIndex::Clear() {
  slots_.clear();
  used_ = 0;
}

void FlatIdIndex::Reserve(std::size_t count) { GrowFor(count); }

void FlatIdIndex::GrowFor(std::size_t count) {
  const std::size_t capacity = FlatIndexCapacityFor(count);
  if (capacity <= slots_.size()) return;
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == kEmpty) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].index != kEmpty) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace quel
