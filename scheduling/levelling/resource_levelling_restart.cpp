// The levelling run's safeguards against a run that would not end: the
// plan as the run found it, to start again from, and the state each cycle
// leaves, to see a cycle that changed nothing.
#include <algorithm>

#include "model/records/plan_records.h"
#include "scheduling/levelling/resource_levelling.h"

namespace quel {

void ResourceLeveller::SavePlanBeforeRun() {
  const std::size_t count = static_cast<std::size_t>(taskTotal_);
  savedNudges_.resize(count);
  savedMarks_.resize(count);
  savedRuns_.resize(count);
  for (int t = 0; t < taskTotal_; ++t) {
    const CTask& task = *records_.GetTask(t);
    savedNudges_[static_cast<std::size_t>(t)] = task.NudgeDate;
    savedMarks_[static_cast<std::size_t>(t)] = task.ResourceScheduled ? 1 : 0;
    savedRuns_[static_cast<std::size_t>(t)] = runs_.GetSplitRun(t);
  }
  savedSplits_ = splits_.Pairs();
}

void ResourceLeveller::RestorePlanBeforeRun() {
  for (int t = 0; t < taskTotal_; ++t) {
    CTask& task = *records_.GetTask(t);
    task.NudgeDate = savedNudges_[static_cast<std::size_t>(t)];
    task.ResourceScheduled = savedMarks_[static_cast<std::size_t>(t)] != 0;
    runs_.SetSplitRun(t, savedRuns_[static_cast<std::size_t>(t)]);
  }
  splits_.Clear();
  for (const SplitPair& pair : savedSplits_) splits_.AppendSplit(pair.PauseDate, pair.ResumeDate);
  CalculateWholePlan();
}

void ResourceLeveller::StartCycles() {
  scanStart_ = dataDate_;
  horizon_ = 0;
  ResetWorkData();
  windowedDemand_ = IsDemandWindowed();
  PlaceFixedTasks();
  cycleState_.clear();
  cycleTasks_.clear();
  cycleTouchedOnly_ = false;
  NoteCycleState();
}

void ResourceLeveller::NoteTaskCycleState(int task, std::int32_t* entry) const {
  const CTask& record = *records_.GetTask(task);
  const TaskSplitRun run = runs_.GetSplitRun(task);
  const std::int32_t values[kCycleEntry] = {record.Start,  record.Finish, record.NudgeDate, run.first,
                                            run.count,     static_cast<std::int32_t>(states_[static_cast<std::size_t>(task)])};
  std::copy(values, values + kCycleEntry, entry);
}

bool ResourceLeveller::NoteCycleState() {
  // Everything the next cycle starts from: task dates, levelled starts,
  // splits and states, the placements in the order their loads went in,
  // the scan start and the horizon.
  const std::size_t count = static_cast<std::size_t>(taskTotal_);
  bool changed = false;
  if (!cycleTouchedOnly_ || cycleTasks_.size() != count * kCycleEntry || cycleStates_.size() != count) {
    scratchState_.resize(count * kCycleEntry);
    for (int t = 0; t < taskTotal_; ++t) NoteTaskCycleState(t, scratchState_.data() + kCycleEntry * static_cast<std::size_t>(t));
    changed = scratchState_ != cycleTasks_;
    cycleTasks_.swap(scratchState_);
  } else {
    // Since the last cycle only the tasks the cycle named and those whose
    // state changed can differ.
    std::int32_t fresh[kCycleEntry];
    const auto compare = [&](int t) {
      std::int32_t* entry = cycleTasks_.data() + kCycleEntry * static_cast<std::size_t>(t);
      NoteTaskCycleState(t, fresh);
      if (std::equal(fresh, fresh + kCycleEntry, entry)) return;
      changed = true;
      std::copy(fresh, fresh + kCycleEntry, entry);
    };
    for (const std::int32_t t : cycleTouched_) compare(t);
    for (std::size_t t = 0; t < count; ++t)
      if (states_[t] != cycleStates_[t]) compare(static_cast<int>(t));
  }
  cycleStates_.assign(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(count));
  scratchState_.clear();
  for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
    const std::size_t t = static_cast<std::size_t>(loadOrder_[i]);
    if (loaded_[t] != 0 && loadStamp_[t] == static_cast<std::int32_t>(i)) scratchState_.push_back(loadOrder_[i]);
  }
  scratchState_.insert(scratchState_.end(), {scanStart_, horizon_, placedCount_});
  changed = changed || scratchState_ != cycleState_ || splits_.Pairs() != savedCycleSplits_;
  cycleState_.swap(scratchState_);
  savedCycleSplits_ = splits_.Pairs();
  cycleTouched_.clear();
  cycleTouchedOnly_ = true;
  return changed;
}

}  // namespace quel
