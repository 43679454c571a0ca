/*
 * Keeps each kind of calendar reference in a public member that a test fills in and reads back.
 * IsCalendarInUse answers from these members and logs who was asked about, while OnCalendarDeleted
 * logs the index and then adjusts the references.
 */
#pragma once
// A stand-in for the plan's tasks, resources, default task, links and
// calendar risks as holders of calendar references.
#include <algorithm>
#include <vector>

#include "scheduling/calendars/calendar_references.h"

namespace quel {

class FakeCalendarHolder : public ICalendarReferenceHolder {
 public:
  std::vector<int> taskCalendars;
  std::vector<int> resourceCalendars;
  int defaultTaskCalendar = -1;
  std::vector<int> lagCalendarCodes;
  std::vector<int> riskCalendars;
  std::vector<int> deletedCalendars;  // every notification, in order
  // Mutable because the const query IsCalendarInUse records its questions here.
  mutable std::vector<CalendarUser> asked;

  bool IsCalendarInUse(CalendarUser user, int calendar) const override {
    asked.push_back(user);
    switch (user) {
      case CalendarUser::Tasks:
        return std::find(taskCalendars.begin(), taskCalendars.end(), calendar) != taskCalendars.end();
      case CalendarUser::DefaultTask:
        return defaultTaskCalendar == calendar;
      case CalendarUser::Resources:
        return std::find(resourceCalendars.begin(), resourceCalendars.end(), calendar) != resourceCalendars.end();
    }
    return false;
  }

  void OnCalendarDeleted(int calendar) override {
    deletedCalendars.push_back(calendar);
    for (int& c : taskCalendars) c = RenumberCalendarIndex(c, calendar);
    for (int& c : resourceCalendars) c = RenumberCalendarIndex(c, calendar);
    defaultTaskCalendar = RenumberCalendarIndex(defaultTaskCalendar, calendar);
    // A lag code is a calendar index plus one, with 0 and below reserved, so it has its own
    // renumbering rule.
    for (int& code : lagCalendarCodes) code = RenumberLagCalendarCode(code, calendar);
    std::vector<int> kept;
    for (int c : riskCalendars) {
      // A risk on the deleted calendar is dropped, where other holders keep an entry without a
      // calendar.
      if (c != calendar) kept.push_back(RenumberCalendarIndex(c, calendar));
    }
    riskCalendars = kept;
  }
};

}  // namespace quel
