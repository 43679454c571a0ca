#pragma once
// The split settings a task gets under each split mode, for the tests of
// the leveller's options and of the plan document that forwards to them:
// the plan's defaults (allowed, 3 splits, work runs of 4, gaps of 5) unless
// the task uses its own (7, 8, 9) or may never be split.
#include <gtest/gtest.h>

#include <ostream>

#include "model/records/task_record.h"
#include "model/fields/task_schedule_fields.h"

namespace quel {

struct SplitSettings {
  bool allowed = false;
  int maxSplits = 0;
  int minWork = 0;
  int maxNonWork = 0;

  bool operator==(const SplitSettings&) const = default;
};

inline void PrintTo(const SplitSettings& settings, std::ostream* out) {
  *out << (settings.allowed ? "allowed" : "not allowed") << ", " << settings.maxSplits << " splits, work "
       << settings.minWork << ", gap " << settings.maxNonWork;
}

// `defaults`: any settings holding the plan's four split defaults; `read`:
// the settings the code under test finds for a task. The task's own
// settings are set on `task`.
template <typename Defaults, typename Read>
void ExpectSplitSettingsFollowTheMode(Defaults& defaults, CTask& task, Read read) {
  defaults.SplitDefaultAllowed = true;
  defaults.SplitDefaultMaxSplits = 3;
  defaults.SplitDefaultMinWork = 4;
  defaults.SplitDefaultMaxNonWork = 5;
  task.MaxSplitAllowed = 7;
  task.MinDurationPerWorkPeriod = 8;
  task.MaxDurationPerNonWorkPeriod = 9;

  struct Case {
    int mode;
    SplitSettings expected;
  };
  // A mode the program does not know counts as the plan's default.
  for (const Case& c : {Case{kSplitNever, {false, 3, 4, 5}}, Case{kSplitTaskSettings, {true, 7, 8, 9}},
                        Case{kSplitPlanDefault, {true, 3, 4, 5}}, Case{2, {true, 3, 4, 5}}}) {
    task.SplitMode = c.mode;
    EXPECT_EQ(read(static_cast<const CTask&>(task)), c.expected) << "mode " << c.mode;
  }
  defaults.SplitDefaultAllowed = false;
  task.SplitMode = kSplitPlanDefault;
  EXPECT_FALSE(read(static_cast<const CTask&>(task)).allowed);
}

}  // namespace quel
