/*
 * Turns a row's looks into one blank cell each, then drops its share of the list.
 */
#include "companions/quelgrid/model/grid_table.h"

namespace quel {

void MaterialiseRow(GridRow& row) {
  if (!row.Cells.empty() || !row.Looks) return;
  row.Cells.reserve(row.Looks->size());
  for (const GridLookRef& look : *row.Looks) row.Cells.push_back(BlankElement<GridCellRecord>(look));
  row.Looks.reset();
}

}  // namespace quel
