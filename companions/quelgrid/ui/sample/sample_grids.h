#pragma once
// The grids the sample window shows.
namespace quel {

class QuelGrid;

// Fixed rows and columns, a caption, spans, gradients, check boxes and cell styles.
void FillLooksGrid(QuelGrid& grid);
// Two thousand rows, split columns and a smooth horizontal bar.
void FillLongGrid(QuelGrid& grid);

}  // namespace quel
