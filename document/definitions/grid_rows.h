#pragma once
// Row moves and checks shared by the criteria and key tables of the
// definition dialogs.
#include <functional>

namespace quel {

class GridCellModel;

// Deletes the row: the rows below move up a row and the last row becomes
// empty, so the grid keeps its size.
void DeleteGridRow(GridCellModel& cells, int row);

// The last filled row of rows 1 .. rows - 1 when the filled rows follow one
// another from row 1 (0 when none is filled); -1 with `gapRow` the row above
// the first filled row that follows an empty one.
int LastContiguousRow(int rows, const std::function<bool(int row)>& isFilled, int& gapRow);

}  // namespace quel
