#pragma once
// Working time of tasks, of single calendars and of the bare time axis:
// whether a period is non-working for a task, how many working periods lie
// between two dates, where a date lands after moving it by n working
// periods, and durations between dates read as starts or finishes.
//
// A task works in a period when none of its calendars marks it: its own
// Calendar and the WorkCalendar of every resource of its own assignment
// group (each distinct calendar once), and, where a question includes them,
// when the period is not strictly inside one of its split gaps. Every
// answer reads the calendar sets of a CalendarSetTable and walks them with
// WorkingTime, so it costs a few word reads and popcounts whatever the span.
//
// Date senses of a duration (first date, second date -> periods counted):
//   0 start,  start  -> first .. second - 1
//   1 start,  finish -> first .. second
//   2 finish, start  -> first + 1 .. second - 1
//   3 finish, finish -> first + 1 .. second
#include <span>
#include <vector>

#include "model/records/plan_records.h"
#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"

namespace quel {

// What the working-time questions read; none of it is changed.
struct TaskWorkingTimeSources {
  const PlanRecords& records;
  const PlanCalendars& calendars;
  const TaskSplitTable& splits;
};

// The task's start: ActualStart when set (not 0), otherwise Start.
int GetTaskStart(const CTask& task);
// The task's finish: ActualFinish when set (not 0), otherwise Finish.
int GetTaskFinish(const CTask& task);

// True when the resource has a WorkCalendar and the period is non-working on
// it; false for a resource index or a calendar that does not exist.
bool IsResourceNonWorkingSubUnit(const TaskWorkingTimeSources& sources, int resource, int date);
// Sets element k to 0 where sub-unit first + k is non-working on the
// resource's WorkCalendar (the calendar looked up once).
void ClearResourceNonWorkingSubUnits(const TaskWorkingTimeSources& sources, int resource, int first,
                                     std::span<double> values);

// Signed elapsed periods between two dates in a date sense (0-3; any other
// value reads as 0). A date above the axis length becomes 0; negative dates
// are taken as they are.
int GetElapsedDuration(int axisLength, int first, int second, int mode);

// The calendar-set questions. The object keeps the calendar sets met so far
// (each counted once), so a question allocates only the first time its set
// appears. Sets follow the calendars' bitmaps when they are reallocated or
// the axis changes; after bits are edited in place, call CalendarsChanged.
class TaskWorkingTime {
 public:
  void CalendarsChanged() { stale_ = true; }

  // Calendars of the task's set, or its split gaps, mark the period. A
  // date off the axis has no calendar bits; only split gaps can mark it.
  bool IsTaskNonWorkingSubUnit(const TaskWorkingTimeSources& sources, const CTask& task, int date);
  // The same by task index; false for an index outside the task table.
  bool IsTaskNonWorkingSubUnit(const TaskWorkingTimeSources& sources, int task, int date);

  // Working periods of the task from the smaller to the larger date, both
  // included (periods off the axis do not count). With skipSplits the
  // periods strictly inside split gaps do not count either.
  int CountTaskWorkingSubUnits(const TaskWorkingTimeSources& sources, const CTask& task, int a, int b,
                               bool skipSplits);

  // n = 0: the first working period at or after the date; n > 0: the n-th
  // working period after it; n < 0: the |n|-th working period before it.
  // The task's split gaps are non-working. A walk that finds no such period
  // stops at the end of the axis it ran into: L - 1 forward, 0 backward.
  int AddWorkingSubUnits(const TaskWorkingTimeSources& sources, const CTask& task, int date, int n);
  // The same on one calendar (-1 or a calendar without a bitmap: every
  // period works).
  int AddCalendarWorkingSubUnits(const PlanCalendars& calendars, int calendar, int date, int n);

  // Signed working periods between the dates in a date sense (0-3; any
  // other value reads as 0), split gaps not counting. Dates above the axis
  // length or below 0 become 0. When the dates are in reverse order the
  // result is minus the duration the other way, modes 1 and 2 exchanged.
  // With equal dates in mode 2 the span is "one period before nothing": the
  // result is minus the working periods at the date (as the elapsed
  // duration gives -1).
  int GetTaskWorkingDuration(const TaskWorkingTimeSources& sources, const CTask& task, int first, int second,
                             int mode);
  int GetCalendarWorkingDuration(const PlanCalendars& calendars, int calendar, int first, int second, int mode);

 private:
  // The built set of these calendar slots (null: every period works).
  const CalendarSetWords* PrepareSet(const PlanCalendars& calendars, std::span<const int> slots);
  const CalendarSetWords* PrepareTaskSet(const TaskWorkingTimeSources& sources, const CTask& task);
  // The task's split gaps, sorted and merged where they overlap, into gaps_.
  void CollectGaps(const TaskSplitTable& splits, const CTask& task);
  int Walk(const WorkingTimeView& view, int date, int n) const;
  int Duration(const WorkingTimeView& view, int first, int second, int mode) const;

  CalendarSetTable table_;
  bool axisKnown_ = false;
  bool stale_ = false;
  std::vector<int> slots_;
  std::vector<SplitPair> gaps_;
};

}  // namespace quel
