#include "scheduling/calendars/calendar_bitmap.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

namespace quel {

namespace {

// Bits lo..hi (0-63, lo <= hi) of a word.
std::uint64_t BitSpan(unsigned lo, unsigned hi) {
  const std::uint64_t upTo = hi == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi + 1)) - 1;
  return upTo & ~((std::uint64_t{1} << lo) - 1);
}

// Words per copy when a cycle is laid over a bitmap: runs of 2 KiB are
// copied in vector registers, and their source stays in the first-level
// cache. A whole axis copied in a few doubling steps would be a handful of
// very long copies instead, no faster and beyond any cache.
constexpr std::size_t kCycleRunWords = 256;

// The cycle repeated as often as it fits whole into the buffer (the cycle
// itself when it is longer).
std::span<const std::uint64_t> WholeCycles(std::span<const std::uint64_t> cycle,
                                           std::array<std::uint64_t, kCycleRunWords>& buffer) {
  if (cycle.size() > buffer.size() / 2) return cycle;
  const std::size_t runWords = buffer.size() / cycle.size() * cycle.size();
  for (std::size_t i = 0; i < runWords; i += cycle.size()) std::copy(cycle.begin(), cycle.end(), buffer.begin() + static_cast<std::ptrdiff_t>(i));
  return std::span<const std::uint64_t>(buffer.data(), runWords);
}

}  // namespace

CalendarBitmap::CalendarBitmap(int length)
    : length_(length < 0 ? 0 : length), words_((static_cast<std::size_t>(length_) + 63) / 64, 0) {
  NoteLaidCycle(0);
}

CalendarBitmap::CalendarBitmap(int length, std::span<const std::uint64_t> cycle) : length_(length < 0 ? 0 : length) {
  const std::size_t count = (static_cast<std::size_t>(length_) + 63) / 64;
  if (cycle.empty()) {
    words_.assign(count, 0);
    NoteLaidCycle(0);
    return;
  }
  // Appended run after run: the words are written once, never cleared first.
  std::array<std::uint64_t, kCycleRunWords> buffer;
  const std::span<const std::uint64_t> run = WholeCycles(cycle, buffer);
  words_.reserve(count);
  while (words_.size() < count) {
    const std::size_t n = std::min(run.size(), count - words_.size());
    words_.insert(words_.end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n));
  }
  DropBitsPastLength();
  NoteLaidCycle(cycle.size());
}

void CalendarBitmap::FillCycle(std::span<const std::uint64_t> cycle) {
  if (cycle.empty()) {
    Clear();
    return;
  }
  ++version_;
  std::array<std::uint64_t, kCycleRunWords> buffer;
  const std::span<const std::uint64_t> run = WholeCycles(cycle, buffer);
  for (std::size_t i = 0; i < words_.size(); i += run.size())
    std::copy_n(run.begin(), std::min(run.size(), words_.size() - i), words_.begin() + static_cast<std::ptrdiff_t>(i));
  DropBitsPastLength();
  NoteLaidCycle(cycle.size());
}

void CalendarBitmap::NoteLaidCycle(std::size_t n) {
  // All zero words repeat every word. The last word lost the bits past the
  // length, so it may differ from the cycle.
  shape_ = RepeatShape{n == 0 ? 1 : n, 0, 0};
  if (n != 0 && length_ % 64 != 0 && !words_.empty()) {
    shape_.dirtyFirst = words_.size() - 1;
    shape_.dirtyEnd = words_.size();
  }
}

void CalendarBitmap::DropBitsPastLength() {
  if (length_ % 64 != 0 && !words_.empty()) words_.back() &= (std::uint64_t{1} << (length_ % 64)) - 1;
}

std::uint64_t CalendarBitmap::NewId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

CalendarBitmap::CalendarBitmap(CalendarBitmap&& other) noexcept
    : length_(other.length_), words_(std::move(other.words_)), shape_(other.shape_) {
  // The words went with the move: an empty axis keeps reads and writes of
  // the moved-from bitmap inside its (now empty) words.
  other.length_ = 0;
  other.words_.clear();
  other.shape_ = RepeatShape{};
  ++other.version_;
}

CalendarBitmap& CalendarBitmap::operator=(const CalendarBitmap& other) {
  if (this == &other) return *this;
  length_ = other.length_;
  words_ = other.words_;
  shape_ = other.shape_;
  id_ = NewId();
  version_ = 0;
  return *this;
}

CalendarBitmap& CalendarBitmap::operator=(CalendarBitmap&& other) noexcept {
  if (this == &other) return *this;
  length_ = other.length_;
  words_ = std::move(other.words_);
  shape_ = other.shape_;
  id_ = NewId();
  version_ = 0;
  other.length_ = 0;
  other.words_.clear();
  other.shape_ = RepeatShape{};
  ++other.version_;
  return *this;
}

std::uint8_t CalendarBitmap::GetByte(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= words_.size() * 8) return 0;
  const auto i = static_cast<std::size_t>(index);
  return static_cast<std::uint8_t>(words_[i / 8] >> ((i % 8) * 8));
}

void CalendarBitmap::SetByte(int index, std::uint8_t value) {
  if (index < 0 || index >= ByteCount()) return;
  for (int bit = 0; bit < 8; ++bit) Set(index * 8 + bit, ((value >> bit) & 1) != 0);
}

void CalendarBitmap::SetRange(int first, int last, bool nonWorking) {
  first = std::max(first, 0);
  last = std::min(last, length_ - 1);
  if (last < first) return;
  ++version_;
  const auto firstWord = static_cast<std::size_t>(first) / 64;
  const auto lastWord = static_cast<std::size_t>(last) / 64;
  MarkDirty(firstWord, lastWord + 1);
  for (std::size_t w = firstWord; w <= lastWord; ++w) {
    const unsigned lo = w == firstWord ? static_cast<unsigned>(first) % 64 : 0;
    const unsigned hi = w == lastWord ? static_cast<unsigned>(last) % 64 : 63;
    const std::uint64_t mask = BitSpan(lo, hi);
    words_[w] = nonWorking ? (words_[w] | mask) : (words_[w] & ~mask);
  }
}

bool CalendarBitmap::AllNonWorking(int first, int last) const {
  first = std::max(first, 0);
  last = std::min(last, length_ - 1);
  if (last < first) return false;
  const auto firstWord = static_cast<std::size_t>(first) / 64;
  const auto lastWord = static_cast<std::size_t>(last) / 64;
  for (std::size_t w = firstWord; w <= lastWord; ++w) {
    const unsigned lo = w == firstWord ? static_cast<unsigned>(first) % 64 : 0;
    const unsigned hi = w == lastWord ? static_cast<unsigned>(last) % 64 : 63;
    const std::uint64_t mask = BitSpan(lo, hi);
    if ((words_[w] & mask) != mask) return false;
  }
  return true;
}

void CalendarBitmap::Clear() {
  ++version_;
  std::fill(words_.begin(), words_.end(), 0);
  NoteLaidCycle(0);
}

void CalendarBitmap::OrWith(const CalendarBitmap& other) {
  ++version_;
  shape_ = RepeatShape{};
  const std::size_t n = std::min(words_.size(), other.words_.size());
  for (std::size_t i = 0; i < n; ++i) words_[i] |= other.words_[i];
  // A longer bitmap must not leave bits past this axis.
  DropBitsPastLength();
}

}  // namespace quel
