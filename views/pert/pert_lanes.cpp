/*
 * Keeps link segments in the same channel apart by giving each a lane that is free along its whole
 * length. Reset sizes two byte grids for the layout, and FindLane and ReserveLane then mark bits
 * in the range that Cells cuts out. Marks add up until the next Reset, so the order of the calls
 * decides who gets which lane.
 */
#include "views/pert/pert_lanes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quel {
namespace {

constexpr int kSubColumns = 3;
constexpr int kHalfRows = 2;
constexpr int kLaneCount = 8;
constexpr int kSharedBit = 4;
constexpr std::array<int, kLaneCount> kMiddleOrder{4, 3, 2, 5, 6, 1, 7, 0};

}  // namespace

void PertLaneGrids::Reset(int columnCount, int rowCount) {
  // One extra column and row hold the channels beyond the last boxes: 4 columns and 3 rows give 3
  // x 5 x 4 = 60 horizontal cells and 5 x 2 x 4 = 40 vertical ones.
  columns_ = std::max(columnCount, 0) + 1;
  rows_ = std::max(rowCount, 0) + 1;
  const auto size = static_cast<std::size_t>(kSubColumns * columns_) * static_cast<std::size_t>(rows_);
  horizontal_.assign(size, 0);
  vertical_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(kHalfRows * rows_), 0);
}

PertLaneGrids::Range PertLaneGrids::Cells(int from, int to, int position, bool vertical) {
  if (from > to) std::swap(from, to);
  const int line = vertical ? position / kSubColumns : position / kHalfRows;
  const int lines = vertical ? columns_ : rows_;
  const int length = vertical ? kHalfRows * rows_ : kSubColumns * columns_;
  from = std::max(from, 0);
  to = std::min(to, length - 1);
  if (position < 0 || line >= lines || from > to) return {};
  std::vector<std::uint8_t>& grid = vertical ? vertical_ : horizontal_;
  return {grid.data() + static_cast<std::ptrdiff_t>(line) * length + from, to - from + 1};
}

int PertLaneGrids::FindLane(int from, int to, int position, bool vertical, LaneSearch search) {
  const Range cells = Cells(from, to, position, vertical);
  unsigned taken = 0;
  for (int i = 0; i < cells.count; ++i) taken |= cells.first[i];
  const auto isFree = [taken](int bit) { return (taken & (1u << bit)) == 0; };
  int bit = -1;
  for (int k = 0; k < kLaneCount && bit < 0; ++k) {
    const int candidate = search == LaneSearch::lowest    ? k
                          : search == LaneSearch::highest ? kLaneCount - 1 - k
                                                          : kMiddleOrder[static_cast<std::size_t>(k)];
    if (isFree(candidate)) bit = candidate;
  }
  // An empty range has nothing taken and nothing to mark, so it yields the first choice of the
  // search, such as lane 1 for lowest.
  if (bit < 0) bit = kSharedBit;
  for (int i = 0; i < cells.count; ++i) cells.first[i] = static_cast<std::uint8_t>(cells.first[i] | (1u << bit));
  return bit + 1;
}

// Marks the lane without asking whether it is free.
void PertLaneGrids::ReserveLane(int from, int to, int position, int lane, bool vertical) {
  if (lane < 1 || lane > kLaneCount) return;
  const Range cells = Cells(from, to, position, vertical);
  for (int i = 0; i < cells.count; ++i)
    cells.first[i] = static_cast<std::uint8_t>(cells.first[i] | (1u << (lane - 1)));
}

}  // namespace quel
