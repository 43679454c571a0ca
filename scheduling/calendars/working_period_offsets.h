#pragma once
// Moving a plan time by a number of working periods of one task, as the
// formula evaluator, the task field setter, the summary float roll-up and
// the barchart's mouse editing ask for it.
#include <climits>

#include "scheduling/calendars/task_working_time.h"

namespace quel {

// n = 0: the first working period of the task at or after t; n > 0: the
// n-th working period after t (t itself not counted); n < 0: the |n|-th
// working period before t. With `backwards` n counts the other way. The
// task's calendars (its own and its resources') and its splits decide
// what works; a walk that runs off the axis stops at its edge.
inline int AddWorkingPeriods(TaskWorkingTime& time, const TaskWorkingTimeSources& sources, const CTask& task, int t,
                             int n, bool backwards) {
  // -INT_MIN does not exist; one period short of it is as far off the axis.
  const int periods = backwards ? (n == INT_MIN ? INT_MAX : -n) : n;
  return time.AddWorkingSubUnits(sources, task, t, periods);
}

}  // namespace quel
