// Loading rows from a host's array: the columns become the array's first
// dimension, rows are appended for its second, cells take the elements' texts.
#include <limits>

#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/model/live_redraw_pause.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

std::int16_t ArrayCountIn16Bits(const GridArrayBound& bound) {
  const std::int64_t count = static_cast<std::int64_t>(bound.upper) - bound.lower + 1;
  if (bound.lower < std::numeric_limits<std::int16_t>::min() || bound.upper > std::numeric_limits<std::int16_t>::max() ||
      count > std::numeric_limits<std::int16_t>::max()) {
    throw GridError(GridErrorNumber::kOverflow);
  }
  return static_cast<std::int16_t>(count);
}

}  // namespace

void QuelGrid::LoadFromArray(const GridArray& array, bool isNullTest) {
  // Checked before anything changes, so that a bad array leaves the grid as it was.
  if (array.bounds.empty() || array.bounds.size() > 2) throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  const GridArrayBound& columns = array.bounds[0];
  if (columns.upper < 0) return;
  const bool oneRow = array.bounds.size() == 1;
  const GridArrayBound rows = oneRow ? GridArrayBound{0, 0} : array.bounds[1];
  if (rows.upper < 0) return;
  const std::int16_t colCount = ArrayCountIn16Bits(columns);
  const std::int16_t rowCount = ArrayCountIn16Bits(rows);
  if (colCount <= 0 || rowCount <= 0) return;
  if (array.elements.size() < static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount)) {
    throw GridError(GridErrorNumber::kSubscriptOutOfRange);
  }
  const auto firstRow = static_cast<std::int16_t>(rows_);
  {
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    AddIn16Bits(colCount, fixedCols_);
    AddIn16Bits(AddIn16Bits(firstRow, rowCount), fixedRows_);
    SetCols(colCount);
    SetRows(static_cast<std::int16_t>(firstRow + rowCount));
  }
  {
    // Whatever stops the fill, what was filled stays and painting comes back.
    LiveRedrawPause pause(LiveRedraw, Redraw_);
    for (std::int16_t i = 0; i < rowCount; ++i) {
      for (std::int16_t k = 0; k < colCount; ++k) {
        const GridArrayElement& element =
            array.elements[static_cast<std::size_t>(k) + static_cast<std::size_t>(i) * static_cast<std::size_t>(colCount)];
        if (element.kind == GridArrayElement::Kind::Null) {
          if (isNullTest) continue;
          throw GridError(GridErrorNumber::kInvalidNull);
        }
        if (element.kind == GridArrayElement::Kind::NoText) throw GridError(GridErrorNumber::kTypeMismatch);
        SetText(static_cast<std::int16_t>(firstRow + i), k, element.text);
      }
    }
  }
  RecalcLayout();
}

}  // namespace quel
