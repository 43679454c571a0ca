#pragma once
// Lags given as a percentage of a task's remaining duration.
//
// A link whose LagType is kLagAsPercent has its Lag recomputed from
// LagPercent whenever the duration it is measured on changes. The measured
// task is the predecessor for start-to-start and start-to-finish links and
// the successor for finish-to-start and finish-to-finish links. Both halves
// of a link always receive the same values; an entry whose other half is
// missing (a damaged plan) is left as it is.
#include <cstdint>

namespace quel {

class ApplicationContext;
struct CLink;
class DurationText;
class PlanRecords;

// Where a percentage that has to be given up is reported: edit error 121,
// shown, naming the task type and the lag kept (as duration text).
struct PercentLagReport {
  ApplicationContext& context;
  const DurationText& durations;
};

// The other half of the entry `task` holds on the given side: on the other
// task's opposite side, naming `task`, with the same kind. Null when the
// other task or its half is missing.
CLink* FindOtherLinkHalf(PlanRecords& records, int task, const CLink& entry, bool successorSide);

// Lag in sub-units for a percentage of a duration, rounded half away from
// zero (3.5 -> 4, -3.5 -> -4) and held inside the 32-bit range.
std::int32_t PercentOfDuration(std::int32_t duration, double percent);

// The lag a new logic link from `from` to `to` of the kind takes for a
// percentage: that share of its measured task's remaining duration, as a
// recomputation would give it. `lag` when the measured task is missing or
// not Normal (the next recomputation makes such a percentage a fixed lag
// of that value) or the kind is not a logic kind.
std::int32_t PercentLagOfNewLink(const PlanRecords& records, int from, int to, std::int32_t kind, double percent,
                                 std::int32_t lag);

// Recomputes the percentage lags of the task's successor entries (the other
// task is the successor) or predecessor entries. A percentage measured on a
// task that is not Normal becomes a fixed lag with its current value
// (LagType 0 on both halves), reported when `report` is given; the result
// is then true. False for a task index that names no task.
bool UpdateSuccessorPercentLags(PlanRecords& records, int task, const PercentLagReport* report);
bool UpdatePredecessorPercentLags(PlanRecords& records, int task, const PercentLagReport* report);
// Both sides, successor entries first; true when either gave something up.
bool UpdatePercentLags(PlanRecords& records, int task, const PercentLagReport* report);

// What SetLinkLagPercentages does to each of a task's entries.
enum LinkLagPercentMode : int {
  kPercentagesFromLags = 0,  // LagPercent = Lag x 100 / reference duration
  kLagsFromPercentage = 1,   // one percentage for all; lags recomputed
  kNoPercentages = 2,        // LagPercent 0, LagType 0
};

// Sets the percentages of all the task's entries, predecessor entries
// first. In the first two modes an entry measured on a start or finish
// milestone, and a hierarchy entry, stay unchanged; the third clears every
// entry. False (nothing changed) for a bad task index or mode, or a
// percentage that is not a finite number.
bool SetLinkLagPercentages(PlanRecords& records, int task, int mode, double percent);

}  // namespace quel
