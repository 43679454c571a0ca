#include "document/calendars/calendars_command.h"

#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "document/view_notification.h"

namespace quel {

bool RunCalendarsCommand(CBrenmoDoc& plan, const CalendarsDialog& dialog) {
  const bool wasModified = plan.IsModified();
  bool accepted = false;
  {
    CalendarDialogModel model(plan);
    accepted = dialog ? dialog(model) : false;
  }
  plan.RebuildResourceCalendars();
  plan.OnPlanDataChanged(1, false);
  // Cancel put every calendar back: the plan is as modified as it was.
  plan.SetModifiedAndUpdate(false, accepted || wasModified, true, nullptr, kHintCalendars);
  plan.ClearUndoList();
  return accepted;
}

}  // namespace quel
