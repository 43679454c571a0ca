#pragma once
// The Gantt view's Format commands that run the per-task and row-line
// dialogs: Individual Task Styles, Lines and Outline Colors.
#include <functional>

class QWidget;

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kFormatLinesCommand = 33580;
inline constexpr int kOutlineColoursCommand = 33284;

// `activeBarchart` gives the plan window's active Gantt view, or null;
// `parent` the window the dialogs belong to.
void RegisterBarchartStyleDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                         std::function<QWidget*()> parent);

}  // namespace quel
