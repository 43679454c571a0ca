#include "scheduling/analysis/time_analysis.h"

#include <algorithm>
#include <utility>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "model/records/plan_records.h"
#include "scheduling/analysis/hammock_calculation.h"
#include "scheduling/analysis/shared_worker_columns.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/analysis/summary_rollup_order.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// Message 6233, the calendar-range warning.
constexpr int kCalendarRangeWarning = 0;

bool SameLagDefaults(const ScheduleSettings& a, const ScheduleSettings& b) {
  return a.SSLinkCalType == b.SSLinkCalType && a.SFLinkCalType == b.SFLinkCalType &&
         a.FSLinkCalType == b.FSLinkCalType && a.FFLinkCalType == b.FFLinkCalType;
}

// After a store of every task's results and every half's float. Until the
// next load only the roll-ups (of summaries, which every load reads again),
// the marks (kept in step with the records) and the link floats' own
// computation and store write the working data; the floats the marking
// reloads are those of the records.
void NoteStoredAsRecorded(ScheduleData& data) {
  data.taskResultsAsRecorded = true;
  data.linkFloatsAsRecorded = true;
}

}  // namespace

TimeAnalysis::TimeAnalysis(ApplicationContext& context, PlanRecords& records, PlanCalendars& calendars,
                           TaskSplitTable& splits)
    : context_(context), records_(records), calendars_(calendars), splits_(splits) {}

void TimeAnalysis::Load(bool riskIteration) {
  // Only the iteration that sampled them reads durations held apart.
  if (!riskIteration) StoreDurationsApart();
  LoadRecords(riskIteration);
  if (riskIteration) PutDurationsApartIntoWorkingData();
}

void TimeAnalysis::LoadRecords(bool riskIteration) {
  // The partial recalculation since the last full calculation wrote inputs
  // (nudge dates) into the working data: the load reads every record.
  // So did its floats and dates, which it may keep unstored.
  if (fullCalculation_ != 0 && partialPrepared_ == fullCalculation_) {
    loader_.ForgetLoadedInputs();
    data_.taskResultsAsRecorded = false;
    data_.linkFloatsAsRecorded = false;
  }
  fullCalculation_ = 0;
  // The loader reads block starts and link positions together.
  records_.CompactLinks();
  const bool sameShape = data_.TaskCount() == records_.GetTaskCount() && data_.LinkCount() == records_.GetLinkCount() &&
                         SameLagDefaults(settings_, loadedSettings_);
  const bool changesOnly = changesGiven_ && riskDataCurrent_;
  changesGiven_ = false;
  riskDataCurrent_ = false;
  loadedChanges_ = false;
  // A crew that works to another calendar slot now (a risk run derived the
  // resources' calendars again) takes its tasks to other sets; the rest
  // keep theirs.
  const bool light = riskIteration && structureCurrent_ && sameShape &&
                     calendars_.GetTimeAxisLength() == sets_.Time().End() &&
                     loader_.FollowResourceCalendars(records_, sets_, data_);
  // Only a load of the changed records can leave kept results where they
  // are; any other reads the results from the records.
  if (!(light && changesOnly)) StoreWorkingResults();
  if (light) {
    // A calendar risk may have changed a bitmap: the sets look again (each
    // used calendar is fingerprinted; only changed sets are counted anew).
    sets_.Build(calendars_);
    if (changesOnly) {
      loader_.LoadChanged(records_, settings_, changes_.tasks, changes_.links, data_, resultsKept_);
      loadedChanges_ = true;
    } else {
      loader_.LoadLight(records_, splits_, settings_, data_);
    }
    return;
  }
  loader_.LoadFull(records_, calendars_, splits_, settings_, sets_, data_);
  loadedSettings_ = settings_;
  structureCurrent_ = true;
}

void TimeAnalysis::LoadSharingWorkerColumns(bool riskIteration) {
  const std::shared_ptr<SharedWorkerColumns> columns = std::exchange(workerColumns_, nullptr);
  if (columns == nullptr || !columns->TakeInto(data_)) {
    Load(riskIteration);
    return;
  }
  try {
    Load(riskIteration);
  } catch (...) {
    columns->Withdraw();
    throw;
  }
  columns->Offer(data_);
}

int TimeAnalysis::Calculate(int mode, int showWarnings, bool riskIteration, bool marksFollow, bool keep) {
  LoadSharingWorkerColumns(riskIteration);
  // The hammocks' placing and the summaries' roll-ups around it read the
  // results in the records, and a monitor's durations cleared by a store
  // are read back from them.
  // Services roll the summaries' floats up in the records.
  keep = keep && !loader_.HasHammocks() && !loader_.HasMonitors() &&
         (services_ == nullptr || !loader_.HasSummaries());
  if (!keep) StoreKeptResults();
  // A summary's actual dates in the records include its hammocks' from the
  // last placement, which is a result, not progress: the passes take them
  // from the other children alone, so that an analysis does not depend on
  // the one before it; the hammocks are placed from them too.
  if (loader_.HasHammocks()) RollUpWithoutHammocks();
  ScheduleSettings settings = settings_;
  // A risk iteration never computes just-in-time dates.
  if (riskIteration) settings.RiskAnalysisRunning = true;
  ScheduleCalculation calculation(data_, sets_, settings);
  calculation.SetFreeFloatsLater(keep);
  const bool outOfAxis = calculation.Run(mode);
  if (std::exchange(releaseSortLists_, false)) {
    if (data_.order.builds == 1) data_.order.ReleaseSortLists();
    loader_.ReleasePairingLists();
  }
  freeFloatsPending_ = keep && calculation.FreeFloatsLeft();
  const bool hammocks = !data_.hammocks.empty();
  // The summaries' actual dates without their hammocks are in place
  // already (above).
  if (hammocks) HammockCalculation(data_, sets_, settings).Run();
  if (keep) {
    resultsKept_ = true;
  } else if (marksFollow) {
    StoreTaskResults(data_, records_);
    data_.taskResultsAsRecorded = true;
  } else {
    StoreScheduleResults(data_, records_);
    NoteStoredAsRecorded(data_);
  }
  if (hammocks) FinishHammocks();
  if (data_.LoopLinks > 0 && services_ != nullptr)
    services_->OnLinkLoop(data_.FirstLoopTask, data_.FirstLoopOther, data_.LoopLinks);
  if (mode == kScheduleFullMode && !riskIteration && !marksFollow && !keep) {
    fullCalculation_ = ++fullCalculations_;
    fullSettings_ = settings_;
  }
  if (outOfAxis) ShowEditError(context_, kCalendarRangeWarning, showWarnings != 0);
  if (services_ != nullptr) {
    if (!data_.hammocks.empty()) services_->CalculateHammocks(data_.hammocks);
    if (!bulkRunActive_ && (mode & kScheduleNoRefresh) == 0) services_->UpdateViewTaskLists(kTaskListRecalculated);
  }
  return outOfAxis ? 1 : 0;
}

int TimeAnalysis::CalculateSchedule(int mode, int showWarnings) {
  return Calculate(mode, showWarnings, false, false);
}

void TimeAnalysis::RollUpWithoutHammocks() {
  RollUpSummaryDates(records_, data_, loader_.SummariesToRollUp(), true);
}

void TimeAnalysis::PlaceHammocks(const ScheduleSettings& settings) {
  RollUpWithoutHammocks();
  HammockCalculation(data_, sets_, settings).Run();
}

void TimeAnalysis::FinishHammocks() {
  StoreHammockActualDates(data_, records_);
  RollUpSummaryDates(records_, data_, loader_.SummariesToRollUp(), false);
}

int TimeAnalysis::CalculateHammocks() {
  if (records_.GetTaskCount() == 0) return 1;
  Load(false);
  data_.hammocks.clear();
  for (int t = 0; t < data_.TaskCount(); ++t)
    if (data_.tasks[static_cast<std::size_t>(t)].TaskType == kTaskHammock) data_.hammocks.push_back(t);
  if (data_.hammocks.empty()) return 1;
  if (data_.PlanFinish == 0) {
    // No calculation yet: the plan finish as the records give it.
    for (const ScheduleTask& task : data_.tasks)
      if (task.TaskType != kTaskHammock && task.TaskType != kTaskMonitor)
        data_.PlanFinish = std::max(data_.PlanFinish, task.ScheduledFinish);
  }
  PlaceHammocks(settings_);
  StoreScheduleResults(data_, records_);
  NoteStoredAsRecorded(data_);
  FinishHammocks();
  return 1;
}

void TimeAnalysis::HoldDurationApart(int task, std::int32_t duration) {
  if (task < 0 || task >= records_.GetTaskCount()) return;
  const auto t = static_cast<std::size_t>(task);
  if (durationsApart_.size() <= t) durationsApart_.resize(static_cast<std::size_t>(records_.GetTaskCount()), kNoDurationApart);
  durationsApart_[t] = duration;
  durationsHeld_ = true;
}

void TimeAnalysis::PutDurationsApartIntoWorkingData() {
  if (!durationsHeld_) return;
  // A run samples most tasks' durations, so the held ones are found by a
  // walk over every task rather than kept in a list of their own as well.
  const std::size_t count = std::min(durationsApart_.size(), data_.tasks.size());
  for (std::size_t t = 0; t < count; ++t) {
    const std::int32_t held = durationsApart_[t];
    ScheduleTask& working = data_.tasks[t];
    if (held != kNoDurationApart && working.TaskType == kTaskNormal) working.RemainingDuration = held;
  }
  loader_.ForgetLoadedInputs();
}

void TimeAnalysis::StoreDurationsApart() {
  if (!durationsHeld_) return;
  for (std::size_t t = 0; t < durationsApart_.size(); ++t) {
    std::int32_t& held = durationsApart_[t];
    if (held == kNoDurationApart) continue;
    // A record that holds the duration already is not taken writable.
    const int task = static_cast<int>(t);
    const CTask* current = std::as_const(records_).TryGetTask(task);
    if (current != nullptr && current->RemainingDuration != held) records_.GetTask(task)->RemainingDuration = held;
    held = kNoDurationApart;
  }
  durationsHeld_ = false;
}

void TimeAnalysis::StoreKeptResults() {
  StoreDurationsApart();
  StoreWorkingResults();
}

void TimeAnalysis::StoreWorkingResults() {
  if (!resultsKept_) return;
  resultsKept_ = false;
  if (freeFloatsPending_) {
    freeFloatsPending_ = false;
    ScheduleSettings settings = settings_;
    settings.RiskAnalysisRunning = true;
    ScheduleCalculation(data_, sets_, settings).CompleteFreeFloats();
  }
  StoreTaskResults(data_, records_);
  StoreCriticality(data_, records_);
  NoteStoredAsRecorded(data_);
}

void TimeAnalysis::MarkKeptResults() {
  data_.taskResultsAsRecorded = false;
  data_.linkFloatsAsRecorded = false;
  if (settings_.CriticalityMethod == 2) {
    ScheduleCalculation(data_, sets_, settings_).MarkCriticalTasks(true);
    return;
  }
  for (ScheduleTask& task : data_.tasks) task.Critical = FloatCriticality(task, settings_);
}

void TimeAnalysis::RunMarking(bool riskIteration, bool rollUpsOnly) {
  StoreKeptResults();
  // The summary roll-ups may have changed floats in the records.
  ScheduleCalculation calculation(data_, sets_, settings_);
  if (settings_.CriticalityMethod == 2) {
    ReloadTotalFloats(records_, data_);
    calculation.MarkCriticalTasks(riskIteration);
    StoreCriticality(data_, records_);
    data_.linkFloatsAsRecorded = true;
    return;
  }
  // The link floats read no float of a task, and a float method marks each
  // task by its own floats: one walk takes them back and marks.
  if (!riskIteration) calculation.ComputeLinkFloats();
  if (rollUpsOnly) {
    // Between the store and here only the roll-ups wrote floats.
    ReloadRolledUpFloatsAndStoreMarks(records_, data_, settings_, loader_.RereadTasks());
  } else {
    ReloadFloatsAndStoreMarks(records_, data_, settings_);
  }
  StoreLinkFloats(data_, records_);
  data_.linkFloatsAsRecorded = true;
}

int TimeAnalysis::MarkCriticalTasks(int riskIteration) {
  if (data_.TaskCount() != records_.GetTaskCount() || data_.LinkCount() != records_.GetLinkCount()) {
    // The working data no longer matches the plan: nothing to mark from.
    return 1;
  }
  RunMarking(riskIteration != 0, false);
  return 1;
}

int TimeAnalysis::RunTimeAnalysis(int showWarnings, int notifyViews) {
  StoreKeptResults();
  if (events_ != nullptr) events_->BeforeTimeAnalysis();
  if (services_ != nullptr) {
    services_->RefreshResourceCalendars();
    services_->ShowWaitCursor(true);
  }
  timeAnalysisPending_ = false;
  if (records_.GetTaskCount() == 0) {
    if (services_ != nullptr) services_->ShowWaitCursor(false);
    return 0;
  }

  const int result = Calculate(kScheduleFullMode, showWarnings, false, true);
  riskCostInputs_.Forget();

  maxOutlineLevel_ = loader_.MaxOutlineLevel();
  if (services_ != nullptr) {
    services_->UpdateAllPercentComplete();
    for (int t = 0; t < records_.GetTaskCount(); ++t) {
      const CTask& task = *std::as_const(records_).GetTask(t);
      if (task.TaskType == kTaskSummary && task.SummaryLevel == 0) services_->RollUpSummaryFloats(t);
    }
    services_->UpdateAssignmentProgress(false);
    services_->UpdateSummaryResourceAssignments();
    services_->RollUpSummaryCosts();
    services_->UpdateAllMonitorTasks();
  }
  // Since the store only the roll-ups above wrote the records.
  RunMarking(false, true);
  if (services_ != nullptr) {
    if (notifyViews != 0) services_->UpdateViewBases(kHintPlanRecalculated);
    services_->ShowPlanFinishInStatusBar();
    services_->ShowCostsInStatusBar();
    services_->ShowWaitCursor(false);
  }
  if (events_ != nullptr) events_->AfterTimeAnalysis();
  return result;
}

void TimeAnalysis::RunRiskIterationTimeAnalysis(int iterationIndex) {
  if (events_ != nullptr) {
    // Listeners may read the records.
    StoreKeptResults();
    events_->BeforeTimeAnalysis();
    events_->BeforeRiskIteration(iterationIndex + 1);
  }
  // The listeners may have changed calendars a crew's calendar is made of.
  if (services_ != nullptr) services_->RefreshResourceCalendars();
  if (records_.GetTaskCount() == 0) {
    riskCostsFromRecords_ = false;
    return;
  }
  const bool keep =
      keepRiskResults_ && events_ == nullptr && (services_ == nullptr || services_->ReadsKeptRiskResults());
  Calculate(kScheduleRiskMode, 0, true, true, keep);
  if (resultsKept_) {
    // No summary floats to roll up, no monitor tasks (Calculate keeps
    // nothing otherwise); the services read the kept results.
    if (services_ != nullptr) {
      services_->UpdateAssignmentProgress(true);
      RollUpRiskIterationCosts();
    }
    riskCostsFromRecords_ = false;
    MarkKeptResults();
    riskDataCurrent_ = true;
    return;
  }
  if (services_ != nullptr) {
    bool hasMonitor = false;
    for (int t = 0; t < data_.TaskCount(); ++t) {
      const ScheduleTask& task = data_.tasks[static_cast<std::size_t>(t)];
      if (task.TaskType == kTaskMonitor) hasMonitor = true;
      if (task.TaskType == kTaskSummary && std::as_const(records_).GetTask(t)->SummaryLevel == 0) services_->RollUpSummaryFloats(t);
    }
    services_->UpdateAssignmentProgress(true);
    RollUpRiskIterationCosts();
    if (hasMonitor) services_->UpdateAllMonitorTasks();
  }
  riskCostsFromRecords_ = false;
  RunMarking(true, loadedChanges_);
  riskDataCurrent_ = true;
}

void TimeAnalysis::RollUpRiskIterationCosts() {
  // Only a roll-up made on the records alone leaves values that the next
  // such roll-up of the same inputs would write again.
  if (!riskCostsFromRecords_) {
    riskCostInputs_.Forget();
    services_->RollUpSummaryCosts();
    return;
  }
  switch (riskCostInputs_.Compare(records_, riskCostChanges_)) {
    case CostRollUpInputs::Change::kNone:
      return;
    case CostRollUpInputs::Change::kTasks:
      services_->RollUpChangedTaskCosts(riskCostChanges_);
      break;
    case CostRollUpInputs::Change::kAll:
      services_->RollUpSummaryCosts();
      break;
  }
  riskCostInputs_.Take(records_);
}

int TimeAnalysis::OnPlanDataChanged(int showWarnings, bool suspendTimeAnalysis) {
  timeAnalysisPending_ = true;
  if (!ShouldRunAutomaticTimeAnalysis(suspendTimeAnalysis, autoTimeAnalyse_)) return 0;
  return RunTimeAnalysis(showWarnings, 1);
}

}  // namespace quel
