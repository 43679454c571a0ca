#pragma once
// Changing the look of one column's cells over a range of rows, for the
// engine's own sources: cells that shared a look share the changed one.
#include "companions/quelgrid/model/grid_table.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

template <class Change>
void QuelGrid::ChangeColumnCells(std::int16_t internalCol, std::int16_t firstRow, std::int16_t lastRow, bool paint,
                                 Change change) {
  LookChanger<Change> changed(change);
  GridRowEditor editor;
  const auto col = static_cast<std::size_t>(internalCol);
  for (int r = firstRow; r <= lastRow; ++r) {
    editor.Apply(RowTable[static_cast<std::size_t>(r)],
                 [&](auto& elements) { SetLookOf(elements[col], changed(LookOf(elements[col]))); });
    if (paint) RedrawCell({static_cast<std::int16_t>(r), internalCol});
  }
}

}  // namespace quel
