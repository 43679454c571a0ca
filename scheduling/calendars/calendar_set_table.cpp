/*
 * Turns lists of calendar slots into numbered sets with cached working counts. Interning sorts and
 * deduplicates a list, looks it up in a hash table and marks the set with the current generation;
 * building then counts only sets with that mark. Per-set data sits in parallel arrays indexed by
 * set id, per-member data in arrays parallel to the slot pool, so each group must grow together.
 * Building first hands out merged storage, then compares every member's address, size and write
 * stamp with those last seen, and falls back on fingerprints when only the stamp differs.
 */
#include "scheduling/calendars/calendar_set_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/counted_growth.h"

namespace quel {

namespace {

// The result depends on the order of the slots, so equal sets hash alike only because Intern sorts
// and deduplicates the list first.
std::uint64_t HashSlots(std::span<const int> slots) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const int slot : slots) {
    hash ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot));
    hash *= 1099511628211ull;
  }
  return hash;
}

// Mixes one 64-bit value into a fingerprint (a multiply-rotate mix in the
// manner of the common 64-bit hashes; every bit of the value reaches the
// whole state).
std::uint64_t Mix(std::uint64_t state, std::uint64_t value) {
  value *= 0x87C37B91114253D5ull;
  value = (value << 31) | (value >> 33);
  value *= 0x4CF5AD432745937Full;
  state ^= value;
  state = (state << 27) | (state >> 37);
  return state * 5 + 0x52DCE729;
}

// A fingerprint of a run of words. Four independent lanes keep the
// multiplier busy; folded at the end.
std::uint64_t FingerprintWords(std::span<const std::uint64_t> words) {
  std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                            0x27D4EB2F165667C5ull};
  std::size_t w = 0;
  for (; w + 4 <= words.size(); w += 4) {
    for (std::size_t lane = 0; lane < 4; ++lane) lanes[lane] = Mix(lanes[lane], words[w + lane]);
  }
  // w is a multiple of four here, so the one to three words left over go to the first lanes: of
  // six words, words 4 and 5 go to lanes 0 and 1.
  for (; w < words.size(); ++w) lanes[w & 3] = Mix(lanes[w & 3], words[w]);
  return Mix(Mix(Mix(Mix(words.size(), lanes[0]), lanes[1]), lanes[2]), lanes[3]);
}

}  // namespace

// Forgets every set and creates set 0 again, with one entry in each per-set array. The vectors
// keep their capacity, and generation_ runs on.
void CalendarSetTable::Clear(int end) {
  time_ = WorkingTime(end);
  axisSet_ = true;
  slotPool_.clear();
  setStart_.clear();
  setLength_.clear();
  setHash_.clear();
  setUsed_.clear();
  setFingerprint_.clear();
  setMerged_.clear();
  sources_.clear();
  memberStamps_.clear();
  mergedWords_.clear();
  PushCounted(setStart_, 0, growths_);
  PushCounted(setLength_, 0, growths_);
  PushCounted(setHash_, std::uint64_t{0}, growths_);
  PushCounted(setUsed_, std::uint32_t{0}, growths_);
  PushCounted(setFingerprint_, kNeverCounted, growths_);
  PushCounted(setMerged_, std::int64_t{-1}, growths_);
  // The bucket count must stay a power of two, because probing masks the hash with size - 1. It
  // starts at 64 and Rehash doubles it; a table that has already grown keeps its size.
  if (buckets_.empty()) ResizeCounted(buckets_, 64, growths_);
  std::fill(buckets_.begin(), buckets_.end(), 0);
  ResizeCounted(singleSlotSet_, static_cast<std::size_t>(kCalendarSlots), growths_);
  std::fill(singleSlotSet_.begin(), singleSlotSet_.end(), 0);
  ResizeCounted(slotFingerprintGeneration_, static_cast<std::size_t>(kCalendarSlots), growths_);
  ResizeCounted(slotFingerprint_, static_cast<std::size_t>(kCalendarSlots), growths_);
  ResizeCounted(slotStamp_, static_cast<std::size_t>(kCalendarSlots), growths_);
  std::fill(slotFingerprintGeneration_.begin(), slotFingerprintGeneration_.end(), 0u);
  std::fill(slotStamp_.begin(), slotStamp_.end(), CalendarBitmap::Stamp{});
}

void CalendarSetTable::Reset(int end) {
  // axisSet_ covers the first call: if a default time_ already had the requested end, skipping
  // Clear would leave no set 0 and no buckets to probe.
  if (!axisSet_ || WorkingTime(end).End() != time_.End()) Clear(end);
  // Puts every kept set out of use at once without touching it; interning a set again stamps it
  // with the new generation.
  ++generation_;
  built_ = false;
}

// The result is a view into slotPool_, so interning a new set can invalidate it.
std::span<const int> CalendarSetTable::Slots(int set) const {
  if (set <= kEmptySet || set >= SetCount()) return {};
  const auto index = static_cast<std::size_t>(set);
  return std::span<const int>(slotPool_).subspan(static_cast<std::size_t>(setStart_[index]),
                                                 static_cast<std::size_t>(setLength_[index]));
}

// Linear probing that ends at the first free bucket, giving -1. It cannot run for ever, because
// Intern keeps more than half of the buckets free. An equal hash is only a filter; the slot lists
// themselves decide.
int CalendarSetTable::Find(std::span<const int> sortedSlots, std::uint64_t hash) const {
  const std::size_t mask = buckets_.size() - 1;
  for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
    const int entry = buckets_[b];
    if (entry == 0) return -1;
    const int set = entry - 1;
    if (setHash_[static_cast<std::size_t>(set)] == hash) {
      const std::span<const int> slots = Slots(set);
      if (std::equal(slots.begin(), slots.end(), sortedSlots.begin(), sortedSlots.end())) return set;
    }
  }
}

// Doubles the buckets and places every set again from its stored hash. No slot lists are compared,
// since the sets are already distinct. Set 0 is left out because Find is never asked for an empty
// list.
void CalendarSetTable::Rehash() {
  ResizeCounted(buckets_, buckets_.size() * 2, growths_);
  std::fill(buckets_.begin(), buckets_.end(), 0);
  const std::size_t mask = buckets_.size() - 1;
  for (int set = 1; set < SetCount(); ++set) {
    std::size_t b = setHash_[static_cast<std::size_t>(set)] & mask;
    while (buckets_[b] != 0) b = (b + 1) & mask;
    buckets_[b] = set + 1;
  }
}

int CalendarSetTable::InternSingle(int slot) {
  if (slot < 0 || slot >= kCalendarSlots) return kEmptySet;
  const int known = singleSlotSet_[static_cast<std::size_t>(slot)];
  if (known != 0) {
    // The shortcut must stamp the set just as Intern does, or Build would pass over it as unused.
    setUsed_[static_cast<std::size_t>(known)] = generation_;
    return known;
  }
  const int set = Intern(std::span<const int>(&slot, 1));
  singleSlotSet_[static_cast<std::size_t>(slot)] = set;
  return set;
}

// The slots {5, 2, 5, -1} become {2, 5}. A list with no valid slot left gives the empty set, which
// works in every period.
int CalendarSetTable::Intern(std::span<const int> slots) {
  scratch_.clear();
  for (const int slot : slots) {
    if (slot >= 0 && slot < kCalendarSlots) PushCounted(scratch_, slot, growths_);
  }
  if (scratch_.empty()) return kEmptySet;
  std::sort(scratch_.begin(), scratch_.end());
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
  const std::uint64_t hash = HashSlots(scratch_);
  const int found = Find(scratch_, hash);
  if (found >= 0) {
    setUsed_[static_cast<std::size_t>(found)] = generation_;
    return found;
  }

  const int set = SetCount();
  PushCounted(setStart_, static_cast<int>(slotPool_.size()), growths_);
  PushCounted(setLength_, static_cast<int>(scratch_.size()), growths_);
  PushCounted(setHash_, hash, growths_);
  PushCounted(setUsed_, generation_, growths_);
  // Makes the next Build count the new set whatever its bitmaps' stamps say.
  PushCounted(setFingerprint_, kNeverCounted, growths_);
  PushCounted(setMerged_, std::int64_t{-1}, growths_);
  for (const int slot : scratch_) {
    PushCounted(slotPool_, slot, growths_);
    PushCounted(sources_, MemberSource{}, growths_);
    PushCounted(memberStamps_, CalendarBitmap::Stamp{}, growths_);
  }
  // SetCount() already includes the new set, so Rehash places it too and only the other branch has
  // to insert it. With 64 buckets this first happens at a count of 33, as 33 * 2 = 66.
  if (static_cast<std::size_t>(SetCount()) * 2 > buckets_.size()) {
    Rehash();
  } else {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = hash & mask;
    while (buckets_[b] != 0) b = (b + 1) & mask;
    buckets_[b] = set + 1;
  }
  built_ = false;
  return set;
}

// Several sets can share a slot, so the result is kept for the rest of the Build under
// fingerprintGeneration_. The slot is used as an index unchecked; it comes from slotPool_, where
// Intern lets in only valid ones.
std::uint64_t CalendarSetTable::SlotFingerprint(const PlanCalendars& calendars, int slot) {
  const auto index = static_cast<std::size_t>(slot);
  if (slotFingerprintGeneration_[index] == fingerprintGeneration_) return slotFingerprint_[index];
  std::uint64_t fingerprint = 0;
  const CalendarBitmap* bitmap = calendars.GetBitmap(slot);
  const CalendarBitmap::Stamp stamp = bitmap == nullptr ? CalendarBitmap::Stamp{} : bitmap->GetStamp();
  if (bitmap != nullptr && stamp == slotStamp_[index]) {
    // Not written since it was last read: the words are the same.
    fingerprint = slotFingerprint_[index];
  } else if (bitmap != nullptr) {
    const std::span<const std::uint64_t> words = bitmap->Words();
    const CalendarBitmap::RepeatShape& shape = bitmap->GetRepeatShape();
    // Bounds the dirty range so that first <= end <= size, which keeps the unsigned subtraction
    // and the subspan below valid.
    const std::size_t dirtyFirst = std::min(shape.dirtyFirst, words.size());
    const std::size_t dirtyEnd = std::clamp(shape.dirtyEnd, dirtyFirst, words.size());
    if (shape.cycleWords > 0 && shape.cycleWords + (dirtyEnd - dirtyFirst) < words.size()) {
      // Outside its dirty words the bitmap repeats its first cycle, so the
      // shape, that cycle and the dirty words say what all its words are: a
      // calendar changed in a few places of a long axis (weather in every
      // risk iteration) is not read whole.
      const std::size_t cycle = std::min(shape.cycleWords, words.size());
      // The position of the dirty range is mixed in as well, because the same dirty words at
      // another place make a different bitmap.
      fingerprint = Mix(Mix(Mix(words.size(), cycle), dirtyFirst), dirtyEnd);
      fingerprint = Mix(fingerprint, FingerprintWords(words.first(cycle)));
      fingerprint = Mix(fingerprint, FingerprintWords(words.subspan(dirtyFirst, dirtyEnd - dirtyFirst)));
    } else {
      fingerprint = Mix(words.size(), FingerprintWords(words));
    }
    // Zero is kept for a slot without a bitmap.
    if (fingerprint == 0) fingerprint = 1;
  }
  slotStamp_[index] = stamp;
  slotFingerprint_[index] = fingerprint;
  slotFingerprintGeneration_[index] = fingerprintGeneration_;
  return fingerprint;
}

// Fills the set's member pointers, or its merged copy, and has the working counts made from them.
// Only the words before lastWord are merged; the bits of the last word come in separately through
// lastWordBits.
void CalendarSetTable::CountSet(std::size_t set, std::uint64_t lastWordBits, bool merge, int repeatWords,
                                const CalendarBitmap::RepeatShape* shape) {
  const auto lastWord = static_cast<std::size_t>(time_.LastWord());
  const auto first = static_cast<std::size_t>(setStart_[set]);
  const std::size_t end = first + static_cast<std::size_t>(setLength_[set]);
  CalendarSetWords& words = setWords_[set];
  words = CalendarSetWords{};
  if (merge) {
    std::uint64_t* merged = mergedWords_.data() + setMerged_[set];
    std::fill(merged, merged + lastWord, std::uint64_t{0});
    for (std::size_t i = first; i < end; ++i) {
      // A bitmap that ends early adds no bits past its end, so its periods there count as working.
      // A member without a bitmap has size 0 and adds nothing.
      const std::size_t n = std::min(sources_[i].size, lastWord);
      for (std::size_t w = 0; w < n; ++w) merged[w] |= sources_[i].words[w];
    }
    words.members[0] = merged;
    words.memberCount = 1;
  } else {
    for (std::size_t i = first; i < end; ++i) {
      // Stays within members because Build has already given a merged copy to a set with more than
      // kMaxMembers bitmaps.
      if (sources_[i].words != nullptr) words.members[words.memberCount++] = sources_[i].words;
    }
  }
  // The repeat shape describes a single bitmap and says nothing about several combined, so it is
  // passed on only for one member read in place, and only when its values fit an int.
  if (!merge && words.memberCount == 1 && shape != nullptr && shape->cycleWords > 0 &&
      shape->cycleWords <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
      shape->dirtyEnd <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    words.knownCycle = static_cast<int>(shape->cycleWords);
    words.dirtyFirst = static_cast<int>(shape->dirtyFirst);
    words.dirtyEnd = static_cast<int>(shape->dirtyEnd);
  }
  const std::size_t countsPerSet = static_cast<std::size_t>(time_.BlockCount()) + 1;
  const std::size_t wordsPerSet = lastWord + 1;
  // Set 0 has no counts, so set 1 owns the first run and set n starts at (n - 1) times the run
  // length.
  time_.FinishSet(words, lastWordBits, std::span<std::int32_t>(counts_).subspan((set - 1) * countsPerSet, countsPerSet),
                  std::span<std::uint8_t>(wordCounts_).subspan((set - 1) * wordsPerSet, wordsPerSet), repeatWords);
  ++rebuilds_;
}

// Needs a Reset before it: set 0 must exist, or sets - 1 would wrap round.
void CalendarSetTable::Build(const PlanCalendars& calendars) {
  const auto lastWord = static_cast<std::size_t>(time_.LastWord());
  const std::size_t countsPerSet = static_cast<std::size_t>(time_.BlockCount()) + 1;
  const std::size_t wordsPerSet = lastWord + 1;
  const auto sets = static_cast<std::size_t>(SetCount());
  // The work week repeats every 7 days of sub-units; its words every
  // lcm(7U, 64) / 64.
  const int subUnits = std::max(calendars.GetAxis().subUnitsPerDay, 1);
  // With 24 sub-units a day a week is 168 bits; lcm(168, 64) = 1344 bits, so the pattern repeats
  // every 21 words, which is eight weeks.
  const int repeatWords = static_cast<int>(std::lcm(std::int64_t{7} * subUnits, std::int64_t{64}) / 64);
  ++fingerprintGeneration_;
  ResizeCounted(setWords_, sets, growths_);
  // The count arrays only grow, so their runs may move: every set points at
  // its own again below.
  ResizeCounted(counts_, (sets - 1) * countsPerSet, growths_);
  ResizeCounted(wordCounts_, (sets - 1) * wordsPerSet, growths_);

  // First the merged copies the sets need (their storage may move while it
  // grows), then every set is pointed at its storage and counted if needed.
  for (std::size_t set = 1; set < sets; ++set) {
    if (setUsed_[set] != generation_ || setMerged_[set] >= 0) continue;
    if (NeedsMergedCopy(calendars, set)) {
      // Kept as an offset, since a pointer would dangle when mergedWords_ grows. Once given, the
      // copy stays with the set until Clear, even if its bitmaps later fit without it.
      setMerged_[set] = static_cast<std::int64_t>(mergedWords_.size());
      ResizeCounted(mergedWords_, mergedWords_.size() + lastWord, growths_);
      setFingerprint_[set] = kNeverCounted;  // counted anew below
    }
  }

  for (std::size_t set = 1; set < sets; ++set) {
    CalendarSetWords& words = setWords_[set];
    words.blockCounts = counts_.data() + (set - 1) * countsPerSet;
    words.wordCounts = wordCounts_.data() + (set - 1) * wordsPerSet;
    if (setMerged_[set] >= 0) words.members[0] = mergedWords_.data() + setMerged_[set];
    // Sets not in use still had their pointers renewed above, but their counts and recorded
    // sources stay as they were until they are interned again.
    if (setUsed_[set] != generation_) continue;

    const auto first = static_cast<std::size_t>(setStart_[set]);
    const std::size_t end = first + static_cast<std::size_t>(setLength_[set]);
    bool moved = setFingerprint_[set] == kNeverCounted;
    bool written = false;
    std::uint64_t lastBits = 0;
    const CalendarBitmap* only = nullptr;
    int bitmaps = 0;
    for (std::size_t i = first; i < end; ++i) {
      const CalendarBitmap* bitmap = calendars.GetBitmap(slotPool_[i]);
      if (bitmap != nullptr) {
        only = bitmap;
        ++bitmaps;
      }
      const MemberSource now =
          bitmap == nullptr ? MemberSource{} : MemberSource{bitmap->Words().data(), bitmap->Words().size()};
      const CalendarBitmap::Stamp stamp = bitmap == nullptr ? CalendarBitmap::Stamp{} : bitmap->GetStamp();
      if (!(now == sources_[i])) moved = true;
      if (!(stamp == memberStamps_[i])) written = true;
      sources_[i] = now;
      memberStamps_[i] = stamp;
      // Only a bitmap longer than lastWord words has bits for the last word; shorter ones leave it
      // working.
      if (now.size > lastWord) lastBits |= now.words[lastWord];
    }
    // Unwritten bitmaps in the same places keep their counts without a look
    // at their words. Only a written one is fingerprinted, so a bitmap put
    // back as it was (a risk iteration restoring a calendar) is not counted
    // again from its second restore on.
    bool recount = moved;
    // A count forced by a move stores this marker instead of a fingerprint. The next write
    // therefore never matches and counts once more, storing a real fingerprint F; a later write
    // that leaves the same words and repeat shape gives F again and the counts stand.
    std::uint64_t fingerprint = kNotFingerprinted;
    if (!moved && written) {
      fingerprint = 0x2545F4914F6CDD1Dull;
      for (std::size_t i = first; i < end; ++i) fingerprint = Mix(fingerprint, SlotFingerprint(calendars, slotPool_[i]));
      // 0 and 1 are reserved as markers, so a fingerprint that happens to equal one of them
      // becomes 2.
      if (fingerprint == kNeverCounted || fingerprint == kNotFingerprinted) fingerprint = 2;
      recount = setFingerprint_[set] != fingerprint;
    }
    const bool merge = setMerged_[set] >= 0;
    if (recount) {
      CountSet(set, lastBits, merge, repeatWords, bitmaps == 1 ? &only->GetRepeatShape() : nullptr);
      setFingerprint_[set] = fingerprint;
    } else if (!merge) {
      // The same bitmaps in the same places: the counts stand.
      words.memberCount = 0;
      for (std::size_t i = first; i < end; ++i) {
        if (sources_[i].words != nullptr) words.members[words.memberCount++] = sources_[i].words;
      }
    }
  }
  built_ = true;
}

bool CalendarSetTable::NeedsMergedCopy(const PlanCalendars& calendars, std::size_t set) const {
  const auto lastWord = static_cast<std::size_t>(time_.LastWord());
  const auto first = static_cast<std::size_t>(setStart_[set]);
  int members = 0;
  for (std::size_t i = first; i < first + static_cast<std::size_t>(setLength_[set]); ++i) {
    const CalendarBitmap* bitmap = calendars.GetBitmap(slotPool_[i]);
    if (bitmap == nullptr) continue;
    // Exactly lastWord words are enough, because the bits of the last word are handed over
    // separately.
    if (bitmap->Words().size() < lastWord) return true;
    ++members;
  }
  return members > CalendarSetWords::kMaxMembers;
}

// Compares addresses and sizes but not stamps, so a bitmap rewritten in place still gives true
// although its counts may be out of date.
bool CalendarSetTable::ReadsCurrentBitmaps(const PlanCalendars& calendars) const {
  if (!built_) return false;
  for (std::size_t set = 1; set < setStart_.size(); ++set) {
    if (setUsed_[set] != generation_) continue;
    const auto first = static_cast<std::size_t>(setStart_[set]);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(setLength_[set]); ++i) {
      const CalendarBitmap* bitmap = calendars.GetBitmap(slotPool_[i]);
      const MemberSource now =
          bitmap == nullptr ? MemberSource{} : MemberSource{bitmap->Words().data(), bitmap->Words().size()};
      if (!(now == sources_[i])) return false;
    }
  }
  return true;
}

}  // namespace quel
