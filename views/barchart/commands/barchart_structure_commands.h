#pragma once
// The Gantt view's commands on the plan's structure, on a plan's command
// target: Insert New Task (Ctrl+I), Delete (Del), Delete Task, Dissolve
// Task (Alt+Del), Promote (Ctrl+Alt+P), Demote (Ctrl+Alt+D), Unlink Tasks
// (Ctrl+U) and Fill Down (Ctrl+D), on the active Gantt view. Link Tasks
// asks in a dialog first (barchart_dialog_commands.h).
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kDeleteTaskCommand = 33032;
inline constexpr int kEditDeleteCommand = 33034;
inline constexpr int kInsertTaskCommand = 33035;
inline constexpr int kPromoteTaskCommand = 33038;
inline constexpr int kDemoteTaskCommand = 33039;
inline constexpr int kLinkTasksCommand = 33092;
inline constexpr int kFillDownCommand = 33093;
inline constexpr int kUnlinkTasksCommand = 33094;
inline constexpr int kDissolveTaskCommand = 35816;

// `activeBarchart` gives the plan window's active Gantt view, or null.
void RegisterBarchartStructureCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart);

}  // namespace quel
