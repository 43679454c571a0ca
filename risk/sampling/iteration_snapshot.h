#pragma once
// What a risk iteration may change in the plan's records, saved once before
// the first iteration and written back at the start of every iteration, so
// that iterations are independent, and once more at the end of the run:
// each task's remaining duration, ignore duration, nudge date, ignore nudge
// date and "Ignore Task" flag; each link's "Ignore Link" flag, lag and lag
// type (percentage lags follow the sampled durations); the sampled
// assignment quantities and sub-resource values and the resources' rolled-up
// unit costs. The saved values are plain contiguous arrays, so a restore is
// one linear pass and allocates nothing; a restore of named records touches
// only theirs, so an iteration that changed a few records does not dirty
// the lines of every one.
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

struct CLink;
class CTask;
class PlanRecords;

class IterationSnapshot {
 public:
  // Assignments and sub-resource entries whose values the run samples, by
  // their place in the records.
  struct SubResourcePlace {
    int resource = 0;
    int entry = 0;
  };

  // Saves the records as they stand. The tables must not change shape until
  // the last Restore.
  void Save(const PlanRecords& records, std::span<const int> assignments,
            std::span<const SubResourcePlace> subResources);
  void Release();
  // Whether Save on these records would save what this snapshot holds, so
  // that it may serve a plan copy whose records it was not taken from.
  // Compares only.
  bool Matches(const PlanRecords& records, std::span<const int> assignments,
               std::span<const SubResourcePlace> subResources) const;

  // Writes the saved values back. With restoreIgnoredTasks the plan's own
  // ignored tasks take part as well: each gets its ignore duration back as
  // its remaining duration and is no longer ignored, and no link is ignored.
  void Restore(PlanRecords& records, bool restoreIgnoredTasks) const;
  // The same for the named task or link records alone (an index may repeat;
  // one outside the saved tables is passed over), and for the sampled
  // quantities, sub-resource values and unit costs, which are few.
  void RestoreTasks(PlanRecords& records, bool restoreIgnoredTasks, std::span<const int> tasks) const;
  void RestoreLinks(PlanRecords& records, bool restoreIgnoredTasks, std::span<const int> links) const;
  // Only the remaining and ignore durations of the named tasks: for tasks
  // whose other saved values nothing wrote since the last restore.
  void RestoreDurations(PlanRecords& records, bool restoreIgnoredTasks, std::span<const int> tasks) const;
  void RestoreAmounts(PlanRecords& records) const;

  // The task was ignored when the run started.
  bool WasIgnored(int task) const {
    return task >= 0 && static_cast<std::size_t>(task) < tasks_.size() && tasks_[static_cast<std::size_t>(task)].ignore != 0;
  }

 private:
  struct SavedTask {
    std::int32_t remainingDuration;
    std::int32_t ignoreDuration;
    std::int32_t nudgeDate;
    std::int32_t ignoreNudgeDate;
    std::uint8_t ignore;
  };
  struct SavedLink {
    std::int32_t lag;
    std::int16_t ignore;
    std::uint8_t lagType;
  };
  static void Put(const SavedTask& saved, CTask& task, bool restoreIgnoredTasks);
  // Whether the task already holds what Put would write.
  static bool Holds(const SavedTask& saved, const CTask& task, bool restoreIgnoredTasks);
  static void Put(const SavedLink& saved, CLink& link, bool restoreIgnoredTasks);

  struct SavedAmount {
    int index;  // assignment index, or resource index for entries
    int entry;
    double amount;
  };

  std::vector<SavedTask> tasks_;
  std::vector<SavedLink> links_;
  std::vector<SavedAmount> assignments_;
  std::vector<SavedAmount> subResources_;
  std::vector<double> unitCosts_;
};

}  // namespace quel
