#pragma once
// The Gantt view's risk page commands: Duration, Existence, Resource,
// Probabilistic Branch and Probabilistic Link Risk open the task-details
// box on their page for the task of the current row. The two quick risks
// work over the view's tasks, and Show Risk Distribution opens the
// distribution graph on the current task.
#include <functional>
#include <string>

namespace quel {

class CommandTarget;
class CViewBarchart;

inline constexpr int kDurationRiskCommand = 33184;
inline constexpr int kExistenceRiskCommand = 33281;
inline constexpr int kResourceRiskCommand = 33210;
inline constexpr int kBranchRiskCommand = 33306;
inline constexpr int kLinkRiskCommand = 33305;
inline constexpr int kViewLagsQuickRiskCommand = 33268;
inline constexpr int kViewResourceQuickRiskCommand = 33269;
inline constexpr int kShowRiskDistributionCommand = 33398;

// The task-details page of a page command; 0 for another command.
int RiskPageOfCommand(int command);
// Duration Risk needs a Normal task and ignores the edit bar; the others
// refuse Monitors and are off while the edit bar edits.
bool CanOpenRiskPage(CViewBarchart& view, int command, bool editBarEditing);

// `showPage` shows the task-details pane with that page in front.
void RegisterBarchartRiskCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                  std::function<void(int page)> showPage);

// What the quick risks and the distribution graph open. A quick risk gets
// the view whose tasks it works over, or none (all tasks) while no Gantt
// view is active.
struct BarchartRiskDialogs {
  std::function<void(CViewBarchart* view)> lagsQuickRisk;
  std::function<void(CViewBarchart* view)> resourceQuickRisk;
  std::function<void(CViewBarchart& view, const std::string& taskId)> showDistribution;
};

// The quick risks keep the enable rule of the rest of the route and do
// nothing over a view without rows; Show Risk Distribution is there while a
// Gantt view is active and does nothing without a current task.
void RegisterBarchartRiskDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                        BarchartRiskDialogs dialogs);

}  // namespace quel
