#pragma once
// A format dialog's result taken by the Gantt view as one undo step over
// the whole layout: the snapshot first, then the change, the layout and the
// repaint, the plan marked modified and the step added.
#include <functional>

namespace quel {

class BarchartSettings;
class CViewBarchart;

void TakeLayoutFormat(CViewBarchart& view, unsigned description, const std::function<void(BarchartSettings&)>& change);

}  // namespace quel
