#pragma once
// Row moves shared by the criteria and key tables of the definition dialogs.

namespace quel {

class GridCellModel;

// Deletes the row: the rows below move up a row and the last row becomes
// empty, so the grid keeps its size.
void DeleteGridRow(GridCellModel& cells, int row);

}  // namespace quel
