/*
 * Connects the two levelling commands to their dialogs. An update handler shared by both decides
 * whether they are enabled, and the command handlers wrap the Qt dialogs in callbacks for
 * RunLevelResources and RunSetDataDate, which do the work on the plan.
 */
#include "document/levelling/ui/levelling_command_table.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/levelling/plan_level_commands.h"
#include "document/levelling/ui/levelling_progress_window.h"
#include "document/levelling/ui/plan_level_dialog.h"
#include "document/levelling/ui/set_data_date_dialog.h"
#include "document/plan_services/ui/progress_update_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

// The handlers keep a reference to the plan, so it must outlive their registration in the target.
// The two callbacks are copied into the handlers and may go out of scope at the caller.
void RegisterLevellingCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent,
                               std::function<void(int resource)> editResources) {
  // Neither while a risk run works on the plan nor while a cell is edited.
  const auto enabledWhenIdle = [&plan](CommandState& state) {
    if (plan.IsRiskRunning()) {
      state.Enable(false);
      // Returning here keeps the editing check from changing the state just set.
      return;
    }
    DisableCmdWhileEditing(state, true);
  };
  target.OnUpdate(kLevelResourcesCommand, enabledWhenIdle);
  target.OnUpdate(kSetDataDateCommand, enabledWhenIdle);
  target.OnCommand(kLevelResourcesCommand, [&plan, dialogParent, editResources](int) {
    // The parent is asked for at each call, not at registration, so it can be a different window
    // each time.
    QWidget* parent = dialogParent();
    // Lives on the stack for the whole run; RunLevelResources detaches it from the plan before
    // returning.
    LevellingProgressWindow window(plan.Context(), parent);
    RunLevelResources(
        plan, [parent, editResources](PlanLevelModel& model) { return RunPlanLevelDialog(model, parent, editResources); },
        &window);
  });
  target.OnCommand(kSetDataDateCommand, [&plan, dialogParent](int) {
    QWidget* parent = dialogParent();
    RunSetDataDate(
        plan, [&plan, parent](CTimeNow& model) { return RunSetDataDateDialog(model, plan, parent); },
        [parent](CProgressUpdate& update) { return RunProgressUpdateDialog(update, parent); });
  });
}

}  // namespace quel
