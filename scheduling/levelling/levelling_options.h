#pragma once
// The plan settings a levelling run reads, and the split settings of a task
// (its own values when it asks for them, else the plan's defaults).
#include "model/records/task_record.h"

namespace quel {

struct LevellingOptions {
  // Step through the cycles with the progress window (no effect without it).
  bool StepThrough = false;
  // Defaults for tasks that use the plan's split settings.
  bool SplitDefaultAllowed = false;
  int SplitDefaultMaxSplits = 0;   // 0: unlimited
  int SplitDefaultMinWork = 0;     // periods
  int SplitDefaultMaxNonWork = 0;  // periods; 0: unlimited
};

// Never for SplitMode -1, always for 1, otherwise the plan's default.
bool IsSplitAllowed(const LevellingOptions& options, const CTask& task);
// The task's own value under SplitMode 1, else the plan's default.
int GetMaxSplitsAllowed(const LevellingOptions& options, const CTask& task);
int GetMinDurationPerWorkPeriod(const LevellingOptions& options, const CTask& task);
int GetMaxDurationPerNonWorkPeriod(const LevellingOptions& options, const CTask& task);

}  // namespace quel
