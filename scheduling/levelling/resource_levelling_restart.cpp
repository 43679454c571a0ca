// The levelling run's safeguards against a run that would not end: the
// plan as the run found it, to start again from, and the state each cycle
// leaves, to see a cycle that changed nothing.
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
  NoteCycleState();
}

bool ResourceLeveller::NoteCycleState() {
  // Everything the next cycle starts from: task dates, levelled starts,
  // splits and states, the placements in the order their loads went in,
  // the scan start and the horizon.
  scratchState_.clear();
  for (int t = 0; t < taskTotal_; ++t) {
    const CTask& task = *records_.GetTask(t);
    const TaskSplitRun run = runs_.GetSplitRun(t);
    scratchState_.insert(scratchState_.end(), {task.Start, task.Finish, task.NudgeDate, run.first, run.count,
                                               static_cast<std::int32_t>(states_[static_cast<std::size_t>(t)])});
  }
  for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
    const std::size_t t = static_cast<std::size_t>(loadOrder_[i]);
    if (loaded_[t] != 0 && loadStamp_[t] == static_cast<std::int32_t>(i)) scratchState_.push_back(loadOrder_[i]);
  }
  scratchState_.insert(scratchState_.end(), {scanStart_, horizon_, placedCount_});
  const bool changed = scratchState_ != cycleState_ || splits_.Pairs() != savedCycleSplits_;
  cycleState_.swap(scratchState_);
  savedCycleSplits_ = splits_.Pairs();
  return changed;
}

}  // namespace quel
