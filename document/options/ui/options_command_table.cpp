/*
 * Connects the two options commands to their dialogs, each with a handler for its enabled state
 * and one that runs it. The plan and the context are captured by reference, so both must outlive
 * the command target. Parent windows and plan lists come from functions called when a command
 * runs, so they are current at that time.
 */
#include "document/options/ui/options_command_table.h"

#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/options/plan_options.h"
#include "document/options/plan_options_command.h"
#include "document/options/system_options.h"
#include "document/options/ui/plan_options_dialog.h"
#include "document/options/ui/system_options_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

void RegisterPlanOptionsCommand(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent) {
  // The options reschedule the plan: never while an analysis runs.
  target.OnUpdate(kPlanOptionsCommand, [&plan](CommandState& state) {
    if (plan.IsRiskRunning()) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  });
  target.OnCommand(kPlanOptionsCommand, [&plan, dialogParent = std::move(dialogParent)](int) {
    // Asked again because an analysis may have started since the state was last updated.
    if (plan.IsRiskRunning(true)) return;
    // The inner function may hold a reference to the captured parent function because
    // OnPlanOptions calls it before returning.
    OnPlanOptions(plan, [&dialogParent](COptionsPlan& dialog) {
      return RunPlanOptionsDialog(dialog, dialogParent ? dialogParent() : nullptr);
    });
  });
}

void RegisterSystemOptionsCommand(CommandTarget& target, ApplicationContext& context,
                                  std::function<CBrenmoDoc*()> activePlan,
                                  std::function<std::vector<CBrenmoDoc*>()> openPlans,
                                  std::function<QWidget*()> dialogParent) {
  target.OnUpdate(kSystemOptionsCommand, [](CommandState& state) { state.Enable(true); });
  target.OnCommand(kSystemOptionsCommand, [&context, activePlan = std::move(activePlan),
                                           openPlans = std::move(openPlans),
                                           dialogParent = std::move(dialogParent)](int) {
    COptionsDlg dialog(context);
    // Only an accepted dialog passes the milestone setting on, and then to every open plan, not
    // just the active one.
    if (RunSystemOptionsDialog(dialog, dialogParent ? dialogParent() : nullptr) && openPlans) {
      for (CBrenmoDoc* plan : openPlans()) plan->SetShowMilestoneDates(context.options.showMilestoneDates);
    }
    // Outside the check above, so it also runs after Cancel. A plan whose risk analysis is running
    // is left alone.
    if (CBrenmoDoc* plan = activePlan ? activePlan() : nullptr; plan != nullptr && !plan->IsRiskRunning())
      RescheduleAfterSystemOptions(*plan);
  });
}

}  // namespace quel
