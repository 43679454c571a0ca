#pragma once
// The Plan menu's Calendars command on the plan. The dialog comes from the
// caller: the Qt window in the program, scripted answers in tests.
#include <functional>

namespace quel {

class CBrenmoDoc;
class CalendarDialogModel;

inline constexpr int kCalendarsCommand = 33057;

// Shows the dialog; true when it closed with OK (Cancel has restored the
// backup through the model).
using CalendarsDialog = std::function<bool(CalendarDialogModel& model)>;

// The dialog, then, whatever its result, the resource calendars rebuilt,
// the plan rescheduled and its views told, and the undo list cleared.
bool RunCalendarsCommand(CBrenmoDoc& plan, const CalendarsDialog& dialog);

}  // namespace quel
