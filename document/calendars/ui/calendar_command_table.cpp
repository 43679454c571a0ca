/*
 * Connects the Calendars command to the plan: an update handler sets the item's state, and a
 * command handler runs RunCalendarsCommand with the Qt dialog.
 */
#include "document/calendars/ui/calendar_command_table.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "document/calendars/calendars_command.h"
#include "document/calendars/ui/calendar_dialog.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"

namespace quel {

// Both handlers hold the plan by reference, so it must outlive them.
void RegisterCalendarCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent) {
  // Neither while a risk run works on the plan nor while a cell is edited.
  target.OnUpdate(kCalendarsCommand, [&plan](CommandState& state) {
    if (plan.IsRiskRunning()) {
      state.Enable(false);
      return;
    }
    DisableCmdWhileEditing(state, true);
  });
  target.OnCommand(kCalendarsCommand, [&plan, dialogParent](int) {
    if (plan.IsRiskRunning(true)) return;
    // Asked for at each run, so the dialog opens over whatever window the caller names then.
    QWidget* parent = dialogParent();
    RunCalendarsCommand(plan, [parent](CalendarDialogModel& model) { return RunCalendarDialog(model, parent); });
  });
}

}  // namespace quel
