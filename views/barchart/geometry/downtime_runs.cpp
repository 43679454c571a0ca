/*
 * Merges the calendars' non-working bits 64 periods at a time and scans the result for the next
 * set or clear bit. A run is found with two scans, one for its start and one for the first working
 * period after it. It can therefore span several calendars, none of which is non-working
 * throughout.
 */
#include "views/barchart/geometry/downtime_runs.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "scheduling/calendars/calendar_bitmap.h"

namespace quel {

namespace {

constexpr int kWordBits = 64;

// The non-working bits of word w in any calendar.
std::uint64_t AnyNonWorking(std::span<const CalendarBitmap* const> calendars, int w) {
  std::uint64_t bits = 0;
  for (const CalendarBitmap* calendar : calendars) {
    if (calendar == nullptr) continue;
    const auto words = calendar->Words();
    // A calendar shorter than the range adds nothing here, so periods past its end count as
    // working.
    if (static_cast<std::size_t>(w) < words.size()) bits |= words[static_cast<std::size_t>(w)];
  }
  return bits;
}

// The first period from p before end whose bit equals `set`; end when none.
int NextPeriod(std::span<const CalendarBitmap* const> calendars, int p, int end, bool set) {
  while (p < end) {
    const int w = p / kWordBits;
    std::uint64_t bits = AnyNonWorking(calendars, w);
    if (!set) bits = ~bits;
    // Clears the bits before p. For p = 70 the word is 1 and its low six bits go, so a hit at bit
    // 9 means period 73.
    bits &= ~std::uint64_t{0} << static_cast<unsigned>(p % kWordBits);
    if (bits != 0) return std::min(w * kWordBits + std::countr_zero(bits), end);
    p = (w + 1) * kWordBits;
  }
  return end;
}

}  // namespace

bool FindNonWorkingRun(std::span<const CalendarBitmap* const> calendars, int from, int end, int& first, int& last) {
  // Keeps the word index and shift from going negative.
  from = std::max(from, 0);
  if (from >= end) return false;
  const int start = NextPeriod(calendars, from, end, true);
  if (start >= end) return false;
  first = start;
  // The bit at start is set, so this scan ends at least one period later and last is never below
  // first. A run still open at the end is cut to end - 1.
  last = NextPeriod(calendars, start, end, false) - 1;
  return true;
}

}  // namespace quel
