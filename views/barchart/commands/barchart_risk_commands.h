#pragma once
// The Gantt view's risk page commands: Duration, Existence, Resource,
// Probabilistic Branch and Probabilistic Link Risk open the task-details
// box on their page for the task of the current row.
#include <functional>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kDurationRiskCommand = 33184;
inline constexpr int kExistenceRiskCommand = 33281;
inline constexpr int kResourceRiskCommand = 33210;
inline constexpr int kBranchRiskCommand = 33306;
inline constexpr int kLinkRiskCommand = 33305;

// The task-details page of a page command; 0 for another command.
int RiskPageOfCommand(int command);
// Duration Risk needs a Normal task and ignores the edit bar; the others
// refuse Monitors and are off while the edit bar edits.
bool CanOpenRiskPage(CViewBarchart& view, int command, bool editBarEditing);

// `showPage` shows the task-details pane with that page in front.
void RegisterBarchartRiskCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                  std::function<void(int page)> showPage);

}  // namespace quel
