#pragma once
// Format > Precedence Network Styles..., Precedence Network Fonts... and
// Edit custom box on a PERT view: each dialog on a copy of the view's
// settings, taken by the view on OK. `exec` replaces the modal run (tests);
// true for OK.
#include <functional>

class QWidget;

namespace quel {

class CPertBoxBorders;
class CPertBoxContents;
class CPertChartFont;
class CViewPERT;

bool FormatPertBoxStyles(CViewPERT& view, QWidget* parent, const std::function<bool(CPertBoxBorders&)>& exec = {});
bool FormatPertCustomBox(CViewPERT& view, QWidget* parent, const std::function<bool(CPertBoxContents&)>& exec = {});
bool FormatPertFonts(CViewPERT& view, QWidget* parent, const std::function<bool(CPertChartFont&)>& exec = {});
// Runs the dialog of a PERT format command.
void RunPertFormatCommand(CViewPERT& view, int command, QWidget* parent);

}  // namespace quel
