#pragma once
// Counting a plan's tasks by criticality through the automation object
// model: only normal tasks without an actual finish count, each in the
// range of its criticality index from the last risk analysis.
#include "modules/criticality_dist_report/criticality_ranges.h"
#include "platform/automation/dispatch.h"

namespace quel {

// `tasks` is a plan's Tasks collection. A failing call throws
// AutomationFailure. An index outside 0 to 100 is held to the nearest range
// and a line naming the task goes to the program's log.
CriticalityCounts CountTasksByCriticality(Dispatch& tasks);

}  // namespace quel
