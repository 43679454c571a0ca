#include "scheduling/calendars/working_time.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

namespace quel {

namespace {

inline int PopCount(std::uint64_t x) { return CountWorkingBits(x); }

// For every byte value and j = 0..7: the position of its (j+1)-th set bit
// (8 when it has fewer).
constexpr std::array<std::array<std::uint8_t, 8>, 256> MakeSelectInByte() {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int value = 0; value < 256; ++value) {
    int found = 0;
    for (int j = 0; j < 8; ++j) table[static_cast<std::size_t>(value)][static_cast<std::size_t>(j)] = 8;
    for (int bit = 0; bit < 8; ++bit) {
      if (((value >> bit) & 1) != 0)
        table[static_cast<std::size_t>(value)][static_cast<std::size_t>(found++)] = static_cast<std::uint8_t>(bit);
    }
  }
  return table;
}
constexpr std::array<std::array<std::uint8_t, 8>, 256> kSelectInByte = MakeSelectInByte();

// Position (0-63) of the j-th (1-based) set bit; the word holds at least j
// (63 if it does not). The byte holding it comes from the running byte
// counts, the bit from a table.
int SelectBit(std::uint64_t bits, int j) {
  if (j == 1 && bits != 0) return std::countr_zero(bits);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  std::uint64_t bytes = bits - ((bits >> 1) & 0x5555555555555555u);
  bytes = (bytes & 0x3333333333333333u) + ((bytes >> 2) & 0x3333333333333333u);
  bytes = (bytes + (bytes >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  // Byte i holds the set bits of bytes 0..i (at most 64, so no carries).
  const std::uint64_t running = bytes * kOnes;
  // High bit of byte i set where running_i >= j.
  const std::uint64_t reached = ((running | kHigh) - static_cast<std::uint64_t>(j) * kOnes) & kHigh;
  if (reached == 0 || j < 1) return 63;
  const int byte = std::countr_zero(reached) >> 3;
  const int before = byte == 0 ? 0 : static_cast<int>((running >> ((byte - 1) * 8)) & 0xFFu);
  const auto value = static_cast<std::size_t>((bits >> (byte * 8)) & 0xFFu);
  const int bit = kSelectInByte[value][static_cast<std::size_t>(j - before - 1)];
  return bit == 8 ? 63 : byte * 8 + bit;
}


#if defined(__GNUC__)
#define QUEL_BITS_INLINE [[gnu::always_inline]] inline
#else
#define QUEL_BITS_INLINE inline
#endif

#if defined(__GNUC__) && defined(__x86_64__)
constexpr bool kHardwareBuild = true;
#else
constexpr bool kHardwareBuild = false;
#endif

// Whether the processor counts bits (popcnt) and deposits them (pdep) in
// one instruction each; taken once, before any walk.
bool DetectHardwareBits() {
#if defined(__GNUC__) && defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}
bool useBitInstructions = DetectHardwareBits();

// PopCount and SelectBit, by the processor's instructions in the cores'
// hardware build (inlined into functions compiled for them only).
template <bool kHardwareBits>
QUEL_BITS_INLINE int CountBits(std::uint64_t x) {
  if constexpr (kHardwareBits && kHardwareBuild) {
    return __builtin_popcountll(x);
  } else {
    return PopCount(x);
  }
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int SelectBitOf(std::uint64_t bits, int j) {
#if defined(__GNUC__) && defined(__x86_64__)
  if constexpr (kHardwareBits) {
    if (j < 1 || j > 64) return 63;
    // The j-th set bit alone: bit j - 1 of a run of ones deposited there.
    const std::uint64_t run = std::uint64_t{1} << (j - 1);
#if defined(__clang__)
    // Clang takes a processor's builtin only in a function built for that
    // processor, before inlining: this one is inlined into such functions
    // only, so the instruction is written out.
    std::uint64_t at = 0;
    asm("pdepq %2, %1, %0" : "=r"(at) : "r"(run), "rm"(bits));
#else
    const auto at =
        static_cast<std::uint64_t>(__builtin_ia32_pdep_di(static_cast<unsigned long long>(run), bits));
#endif
    return at == 0 ? 63 : std::countr_zero(at);
  }
#endif
  return SelectBit(bits, j);
}

// Position of the n-th (1-based) set bit counted from the top; the word
// holds `count` set bits, at least n.
template <bool kHardwareBits>
QUEL_BITS_INLINE int SelectBitFromTopOf(std::uint64_t bits, int count, int n) {
  if (n == 1 && bits != 0) return 63 - std::countl_zero(bits);
  return SelectBitOf<kHardwareBits>(bits, count - n + 1);
}

// Walks shorter than this many words scan the bits directly; longer ones
// use the block counts.
constexpr int kLocalScanWords = 2;

std::uint64_t LowBits(int count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << static_cast<unsigned>(count)) - 1;
}

// True when, for every member, the n words from word w equal the words
// `cycle` earlier.
bool WordsRepeat(const CalendarSetWords& set, int w, int n, int cycle) {
  for (int m = 0; m < set.memberCount; ++m) {
    const std::uint64_t* words = set.members[m];
    if (std::memcmp(words + w, words + (w - cycle), static_cast<std::size_t>(n) * sizeof(std::uint64_t)) != 0)
      return false;
  }
  return true;
}

bool BlockRepeats(const CalendarSetWords& set, int block, int cycle) {
  const int w = block * kCalendarBlockWords;
  for (int m = 0; m < set.memberCount; ++m) {
    const std::uint64_t* words = set.members[m];
    std::uint64_t differ = 0;
    for (int i = 0; i < kCalendarBlockWords; ++i) differ |= words[w + i] ^ words[w + i - cycle];
    if (differ != 0) return false;
  }
  return true;
}

// The first block from `block` on (at most `limit`) whose words do not all
// equal those cycleWords earlier. Whole runs of blocks are compared at a
// time while they match, then block by block to the mismatch.
int RepeatingBlocksEnd(const CalendarSetWords& set, int block, int limit, int cycleWords) {
  constexpr int kRunBlocks = 32;
  if (block >= limit) return block;
  // Blocks whose words and those a cycle earlier all lie outside the
  // member's dirty words repeat without a look: the blocks before the dirty
  // words, and those from a cycle past them on.
  if (set.memberCount == 1 && set.knownCycle > 0 && cycleWords % set.knownCycle == 0) {
    const bool clean = set.dirtyFirst >= set.dirtyEnd;
    const int knownBefore = clean ? limit : set.dirtyFirst / kCalendarBlockWords;
    const int knownFrom =
        clean ? 0 : (set.dirtyEnd + cycleWords + kCalendarBlockWords - 1) / kCalendarBlockWords;
    if (block < knownBefore) return std::min(knownBefore, limit);
    if (block >= knownFrom) return limit;
    // Compared up to where the known repeats start again.
    limit = std::min(limit, knownFrom);
  }
  if (block >= limit || !BlockRepeats(set, block, cycleWords)) return block;
  ++block;
  while (limit - block >= kRunBlocks &&
         WordsRepeat(set, block * kCalendarBlockWords, kRunBlocks * kCalendarBlockWords, cycleWords))
    block += kRunBlocks;
  while (block < limit && BlockRepeats(set, block, cycleWords)) ++block;
  return block;
}

// target[i] = source[i] + add for i < n; the runs do not overlap. Eight at
// a time, a shape the compiler turns into vector adds.
void AddRun(const std::int32_t* __restrict source, std::int32_t* __restrict target, int n, std::int32_t add) {
  int i = 0;
  for (; i + 8 <= n; i += 8)
    for (int j = 0; j < 8; ++j) target[i + j] = source[i + j] + add;
  for (; i < n; ++i) target[i] = source[i] + add;
}

// values[x] = values[x - cycle] + add for x in [from, to), values before
// `from` given. The run already made is copied on in runs that double, so
// each copy reads memory it does not write.
void ContinueByCycle(std::int32_t* values, int from, int to, int cycle, std::int32_t add) {
  for (int run = cycle; from < to; run *= 2, add *= 2) {
    const int n = std::min(run, to - from);
    AddRun(values + (from - run), values + from, n, add);
    from += n;
  }
}

// values[x] = values[x - cycle] for x in [from, to). The runs double up to
// 2 KiB and stay there: copies that short are made in vector registers from
// a source still in the first-level cache.
void ContinueByCycle(std::uint8_t* values, int from, int to, int cycle) {
  constexpr int kLongestRun = 2048;
  for (int run = cycle; from < to; run = run * 2 <= kLongestRun ? run * 2 : run) {
    const int n = std::min(run, to - from);
    std::memcpy(values + from, values + (from - run), static_cast<std::size_t>(n));
    from += n;
  }
}

}  // namespace

void WorkingTime::FinishSet(CalendarSetWords& set, std::uint64_t lastWordBits, std::span<std::int32_t> blockCounts,
                            std::span<std::uint8_t> wordCounts, int repeatWords) const {
  set.tail = lastWordBits | ~LowBits(((end_ - 1) & 63) + 1);
  const int lastWord = LastWord();
  const int blocks = BlockCount();
  // A block whose words equal those one cycle earlier (a multiple of the
  // repeat and of the block) has that block's word counts and working
  // count: a run of such blocks is copied on from the cycle before it
  // instead of being counted word by word. Only the blocks around the
  // exceptions and the first cycle are counted. The last block, which holds
  // the tail word, is always counted.
  const int cycleWords = repeatWords > 0 ? std::lcm(repeatWords, kCalendarBlockWords) : 0;
  const int cycleBlocks = cycleWords / kCalendarBlockWords;
  std::int32_t* counts = blockCounts.data();
  std::uint8_t* inBlockCounts = wordCounts.data();
  std::int32_t running = 0;
  for (int b = 0; b < blocks;) {
    counts[b] = running;
    if (cycleBlocks > 0 && b >= cycleBlocks) {
      const int end = RepeatingBlocksEnd(set, b, blocks - 1, cycleWords);
      if (end > b) {
        // Before each block of the run: the count a cycle earlier plus
        // what one cycle before the run holds.
        ContinueByCycle(counts, b + 1, end + 1, cycleBlocks, counts[b] - counts[b - cycleBlocks]);
        ContinueByCycle(inBlockCounts, b * kCalendarBlockWords, end * kCalendarBlockWords, cycleWords);
        running = counts[end];
        b = end;
        continue;
      }
    }
    const int last = std::min((b + 1) * kCalendarBlockWords, lastWord + 1);
    int inBlock = 0;
    for (int w = b * kCalendarBlockWords; w < last; ++w) {
      inBlockCounts[w] = static_cast<std::uint8_t>(inBlock);
      inBlock += PopCount(~Word(set, w));
    }
    running += inBlock;
    ++b;
  }
  // The last block holds the tail word, whichever way it was counted.
  blockCounts[static_cast<std::size_t>(blocks)] = blockCounts[static_cast<std::size_t>(blocks - 1)] +
                                                  wordCounts[static_cast<std::size_t>(lastWord)] +
                                                  PopCount(~Word(set, lastWord));
  set.allWorking = blockCounts[static_cast<std::size_t>(blocks)] == end_;
  set.blockCounts = blockCounts.data();
  set.wordCounts = wordCounts.data();
}

int WorkingTime::WorkingBeforeWithGaps(const WorkingTimeView& view, int x) const {
  x = std::clamp(x, 0, end_);
  int count = WorkingBefore(view.set, x);
  for (int g = 0; g < view.gapCount; ++g) {
    const int first = std::max(view.gaps[g].PauseDate + 1, 0);
    if (first >= x) break;
    const int stop = std::min(view.gaps[g].ResumeDate, x);  // exclusive
    if (first < stop) count -= WorkingBefore(view.set, stop) - WorkingBefore(view.set, first);
  }
  return count;
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int WorkingTime::SelectInBlock(const CalendarSetWords& set, int block, int k) const {
  const int remaining = k - set.blockCounts[block];
  // The last word of the block that starts before the remaining count.
  int w = block * kCalendarBlockWords;
  const int last = std::min(w + kCalendarBlockWords - 1, LastWord());
  while (w < last && set.wordCounts[w + 1] < remaining) ++w;
  return w * 64 + SelectBitOf<kHardwareBits>(~Word(set, w), remaining - set.wordCounts[w]);
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int WorkingTime::SelectForward(const CalendarSetWords* set, int k, int hint) const {
  if (set == nullptr) return k - 1;
  const std::int32_t* counts = set->blockCounts;
  const int blocks = BlockCount();
  // counts[lo] < k <= counts[hi]; gallop forward from the hint's block.
  int lo = std::clamp(hint / kCalendarBlockWords, 0, blocks - 1);
  int step = 1;
  int hi = lo + 1;
  while (hi < blocks && counts[hi] < k) {
    lo = hi;
    step <<= 1;
    hi = std::min(lo + step, blocks);
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (counts[mid] < k) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return SelectInBlock<kHardwareBits>(*set, lo, k);
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int WorkingTime::SelectBackward(const CalendarSetWords* set, int k, int hint) const {
  if (set == nullptr) return k - 1;
  const std::int32_t* counts = set->blockCounts;
  const int blocks = BlockCount();
  // counts[lo] < k <= counts[hi]; gallop backward from the hint's block.
  int hi = std::clamp(hint / kCalendarBlockWords + 1, 1, blocks);
  int lo = hi - 1;
  int step = 1;
  while (lo > 0 && counts[lo] >= k) {
    hi = lo;
    step <<= 1;
    lo = std::max(hi - step, 0);
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (counts[mid] < k) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return SelectInBlock<kHardwareBits>(*set, lo, k);
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int WorkingTime::ForwardCore(const WorkingTimeView& view, int t, int n, int& flags) const {
  const CalendarSetWords* set = Arithmetic(view.set) ? nullptr : view.set;
  if (t < 0) t = 0;
  if (view.gapCount == 0) {
    if (set == nullptr) {
      // Every period works: plain arithmetic inside the axis.
      if (t >= end_ || n > end_ - t) {
        flags |= kWalkOverflow;
        return end_;
      }
      return t + n - 1;
    }
    if (t < end_) {
      // Short walks: the working bits from t on, word by word.
      int w = t >> 6;
      std::uint64_t working = ~Word(*set, w) & ~LowBits(t & 63);
      for (int i = 0; i < kLocalScanWords; ++i) {
        const int inWord = CountBits<kHardwareBits>(working);
        if (n <= inWord) return w * 64 + SelectBitOf<kHardwareBits>(working, n);
        n -= inWord;
        working = ~Word(*set, ++w);
      }
      t = w * 64;
    }
  }
  int g = 0;
  // Gaps behind t are passed; inside a gap the walk goes on from its resume.
  for (; g < view.gapCount; ++g) {
    const SplitPair& gap = view.gaps[g];
    if (gap.ResumeDate <= t) continue;
    if (gap.PauseDate >= t) break;
    t = gap.ResumeDate;
  }
  if (t >= end_) {
    flags |= kWalkOverflow;
    return end_;
  }
  int before = WorkingBefore(set, t);
  for (; g < view.gapCount; ++g) {
    const SplitPair& gap = view.gaps[g];
    const int available = WorkingBefore(set, gap.PauseDate + 1) - before;
    if (n <= available) return SelectForward<kHardwareBits>(set, before + n, t >> 6);
    n -= available;
    t = gap.ResumeDate;
    if (t >= end_) {
      flags |= kWalkOverflow;
      return end_;
    }
    before = WorkingBefore(set, t);
  }
  if (n > Total(set) - before) {
    flags |= kWalkOverflow;
    return end_;
  }
  return SelectForward<kHardwareBits>(set, before + n, t >> 6);
}

template <bool kHardwareBits>
QUEL_BITS_INLINE int WorkingTime::BackwardCore(const WorkingTimeView& view, int t, int n, int& flags) const {
  const CalendarSetWords* set = Arithmetic(view.set) ? nullptr : view.set;
  if (t > end_ - 1) t = end_ - 1;
  if (view.gapCount == 0 && t >= 0) {
    if (set == nullptr) {
      const int p = t - n + 1;
      if (p > 0) return p;
      flags |= kWalkUnderflow;
      return p == 0 ? 2 : 1;
    }
    // Short walks: the working bits up to t, word by word.
    int w = t >> 6;
    std::uint64_t working = ~Word(*set, w) & LowBits((t & 63) + 1);
    for (int i = 0; i < kLocalScanWords && w >= 0; ++i) {
      const int inWord = CountBits<kHardwareBits>(working);
      if (n <= inWord) {
        const int p = w * 64 + SelectBitFromTopOf<kHardwareBits>(working, inWord, n);
        if (p > 0) return p;
        flags |= kWalkUnderflow;
        return 2;
      }
      n -= inWord;
      if (--w >= 0) working = ~Word(*set, w);
    }
    t = w * 64 + 63;
  }
  int g = view.gapCount - 1;
  // Gaps ahead of t are passed; inside a gap the walk goes on from its pause.
  for (; g >= 0; --g) {
    const SplitPair& gap = view.gaps[g];
    if (gap.PauseDate >= t) continue;
    if (gap.ResumeDate <= t) break;
    t = gap.PauseDate;
  }
  if (t < 0) {
    flags |= kWalkUnderflow;
    return 1;
  }
  int upTo = WorkingBefore(set, t + 1);
  for (; g >= 0; --g) {
    const SplitPair& gap = view.gaps[g];
    const int available = upTo - WorkingBefore(set, gap.ResumeDate);
    if (n <= available) return SelectBackward<kHardwareBits>(set, upTo - n + 1, t >> 6);
    n -= available;
    t = gap.PauseDate;
    if (t < 0) {
      flags |= kWalkUnderflow;
      return 1;
    }
    upTo = WorkingBefore(set, t + 1);
  }
  const int k = upTo - n + 1;
  if (k <= 0) {
    flags |= kWalkUnderflow;
    return 1;
  }
  const int p = SelectBackward<kHardwareBits>(set, k, t >> 6);
  if (p <= 0) {
    flags |= kWalkUnderflow;
    return p + 2;
  }
  return p;
}

bool WorkingTime::UseProcessorBitInstructions(bool use) {
  const bool before = useBitInstructions;
  useBitInstructions = use && DetectHardwareBits();
  return before;
}

int WorkingTime::ForwardCoreOnHardware(const WorkingTimeView& view, int t, int n, int& flags) const {
  return ForwardCore<true>(view, t, n, flags);
}

int WorkingTime::BackwardCoreOnHardware(const WorkingTimeView& view, int t, int n, int& flags) const {
  return BackwardCore<true>(view, t, n, flags);
}

int WorkingTime::ForwardCoreOnThisProcessor(const WorkingTimeView& view, int t, int n, int& flags) const {
  if (kHardwareBuild && useBitInstructions) return ForwardCoreOnHardware(view, t, n, flags);
  return ForwardCore<false>(view, t, n, flags);
}

int WorkingTime::BackwardCoreOnThisProcessor(const WorkingTimeView& view, int t, int n, int& flags) const {
  if (kHardwareBuild && useBitInstructions) return BackwardCoreOnHardware(view, t, n, flags);
  return BackwardCore<false>(view, t, n, flags);
}

int WorkingTime::WalkForward(const WorkingTimeView& view, int t, int n, int& flags) const {
  // Walking further than the axis has periods always leaves it; limiting n
  // keeps the arithmetic inside int.
  n = std::clamp(n, -(end_ + 2), end_ + 2);
  if (n > 0) return ForwardCoreOnThisProcessor(view, t, n, flags);
  return BackwardCoreOnThisProcessor(view, t, n == 0 ? 2 : -n, flags);
}

int WorkingTime::WalkBackward(const WorkingTimeView& view, int t, int n, int& flags) const {
  n = std::clamp(n, -(end_ + 2), end_ + 2);
  if (n > 0) return BackwardCoreOnThisProcessor(view, t, n, flags);
  return ForwardCoreOnThisProcessor(view, t, n == 0 ? 2 : -n, flags);
}

int WorkingTime::CountWorkingWithGaps(const WorkingTimeView& view, int a, int b) const {
  if (a == b) return 0;
  if (b < a) return -CountWorkingWithGaps(view, b, a);
  a = std::clamp(a, -1, end_ - 1);
  b = std::clamp(b, -1, end_ - 1);
  return WorkingBeforeWithGaps(view, b + 1) - WorkingBeforeWithGaps(view, a + 1);
}

}  // namespace quel
