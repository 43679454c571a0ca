#pragma once
// Show Drivers: the sensitivity settings that make the tornado graph rank
// what drives a task (or the whole plan), before the graph opens.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CommandTarget;
class CViewBarchart;
class CTask;

inline constexpr int kShowDriversPredecessorsCommand = 35969;
inline constexpr int kShowDriversChildrenCommand = 35970;
inline constexpr int kShowDriversEntirePlanCommand = 35971;

// 35969 serves normal tasks and milestones, 35970 summaries.
bool CanShowDriversOf(const CTask& task, int command);
// The task becomes the duration and cost target: its Start against its
// logical predecessors, or a summary's Duration against its child tasks (a
// summary whose "RiskTaskType" text is "RealTask" counts as a normal task).
// Both results are marked invalid. False, nothing changed, for a monitor or
// a hammock.
bool SetTaskDriverSettings(CBrenmoDoc& document, const CTask& task);
// No target: Duration against all tasks; a measure that changes is marked
// invalid, and both are before the graph opens.
void SetEntirePlanDriverSettings(CBrenmoDoc& document);

// The three Show Drivers commands of the active Gantt view: the settings
// above, then `openTornado` on the view's plan. Nothing without a current
// task of a kind the command serves.
void RegisterBarchartDriversCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                     std::function<void(CViewBarchart& view)> openTornado);

}  // namespace quel
