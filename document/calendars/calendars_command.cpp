#include "document/calendars/calendars_command.h"

#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "document/view_notification.h"

namespace quel {

bool RunCalendarsCommand(CBrenmoDoc& plan, const CalendarsDialog& dialog) {
  bool accepted = false;
  {
    CalendarDialogModel model(plan);
    accepted = dialog ? dialog(model) : false;
  }
  plan.RebuildResourceCalendars();
  plan.OnPlanDataChanged(1, false);
  plan.SetModifiedAndUpdate(false, true, true, nullptr, kHintCalendars);
  plan.ClearUndoList();
  return accepted;
}

}  // namespace quel
