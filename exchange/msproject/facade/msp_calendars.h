#pragma once
// Base calendars of a Project XML file as the Application creates and
// resets them: a new calendar copies another's week or takes the standard
// one (Monday to Friday, 08:00-12:00 and 13:00-17:00).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {

// The standard week: WeekDays with the days 1 (Sunday) to 7.
XmlElement MspStandardWeek();

// False when a calendar of that name exists, the name is empty or the
// calendar to copy is not there.
bool CreateMspBaseCalendar(MspProjectFile& file, std::string_view name, std::string_view fromName);
// The standard week again, no exceptions; false when there is no such calendar.
bool ResetMspBaseCalendar(MspProjectFile& file, std::string_view name);

// One edit of a base calendar's days: a day of the week (1 Sunday to 7
// Saturday) or the days from `start` to `end` (OLE dates) as an exception.
// Shifts are "HH:MM:SS" pairs; `makeDefault` gives a week day back to the
// base calendar (or the standard week) and removes an exception of exactly
// those days.
struct MspCalendarDayEdit {
  std::string name;
  std::optional<double> start;
  std::optional<double> end;
  long weekDay = 0;
  std::optional<bool> working;
  std::vector<std::pair<std::string, std::string>> shifts;
  bool makeDefault = false;
};
// False when there is no such base calendar, or the edit names neither a
// week day (1-7) nor a start, or ends before it starts.
bool EditMspBaseCalendarDays(MspProjectFile& file, const MspCalendarDayEdit& edit);

}  // namespace quel
