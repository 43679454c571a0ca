#pragma once
// The custom task bars dialog's result into the view as one undo step.
#include <vector>

#include "views/styles/custom_bars.h"

namespace quel {

class CViewBarchart;

// The rows make room for the new definitions and the chart's dates widen to
// them; the plan is marked modified.
void TakeCustomBars(CViewBarchart& view, std::vector<CCustomBars> definitions);

}  // namespace quel
