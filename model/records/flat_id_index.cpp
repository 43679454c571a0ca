#include "model/records/flat_id_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace quel {

namespace {

// Kept at most half full, so a probe run stays short.
constexpr std::size_t FlatIndexCapacityFor(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  return capacity;
}

}  // namespace

std::uint64_t FlatIdIndex::PackKey(std::string_view id) {
  if (id.size() > kInlineKeyBytes) {
    const std::size_t hash = std::hash<std::string_view>{}(id);
    return kLongKey | (static_cast<std::uint64_t>(hash ^ (hash >> 32U)) << 32U);
  }
  unsigned char bytes[8] = {static_cast<unsigned char>(id.size())};
  std::memcpy(bytes + 1, id.data(), id.size());
  std::uint64_t key = 0;
  std::memcpy(&key, bytes, sizeof key);
  return key;
}

FlatIdIndex::Slot FlatIdIndex::MakeSlot(std::uint64_t key, int index, std::uint64_t checkedAt) {
  // Clocks are kept as 32-bit distances from the first one stored; one too
  // far is kept as never checked.
  if (clockBase_ == kNoClockBase) clockBase_ = checkedAt == 0 ? 0 : checkedAt - 1;
  const std::uint64_t distance = checkedAt > clockBase_ ? checkedAt - clockBase_ : 0;
  const auto checked = distance <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(distance) : 0U;
  return Slot{key, index, checked};
}

bool FlatIdIndex::Erase(std::string_view id, int index) {
  if (used_ == 0) return false;
  const std::uint64_t key = PackKey(id);
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = HomeOf(key) & mask;
  while (slots_[hole].key != key || slots_[hole].index != index) {
    if (slots_[hole].index == kEmpty) return false;
    hole = (hole + 1) & mask;
  }
  // Every later slot of the run that may sit in the hole (its home is not
  // between the hole and itself) moves back, so that no probe stops short.
  for (std::size_t at = (hole + 1) & mask; slots_[at].index != kEmpty; at = (at + 1) & mask) {
    const std::size_t home = HomeOf(slots_[at].key) & mask;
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
  // The room is kept: a rebuild of a large plan's index refills it without
  // mapping and faulting in a new table.
  std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
  clockBase_ = kNoClockBase;
}

void FlatIdIndex::Reserve(std::size_t count) { GrowFor(count); }

void FlatIdIndex::GrowFor(std::size_t count) {
  const std::size_t capacity = FlatIndexCapacityFor(count);
  if (capacity <= slots_.size()) return;
  std::vector<Slot, TableAllocator<Slot>> old(capacity);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == kEmpty) continue;
    std::size_t at = HomeOf(slot.key) & mask;
    while (slots_[at].index != kEmpty) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace quel
