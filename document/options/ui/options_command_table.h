#pragma once
// The menu commands of the options dialogs: Plan > Plan Options... on a
// plan's command target, Tools > System Options... on the main frame's.
#include <functional>
#include <vector>

class QWidget;

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CommandTarget;

void RegisterPlanOptionsCommand(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent);

// `activePlan` gives the plan rescheduled afterwards (null: none);
// `openPlans` the plans that take a new "Show milestone dates" at once.
void RegisterSystemOptionsCommand(CommandTarget& target, ApplicationContext& context,
                                  std::function<CBrenmoDoc*()> activePlan,
                                  std::function<std::vector<CBrenmoDoc*>()> openPlans,
                                  std::function<QWidget*()> dialogParent);

}  // namespace quel
