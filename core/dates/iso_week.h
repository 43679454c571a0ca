#pragma once
// The ISO 8601 week number of a calendar day: the week of its Thursday,
// counted in that Thursday's year.
namespace quel {

int IsoWeekNumber(int year, int month, int day);

}  // namespace quel
