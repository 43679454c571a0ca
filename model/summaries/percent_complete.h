#pragma once
// Percent complete of a task by its percent-complete method:
//   0 entered (the entered percentage as it is),
//   1 remaining over original duration,
//   2 the children's (or a monitor's selected tasks') durations,
//   3 the mean of the children's (selected tasks') percentages,
//   4 based on the data date.
// Run after the time analysis and after progress edits.
#include <cstdint>

namespace quel {

class ITaskTypeServices;
class PlanMonitors;
class PlanRecords;

// Percent-complete method codes.
inline constexpr std::int32_t kPercentCompleteEntered = 0;
inline constexpr std::int32_t kPercentCompleteRemaining = 1;
inline constexpr std::int32_t kPercentCompleteChildDurations = 2;
inline constexpr std::int32_t kPercentCompleteChildMean = 3;
inline constexpr std::int32_t kPercentCompleteDataDate = 4;

// The task's percent complete by its type and method: a monitor is
// recomputed by the monitor table (when one is given); a hammock takes its
// actual dates from its schedule against the data date; a normal task from
// its durations once started; a milestone 0 before its actual start and 100
// after its actual finish; a summary with a calculated method from its
// children (UpdateSummaryPercentComplete); an entered method takes the
// entered percentage. Normal tasks, milestones and entered methods then
// clamp to 0..100 and recompute the parent summary. Returns 0.
int UpdatePercentComplete(PlanRecords& records, ITaskTypeServices& plan, PlanMonitors* monitors, int task);

// Every task's percent complete as UpdatePercentComplete gives it, each
// summary computed once from its children's final values; monitors are left
// to the monitor table. For the end of a time analysis.
void UpdateAllPercentComplete(PlanRecords& records, ITaskTypeServices& plan);

// A summary's percent complete: 100 when it has an actual finish, else by
// its method (0 entered, 1 and 4 its own durations, 2 its children's
// durations, 3 its children's mean percentage), clamped to 0..100; then the
// same for each summary above it. Nothing for other task types.
void UpdateSummaryPercentComplete(PlanRecords& records, int summary);

// With the option on, a task other than a milestone that has both baseline
// dates takes as original duration its working sub-units between them;
// when that changed, its percent complete is recomputed.
void UpdateOriginalDurationFromTargets(PlanRecords& records, ITaskTypeServices& plan, PlanMonitors* monitors,
                                       int task);

}  // namespace quel
