#pragma once
// IDs to record indexes, in one flat table of small slots: each lookup
// reads one run of neighbouring slots instead of chasing list nodes spread
// among the plan's large records, which on plans of tens of thousands of
// tasks made every lookup a pair of cache misses. Open addressing with
// linear probing; a removal shifts the slots after it back.
//
// A slot of 16 bytes holds the ID itself when it has at most seven bytes
// (else a hash of it), the record's index and the change clock taken once
// the record was seen holding that ID. While the record has not been
// written since, the slot answers alone: a lookup reads no record, which
// on a large plan lies far beyond the cache. A record written since (its ID
// may have been changed in place without the index being told) is read
// and its ID compared, as is every long ID's.
//
// The caller gives access to the records as an object with
//   const std::string* KeyOf(int index) const;  // the record's ID, or null
//   bool UnchangedSince(int index, std::uint64_t clock) const;
//   bool AnyWrittenSince(std::uint64_t clock) const;  // any record at all
//   std::uint64_t TakeClock() const;  // later writes are not UnchangedSince it
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/memory/table_memory.h"

namespace quel {

class FlatIdIndex {
 public:
  // The index stored for `id`, or null. `stale` (when given) is set when
  // a slot of the same hash names a record that no longer holds the ID it
  // was stored under: an ID changed in place without the index being told,
  // so the table is no longer to be trusted.
  template <typename Records>
  const int* Find(std::string_view id, const Records& records, bool* stale = nullptr) const;
  // As Find; the slot found is marked as checked now when any record was
  // written since it was last checked, so that the next lookups of it read
  // neither its record nor its record's stamp until the table is written.
  template <typename Records>
  const int* FindAndConfirm(std::string_view id, const Records& records, bool* stale = nullptr);
  // Stores `index` for `id` when it has none; the stored index either way,
  // and whether it was added. `checkedAt`: a clock taken once record
  // `index` held `id`.
  template <typename Records>
  std::pair<int, bool> TryEmplace(std::string_view id, int index, const Records& records, std::uint64_t checkedAt);
  // Stores `index` for `id`, over the index stored before; that one, or -1.
  template <typename Records>
  int Put(std::string_view id, int index, const Records& records, std::uint64_t checkedAt);
  // Removes the slot that holds `index` for `id` (the ID it was stored
  // under, whatever its record holds now); false when there is none.
  bool Erase(std::string_view id, int index);
  void Clear();
  // Room for `count` IDs without growing.
  void Reserve(std::size_t count);
  std::size_t Size() const { return used_; }
  // The longest ID a slot holds itself.
  static constexpr std::size_t kInlineKeyBytes = 7;

 private:
  static constexpr int kEmpty = -1;
  static constexpr std::uint64_t kLongKey = 0xFF;
  struct alignas(16) Slot {
    // Byte 0 the ID's length and the next seven its bytes (zeros after);
    // for a longer ID, kLongKey and above it a 32-bit hash of the ID.
    std::uint64_t key = 0;
    int index = kEmpty;
    // The clock less clockBase_; 0: never checked (always read the record).
    std::uint32_t checked = 0;
  };
  static_assert(sizeof(Slot) == 16);
  // Where a probe stopped: at the slot holding the ID, or at the empty slot
  // ending its run.
  struct ProbeEnd {
    std::size_t at = 0;
    bool found = false;
  };

  static std::uint64_t PackKey(std::string_view id);
  static bool IsLong(std::uint64_t key) { return (key & 0xFFU) == kLongKey; }
  static std::size_t HomeOf(std::uint64_t key) {
    key ^= key >> 33U;
    key *= 0xFF51AFD7ED558CCDULL;
    key ^= key >> 33U;
    key *= 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(key ^ (key >> 33U));
  }
  std::uint64_t CheckedAt(const Slot& slot) const { return slot.checked == 0 ? 0 : clockBase_ + slot.checked; }
  Slot MakeSlot(std::uint64_t key, int index, std::uint64_t checkedAt);
  // Byte by byte, reading no byte past either text: the library's compare
  // loads 32 bytes at once, and for a short ID held inside a record near a
  // cache line's end that fetched the record's next line from memory too.
  static bool SameId(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  template <typename Records>
  ProbeEnd Probe(std::string_view id, std::uint64_t key, const Records& records, bool* stale) const;
  void GrowFor(std::size_t count);

  // On large pages once large: a look-up lands anywhere in it.
  std::vector<Slot, TableAllocator<Slot>> slots_;
  std::size_t used_ = 0;
  static constexpr std::uint64_t kNoClockBase = ~std::uint64_t{0};
  std::uint64_t clockBase_ = kNoClockBase;
};

template <typename Records>
FlatIdIndex::ProbeEnd FlatIdIndex::Probe(std::string_view id, std::uint64_t key, const Records& records,
                                         bool* stale) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = HomeOf(key) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.index == kEmpty) return {at, false};
    if (slot.key != key) continue;
    // The slot holds this very ID, and its record still does.
    if (!IsLong(key) && records.UnchangedSince(slot.index, CheckedAt(slot))) return {at, true};
    const auto* held = records.KeyOf(slot.index);
    if (held != nullptr && SameId(*held, id)) return {at, true};
    if (stale != nullptr) *stale = true;
  }
}

template <typename Records>
const int* FlatIdIndex::Find(std::string_view id, const Records& records, bool* stale) const {
  if (used_ == 0) return nullptr;
  const ProbeEnd end = Probe(id, PackKey(id), records, stale);
  return end.found ? &slots_[end.at].index : nullptr;
}

template <typename Records>
const int* FlatIdIndex::FindAndConfirm(std::string_view id, const Records& records, bool* stale) {
  if (used_ == 0) return nullptr;
  const std::uint64_t key = PackKey(id);
  const ProbeEnd end = Probe(id, key, records, stale);
  if (!end.found) return nullptr;
  Slot& slot = slots_[end.at];
  if (!IsLong(key) && records.AnyWrittenSince(CheckedAt(slot))) slot = MakeSlot(key, slot.index, records.TakeClock());
  return &slot.index;
}

template <typename Records>
std::pair<int, bool> FlatIdIndex::TryEmplace(std::string_view id, int index, const Records& records,
                                             std::uint64_t checkedAt) {
  GrowFor(used_ + 1);
  const std::uint64_t key = PackKey(id);
  const ProbeEnd end = Probe(id, key, records, nullptr);
  if (end.found) return {slots_[end.at].index, false};
  slots_[end.at] = MakeSlot(key, index, checkedAt);
  ++used_;
  return {index, true};
}

template <typename Records>
int FlatIdIndex::Put(std::string_view id, int index, const Records& records, std::uint64_t checkedAt) {
  GrowFor(used_ + 1);
  const std::uint64_t key = PackKey(id);
  const ProbeEnd end = Probe(id, key, records, nullptr);
  const int before = end.found ? slots_[end.at].index : kEmpty;
  if (!end.found) ++used_;
  slots_[end.at] = MakeSlot(key, index, checkedAt);
  return before;
}

}  // namespace quel
