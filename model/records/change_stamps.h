#pragma once
// Which records of a table were written since a reader last read them, so
// that a reader that keeps copies (the time analysis' working data) reads
// again only those. A stamp is kept per slot (a record, or a run of
// 2^SlotShift records) and says when the slot was last written and by whom.
//
// The store keeps one change clock. A reader takes it when it starts
// reading (TakeChangeClock advances it, so every write after that carries
// a later time) and keeps the value it got; later it asks ChangedSince
// with that value. Every write stamps its slot with the present clock as
// written by anyone (Mark), or with the reader's value as its writer
// (MarkFor) when the reader keeps its copies in step with what it wrote
// itself: the slot is then changed for every other reader but not for that
// one, unless someone else wrote it too since that reader took its clock.
// A reader's value is unique (every take advances the clock), so it names
// the reader too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quel {

template <int SlotShift>
class ChangeStamps {
 public:
  // Written by anyone at `clock`.
  void Mark(int index, std::uint64_t clock) {
    const std::size_t slot = SlotOf(index);
    if (slot >= stamps_.size()) Grow(slot);
    stamps_[slot] = Stamp{clock, kAnyWriter};
    if (clock > lastAt_) lastAt_ = clock;
  }
  // Every slot, those beyond the present ones too.
  void MarkAll(std::uint64_t clock) { allAt_ = clock; }
  // The slots of the first `count` records, each written by anyone at
  // `clock`, as Mark on each in turn stamps them. While no slot past them
  // is held the stamps keep this one stamp for them all, and hold a slot
  // of each again only where one is stamped apart.
  void MarkEach(int count, std::uint64_t clock) {
    if (count <= 0) return;
    if (clock > lastAt_) lastAt_ = clock;
    const std::size_t slotCount = SlotOf(count - 1) + 1;
    if (stamps_.size() > slotCount || sharedEnd_ > slotCount) {
      if (stamps_.size() < slotCount) Grow(slotCount - 1);
      std::fill(stamps_.begin(), stamps_.begin() + static_cast<std::ptrdiff_t>(slotCount), Stamp{clock, kAnyWriter});
      return;
    }
    std::vector<Stamp>().swap(stamps_);
    shared_ = Stamp{clock, kAnyWriter};
    sharedEnd_ = slotCount;
  }
  // Written at `clock` by the reader that took `reader`, which keeps what
  // it wrote. A reader of 0 (one that never took the clock) writes as
  // anyone.
  void MarkFor(int index, std::uint64_t clock, std::uint64_t reader) {
    const std::size_t slot = SlotOf(index);
    if (slot >= stamps_.size()) Grow(slot);
    Stamp& stamp = stamps_[slot];
    const bool ownSinceRead = reader != kAnyWriter && (stamp.at < reader || stamp.writer == reader);
    stamp = Stamp{clock, ownSinceRead ? reader : kAnyWriter};
    if (clock > lastAt_) lastAt_ = clock;
  }
  // Whether the slot holding record `index` was written since `reader` was
  // taken, other than by that reader alone.
  bool ChangedSince(int index, std::uint64_t reader) const { return SlotChangedSince(SlotOf(index), reader); }
  bool SlotChangedSince(std::size_t slot, std::uint64_t reader) const {
    const Stamp* stamp = allAt_ >= reader ? nullptr : Find(slot);
    return stamp == nullptr || (stamp->at >= reader && stamp->writer != reader);
  }
  // Whether record `index` was written since `clock` was taken, by anyone
  // (the taker's own writes count too). While nothing at all was written
  // since, only the table-wide marks are read, not the record's stamp.
  bool WrittenSince(int index, std::uint64_t clock) const {
    const Stamp* stamp = allAt_ >= clock ? nullptr : Find(SlotOf(index));
    return stamp == nullptr || (lastAt_ >= clock && stamp->at >= clock);
  }
  // Whether anything was written since `clock` was taken.
  bool AnyWrittenSince(std::uint64_t clock) const { return allAt_ >= clock || lastAt_ >= clock; }
  // Whether any slot of the first `count` records may have been written
  // since `reader`: false only when none was, so a reader that asks it first
  // walks the slots only after a write. A reader's own writes count here.
  bool AnyChangedSince(int count, std::uint64_t reader) const {
    if (allAt_ >= reader || lastAt_ >= reader) return true;
    return count > 0 && Find(SlotOf(count - 1)) == nullptr;
  }
  // Room for the slots of `count` records, no more: for a table whose
  // count is known when it is loaded, so that stamping its records one by
  // one holds exactly their slots instead of a doubled capacity. Slots past
  // them read as today's slots past the written ones (changed) until written.
  // The room is taken when the first of them is stamped apart: a table
  // whose records are all stamped at once (MarkEach) holds none.
  void Reserve(int count) { reserved_ = count > 0 ? SlotOf(count - 1) + 1 : 0; }
  // Whether every slot was (a change of the whole table since `reader`).
  bool AllChangedSince(std::uint64_t reader) const { return allAt_ >= reader; }
  // Slots the stamps hold room for (what they cost: 16 bytes each).
  std::size_t HeldSlots() const { return stamps_.capacity(); }
  static constexpr std::size_t SlotOf(int index) { return static_cast<std::size_t>(index) >> SlotShift; }

 private:
  static constexpr std::uint64_t kAnyWriter = 0;
  struct Stamp {
    std::uint64_t at = 0;
    std::uint64_t writer = kAnyWriter;
  };
  // The stamp of a slot; null for a slot past those held, which reads as
  // changed.
  const Stamp* Find(std::size_t slot) const {
    if (slot < stamps_.size()) return &stamps_[slot];
    return slot < sharedEnd_ ? &shared_ : nullptr;
  }
  // Slots never written count as written before any clock was taken; those
  // the shared stamp covered keep it.
  void Grow(std::size_t slot) {
    std::size_t size = slot < 2 * stamps_.size() ? 2 * stamps_.size() : slot + 1;
    if (slot < reserved_ && size > reserved_) size = reserved_;
    if (size <= reserved_ && stamps_.capacity() < reserved_) stamps_.reserve(reserved_);
    const std::size_t held = stamps_.size();
    stamps_.resize(size);
    if (held < sharedEnd_)
      std::fill(stamps_.begin() + static_cast<std::ptrdiff_t>(held),
                stamps_.begin() + static_cast<std::ptrdiff_t>(std::min(size, sharedEnd_)), shared_);
    if (sharedEnd_ <= size) sharedEnd_ = 0;
  }

  std::vector<Stamp> stamps_;
  std::size_t reserved_ = 0;  // slots reserved by Reserve, 0 when none
  // One stamp for the slots from stamps_.size() up to sharedEnd_ (MarkEach).
  Stamp shared_;
  std::size_t sharedEnd_ = 0;
  std::uint64_t allAt_ = 0;
  std::uint64_t lastAt_ = 0;  // the latest clock any slot was stamped with
};

}  // namespace quel
