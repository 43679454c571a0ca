#pragma once
// The plan command "&Probabilistic Cash Flow..." as the program runs it: a
// new analysis from the window runs with the program's progress window,
// and its page prints on the program's printer.

class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;

void OpenCashFlowWindow(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
