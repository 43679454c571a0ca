#pragma once
// The part of a task record that the time analysis, the loop check and the
// risk iterations read and write for every task: type, calendar, durations,
// dates, constraint, baseline dates, floats, the link, assignment and split
// blocks and the flags. CTask derives from it as its first base, so these
// fields form one contiguous, cache-line aligned block at the start of every
// task record; the texts, costs, outputs, styles and user-field values come
// after it. A pass over the tasks thus touches a few cache lines per task,
// and an analysis that wants a dense array can gather the blocks with one
// struct copy each.
//
// The fields are ordered by who reads them, not by topic: everything a
// time analysis loads (its inputs and the results it takes back) fills the
// first three lines, so that a load streaming the records misses three
// lines of each instead of five; what no load reads fills the fourth.
// Plan files address the fields by name, so their order here is free.
//
// Dates are plan times (sub-unit counts, 0 = none); durations and floats
// are counts of working sub-units. Member initialisers are the values of a
// new plan's default task.
#include <cstdint>

namespace quel {

// Task types.
inline constexpr std::int32_t kTaskNormal = 0;
inline constexpr std::int32_t kTaskSummary = 1;
inline constexpr std::int32_t kTaskStartMilestone = 2;
inline constexpr std::int32_t kTaskMonitor = 3;
inline constexpr std::int32_t kTaskHammock = 4;
inline constexpr std::int32_t kTaskFinishMilestone = 5;

inline constexpr bool IsMilestoneTaskType(std::int32_t type) {
  return type == kTaskStartMilestone || type == kTaskFinishMilestone;
}

// Constraint types.
inline constexpr std::int32_t kConstraintNone = 0;
inline constexpr std::int32_t kConstraintStartOn = 1;
inline constexpr std::int32_t kConstraintStartOnOrBefore = 2;
inline constexpr std::int32_t kConstraintStartOnOrAfter = 3;
inline constexpr std::int32_t kConstraintMustStartOn = 4;
inline constexpr std::int32_t kConstraintFinishOn = 5;
inline constexpr std::int32_t kConstraintFinishOnOrBefore = 6;
inline constexpr std::int32_t kConstraintFinishOnOrAfter = 7;
inline constexpr std::int32_t kConstraintMustFinishOn = 8;
inline constexpr std::int32_t kConstraintAsLateAsPossible = 9;

// Split modes.
inline constexpr std::int32_t kSplitNever = -1;
inline constexpr std::int32_t kSplitPlanDefault = 0;
inline constexpr std::int32_t kSplitTaskSettings = 1;

// FirstLink of tasks a staged link import created, until their first link
// is placed.
inline constexpr std::int32_t kStagedFirstLink = 6500000;

// Bits of SchedulingWarnings set by the time analysis.
inline constexpr std::int32_t kSchedulingWarning1 = 0x01;
inline constexpr std::int32_t kSchedulingWarning2 = 0x02;

struct alignas(64) TaskScheduleFields {
  // ---- First line: what a load compares with what it read last ----------
  std::int32_t TaskType = kTaskNormal;
  std::int32_t Calendar = -1;  // calendar index, -1 none
  std::int32_t RemainingDuration = 1;  // the duration of type-0 tasks
  std::int32_t ActualStart = 0;
  std::int32_t ActualFinish = 0;
  std::int32_t ConstraintType = kConstraintNone;
  std::int32_t ConstraintDate = 0;
  std::int32_t NudgeDate = 0;

  // The task's block of the link table: PredecessorCount predecessor
  // entries from FirstLink, then SuccessorCount successor entries. With both
  // counts 0 the task owns no link records and FirstLink means nothing.
  std::int32_t FirstLink = 0;
  std::int32_t PredecessorCount = 0;
  std::int32_t SuccessorCount = 0;

  // The task's block of the assignment table: AssignmentCount resource
  // assignments (group 0) from FirstAssignment, then SummaryAssignmentCount
  // summary-resource assignments (group 1).
  std::int32_t FirstAssignment = 0;
  std::int32_t AssignmentCount = 0;

  // The task's run of the plan's split table (its settings below).
  std::int32_t FirstSplit = 0;
  std::int32_t SplitCount = 0;

  std::int32_t SummaryLevel = 0;  // outline level, 0 at the top

  // ---- Second line: the rest of the inputs, the dates and floats --------
  // -1 use the plan's setting, 0 yes, 2 no.
  std::int32_t CanStretch = -1;
  std::int32_t TargetStart = 0;  // baseline dates
  std::int32_t TargetFinish = 0;

  bool AlwaysCritical = false;
  bool IgnoreTask = false;
  // Second ignore flag: usage and cost sums treat the task as ignored when
  // either flag is set.
  bool Excluded = false;
  // A summary whose dates the time analysis widened to cover a hammock
  // child; such a summary is never critical. Not stored in plan files.
  bool StretchedByHammock = false;

  // Results of the time analysis (in the order of the analysis' own
  // copies, so that a load and a store move them in a few wide steps).
  std::int32_t EarlyStart = 0;
  std::int32_t Start = 0;  // scheduled (levelled) dates
  std::int32_t Finish = 0;
  std::int32_t LateStart = 0;
  std::int32_t LateFinish = 0;
  std::int32_t EarlyFinish = 0;
  std::int32_t TotalFloat = 0;       // total finish float
  std::int32_t TotalStartFloat = 0;
  std::int32_t FreeFloat = 0;        // free finish float
  std::int32_t FreeStartFloat = 0;
  std::int32_t SchedulingWarnings = 0;  // kSchedulingWarning... bits
  // 0 not critical, 1 critical, 2 very critical.
  std::int32_t Critical = 0;

  // ---- Third line: the last results, then what a load does not read -----
  std::int32_t CalculatedDuration = 0;  // set by the time analysis
  std::int32_t ElapsedDuration = 0;     // working periods already done; set by the time analysis
  std::int32_t JustInTimeStart = 0;
  std::int32_t JustInTimeFinish = 0;

  std::int32_t OriginalDuration = 0;
  std::int32_t ActualDuration = 0;      // spreading duration of actual quantities
  std::int32_t InterimRemainingDuration = 0;
  std::int32_t InterimActStart = 0;
  std::int32_t InterimActFinish = 0;

  std::int32_t LinkEnds = 0;  // bit set: 0x01, 0x02, 0x20
  // Work counters of the loop check; meaningless outside it.
  std::int32_t LoopCursor = 0;
  std::int32_t LoopScratch = 0;

  std::int32_t SummaryAssignmentCount = 0;

  // The split settings.
  std::int32_t SplitMode = kSplitPlanDefault;
  std::int32_t MaxSplitAllowed = 0;
  std::int32_t MinDurationPerWorkPeriod = 0;
  std::int32_t MaxDurationPerNonWorkPeriod = 0;

  std::int32_t PercentCompleteDefinition = 1;

  // Indexes into the plan's risk list, -1 none.
  std::int32_t DurationRisk = -1;
  std::int32_t LinksRisk = -1;
  std::int32_t BranchRisk = -1;
  std::int32_t ExistenceRisk = -1;

  bool ResourceScheduled = false;  // set by resource levelling
};

// The block spans at most four cache lines.
static_assert(sizeof(TaskScheduleFields) <= 256);

}  // namespace quel
