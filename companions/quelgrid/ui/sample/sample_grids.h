#pragma once
// The grids the sample window shows.
#include <memory>

#include "platform/drawing/dib.h"

namespace quel {

class QuelGrid;

// A 48 x 48 picture of soft diagonal stripes, and a small marker.
CDIB SampleBackground();
CDIB SampleMarker();

// Fixed rows and columns, a caption, spans, gradients, check boxes, cell
// styles, `background` behind the cells at 60 % opacity and `marker` in a few cells.
void FillLooksGrid(QuelGrid& grid, std::shared_ptr<void> background, const std::shared_ptr<void>& marker);
// Two thousand rows, split columns and a smooth horizontal bar.
void FillLongGrid(QuelGrid& grid);

}  // namespace quel
