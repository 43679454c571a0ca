// The levelling run: work data, the cycle loop with its progress window,
// fixed tasks, the priority list, one pass, selection, provisional loads of
// summaries and hammocks.
#include "scheduling/levelling/resource_levelling.h"

#include <algorithm>
#include <climits>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

bool IsDependencyKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }
bool IsActive(const CLink& link) { return link.EndIgnored == 0 && link.Ignore == 0; }

}  // namespace

ResourceLeveller::ResourceLeveller(PlanRecords& records, const PlanCalendars& calendars, TaskSplitTable& splits,
                                   ITaskSplitRuns& runs, TimeAnalysis& analysis)
    : records_(records), calendars_(calendars), splits_(splits), runs_(runs), analysis_(analysis) {}

void ResourceLeveller::BeginLevelling() {
  if (records_.GetResourceCount() == 0 || records_.GetTaskCount() == 0) return;
  prepared_ = true;
  axisLength_ = calendars_.GetTimeAxisLength();
  ResetWorkData();
}

void ResourceLeveller::EndLevelling() {
  if (!prepared_) return;
  prepared_ = false;
  profiles_ = LevellingProfiles{};
  // Swapping with empty vectors gives the memory back.
  std::vector<std::uint32_t>().swap(states_);
  splitMarks_.Release();
  std::vector<std::int32_t>().swap(rows_);
  std::vector<int>().swap(listed_);
  std::vector<std::int32_t>().swap(rowOf_);
  std::vector<std::uint8_t>().swap(visible_);
  std::vector<std::int32_t>().swap(parentOf_);
  std::vector<std::uint8_t>().swap(normalOrMilestone_);
  std::vector<std::uint8_t>().swap(taskTraits_);
  std::vector<std::uint64_t>().swap(profileBits_);
  std::vector<std::int32_t>().swap(loadOrder_);
  std::vector<std::int32_t>().swap(provisional_);
  std::vector<std::vector<std::int32_t>>().swap(demandBlocks_);
  demandBlockEntries_ = 0;
  demandListedCount_ = 0;
  std::vector<std::uint64_t>().swap(demandGathered_);
  std::vector<DemandView>().swap(demandViews_);
  std::vector<std::uint8_t>().swap(demandTermsKind_);
  std::vector<std::int32_t>().swap(demandTermStart_);
  std::vector<std::int32_t>().swap(demandTermCount_);
  std::vector<DemandTerm>().swap(demandTerms_);
  std::vector<std::uint8_t>().swap(demandIn_);
  std::vector<std::int32_t>().swap(demandTouched_);
  std::vector<std::uint8_t>().swap(loaded_);
  std::vector<std::int32_t>().swap(loadStamp_);
  std::vector<std::uint8_t>().swap(clipped_);
  std::vector<std::int32_t>().swap(loadedStart_);
  std::vector<std::int32_t>().swap(loadedFinish_);
  std::vector<std::int32_t>().swap(loadedFrom_);
  std::vector<std::int32_t>().swap(loadedTo_);
  std::vector<std::vector<std::int32_t>>().swap(loadBlocks_);
  std::vector<std::int32_t>().swap(loadGathered_);
  fitMemory_.Release();
  std::vector<NotedTask>().swap(noted_);
  std::vector<std::uint32_t>().swap(floatsLater_);
  std::vector<std::int32_t>().swap(laterTouched_);
  std::vector<std::uint64_t>().swap(delayRows_);
  std::vector<std::uint64_t>().swap(unplacedBits_);
  unplacedBitsKept_ = false;
  std::vector<std::int32_t>().swap(delayPending_);
  std::vector<std::int32_t>().swap(delayAgain_);
  std::vector<std::int32_t>().swap(delayNext_);
  std::vector<std::uint8_t>().swap(delayMark_);
  delayWalkAll_ = true;
  std::vector<double>().swap(loadScratch_);
  std::vector<double>().swap(periodScratch_);
  std::vector<std::int32_t>().swap(stack_);
  std::vector<std::int32_t>().swap(shareStart_);
  std::vector<ProfileShare>().swap(shares_);
  std::vector<double>().swap(slideLoadSets_);
  std::vector<std::int32_t>().swap(slideLoadSlots_);
  std::vector<double>().swap(slideLoadScratch_);
  slideLoad_ = nullptr;
  slideLoadId_ = -1;
  std::vector<SlideAnswers>().swap(slideAnswers_);
  std::vector<std::int32_t>().swap(slideAnswersOfLoad_);
  slideAnswer_ = nullptr;
  slideVictim_ = 0;
  std::vector<std::uint32_t>().swap(overStampOf_);
  std::vector<std::uint64_t>().swap(overfull_);
  overStamp_ = 0;
  std::vector<std::int32_t>().swap(savedNudges_);
  std::vector<std::uint8_t>().swap(savedMarks_);
  std::vector<TaskSplitRun>().swap(savedRuns_);
  std::vector<SplitPair>().swap(savedSplits_);
  std::vector<std::int32_t>().swap(cycleState_);
  std::vector<std::int32_t>().swap(cycleTasks_);
  std::vector<TakenOffLoad>().swap(cycleTakenOff_);
  cycleLoadsNoted_ = false;
  std::vector<std::int32_t>().swap(cycleTouched_);
  std::vector<std::uint64_t>().swap(keys_);
  std::vector<std::uint8_t>().swap(wasVisible_);
  std::vector<std::int32_t>().swap(staleKeys_);
  std::vector<std::int32_t>().swap(listTouched_);
  std::vector<std::int32_t>().swap(listChanged_);
  std::vector<std::int32_t>().swap(listDated_);
  std::vector<std::uint8_t>().swap(staleMarks_);
  std::vector<std::int32_t>().swap(freshRows_);
  std::vector<std::int32_t>().swap(mergedRows_);
  std::vector<PackedRow>().swap(freshPacked_);
  std::vector<PackedRow>().swap(keptPacked_);
  keysKept_ = false;
  std::vector<std::int32_t>().swap(scratchState_);
  std::vector<SplitPair>().swap(savedCycleSplits_);
}

void ResourceLeveller::RemoveSplitsAfter(int date) {
  for (int t = 0; t < records_.GetTaskCount(); ++t) splits_.TrimTaskSplits(runs_, t, date);
}

void ResourceLeveller::ResetWorkData() {
  const std::size_t count = static_cast<std::size_t>(records_.GetTaskCount());
  states_.assign(count, 0);
  ++unplacedAgain_;
  unplacedBitsKept_ = false;
  delayPending_.clear();
  delayAgain_.clear();
  delayWalkAll_ = true;
  floatsLater_.clear();
  laterTouched_.clear();
  loaded_.assign(count, 0);
  loadStamp_.assign(count, 0);
  clipped_.assign(count, 0);
  loadedStart_.assign(count, 0);
  loadedFinish_.assign(count, 0);
  loadedFrom_.assign(count, 0);
  loadedTo_.assign(count, -1);
  rowOf_.assign(count, -1);
  visible_.assign(count, 0);
  loadOrder_.clear();
  for (std::vector<std::int32_t>& block : loadBlocks_) block.clear();
  cycleTakenOff_.clear();
  cycleLoadsNoted_ = false;
  provisional_.clear();
  rows_.clear();
  placedCount_ = 0;
  profiles_.Reset(records_, axisLength_);
  keysKept_ = false;
  demandAllTouched_ = true;
  demandTermsKind_.assign(count, kDemandTermsUnknown);
  demandTermStart_.assign(count, 0);
  demandTermCount_.assign(count, 0);
  demandTerms_.clear();
  fitMemory_.Reset(static_cast<int>(count), axisLength_ + 1);
  NoteStartsOfEveryTask();
  ResolveResourceProfiles();
  // No slide load is known yet; the answers of the last run name loads
  // numbered afresh.
  slideLoadSets_.clear();
  slideLoadSlots_.clear();
  slideAnswersOfLoad_.clear();
  for (SlideAnswers& answers : slideAnswers_) answers.loadId = -1;
  // The summary of every task (the hierarchy stays as it is during a run).
  parentOf_.assign(count, -1);
  anyParent_ = false;
  normalOrMilestone_.assign(count, 0);
  taskTraits_.assign(count, 0);
  profileBits_.assign(count, 0);
  for (int t = 0; t < static_cast<int>(count); ++t) {
    const CTask& task = *records_.GetTask(t);
    if (HasAssignments(t)) {
      std::uint64_t bits = 0;
      for (int a = 0; a < task.AssignmentCount; ++a) {
        const CAssignment& assignment = *records_.GetAssignment(task.FirstAssignment + a);
        if (!records_.IsResourceIndex(assignment.Resource)) continue;
        const std::size_t r = static_cast<std::size_t>(assignment.Resource);
        for (std::int32_t share = shareStart_[r]; share < shareStart_[r + 1]; ++share)
          bits |= std::uint64_t{1} << (shares_[static_cast<std::size_t>(share)].profile & 63);
      }
      profileBits_[static_cast<std::size_t>(t)] = bits;
    }
    NotedTask& noted = noted_[static_cast<std::size_t>(t)];
    noted.slideKind = kSlideUnknown;
    noted.slideLoadId = -1;
    noted.profileBits = profileBits_[static_cast<std::size_t>(t)];
    normalOrMilestone_[static_cast<std::size_t>(t)] =
        task.TaskType != kTaskSummary && task.TaskType != kTaskMonitor && task.TaskType != kTaskHammock;
    taskTraits_[static_cast<std::size_t>(t)] =
        static_cast<std::uint8_t>((IsSplitAllowed(options_, task) ? kMaySplit : 0) | (HasAssignments(t) ? kAssigned : 0) |
                                  (task.ActualStart != 0 ? kStarted : 0));
    if (!records_.IsLinkBlockInTable(task)) continue;
    for (int i = 0; i < task.PredecessorCount; ++i) {
      const CLink& link = *records_.GetLink(task.FirstLink + i);
      if (link.Kind == kLinkParentEntry && records_.IsTaskIndex(link.Task) && link.Task != t) {
        parentOf_[static_cast<std::size_t>(t)] = link.Task;
        anyParent_ = true;
        break;
      }
    }
  }
}

void ResourceLeveller::MarkPlaced(int task, bool levelledMark) {
  std::uint32_t& state = states_[static_cast<std::size_t>(task)];
  // A provisional task is not counted yet.
  if ((state & kPlaced) == 0 || (state & kProvisional) != 0) ++placedCount_;
  if (state != kPlaced) NoteStateChanged(task);
  state = kPlaced;
  if (levelledMark) records_.GetTask(task)->ResourceScheduled = true;
}

void ResourceLeveller::ShowProgress(ILevellingProgress* window) {
  window->SetPosition(placedCount_, Format(LoadResString(kStrSchedulingProgress), placedCount_, taskTotal_));
}

bool ResourceLeveller::PumpWindow(ILevellingProgress* window, bool& stepThrough, bool& paused) {
  ShowProgress(window);
  int result = kLevellingButtonNone;
  if (!stepThrough) {
    result = window->PumpMessages();
    if (result == kLevellingButtonCancel) return false;
  } else {
    ILevellingHost& host = host_ != nullptr ? *host_ : defaultHost_;
    CompleteWaitingFloats(true);
    host.UpdateViewTaskLists(kTaskListLevellingStep);
    host.UpdateAllViews();
    result = window->PumpMessages();
    while (paused && result == kLevellingButtonNone) result = window->PumpMessages();
    if (result == kLevellingButtonCancel) return false;
    if (result == kLevellingButtonGoPause) {
      paused = !paused;
      window->ShowPaused(paused);
    } else if (result == kLevellingButtonComplete) {
      stepThrough = false;
    }
  }
  window->ResetButtonResult();
  return true;
}

int ResourceLeveller::LevelResources(ILevellingProgress* window) {
  cancelled_ = false;
  cycles_ = 0;
  released_ = 0;
  carried_ = 0;
  dataDate_ = analysis_.Settings().DataDate;
  scanStart_ = dataDate_;
  horizon_ = 0;
  placedCount_ = 0;
  taskTotal_ = records_.GetTaskCount();
  bool stepThrough = options_.StepThrough && window != nullptr;
  if (records_.GetResourceCount() == 0) return 0;
  if (!prepared_) BeginLevelling();
  if (!prepared_) return 0;
  axisLength_ = calendars_.GetTimeAxisLength();

  window_ = window;
  if (window != nullptr) {
    window->Open(LoadResString(kStrLevellingCaption), stepThrough);
    window->SetRange(0, taskTotal_);
    for (int t = 0; t < taskTotal_; ++t) records_.GetTask(t)->ResourceScheduled = false;
  }
  // The loads read the tasks' dates and working time as the last
  // calculation left them: make sure it was of this plan as it is now.
  CalculateWholePlan();
  everyRow_ = false;
  stalled_ = false;
  SavePlanBeforeRun();
  StartCycles();

  bool paused = stepThrough;
  if (window != nullptr && stepThrough) window->ShowPaused(paused);
  const std::int64_t cycleBound = (std::int64_t{taskTotal_} + 1) * (std::int64_t{axisLength_} + 1);
  while (placedCount_ < taskTotal_) {
    if (window != nullptr && !PumpWindow(window, stepThrough, paused)) {
      cancelled_ = true;
      break;
    }
    ++cycles_;
    BuildDemand();
    if (!FindFirstOverload()) {
      for (int t = 0; t < taskTotal_; ++t) records_.GetTask(t)->ResourceScheduled = true;
      break;
    }
    RebuildPriorityList();
    if (!RunPass()) break;
    SettleProvisionalTasks();
    // When nothing the calculation reads has changed since it last ran (a
    // split search recalculated and nothing was delayed after it), running
    // it again would give the same dates.
    if (!scheduleCurrent_) Recalculate();
    // A run that takes back more placements than the plan has tasks is
    // placing tasks before predecessors the selection did not look for
    // (runs like that never ended): it starts again from the plan as it
    // was, looking for them in every row.
    if (!everyRow_ && released_ > taskTotal_) {
      everyRow_ = true;
      RestorePlanBeforeRun();
      StartCycles();
      continue;
    }
    // The next cycle would do exactly what this one did, for ever; the
    // bound is a last resort against a longer repeat.
    if (!NoteCycleState() || cycles_ >= cycleBound) {
      stalled_ = true;
      break;
    }
  }

  ILevellingHost& host = host_ != nullptr ? *host_ : defaultHost_;
  CompleteWaitingFloats(true);
  if (window != nullptr) {
    if (!cancelled_ && stepThrough) host.UpdateViewTaskLists(kTaskListLevellingStep);
    window->Close();
  }
  window_ = nullptr;
  host.RunTimeAnalysis(analysis_);
  return 0;
}

void ResourceLeveller::PlaceFixedTasks() {
  for (int t = 0; t < taskTotal_; ++t) {
    if (!IsNormalOrMilestone(t)) continue;
    const CTask& task = *records_.GetTask(t);
    const std::uint32_t state = states_[static_cast<std::size_t>(t)];
    if (task.ActualStart != 0 && !IsSplitAllowed(options_, task)) {
      if ((state & kPlaced) == 0) PlaceTask(t, true, true);
    } else if ((task.ConstraintType == kConstraintMustStartOn || task.ConstraintType == kConstraintMustFinishOn) &&
               task.ConstraintDate > 0 && state == 0) {
      PlaceTask(t, true, true);
    }
  }
  // What a started task that cannot be split hangs on is fixed as well.
  for (int t = 0; t < taskTotal_; ++t) {
    if (!IsNormalOrMilestone(t)) continue;
    const CTask& task = *records_.GetTask(t);
    if (task.ActualStart == 0 || IsSplitAllowed(options_, task)) continue;
    stack_.assign(1, t);
    while (!stack_.empty()) {
      const int x = stack_.back();
      stack_.pop_back();
      const CTask& record = *records_.GetTask(x);
      if (!records_.IsLinkBlockInTable(record)) continue;
      for (int i = 0; i < record.PredecessorCount; ++i) {
        const CLink& link = *records_.GetLink(record.FirstLink + i);
        if (!IsDependencyKind(link.Kind) || !records_.IsTaskIndex(link.Task)) continue;
        if (states_[static_cast<std::size_t>(link.Task)] != 0) continue;
        PlaceTask(link.Task, true, true);
        stack_.push_back(link.Task);
      }
    }
  }
}

void ResourceLeveller::CompleteWaitingFloats(bool everyTask) {
  // Placed tasks are not listed: their late dates and floats may wait while
  // they stay placed. Only a task taken back since the last completion can
  // wait while unplaced.
  if (!everyTask && unplacedAgain_ == unplacedAtCompletion_) return;
  unplacedAtCompletion_ = unplacedAgain_;
  analysis_.CompleteDeferredFloats(everyTask ? std::span<const std::uint32_t>{} : FloatsLater());
  const std::span<const int> written = analysis_.RecalculatedTasks();
  staleKeys_.insert(staleKeys_.end(), written.begin(), written.end());
  for (const int task : written) NoteTask(task);
}

void ResourceLeveller::NoteStartsOfEveryTask() {
  const int count = records_.GetTaskCount();
  noted_.resize(static_cast<std::size_t>(count));
  // The working time of every task, as the last whole calculation left it.
  const ScheduleData& data = analysis_.Data();
  for (int t = 0; t < count; ++t) {
    NoteTask(t);
    NotedTask& noted = noted_[static_cast<std::size_t>(t)];
    if (t >= data.TaskCount()) {
      noted.calendarSet = kNoNotedView;
      continue;
    }
    const FixedTaskFields& work = data.fixed[static_cast<std::size_t>(t)];
    noted.calendarSet = work.CalendarSet;
    noted.firstGap = work.FirstGap;
    noted.gapCount = work.GapCount;
  }
}

void ResourceLeveller::NoteTask(int task) {
  const CTask& record = *records_.GetTask(task);
  NotedTask& noted = noted_[static_cast<std::size_t>(task)];
  noted.start = record.Start;
  noted.finish = record.Finish;
  noted.calculatedDuration = record.CalculatedDuration;
  noted.remainingDuration = record.RemainingDuration;
  noted.progress = static_cast<std::uint8_t>((record.ActualStart != 0 ? kNotedStarted : 0) |
                                             (record.ActualFinish != 0 ? kNotedFinished : 0) |
                                             (record.TaskType == kTaskNormal ? kNotedNormal : 0));
}

void ResourceLeveller::RebuildPriorityList() {
  CompleteWaitingFloats(false);
  const bool keep = priority_ == nullptr && !wholePlanWalks_;
  if (!anyParent_ && keep && keysKept_) {
    // Listed exactly when unplaced: only the tasks whose states changed
    // since the last list can differ.
    for (const std::int32_t t : listTouched_)
      visible_[static_cast<std::size_t>(t)] = states_[static_cast<std::size_t>(t)] == 0 ? 1 : 0;
  } else if (!anyParent_) {
    for (int t = 0; t < taskTotal_; ++t)
      visible_[static_cast<std::size_t>(t)] = states_[static_cast<std::size_t>(t)] == 0 ? 1 : 0;
  } else {
    std::fill(visible_.begin(), visible_.end(), std::uint8_t{0});
    for (int t = 0; t < taskTotal_; ++t) {
      if (states_[static_cast<std::size_t>(t)] == 0) visible_[static_cast<std::size_t>(t)] = 1;
      // Every summary above a task is shown; a chain already shown ends the
      // walk, and a damaged hierarchy cannot walk longer than the plan.
      int steps = 0;
      for (int p = ParentOf(t); p >= 0 && steps < taskTotal_; p = ParentOf(p), ++steps) {
        if (visible_[static_cast<std::size_t>(p)] == 2) break;
        visible_[static_cast<std::size_t>(p)] = 2;
      }
    }
  }
  // The delay step's unplaced tasks follow the states the list forgets.
  if (unplacedBitsKept_) UpdateUnplacedTasks();
  if (keep && keysKept_) {
    KeepPriorityList();
    listDated_.clear();
    return;
  }
  listDated_.clear();
  listTouched_.clear();
  listed_.clear();
  for (int t = 0; t < taskTotal_; ++t) {
    rowOf_[static_cast<std::size_t>(t)] = -1;
    if (visible_[static_cast<std::size_t>(t)] != 0) listed_.push_back(t);
  }
  rows_.resize(listed_.size());
  if (keep) {
    // The built-in order, its keys kept for the next cycles.
    StartKeptPriorityList();
  } else if (priority_ != nullptr && !wholePlanWalks_) {
    // The plan's priority mends its kept order for what changed: told the
    // tasks whose results the recalculations since wrote, or nothing after
    // a whole calculation; a run's first order starts afresh.
    LevellingListChanges changes;
    changes.restart = cycles_ == 1;
    changes.told = keysKept_;
    changes.tasks = staleKeys_;
    priority_->OrderAgain(records_, listed_, changes, rows_);
    staleKeys_.clear();
    keysKept_ = true;
  } else {
    // Ordered afresh: no key noted since matters.
    staleKeys_.clear();
    const ILevellingPriority& priority = priority_ != nullptr ? *priority_ : defaultPriority_;
    priority.Order(records_, listed_, rows_);
  }
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    rowOf_[static_cast<std::size_t>(rows_[r])] = static_cast<int>(r);
  }
}

int ResourceLeveller::SelectNextTask() {
  const int rowCount = static_cast<int>(rows_.size());
  for (;;) {
    while (listPosition_ < rowCount &&
           (states_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(listPosition_)])] & kPlaced) != 0)
      ++listPosition_;
    if (listPosition_ >= rowCount) return -1;
    const int head = rows_[static_cast<std::size_t>(listPosition_)];
    // What must come first: the earliest unplaced predecessor, and for a
    // summary its earliest unplaced child; then the same from there, each
    // step to an earlier row than the last (in every row once the run
    // started again for want of it), and never more steps than tasks, so
    // the search always ends.
    int taken = head;
    int limit = INT_MAX;
    for (int steps = 0; steps < taskTotal_; ++steps) {
      const CTask& task = *records_.GetTask(taken);
      int best = -1;
      int bestRow = limit;
      if (records_.IsLinkBlockInTable(task)) {
        for (int i = 0; i < task.PredecessorCount; ++i) {
          const CLink& link = *records_.GetLink(task.FirstLink + i);
          if (!IsDependencyKind(link.Kind) || !IsActive(link) || !records_.IsTaskIndex(link.Task)) continue;
          if (records_.GetTask(link.Task)->TaskType == kTaskHammock) continue;
          const std::uint32_t state = states_[static_cast<std::size_t>(link.Task)];
          if (state != 0 && (state & kProvisional) == 0) continue;
          const int row = rowOf_[static_cast<std::size_t>(link.Task)];
          if (row >= 0 && row < bestRow) {
            best = link.Task;
            bestRow = row;
          }
        }
        if (best < 0 && task.TaskType == kTaskSummary) {
          for (int i = 0; i < task.SuccessorCount; ++i) {
            const CLink& link = *records_.GetLink(task.FirstLink + task.PredecessorCount + i);
            if (link.Kind != kLinkParentEntry || !IsActive(link) || !records_.IsTaskIndex(link.Task)) continue;
            if (states_[static_cast<std::size_t>(link.Task)] != 0) continue;
            const int row = rowOf_[static_cast<std::size_t>(link.Task)];
            if (row >= 0 && row < bestRow) {
              best = link.Task;
              bestRow = row;
            }
          }
        }
      }
      if (best < 0) break;
      taken = best;
      if (!everyRow_) limit = bestRow;
    }
    if (taken == head) ++listPosition_;
    if (IsNormalOrMilestone(taken)) return taken;
    // Summaries, monitors and hammocks take no part themselves.
    MarkPlaced(taken, false);
  }
}

void ResourceLeveller::LoadProvisionally(int task) {
  int steps = 0;
  for (int p = ParentOf(task); p >= 0 && steps < taskTotal_; p = ParentOf(p), ++steps) {
    std::uint32_t& state = states_[static_cast<std::size_t>(p)];
    if (state != 0) continue;
    CommitLoad(p);
    state = kPlaced | kProvisional;
    provisional_.push_back(p);
    NoteStateChanged(p);
  }
  const CTask& record = *records_.GetTask(task);
  if (!records_.IsLinkBlockInTable(record)) return;
  for (int i = 0; i < record.SuccessorCount; ++i) {
    const CLink& link = *records_.GetLink(record.FirstLink + record.PredecessorCount + i);
    if (!IsDependencyKind(link.Kind) || !IsActive(link) || !records_.IsTaskIndex(link.Task)) continue;
    std::uint32_t& state = states_[static_cast<std::size_t>(link.Task)];
    if (state != 0 || records_.GetTask(link.Task)->TaskType != kTaskHammock) continue;
    CommitLoad(link.Task);
    state = kPlaced | kProvisional;
    provisional_.push_back(link.Task);
    NoteStateChanged(link.Task);
  }
}

bool ResourceLeveller::AllChildrenPlaced(int summary) {
  stack_.assign(1, summary);
  int visits = 0;
  while (!stack_.empty() && visits++ <= taskTotal_) {
    const CTask& record = *records_.GetTask(stack_.back());
    stack_.pop_back();
    if (!records_.IsLinkBlockInTable(record)) continue;
    for (int i = 0; i < record.SuccessorCount; ++i) {
      const CLink& link = *records_.GetLink(record.FirstLink + record.PredecessorCount + i);
      if (link.Kind != kLinkParentEntry || !IsActive(link) || !records_.IsTaskIndex(link.Task)) continue;
      if ((states_[static_cast<std::size_t>(link.Task)] & kPlaced) == 0) return false;
      if (records_.GetTask(link.Task)->TaskType == kTaskSummary) stack_.push_back(link.Task);
    }
  }
  return true;
}

void ResourceLeveller::SettleProvisionalTasks() {
  // Only tasks loaded provisionally since the last settling can be
  // provisional; they are settled in task order.
  if (provisional_.empty()) return;
  std::sort(provisional_.begin(), provisional_.end());
  provisional_.erase(std::unique(provisional_.begin(), provisional_.end()), provisional_.end());
  for (const int t : provisional_) {
    std::uint32_t& state = states_[static_cast<std::size_t>(t)];
    if ((state & kProvisional) == 0) continue;
    const CTask& record = *records_.GetTask(t);
    bool settled = true;
    if (record.TaskType == kTaskSummary) {
      settled = AllChildrenPlaced(t);
    } else if (record.TaskType == kTaskHammock && records_.IsLinkBlockInTable(record)) {
      for (int i = 0; i < record.SuccessorCount; ++i) {
        const CLink& link = *records_.GetLink(record.FirstLink + record.PredecessorCount + i);
        if (!IsDependencyKind(link.Kind) || link.EndIgnored != 0 || !records_.IsTaskIndex(link.Task)) continue;
        if ((states_[static_cast<std::size_t>(link.Task)] & kPlaced) == 0) settled = false;
      }
    }
    if (settled) {
      MarkPlaced(t, true);
    } else {
      TakeOffLoad(t);
      state = 0;
      ++unplacedAgain_;
      NoteStateChanged(t);
    }
  }
  provisional_.clear();
}

bool ResourceLeveller::RunPass() {
  listPosition_ = 0;
  for (;;) {
    const int task = SelectNextTask();
    if (task < 0) return false;
    LoadProvisionally(task);
    if (TryPlaceTask(task, true)) {
      SettleProvisionalTasks();
      continue;
    }
    const CTask& record = *records_.GetTask(task);
    if (horizon_ < record.Start) {
      // Nothing placed so far overlaps it.
      PlaceTask(task, true, true);
    } else if (IsSplitAllowed(options_, record)) {
      if (!SplitTask(task)) PlaceTask(task, true, true);
    }
    DelayUnplacedTasks();
    return true;
  }
}

std::span<const std::uint32_t> ResourceLeveller::FloatsLater() {
  // Placed tasks are not listed: their late dates and floats may wait while
  // they stay placed.
  if (priority_ != nullptr || wholePlanWalks_) {
    floatsLater_.clear();
    laterTouched_.clear();
    return states_;
  }
  const auto entry = [this](std::size_t t) {
    return states_[t] != 0 ? states_[t] : PartialRecalculation::kStoredLater;
  };
  if (floatsLater_.size() != states_.size()) {
    floatsLater_.resize(states_.size());
    for (std::size_t t = 0; t < states_.size(); ++t) floatsLater_[t] = entry(t);
  } else {
    for (const std::int32_t t : laterTouched_) floatsLater_[static_cast<std::size_t>(t)] = entry(static_cast<std::size_t>(t));
  }
  laterTouched_.clear();
  return floatsLater_;
}

void ResourceLeveller::CalculateWholePlan() {
  resultsInData_ = false;
  analysis_.CalculateSchedule(kScheduleFullMode, 0);
  NoteStartsOfEveryTask();
  scheduleCurrent_ = true;
  nudged_.clear();
  nudgesOnly_ = true;
  fitMemory_.ForgetAll();
  cycleTouchedOnly_ = false;
  demandAllTouched_ = true;
  keysKept_ = false;
}

void ResourceLeveller::Recalculate() {
  // With only levelled starts written the analysis carries its last
  // calculation forward, unless the priority reads a result it does not
  // keep current.
  const bool partial = nudgesOnly_ && !wholeRecalculation_ &&
                       (priority_ == nullptr || priority_->ReadsOnlyCarriedValues()) &&
                       analysis_.RecalculateNudgedTasks(nudged_, FloatsLater());
  resultsInData_ = partial;
  if (partial) {
    ++carried_;
    // Every task whose dates may have moved (the delayed ones among them),
    // and every task whose results were written (keys of the priority).
    const std::span<const int> dated = analysis_.RecalculatedDateTasks();
    cycleTouched_.insert(cycleTouched_.end(), dated.begin(), dated.end());
    demandTouched_.insert(demandTouched_.end(), dated.begin(), dated.end());
    if (keysKept_ && priority_ == nullptr) listDated_.insert(listDated_.end(), dated.begin(), dated.end());
    for (const int task : dated) {
      const CTask& record = *records_.GetTask(task);
      fitMemory_.ForgetIfMoved(task, record.Start, record.Finish);
      NoteTask(task);
    }
    const std::span<const int> written = analysis_.RecalculatedTasks();
    staleKeys_.insert(staleKeys_.end(), written.begin(), written.end());
  } else {
    analysis_.CalculateSchedule(kScheduleFullMode, 0);
    NoteStartsOfEveryTask();
    fitMemory_.ForgetAll();
    cycleTouchedOnly_ = false;
    demandAllTouched_ = true;
    keysKept_ = false;
  }
  scheduleCurrent_ = true;
  nudged_.clear();
  nudgesOnly_ = true;
  ReleaseMovedTasks(partial);
}

void ResourceLeveller::ReleaseMovedTasks(bool partial) {
  bool moved = false;
  // The periods whose used quantities change: those the moved loads
  // reached and reach now.
  int from = INT_MAX;
  int to = INT_MIN;
  const auto release = [&](int task) {
    const std::size_t t = static_cast<std::size_t>(task);
    CTask& record = *records_.GetTask(task);
    if (record.Start == loadedStart_[t] && record.Finish == loadedFinish_[t]) return;
    moved = true;
    from = std::min(from, loadedFrom_[t]);
    to = std::max(to, loadedTo_[t]);
    // A placed task that moved is placed again at its new dates.
    if (states_[t] == kPlaced && IsNormalOrMilestone(task)) {
      states_[t] = 0;
      ++unplacedAgain_;
      NoteStateChanged(task);
      NoteLoadTakenOff(task);
      loaded_[t] = 0;
      --placedCount_;
      record.ResourceScheduled = false;
      ++released_;
    } else {
      // Its load goes in again at its new dates.
      loadedStart_[t] = record.Start;
      loadedFinish_[t] = record.Finish;
      LoadSpan(record, loadedFrom_[t], loadedTo_[t]);
      NoteLoadBlocks(loadStamp_[t], loadedFrom_[t], loadedTo_[t]);
      from = std::min(from, loadedFrom_[t]);
      to = std::max(to, loadedTo_[t]);
    }
  };
  if (partial) {
    // Only the tasks whose dates the recalculation moved, and only the
    // periods their loads reach change.
    for (const int task : analysis_.RecalculatedDateTasks())
      if (loaded_[static_cast<std::size_t>(task)] != 0) release(task);
    if (moved && !wholePlanWalks_) {
      RebuildUsedProfilesIn(from, to);
      return;
    }
  } else {
    for (std::size_t i = 0; i < loadOrder_.size(); ++i) {
      const int task = loadOrder_[i];
      const std::size_t t = static_cast<std::size_t>(task);
      if (loaded_[t] == 0 || loadStamp_[t] != static_cast<std::int32_t>(i)) continue;
      release(task);
    }
  }
  if (moved) RebuildUsedProfiles();
}

}  // namespace quel
