#pragma once
// The Gantt view's outline commands on a plan's command target: Contract
// summary (Ctrl+Alt+C), Expand summary (Ctrl+Alt+X), Contract to top level
// and Expand 1 Level, on the active Gantt view; off while a cell is edited.
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kExpandSummaryCommand = 33040;
inline constexpr int kContractSummaryCommand = 33041;
inline constexpr int kExpandOneLevelCommand = 33042;
inline constexpr int kContractToTopLevelCommand = 33043;

// `activeBarchart` gives the plan window's active Gantt view, or null.
void RegisterBarchartOutlineCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart);

}  // namespace quel
