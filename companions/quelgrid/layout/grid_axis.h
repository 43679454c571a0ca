#pragma once
// Walks along one direction of the grid (its columns or its rows): the sizes
// come from a function so one walk serves both.
#include <cstdint>

namespace quel::grid_axis {

// The first index that, with `last` as the last one shown, fills a view of
// `view` pixels of which `start` are taken by the frozen part; never a
// zero-size entry unless it is `last` itself, which it is when `last` alone
// does not fit.
template <class Size>
std::int32_t FirstForLast(Size size, std::int32_t last, std::int32_t stop, std::int32_t start, std::int32_t view) {
  std::int32_t run = start;
  std::int32_t candidate = last;
  for (std::int32_t i = last; i >= stop; --i) {
    run += size(i);
    if (run > view) return i == last ? last : candidate;
    if (size(i) > 0) candidate = i;
  }
  return candidate;
}

// The first entry from `from` to `last` with a size, else `from`.
template <class Size>
std::int32_t FirstShown(Size size, std::int32_t from, std::int32_t last) {
  for (std::int32_t i = from; i <= last; ++i) {
    if (size(i) > 0) return i;
  }
  return from;
}

template <class Size>
std::int32_t SumOf(Size size, std::int32_t from, std::int32_t to) {
  std::int32_t sum = 0;
  for (std::int32_t i = from; i <= to; ++i) sum += size(i);
  return sum;
}

// The entry under pixel `at` in display order: 0 .. frozen - 1, then from
// `first` on, the entry `first` shifted by `offset`; none past the last.
template <class Size>
std::int32_t IndexAt(Size size, std::int32_t at, std::int32_t frozen, std::int32_t first, std::int32_t offset,
                     std::int32_t last, std::int32_t none) {
  std::int32_t run = 0;
  for (std::int32_t i = 0; i <= last; ++i) {
    if (i == frozen && first > frozen) i = first;
    if (i > last) break;
    run += size(i);
    if (i == first) run += offset;
    if (at < run) return i;
  }
  return none;
}

// The pixel where entry `index` starts in display order; an entry scrolled
// away before `first` starts at the frozen edge.
template <class Size>
std::int32_t StartOf(Size size, std::int32_t index, std::int32_t frozen, std::int32_t first, std::int32_t count) {
  std::int32_t run = 0;
  for (std::int32_t i = 0; i < count && i < index; ++i) {
    if (i == frozen && first > frozen) {
      i = first;
      if (i >= index || i >= count) break;
    }
    run += size(i);
  }
  return run;
}

}  // namespace quel::grid_axis
