#pragma once
// Calendars are referred to by their index in the plan's calendar table:
// tasks, resources (their own calendar), the default task and calendar risks
// hold the index (-1 none); links hold a lag calendar code (index + 1, with
// 0, -1, -2, -3 as fixed choices). Deleting a calendar moves the later ones
// down one slot, so whoever holds such references is asked before and told
// after, through this one interface (the plan document implements it).

namespace quel {

// Who may be using a calendar; checked in this order before a deletion.
enum class CalendarUser { Tasks, DefaultTask, Resources };

class ICalendarReferenceHolder {
 public:
  virtual ~ICalendarReferenceHolder() = default;
  // True when a holder of that kind refers to the calendar.
  virtual bool IsCalendarInUse(CalendarUser user, int calendar) const = 0;
  // The calendar was deleted and every later calendar moved down one slot.
  // The holder renumbers every reference it keeps with the rules below
  // (task and resource calendars, the default task's calendar, link lag
  // calendar codes, calendar risks: a risk bound to the deleted calendar is
  // deleted), then rebuilds the resource calendars before the next analysis.
  virtual void OnCalendarDeleted(int calendar) = 0;
};

// A calendar index after `deleted` was removed: indexes above it move down
// one, the deleted one becomes -1 (none), others stay. Used for task,
// resource and default-task calendars and for calendar risks (-1: delete the
// risk).
int RenumberCalendarIndex(int index, int deleted);

// A link's lag calendar code after calendar `deleted` was removed: codes of
// later calendars move down one, the deleted calendar's code becomes 0 (the
// plan's default for the link type), the fixed codes 0, -1, -2, -3 stay.
int RenumberLagCalendarCode(int code, int deleted);

}  // namespace quel
