#pragma once
// Cut (Ctrl+X), Copy (Ctrl+C) and Paste (Ctrl+V) on a plan's command
// target, for its active Gantt view: the Edit menu, the toolbar, the keys
// and the chart's popups all come here.
#include <functional>

namespace quel {

class ClipboardPort;
class CommandTarget;
class CViewBarchart;

inline constexpr int kEditCopyCommand = 57634;
inline constexpr int kEditCutCommand = 57635;
inline constexpr int kEditPasteCommand = 57637;
// The popups' Cut and Copy of tasks and of cells: the same commands, which
// act on what is selected.
inline constexpr int kCutTasksCommand = 33406;
inline constexpr int kCopyTasksCommand = 33407;
inline constexpr int kCutCellsCommand = 33408;
inline constexpr int kCopyCellsCommand = 33409;
// Cut and Copy of the selected rows' tasks, whatever else is selected.
inline constexpr int kCutSelectedTasksCommand = 33004;
inline constexpr int kCopySelectedTasksCommand = 33005;

// `clipboard` must outlive the target.
void RegisterBarchartClipboardCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                       ClipboardPort& clipboard);

}  // namespace quel
