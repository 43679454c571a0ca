#pragma once
// IDs to record indexes, in one flat table of small slots: each lookup
// reads one run of neighbouring slots instead of chasing list nodes spread
// among the plan's large records, which on plans of tens of thousands of
// tasks made every lookup a pair of cache misses. Open addressing with
// linear probing; a removal shifts the slots after it back.
//
// The table keeps no keys, only a 32-bit hash of each: the records hold
// the IDs, and a slot whose hash matches is confirmed by reading its
// record's ID through the caller's `keyOf(index)` (a pointer to the ID, or
// null for no record). The caller reads that record next anyway, and a
// slot of 8 bytes keeps the table of a 50,000-task plan within the cache.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class FlatIdIndex {
 public:
  // The index stored for `id`, or null. `stale` (when given) is set when
  // a slot of the same hash held another ID: an ID changed in place
  // without the index being told, so the table is no longer to be trusted.
  template <typename KeyOf>
  const int* Find(std::string_view id, const KeyOf& keyOf, bool* stale = nullptr) const;
  // Stores `index` for `id` when it has none; the stored value either way,
  // and whether it was added.
  template <typename KeyOf>
  std::pair<int*, bool> TryEmplace(std::string_view id, int index, const KeyOf& keyOf);
  // Removes the slot that holds `index` for `id` (the ID it was stored
  // under, whatever its record holds now); false when there is none.
  bool Erase(std::string_view id, int index);
  void Clear();
  // Room for `count` IDs without growing.
  void Reserve(std::size_t count);
  std::size_t Size() const { return used_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    int index = kEmpty;
  };
  static constexpr int kEmpty = -1;
  static std::uint32_t HashOf(std::string_view id);
  template <typename KeyOf>
  static bool Holds(const Slot& slot, std::string_view id, const KeyOf& keyOf) {
    const std::string* key = keyOf(slot.index);
    return key != nullptr && SameId(*key, id);
  }
  // Byte by byte, reading no byte past either text: the library's compare
  // loads 32 bytes at once, and for a short ID held inside a record near a
  // cache line's end that fetched the record's next line from memory too.
  static bool SameId(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  void GrowFor(std::size_t count);

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

template <typename KeyOf>
const int* FlatIdIndex::Find(std::string_view id, const KeyOf& keyOf, bool* stale) const {
  if (used_ == 0) return nullptr;
  const std::uint32_t hash = HashOf(id);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.index == kEmpty) return nullptr;
    if (slot.hash != hash) continue;
    if (Holds(slot, id, keyOf)) return &slot.index;
    if (stale != nullptr) *stale = true;
  }
}

template <typename KeyOf>
std::pair<int*, bool> FlatIdIndex::TryEmplace(std::string_view id, int index, const KeyOf& keyOf) {
  GrowFor(used_ + 1);
  const std::uint32_t hash = HashOf(id);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.index == kEmpty) {
      slot = Slot{hash, index};
      ++used_;
      return {&slot.index, true};
    }
    if (slot.hash == hash && Holds(slot, id, keyOf)) return {&slot.index, false};
  }
}

}  // namespace quel
