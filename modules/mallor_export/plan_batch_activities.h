#pragma once
// The per-activity sections of the batch input file: activities, links,
// assignments, branch markers, risk codes, data values and work breakdown.
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel::mallor {

class BatchOperations;

// `calendarNames`: the plan calendars in collection order (index 1 first).
void WriteBatchActivities(Dispatch& plan, BatchOperations& writer, int planCalendars,
                          const std::vector<std::string>& calendarNames);

}  // namespace quel::mallor
