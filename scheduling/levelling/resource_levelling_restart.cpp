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
  if (wholePlanWalks_ || !cycleTouchedOnly_ || cycleTasks_.size() != count * kCycleEntry) {
    scratchState_.resize(count * kCycleEntry);
    for (int t = 0; t < taskTotal_; ++t) NoteTaskCycleState(t, scratchState_.data() + kCycleEntry * static_cast<std::size_t>(t));
    changed = scratchState_ != cycleTasks_;
    cycleTasks_.swap(scratchState_);
  } else {
    // Since the last cycle only the tasks the cycle named and those whose
    // state changed can differ.
    std::int32_t fresh[kCycleEntry];
    for (const std::int32_t t : cycleTouched_) {
      std::int32_t* entry = cycleTasks_.data() + kCycleEntry * static_cast<std::size_t>(t);
      NoteTaskCycleState(t, fresh);
      if (std::equal(fresh, fresh + kCycleEntry, entry)) continue;
      changed = true;
      std::copy(fresh, fresh + kCycleEntry, entry);
    }
  }
  scratchState_.clear();
  if (wholePlanWalks_) {
    // The reference form: every placement in load order, compared whole.
    for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
      const std::size_t t = static_cast<std::size_t>(loadOrder_[i]);
      if (loaded_[t] != 0 && loadStamp_[t] == static_cast<std::int32_t>(i)) scratchState_.push_back(loadOrder_[i]);
    }
  }
  scratchState_.insert(scratchState_.end(), {scanStart_, horizon_, placedCount_});
  changed = changed || scratchState_ != cycleState_;
  cycleState_.swap(scratchState_);
  if (splits_.Pairs() != savedCycleSplits_) {
    changed = true;
    savedCycleSplits_ = splits_.Pairs();
  }
  changed = NoteLoadOrderState(!changed && !wholePlanWalks_) || changed;
  cycleTouched_.clear();
  cycleTouchedOnly_ = true;
  return changed;
}

void ResourceLeveller::NoteLoadTakenOff(int task) {
  const std::size_t t = static_cast<std::size_t>(task);
  if (!cycleLoadsNoted_ || loaded_[t] == 0) return;
  const std::size_t position = static_cast<std::size_t>(loadStamp_[t]);
  if (position >= cycleLoadEnd_) return;
  // Kept in the order of the positions; one taken off where a compaction
  // left earlier ones goes after them.
  const auto at = std::upper_bound(cycleTakenOff_.begin(), cycleTakenOff_.end(), position,
                                   [](std::size_t p, const TakenOffLoad& entry) { return p < entry.position; });
  cycleTakenOff_.insert(at, TakenOffLoad{task, position});
}

bool ResourceLeveller::NoteLoadOrderState(bool ask) {
  const auto live = [&](std::size_t i) {
    const std::size_t t = static_cast<std::size_t>(loadOrder_[i]);
    return loaded_[t] != 0 && loadStamp_[t] == static_cast<std::int32_t>(i);
  };
  bool changed = ask;
  if (ask && cycleLoadsNoted_) {
    // The last note's placements are those still in before its end merged
    // with those taken off since; the present ones are those still in
    // followed by those that went in since. They are the same only when
    // as many went in as were taken off, the same tasks in the same order,
    // and no placement still in comes after the first taken off.
    std::size_t added = 0;
    bool same = true;
    for (std::size_t i = cycleLoadEnd_; i < loadOrder_.size(); ++i) {
      if (!live(i)) continue;
      same = same && added < cycleTakenOff_.size() && cycleTakenOff_[added].task == loadOrder_[i];
      ++added;
    }
    same = same && added == cycleTakenOff_.size();
    for (std::size_t i = added == 0 ? cycleLoadEnd_ : cycleTakenOff_.front().position; same && i < cycleLoadEnd_; ++i)
      same = !live(i);
    changed = !same;
  }
  cycleLoadEnd_ = loadOrder_.size();
  cycleTakenOff_.clear();
  cycleLoadsNoted_ = true;
  return changed;
}

}  // namespace quel
