#pragma once
// String-table numbers of the texts the scheduling/ code shows, by name, in step
// with resources/strings.tsv (its folder and name columns; a test compares them).

namespace quel {

inline constexpr unsigned int kStrDefaultExceptionName = 2819;
inline constexpr unsigned int kStrMessageInUseByDefaultTask = 6227;
inline constexpr unsigned int kStrMessageInUseByResources = 6228;
inline constexpr unsigned int kStrMessageInUseByTasks = 6229;
inline constexpr unsigned int kStrDefaultCalendarNames = 7504;
inline constexpr unsigned int kStrResourceCalendarsWarning = 8230;
inline constexpr unsigned int kStrLevellingCaption = 8252;
inline constexpr unsigned int kStrSchedulingProgress = 8253;

}  // namespace quel
