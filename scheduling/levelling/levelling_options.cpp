/*
 * Chooses between a task's own split settings and the plan's defaults by SplitMode alone. The
 * three limit getters do not check permission: under kSplitNever they still return the plan's
 * defaults, and only IsSplitAllowed answers no.
 */
#include "scheduling/levelling/levelling_options.h"

namespace quel {

bool IsSplitAllowed(const LevellingOptions& options, const CTask& task) {
  if (task.SplitMode == kSplitNever) return false;
  if (task.SplitMode == kSplitTaskSettings) return true;
  return options.SplitDefaultAllowed;
}

int GetMaxSplitsAllowed(const LevellingOptions& options, const CTask& task) {
  // The task's value is returned as stored; a 0 there does not fall back to the default.
  return task.SplitMode == kSplitTaskSettings ? task.MaxSplitAllowed : options.SplitDefaultMaxSplits;
}

int GetMinDurationPerWorkPeriod(const LevellingOptions& options, const CTask& task) {
  return task.SplitMode == kSplitTaskSettings ? task.MinDurationPerWorkPeriod : options.SplitDefaultMinWork;
}

int GetMaxDurationPerNonWorkPeriod(const LevellingOptions& options, const CTask& task) {
  return task.SplitMode == kSplitTaskSettings ? task.MaxDurationPerNonWorkPeriod : options.SplitDefaultMaxNonWork;
}

}  // namespace quel
