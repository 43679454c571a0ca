#pragma once
// The tornado graph's "Format Graph" and "Format Layout" dialogs: the shared
// format dialog over their engine halves.
#include <memory>

class QWidget;

namespace quel {

class CTornadoDlgV8;
class CTornadoFormatDlg;
class CTornadoFormatLayoutDlg;
class GraphFormatDialog;

std::unique_ptr<GraphFormatDialog> MakeTornadoFormatDialog(CTornadoFormatDlg& format, QWidget* parent);
std::unique_ptr<GraphFormatDialog> MakeTornadoFormatLayoutDialog(CTornadoFormatLayoutDlg& format, QWidget* parent);

// Run modally on the window's settings; true on OK.
bool RunTornadoFormatDialog(CTornadoDlgV8& window, QWidget* parent);
bool RunTornadoFormatLayoutDialog(CTornadoDlgV8& window, QWidget* parent);

}  // namespace quel
