#pragma once
// The period bitmap of a calendar: one bit per period of the time axis, set
// for a non-working period. The time analysis tests and scans these bits for
// every task, so they are one contiguous array of 64-bit words; bit t is bit
// t % 64 of word t / 64. Bits from the axis length on are always clear.
// The stored form (files, byte comparisons) is L / 8 + 1 bytes, least
// significant bit first; ByteCount and GetByte give that view.
//
// A stamp tells readers that keep something worked out from the words (the
// time analysis' working counts) whether the words may have changed: every
// write changes it, and a copy or an assignment gets a stamp no other
// bitmap had. Taking MutableWords counts as a write, so write through that
// span at once and never keep it.
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

class CalendarBitmap {
 public:
  // Which contents a bitmap holds: equal stamps, equal words.
  struct Stamp {
    std::uint64_t id = 0;  // 0: never taken
    std::uint64_t version = 0;
    bool operator==(const Stamp&) const = default;
  };

  // Where the words are known to repeat: outside words [dirtyFirst,
  // dirtyEnd) every word equals the word `cycleWords` before it (where
  // there is one). cycleWords 0: nothing known. A bitmap laid from a cycle
  // knows it until written through MutableWords or OrWith; the writes of
  // single periods and ranges widen the dirty words.
  struct RepeatShape {
    std::size_t cycleWords = 0;
    std::size_t dirtyFirst = 0;
    std::size_t dirtyEnd = 0;
    bool operator==(const RepeatShape&) const = default;
  };

  CalendarBitmap() = default;
  // All periods working.
  explicit CalendarBitmap(int length);
  // The words of `cycle` over and over (no clearing first); bits from the
  // length on dropped.
  CalendarBitmap(int length, std::span<const std::uint64_t> cycle);
  CalendarBitmap(const CalendarBitmap& other)
      : length_(other.length_), words_(other.words_), shape_(other.shape_) {}
  CalendarBitmap(CalendarBitmap&& other) noexcept;
  CalendarBitmap& operator=(const CalendarBitmap& other);
  CalendarBitmap& operator=(CalendarBitmap&& other) noexcept;
  ~CalendarBitmap() = default;

  int Length() const { return length_; }
  // Bytes of the stored form: L / 8 + 1.
  int ByteCount() const { return length_ / 8 + 1; }
  // Byte i of the stored form (0 past the array).
  std::uint8_t GetByte(int index) const;
  // Sets byte i of the stored form; bits from the length on are dropped.
  void SetByte(int index, std::uint8_t value);

  // True when period t is non-working; false outside 0..L-1.
  bool IsNonWorking(int t) const {
    return t >= 0 && t < length_ &&
           ((words_[static_cast<std::size_t>(t) >> 6] >> (static_cast<unsigned>(t) & 63u)) & 1u) != 0;
  }
  // Writes period t; nothing outside 0..L-1.
  void Set(int t, bool nonWorking) {
    if (t < 0 || t >= length_) return;
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(t) & 63u);
    std::uint64_t& word = words_[static_cast<std::size_t>(t) >> 6];
    word = nonWorking ? (word | bit) : (word & ~bit);
    ++version_;
    MarkDirty(static_cast<std::size_t>(t) >> 6, (static_cast<std::size_t>(t) >> 6) + 1);
  }
  // Writes periods first..last inclusive, clamped into the axis; nothing when
  // the clamped range is empty.
  void SetRange(int first, int last, bool nonWorking);
  // True when every period of first..last (clamped) is non-working; false for
  // an empty range.
  bool AllNonWorking(int first, int last) const;

  // Everything working again.
  void Clear();
  // The words of `cycle` over and over from word 0, as the constructor lays
  // them (an empty cycle: everything working); bits from the length on
  // dropped.
  void FillCycle(std::span<const std::uint64_t> cycle);
  // A period is non-working afterwards when it is in either bitmap; the other
  // bitmap must have the same length.
  void OrWith(const CalendarBitmap& other);

  std::span<const std::uint64_t> Words() const { return words_; }
  std::span<std::uint64_t> MutableWords() {
    ++version_;
    shape_ = RepeatShape{};
    return words_;
  }
  const RepeatShape& GetRepeatShape() const { return shape_; }
  Stamp GetStamp() const { return Stamp{id_, version_}; }

  // Equal periods; the stamps do not count.
  bool operator==(const CalendarBitmap& other) const { return length_ == other.length_ && words_ == other.words_; }

 private:
  static std::uint64_t NewId();
  void DropBitsPastLength();
  // The words were just laid from a cycle of n words (n 0: all zero).
  void NoteLaidCycle(std::size_t n);
  void MarkDirty(std::size_t first, std::size_t end) {
    if (shape_.dirtyFirst >= shape_.dirtyEnd) {
      shape_.dirtyFirst = first;
      shape_.dirtyEnd = end;
      return;
    }
    if (first < shape_.dirtyFirst) shape_.dirtyFirst = first;
    if (end > shape_.dirtyEnd) shape_.dirtyEnd = end;
  }

  int length_ = 0;
  std::vector<std::uint64_t> words_;
  std::uint64_t id_ = NewId();
  std::uint64_t version_ = 0;
  RepeatShape shape_;
};

}  // namespace quel
