#pragma once
// The rules a new data date must follow, shared by the Set Data Date and
// Plan Information dialogs: not before the plan start, and not before any
// actual date of a task. An actual date equal to the data date is accepted
// (work recorded up to the status date). Also today's date as a plan time.

namespace quel {

class CBrenmoDoc;

// Results of CheckDataDate: 0 or the message number to show.
inline constexpr int kDataDateAccepted = 0;
inline constexpr int kDataDateBeforeStart = 6282;
inline constexpr int kDataDateBeforeActuals = 6290;

// The largest actual start or actual finish of any task; -1 when no task
// has one.
int LatestActualDate(const CBrenmoDoc& plan);

// Which rule the data date breaks with this plan start, checked in order.
int CheckDataDate(const CBrenmoDoc& plan, int planStart, int dataDate);

// Makes the date the plan's data date (also the one typed dates without a
// month or year are completed from).
void SetPlanDataDate(CBrenmoDoc& plan, int dataDate);

// Today (the context's clock) as a plan time at the start of its day; 0 when
// today's month lies outside the plan's time axis.
int TodayAsPlanTime(const CBrenmoDoc& plan);

}  // namespace quel
