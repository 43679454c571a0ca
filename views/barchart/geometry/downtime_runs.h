#pragma once
// Runs of non-working periods across several calendars, found a word of
// periods at a time.
#include <span>

namespace quel {

class CalendarBitmap;

// The first run of periods from `from` (inclusive) up to `end` (exclusive)
// that is non-working in any of the calendars: true with its first and last
// period, false when there is none. Null calendars are skipped.
bool FindNonWorkingRun(std::span<const CalendarBitmap* const> calendars, int from, int end, int& first, int& last);

}  // namespace quel
