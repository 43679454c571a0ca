#pragma once
// Working-time arithmetic of the time analysis: counting the working
// periods between two dates and walking a number of working periods forward
// or backward, for a calendar set and, for a task, the gaps of its splits.
//
// A calendar set reads its calendars' period bitmaps directly (a period
// works when no member marks it) and keeps one count of working periods
// before every block of 256 periods, built once per analysis
// (calendar_set_table.h). A count is a block lookup and a few popcounts; a
// walk finds its block by a short scan from where it starts (galloping on
// long spans) instead of testing period after period.
//
// The walks work on the periods 0 to End() - 1 of the axis (End() is the
// axis length L); periods outside do not exist. A walk that cannot find its
// working periods inside them reports overflow (forward) or underflow
// (backward) and stops at the edge:
//   - forward: End(), the end of the axis;
//   - backward: 1 when it ran past period 0, 2 when the period it needed was
//     period 0 itself (the period where it stopped plus 2).
#include <cstdint>
#include <span>

#include "scheduling/calendars/working_bit_count.h"
#include "scheduling/task_split_table.h"

// The counts and bit reads below are inlined always: the passes count on
// every task and link, and left to themselves the compiler calls them from
// the large pass loops, outside the copies of those loops built for the
// population-count instruction.
#if defined(__GNUC__)
#define QUEL_COUNT_INLINE [[gnu::always_inline]]
#else
#define QUEL_COUNT_INLINE
#endif

namespace quel {

// Periods per block of the working counts: kCalendarBlockWords words of 64.
inline constexpr int kCalendarBlockWords = 4;

// A calendar set as the walks read it.
struct CalendarSetWords {
  static constexpr int kMaxMembers = 4;
  // The members' bitmaps (bit p % 64 of word p / 64 set: not working); each
  // holds at least WorkingTime::LastWord() words.
  const std::uint64_t* members[kMaxMembers] = {};
  int memberCount = 0;
  // Word LastWord() of the set, with the bits from End() on set.
  std::uint64_t tail = 0;
  // Working periods before each block; BlockCount() + 1 entries, the last
  // the total.
  const std::int32_t* blockCounts = nullptr;
  // Working periods before each word inside its block; LastWord() + 1
  // entries.
  const std::uint8_t* wordCounts = nullptr;
  // Every period of the axis works (a "7 Day" calendar without
  // exceptions): the walks take plain arithmetic, as without a set.
  bool allWorking = false;
  // For a one-member set, what its bitmap knows of its repeats: outside
  // words [dirtyFirst, dirtyEnd) every word equals the one knownCycle words
  // before it. knownCycle 0: nothing known, every repeat is compared. Only
  // FinishSet reads it.
  int knownCycle = 0;
  int dirtyFirst = 0;
  int dirtyEnd = 0;
};

// What a walk or count works on. Without a set every period is working.
// Gaps are a task's split gaps, sorted and disjoint: the periods strictly
// between PauseDate and ResumeDate are not working.
struct WorkingTimeView {
  const CalendarSetWords* set = nullptr;
  const SplitPair* gaps = nullptr;
  int gapCount = 0;
  // Noted by whoever made the view: no gaps, and no set or one where every
  // period works. False when not known; the walks themselves never read it.
  bool everyPeriodWorks = false;
};

// Bits a walk reports; the same values as a task's SchedulingWarnings bits.
inline constexpr int kWalkOverflow = 0x01;
inline constexpr int kWalkUnderflow = 0x02;

class WorkingTime {
 public:
  // end: the axis length L (at least 1).
  explicit WorkingTime(int end = 1) : end_(end < 1 ? 1 : end) {}

  int End() const { return end_; }
  // The word holding the last period, End() - 1.
  QUEL_COUNT_INLINE int LastWord() const { return (end_ - 1) >> 6; }
  QUEL_COUNT_INLINE int BlockCount() const { return (LastWord() / kCalendarBlockWords) + 1; }

  // The period at which n working periods are complete counting from t
  // inclusive. n = 0 is WalkBackward(t, 2) (for a working t the working
  // period just before it), n < 0 is WalkBackward(t, -n).
  int WalkForward(const WorkingTimeView& view, int t, int n, int& flags) const;
  // The period at which n working periods are complete counting back from t
  // inclusive. n = 0 is WalkForward(t, 2), n < 0 is WalkForward(t, -n).
  int WalkBackward(const WorkingTimeView& view, int t, int n, int& flags) const;
  // The working periods p with a < p <= b; negative (the count of b < p <= a)
  // when b < a.
  QUEL_COUNT_INLINE int CountWorking(const WorkingTimeView& view, int a, int b) const {
    if (view.gapCount != 0) return CountWorkingWithGaps(view, a, b);
    const int last = end_ - 1;
    a = a < -1 ? -1 : (a > last ? last : a);
    b = b < -1 ? -1 : (b > last ? last : b);
    return WorkingBefore(view.set, b + 1) - WorkingBefore(view.set, a + 1);
  }

  // Whether the walks count and select bits with the processor's own
  // instructions where it has them (the default) or always with the
  // portable arithmetic, for tests comparing the two; returns the setting
  // before. Not to be changed while walks run.
  static bool UseProcessorBitInstructions(bool use);

  // Non-working bits of word w of the set (every bit set after the axis).
  QUEL_COUNT_INLINE std::uint64_t Word(const CalendarSetWords& set, int w) const {
    if (w < LastWord()) {
      // Most sets are one calendar.
      if (set.memberCount == 1) return set.members[0][w];
      std::uint64_t bits = 0;
      for (int m = 0; m < set.memberCount; ++m) bits |= set.members[m][w];
      return bits;
    }
    return w == LastWord() ? set.tail : ~std::uint64_t{0};
  }
  // Whether period t, inside the axis, works for the set.
  QUEL_COUNT_INLINE bool Works(const CalendarSetWords& set, int t) const { return ((Word(set, t >> 6) >> (t & 63)) & 1) == 0; }
  // Working periods of the set (no gaps) in [0, x), x taken into 0..End().
  // Inline: the float passes count between two dates of every task and
  // link, a block count, a word count and one partial word each.
  QUEL_COUNT_INLINE int WorkingBefore(const CalendarSetWords* set, int x) const {
    x = x < 0 ? 0 : (x > end_ ? end_ : x);
    if (set == nullptr || set->allWorking) return x;
    if (x == end_) return Total(*set);
    const int w = x >> 6;
    int count = set->blockCounts[w / kCalendarBlockWords] + set->wordCounts[w];
    if ((x & 63) != 0) count += WorkingBitCount(~Word(*set, w) & ((std::uint64_t{1} << (x & 63)) - 1));
    return count;
  }
  // Completes a set whose members are given: its tail word from the members'
  // word LastWord() (lastWordBits, 0 when they have none), its block counts
  // (BlockCount() + 1 entries) and its word counts (LastWord() + 1 entries).
  // repeatWords, when positive, is a run of words the members are likely to
  // repeat (the work week): the stretches that repeat it, found by
  // comparing words, take their counts from the cycle before instead of
  // being counted word by word. Any value gives the same counts; a fitting
  // one is faster.
  void FinishSet(CalendarSetWords& set, std::uint64_t lastWordBits, std::span<std::int32_t> blockCounts,
                 std::span<std::uint8_t> wordCounts, int repeatWords = 0) const;

 private:
  static bool Arithmetic(const CalendarSetWords* set) { return set == nullptr || set->allWorking; }
  // The walks' cores, in two builds with the same answers: kHardwareBits
  // counts and selects the bits of a word with the processor's own
  // instructions (the OnHardware forms, taken at run time where the
  // processor has them), otherwise with bit-parallel arithmetic.
  template <bool kHardwareBits>
  int ForwardCore(const WorkingTimeView& view, int t, int n, int& flags) const;
  template <bool kHardwareBits>
  int BackwardCore(const WorkingTimeView& view, int t, int n, int& flags) const;
#if defined(__GNUC__) && defined(__x86_64__)
  [[gnu::target("popcnt,bmi2")]]
#endif
  int ForwardCoreOnHardware(const WorkingTimeView& view, int t, int n, int& flags) const;
#if defined(__GNUC__) && defined(__x86_64__)
  [[gnu::target("popcnt,bmi2")]]
#endif
  int BackwardCoreOnHardware(const WorkingTimeView& view, int t, int n, int& flags) const;
  int ForwardCoreOnThisProcessor(const WorkingTimeView& view, int t, int n, int& flags) const;
  int BackwardCoreOnThisProcessor(const WorkingTimeView& view, int t, int n, int& flags) const;
  // The k-th working period (1-based) of the set; k must lie in 1..total.
  // hint: a word at or before (forward) / at or after (backward) the answer.
  template <bool kHardwareBits>
  int SelectForward(const CalendarSetWords* set, int k, int hint) const;
  template <bool kHardwareBits>
  int SelectBackward(const CalendarSetWords* set, int k, int hint) const;
  template <bool kHardwareBits>
  int SelectInBlock(const CalendarSetWords& set, int block, int k) const;
  QUEL_COUNT_INLINE int Total(const CalendarSetWords& set) const { return set.blockCounts[BlockCount()]; }
  int WorkingBeforeWithGaps(const WorkingTimeView& view, int x) const;
  int CountWorkingWithGaps(const WorkingTimeView& view, int a, int b) const;
  QUEL_COUNT_INLINE static int WorkingBitCount(std::uint64_t x) { return CountWorkingBits(x); }
  int Total(const CalendarSetWords* set) const { return set == nullptr ? end_ : Total(*set); }

  int end_;
};

}  // namespace quel
