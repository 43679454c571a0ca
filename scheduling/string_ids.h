/*
 * Gives compile-time names to string-table numbers; there is no code or state here, and inline
 * lets many source files include the constants without clashing definitions.
 */
#pragma once
// String-table numbers of the texts the scheduling/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

// The table fixes each value, so a new name takes the number of its own row. Numbers are neither
// contiguous nor sorted and must not be derived from a neighbour: after 2825 the next one named
// here is 2834.
inline constexpr unsigned int kStrDefaultExceptionName = 2819;
inline constexpr unsigned int kStrMessageInUseByDefaultTask = 6227;
inline constexpr unsigned int kStrMessageInUseByResources = 6228;
inline constexpr unsigned int kStrMessageInUseByTasks = 6229;
inline constexpr unsigned int kStrDefaultCalendarNames = 7504;
inline constexpr unsigned int kStrResourceCalendarsWarning = 8230;
inline constexpr unsigned int kStrLevellingCaption = 8252;
inline constexpr unsigned int kStrSchedulingProgress = 8253;
inline constexpr unsigned int kStrDayNonworkingAsWeek = 2824;
inline constexpr unsigned int kStrSelectedTimeLabel = 2825;
inline constexpr unsigned int kStrDayNonworkingByException = 2834;
inline constexpr unsigned int kStrDayWorkingByException = 2835;
inline constexpr unsigned int kStrDayWorkingAsWeek = 2836;
inline constexpr unsigned int kStrWorkingTimesHeading = 2837;
inline constexpr unsigned int kStrTodayTip = 2942;
inline constexpr unsigned int kStrCalendarNameEmpty = 6156;
inline constexpr unsigned int kStrCalendarNameNotUnique = 6157;
inline constexpr unsigned int kStrExceptionDatesEmpty = 6514;
inline constexpr unsigned int kStrHoursPerDayRange = 9810;
inline constexpr unsigned int kStrDaysPerWeekRange = 9811;
inline constexpr unsigned int kStrWorkWeekWithoutWorkingTime = 65440;

}  // namespace quel
