#pragma once
// The calendar exceptions of a project's database copy: Microsoft Project
// before version 12 hands no exceptions over its object model, so the file
// import saves each project as "<work folder>/<project name>.mpd" and reads
// them from there (ImportCalendarExceptionsFromDatabase).
#include <filesystem>
#include <map>

namespace quel {

class CBrenmoDoc;

// Lays the exceptions of MSP_CALENDAR_DATA (project 1) over the plan
// calendars of `calendarByUid` (CAL_UID to plan calendar; the plan's first
// calendar, 0, is never written): a day plan takes each span as one
// exception, an hour plan one exception per day with the row's shifts.
// False when the copy is missing; a copy that cannot be read throws
// RecordSourceError.
bool ImportCalendarExceptionsFromDatabase(CBrenmoDoc& plan, const std::filesystem::path& copy,
                                          const std::map<long, int>& calendarByUid);

}  // namespace quel
