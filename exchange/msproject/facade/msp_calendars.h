#pragma once
// Base calendars of a Project XML file as the Application creates and
// resets them: a new calendar copies another's week or takes the standard
// one (Monday to Friday, 08:00-12:00 and 13:00-17:00).
#include <string_view>

#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {

// The standard week: WeekDays with the days 1 (Sunday) to 7.
XmlElement MspStandardWeek();

// False when a calendar of that name exists, the name is empty or the
// calendar to copy is not there.
bool CreateMspBaseCalendar(MspProjectFile& file, std::string_view name, std::string_view fromName);
// The standard week again, no exceptions; false when there is no such calendar.
bool ResetMspBaseCalendar(MspProjectFile& file, std::string_view name);

}  // namespace quel
