// The resize borders under the pointer: the last 6 pixels of a row or column
// grab its own edge, the first 5 the edge before it, and an entry dragged
// shut (size 0, resizable, shown) stays grabbable from the one after it.
#include "companions/quelgrid/layout/grid_layout.h"

namespace quel {

namespace {

struct BorderAxis {
  std::int32_t entry = kGridNoCell;
  std::int32_t border = kGridNoCell;
};

// Walks the entries in drawing order, keeping in candidate the latest one that a point just past
// it may grab. With resizable entries of sizes 20, 0 and 30 from the start, 15 gives entry 0 and
// border 0, 19 gives entry 0 but border 1, and 22 gives entry 2 and border 1.
template <class Entry>
BorderAxis WalkBorders(Entry entry, std::int32_t at, std::int32_t fixed, std::int32_t frozen, std::int32_t first,
                       std::int32_t offset, std::int32_t last, bool rows) {
  BorderAxis found;
  std::int32_t candidate = kGridNoCell;
  std::int32_t bottom = 0;
  const auto grabbable = [&entry](std::int32_t i) { return entry(i).Resizable && !entry(i).Hidden; };
  for (std::int32_t i = 0; i <= last; ++i) {
    if (i == frozen && first > frozen) i = first;
    // The jump to first can land past last, where entry(i) would index outside the span.
    if (i > last) break;
    const std::int32_t top = bottom;
    bottom = top + entry(i).Size + (i == first ? offset : 0);
    if (at < bottom) {
      if (at >= top) found.entry = i;
      if (at > bottom - 7) {
        found.border = i;
      } else if (at < top + 5) {
        // A candidate below first is none or a frozen entry, and the entries that the jump passed
        // over have not been tried yet.
        if (candidate < first) {
          // Only a shut entry among the scrolled ones can hide before this one.
          for (std::int32_t j = i - 1; j >= fixed; --j) {
            if (entry(j).Size == 0 && grabbable(j)) {
              candidate = j;
              break;
            }
          }
        } else if (i - 1 >= 0) {
          if (grabbable(i - 1)) {
            candidate = i - 1;
          } else if (rows ? entry(i - 1).Size == 0 : entry(i - 1).Size > 0) {
            // Behind a size 0 entry that cannot be grabbed, a row gives up the earlier candidate
            // while a column keeps it.
            candidate = kGridNoCell;
          }
        }
        found.border = candidate;
      }
      // The last 2 pixels go on to the next entry, so that one shut right after this can take the
      // border; the entry found stays, since the point lies before the next top.
      if (at < bottom - 2) return found;
    }
    if (grabbable(i)) {
      candidate = i;
    } else if (entry(i).Size > 0) {
      candidate = kGridNoCell;
    }
  }
  // Reached in the last entry's final 2 pixels or beyond it, where 5 more pixels still grab.
  if (at < bottom + 5) found.border = candidate;
  return found;
}

struct BorderEntry {
  std::int32_t Size;
  bool Resizable;
  bool Hidden;
};

}  // namespace

GridBorderHit GridLayout::HitTestBorders(const GridShape& shape, std::int32_t x, std::int32_t y) const {
  GridBorderHit found;
  if (y >= 0 && y <= gridHeight_) {
    const auto row = [&shape](std::int32_t i) {
      const GridRow& r = shape.rows[static_cast<std::size_t>(i)];
      return BorderEntry{r.Height, r.Resizable, r.Hidden};
    };
    const BorderAxis rows = WalkBorders(row, y, shape.fixedRows, shape.fixedRows, firstRow_, 0, shape.LastRowIndex(), true);
    found.row = rows.entry;
    found.borderRow = rows.border;
  }
  if (x >= 0 && x <= gridWidth_) {
    const auto col = [&shape](std::int32_t i) {
      const GridColumn& c = shape.cols[static_cast<std::size_t>(i)];
      return BorderEntry{c.Width, c.Resizable, c.Hidden};
    };
    const BorderAxis cols = WalkBorders(col, x, shape.fixedCols, shape.FrozenCols(), firstCol_, scrollOffsetX_,
                                        shape.LastColIndex(), false);
    found.col = cols.entry;
    found.borderCol = cols.border;
  }
  // Only the cell's column is replaced here; borderCol still follows x.
  if (shape.captionEnabled && found.row == 0) found.col = shape.fixedCols;
  // A border can be set without a hit, as just past the last column.
  found.hit = found.row >= 0 && found.col >= 0;
  return found;
}

}  // namespace quel
