#pragma once
// What the Qt pages of the task details box share: how a page grid looks
// and how a refused text stays in its box.
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/widgets/grid_widget.h"

namespace quel {

class CBrenmoDoc;

// No headers: the model's fixed rows are the grid's titles; columns take
// the model's widths.
void SetUpPageGrid(GridWidget& grid);
// The plan's dates for the date cells and boxes (none without a plan).
DateEntryPlan DateEntryOf(CBrenmoDoc* plan);
// A refused text stays in the box, selected, with the focus.
void KeepRefusedText(QLineEdit& line);

}  // namespace quel
