#pragma once
// The calendar sets of the time analysis, each built into the form the
// walks read (working_time.h): pointers to its calendars' period bitmaps and
// a working count per block of periods. A set is a sorted list of distinct
// calendar slots; a period works for the set when no calendar of it marks
// the period non-working. Set 0 is the empty set: every period works and its
// walks are plain arithmetic inside the axis.
//
// Use, once per analysis: Reset, Intern every set the plan needs (tasks and
// lag calendars), then Build from the calendars' bitmaps. Sets keep their
// ids and their counts from one analysis to the next on the same axis;
// Build counts again only the sets whose calendars changed or moved (a
// bitmap whose stamp shows a write since the last Build is fingerprinted
// then, and only then). Counting a set compares its words with those a
// work week earlier, a block compare over the axis, and counts word by
// word only the first week and the blocks around exceptions; the rest take
// their counts from the week before. Reset, Intern and Build keep their
// storage, so a plan analysed again with the same sets allocates nothing.
//
// A set reads the calendars' bitmaps in place, so it is valid until a
// bitmap changes or moves and the next Build. A set of more calendars than
// CalendarSetWords holds, or over a bitmap shorter than the axis, gets its
// own merged copy. The table is read-only while a calculation runs; copies
// of one plan's working data can share it.
#include <cassert>
#include <cstdint>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/working_time.h"

namespace quel {

class PlanCalendars;

// An allocator whose vectors leave the room they grow by unset, for storage
// that is always written whole before it is read (the sets' counts): the
// first Build of a long axis does not clear megabytes it then overwrites.
template <typename T>
struct UnsetGrowthAllocator : std::allocator<T> {
  using value_type = T;
  UnsetGrowthAllocator() = default;
  template <typename U>
  UnsetGrowthAllocator(const UnsetGrowthAllocator<U>&) noexcept {}
  template <typename U>
  struct rebind {
    using other = UnsetGrowthAllocator<U>;
  };
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

class CalendarSetTable {
 public:
  static constexpr int kEmptySet = 0;

  // Starts interning for an analysis on an axis of length `end`. Sets of
  // earlier analyses are kept when the axis is the same, else forgotten.
  void Reset(int end);
  // The set of the given slots (any order, repeats allowed; a negative slot
  // or one from kCalendarSlots on is left out).
  int Intern(std::span<const int> slots);
  int InternSingle(int slot);
  // Makes every set interned since Reset read the calendars' current
  // bitmaps, counting again the sets whose calendars changed or moved. May
  // be called again without Reset (a risk iteration after a calendar risk
  // changed a bitmap). A slot without a bitmap counts as working everywhere.
  void Build(const PlanCalendars& calendars);
  // True while every set interned since Reset still reads the bitmaps the
  // calendars hold (none was reallocated or resized since Build).
  bool ReadsCurrentBitmaps(const PlanCalendars& calendars) const;

  int SetCount() const { return static_cast<int>(setStart_.size()); }
  const WorkingTime& Time() const { return time_; }
  // A set as the last Build left it; null for the empty set (every period
  // working).
  const CalendarSetWords* Set(int set) const {
    assert(set <= kEmptySet || static_cast<std::size_t>(set) < setWords_.size());
    return set <= kEmptySet ? nullptr : &setWords_[static_cast<std::size_t>(set)];
  }
  // The slots of a set.
  std::span<const int> Slots(int set) const;
  // True after Build, until the next Reset or Intern of a new set.
  bool IsBuilt() const { return built_; }
  // How often the table had to grow its storage (for allocation checks).
  int GrowthCount() const { return growths_; }
  // How many sets Build counted anew since the table was made.
  int RebuildCount() const { return rebuilds_; }

 private:
  int Find(std::span<const int> sortedSlots, std::uint64_t hash) const;
  void Rehash();
  void Clear(int end);
  // The fingerprint of a slot's bitmap in this Build (0: no bitmap).
  std::uint64_t SlotFingerprint(const PlanCalendars& calendars, int slot);
  // shape: the one member's repeats, when the set has one bitmap read in
  // place; nullptr otherwise.
  void CountSet(std::size_t set, std::uint64_t lastWordBits, bool merge, int repeatWords,
                const CalendarBitmap::RepeatShape* shape);
  // More members than a set holds, or a bitmap shorter than the axis.
  bool NeedsMergedCopy(const PlanCalendars& calendars, std::size_t set) const;

  WorkingTime time_;
  bool axisSet_ = false;
  std::uint32_t generation_ = 0;             // of Reset: which sets are in use
  std::uint32_t fingerprintGeneration_ = 0;  // of Build: which fingerprints are current
  // Slots of every set, one run per set (set 0: empty run).
  std::vector<int> slotPool_;
  std::vector<int> setStart_;   // first pool index of each set
  std::vector<int> setLength_;  // slots in each set
  std::vector<std::uint64_t> setHash_;
  std::vector<std::uint32_t> setUsed_;         // generation that last interned the set
  // Of its calendars when last counted, or one of these two.
  static constexpr std::uint64_t kNeverCounted = 0;
  static constexpr std::uint64_t kNotFingerprinted = 1;
  std::vector<std::uint64_t> setFingerprint_;
  std::vector<std::int64_t> setMerged_;        // offset of its merged copy, -1 none
  // Open addressing: set id + 1, 0 free.
  std::vector<int> buckets_;
  std::vector<int> singleSlotSet_;  // slot -> set id, 0 when not interned
  std::vector<int> scratch_;
  std::vector<CalendarSetWords> setWords_;  // by set id (entry 0 unused)
  // Block counts and word counts, one run per set.
  std::vector<std::int32_t, UnsetGrowthAllocator<std::int32_t>> counts_;
  std::vector<std::uint8_t, UnsetGrowthAllocator<std::uint8_t>> wordCounts_;
  std::vector<std::uint64_t> mergedWords_;  // merged copies
  // What each member of each set read when last counted.
  struct MemberSource {
    const std::uint64_t* words = nullptr;
    std::size_t size = 0;
    bool operator==(const MemberSource&) const = default;
  };
  std::vector<MemberSource> sources_;  // parallel to slotPool_
  std::vector<CalendarBitmap::Stamp> memberStamps_;  // parallel to slotPool_, when last read
  // Per slot: its bitmap's fingerprint, the Build it was taken in and the
  // bitmap's stamp then (a bitmap not written since keeps its fingerprint).
  std::vector<std::uint64_t> slotFingerprint_;
  std::vector<std::uint32_t> slotFingerprintGeneration_;
  std::vector<CalendarBitmap::Stamp> slotStamp_;
  bool built_ = false;
  int growths_ = 0;
  int rebuilds_ = 0;
};

}  // namespace quel
