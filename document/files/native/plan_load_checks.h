#pragma once
// Checks of what a plan file gave the records and the time axis, made before
// anything uses it: every index that points into another table (links into
// the task table, task blocks into the link, assignment and split tables,
// calendars, resources, risks) and the settings that size the calendars'
// bitmaps. A damaged or hostile file must be refused with a message, never
// followed out of bounds or into a huge allocation.
#include <string>

namespace quel {

struct PlanDateSettings;
class PlanRecords;

// Bytes all calendar bitmaps of a plan may take together; a file that would
// need more is refused before they are made.
inline constexpr long long kCalendarBitmapBudgetBytes = 1LL << 30;

// Empty when the periods per day (1 to 1440) and the axis start (a month of
// the years 1 to 9999) make a usable time axis; otherwise what is wrong.
std::string FindTimeAxisProblem(const PlanDateSettings& dates);

// Empty when every record index is in range; otherwise the first problem
// found, naming the record (task and link types, constraint types, calendar
// indexes and lag calendar codes, task link, assignment and split blocks,
// link ends, assignment and sub-resource resources, risk indexes, and
// sub-resource lists that loop).
std::string FindRecordIndexProblem(const PlanRecords& records, int calendarCount, int splitCount, int riskCount);

}  // namespace quel
