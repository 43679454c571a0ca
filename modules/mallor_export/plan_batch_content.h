#pragma once
// The plan as the records of the older planner's batch input file, in the
// order the batch program reads them. Writes through the open writer; also
// stores the work breakdown codes and branch markers in the task settings.
#include "platform/automation/dispatch.h"

namespace quel::mallor {

class BatchOperations;

// The most calendars the one-character calendar ids can tell apart (the
// seven-day calendar for resources without one counted).
inline constexpr int kMostBatchCalendars = 9;

void WriteBatchContent(Dispatch& plan, Dispatch& information, BatchOperations& writer, bool deleteExisting);

}  // namespace quel::mallor
