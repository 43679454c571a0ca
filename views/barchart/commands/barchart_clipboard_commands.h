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

// `clipboard` must outlive the target.
void RegisterBarchartClipboardCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                       ClipboardPort& clipboard);

}  // namespace quel
