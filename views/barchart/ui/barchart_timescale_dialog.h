#pragma once
// The Timescale dialog on a Gantt view: shows the view's timescale and
// applies the answer of OK as one undo step.
#include "views/common/ui/timescale_dialog.h"

class QWidget;

namespace quel {

class CViewBarchart;

// True on OK.
bool FormatBarchartTimescale(CViewBarchart& view, QWidget* parent, const TimescaleDialogExec& exec = {});

}  // namespace quel
