#pragma once
// The time analysis of a plan: the layer through which the rest of the
// system asks for the critical-path calculation. A full analysis (after a
// change, on the Analyse command) runs every pass with the just-in-time
// dates and the roll-ups and raises the events around it; a risk iteration
// runs the lighter form once per iteration of a risk run.
//
// The analysis works on the plan's record tables, calendars and split table
// (given by reference, owned by the plan document) through its own working
// arrays (schedule_data.h), which it keeps from one analysis to the next:
// after the first analysis of a plan, analysing it again allocates nothing
// as long as its shape is the same. A risk iteration reuses the calendar
// sets resolved by the last full analysis: it reads only durations, lags,
// switched-off links, progress and constraints again, and recounts a
// calendar set only when one of its calendars' bitmaps changed (a calendar
// risk), and gives a task another set only when one of its resources works
// to another calendar slot than before (a crew whose members' calendars
// changed). Whoever changes task calendars or resource assignments during
// a risk run calls InvalidateCalendarSets.
//
// The roll-ups and the screen are the plan document's: the analysis calls
// them through ITimeAnalysisServices, and raises the automation events
// through ITimeAnalysisEvents. Both are optional.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/analysis/cost_roll_up_inputs.h"
#include "scheduling/analysis/partial_recalculation.h"
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data.h"
#include "scheduling/analysis/schedule_data_io.h"

namespace quel {

class ApplicationContext;
class PlanRecords;
class SharedWorkerColumns;
class PlanCalendars;
class TaskSplitTable;

// The automation events of a time analysis.
class ITimeAnalysisEvents {
 public:
  virtual ~ITimeAnalysisEvents() = default;
  // The plan's BeforeTimeAnalysis, then PlanBeforeTimeAnalysis on every
  // Application object.
  virtual void BeforeTimeAnalysis() = 0;
  // The plan's AfterTimeAnalysis, then PlanAfterTimeAnalysis.
  virtual void AfterTimeAnalysis() = 0;
  // The plan's BeforeRiskIteration, then PlanBeforeRiskIteration with the
  // iteration number (the first iteration is 1).
  virtual void BeforeRiskIteration(int iterationNumber) = 0;
};

// What the analysis asks of the plan document; each member does nothing
// unless overridden.
class ITimeAnalysisServices {
 public:
  virtual ~ITimeAnalysisServices() = default;
  virtual void ShowWaitCursor(bool /*show*/) {}
  // After the events before an analysis: the resources' effective
  // calendars derived again if a calendar they are made of changed since
  // they were (a risk run leaves that to the next analysis).
  virtual void RefreshResourceCalendars() {}
  // Every task's percent complete but the monitors'.
  virtual void UpdateAllPercentComplete() {}
  // Works down the summary's subtree (summary floats).
  virtual void RollUpSummaryFloats(int /*summary*/) {}
  virtual void UpdateAssignmentProgress(bool /*force*/) {}
  virtual void UpdateSummaryResourceAssignments() {}
  virtual void RollUpSummaryCosts() {}
  // The same after a roll-up whose values the records still hold, when
  // only the tasks named changed since (CostRollUpInputs::Compare).
  virtual void RollUpChangedTaskCosts(std::span<const int> /*changed*/) { RollUpSummaryCosts(); }
  virtual void UpdateAllMonitorTasks() {}
  // The hammocks the forward pass met, in task order, after they were
  // placed (their results are in the records).
  virtual void CalculateHammocks(std::span<const int> /*hammocks*/) {}
  // Tells the views that show task lists (code 7: recalculated).
  virtual void UpdateViewTaskLists(int /*code*/) {}
  // Hint 3: plan recalculated.
  virtual void UpdateViewBases(int /*hint*/) {}
  virtual void ShowPlanFinishInStatusBar() {}
  virtual void ShowCostsInStatusBar() {}
  // The calculation passed over `count` links closing a loop (a damaged
  // plan); the first was a link of `task` naming `other`.
  virtual void OnLinkLoop(int /*task*/, int /*other*/, int /*count*/) {}
  // Whether the roll-ups of a risk iteration of a plan without summaries
  // (assignment progress, costs) take the results through KeptRiskResults
  // (task_results_view.h) rather than from the records, so that a risk run
  // may keep them in the working data.
  virtual bool ReadsKeptRiskResults() const { return false; }
};

// View hint of a recalculated plan, and the task-list change code.
inline constexpr int kHintPlanRecalculated = 3;
inline constexpr int kTaskListRecalculated = 7;

// Whether a change of plan data runs the analysis at once.
inline bool ShouldRunAutomaticTimeAnalysis(bool suspendTimeAnalysis, bool autoTimeAnalyse) {
  return !suspendTimeAnalysis && autoTimeAnalyse;
}
// Whether "Analyse" is enabled: something is pending and no automatic
// analysis will run it (suspended, or switched off for the plan).
inline bool IsAnalyseEnabled(bool timeAnalysisPending, bool suspendTimeAnalysis, bool autoTimeAnalyse) {
  return timeAnalysisPending && !ShouldRunAutomaticTimeAnalysis(suspendTimeAnalysis, autoTimeAnalyse);
}

class TimeAnalysis {
 public:
  TimeAnalysis(ApplicationContext& context, PlanRecords& records, PlanCalendars& calendars, TaskSplitTable& splits);
  TimeAnalysis(const TimeAnalysis&) = delete;
  TimeAnalysis& operator=(const TimeAnalysis&) = delete;

  // The plan's scheduling settings and data date; the document keeps them
  // current before each analysis.
  ScheduleSettings& Settings() { return settings_; }
  const ScheduleSettings& Settings() const { return settings_; }
  // Not owned; null detaches.
  void SetEvents(ITimeAnalysisEvents* events) { events_ = events; }
  void SetServices(ITimeAnalysisServices* services) { services_ = services; }

  // The full analysis: before-events, all passes with just-in-time dates,
  // roll-ups, critical marks, views (hint 3 when notifyViews), status bar,
  // after-events. Returns 1 when a calendar walk ran out of the time axis
  // (message 6233 is then the last error, shown when showWarnings), else 0;
  // 0 at once, after the before-events, for a plan without tasks.
  int RunTimeAnalysis(int showWarnings, int notifyViews);
  // One iteration of a risk run (iterationIndex counts from 0): events,
  // all passes without just-in-time dates, no warning box, no refresh,
  // summary floats, progress, costs, monitors, critical marks (link floats
  // only under the longest-path method).
  void RunRiskIterationTimeAnalysis(int iterationIndex);
  // The records a risk run changed since the last risk iteration: the
  // tasks whose sampled inputs (durations, nudge dates, ignore marks) and
  // the link halves whose lags or ignore marks it wrote. The next risk
  // iteration then reads only these records (and the summaries, monitor
  // tasks and hammocks, which roll-ups write) when the analysis before it
  // was a risk iteration of the same plan; otherwise it reads them all.
  // Taken by the next analysis of any kind; the spans must stand until
  // then.
  struct RiskIterationChanges {
    std::span<const int> tasks;
    std::span<const int> links;
  };
  void SetRiskIterationChanges(const RiskIterationChanges& changes) {
    changes_ = changes;
    changesGiven_ = true;
  }
  // A normal task's sampled remaining duration, written into its record
  // too, straight into the working data: a load of the changed records
  // then need not name the task when nothing else of it changed. Any other
  // load reads the record, which holds the same. The task's type in the
  // working data decides, as the loader's does: others are left alone.
  //
  // `inRecord` false: the record was not written (a plan copy of a run's
  // workers, whose records every worker reads in place). The analysis then
  // holds the duration apart from its working data as well, so that every
  // load of this risk iteration takes it over the record's; readers of kept
  // results find it there (TaskResultsView), and a store of the results
  // into the records, or any other analysis, writes it into the record
  // first.
  void SetRiskIterationDuration(int task, std::int32_t duration, bool inRecord = true) {
    // Held for the next load, the first one too.
    if (!inRecord) HoldDurationApart(task, duration);
    if (task < 0 || task >= data_.TaskCount()) return;
    ScheduleTask& working = data_.tasks[static_cast<std::size_t>(task)];
    // The working input no longer is what the last full load read.
    loader_.ForgetLoadedInputs();
    if (working.TaskType != kTaskNormal) return;
    working.RemainingDuration = duration;
  }
  // Between the iterations of a risk run whose only readers of the results
  // are the run's own collection and services that read kept results
  // (ITimeAnalysisServices::ReadsKeptRiskResults; no events attached), the
  // results, critical marks and link floats of an iteration may stay in
  // the working data (KeptRiskResults) instead of reaching the records on
  // every iteration. Once on, the caller stores them (StoreKeptResults)
  // before anything else reads those fields of the records: at the end of
  // the run, before a save or an edit. Every analysis of another kind, an
  // iteration with events or other services attached, a plan with
  // hammocks or monitor tasks, one with summaries under services, and
  // MarkCriticalTasks store them first themselves.
  void SetKeepRiskResults(bool keep) { keepRiskResults_ = keep; }
  // For the next risk iteration only: its costs are a function of the
  // records' amounts, marks and unit costs alone (no profile follows the
  // dates), so that an iteration that left all of these as the last such
  // iteration's roll-up wrote them skips its roll-up (cost_roll_up_inputs.h).
  void SetRiskCostsFromRecordsOnly(bool fromRecords) { riskCostsFromRecords_ = fromRecords; }
  // The working data when the records do not hold the last iteration's
  // results; null when they do. Its free floats, which no reader of kept
  // results takes, may be left until the store.
  const ScheduleData* KeptRiskResults() const { return resultsKept_ ? &data_ : nullptr; }
  // Writes kept results, marks and link floats into the records, and the
  // sampled durations held apart.
  void StoreKeptResults();
  // After the document recorded a change of plan data: marks the analysis
  // pending and runs it unless it is suspended or switched off. Returns the
  // analysis' result, 0 when none ran.
  int OnPlanDataChanged(int showWarnings, bool suspendTimeAnalysis);
  // The calculation core with the given mode bits (kSchedule...): loads the
  // plan, runs the passes, places the hammocks the forward pass met
  // (hammock_calculation.h), stores the results, reports the calendar-range
  // warning, refreshes the task lists unless bulk runs or mode bit 16 say
  // otherwise. Returns 1 when a walk left the time axis.
  int CalculateSchedule(int mode, int showWarnings);
  // After a CalculateSchedule of the full mode (not a full analysis, whose
  // roll-ups may write the records), when the records changed
  // since only in the levelled starts (NudgeDate) and results of `tasks`
  // (a task may be named more than once): carries the results forward over what those starts
  // move (partial_recalculation.h) and stores them. False, nothing done,
  // where it cannot: the caller then runs CalculateSchedule.
  // `floatsLater` (one entry a task, or none): nonzero where the caller reads
  // the task's late dates and floats only after CompleteDeferredFloats or a
  // later call that gives it zero, so they may wait.
  bool RecalculateNudgedTasks(std::span<const int> tasks, std::span<const std::uint32_t> floatsLater = {});
  // Stores the late dates and floats left waiting of the tasks whose entry
  // is zero now (every task's when `floatsLater` is empty), with the late
  // dates theirs hang on; RecalculatedTasks names the tasks written.
  void CompleteDeferredFloats(std::span<const std::uint32_t> floatsLater = {});
  // The tasks whose results the last RecalculateNudgedTasks worked out:
  // written to their records, or, for a task whose entry of `floatsLater`
  // asks to store it later and whose dates did not move, held in the
  // working data until CompleteDeferredFloats or a full calculation.
  std::span<const int> RecalculatedTasks() const { return recalculated_; }
  // Those of them whose early or scheduled dates may have moved (the
  // others' floats or late dates did).
  std::span<const int> RecalculatedDateTasks() const { return recalculatedDates_; }
  // Places the plan's hammocks again from the dates in the records (after
  // progress was set without an analysis), with the plan finish of the last
  // calculation: summaries' actual dates rolled up without hammocks, the
  // hammocks placed, the results stored, actual dates rolled up again.
  // Returns 1.
  int CalculateHammocks();
  // Link floats (unless a risk iteration under a float method) and critical
  // marks, from the plan's current floats. Returns 1.
  int MarkCriticalTasks(int riskIteration);

  // ---- State the plan document shows ---------------------------------------
  bool IsTimeAnalysisPending() const { return timeAnalysisPending_; }
  void SetTimeAnalysisPending(bool pending) { timeAnalysisPending_ = pending; }
  bool IsBulkRunActive() const { return bulkRunActive_; }
  void SetBulkRunActive(bool active) { bulkRunActive_ = active; }
  bool GetAutoTimeAnalyse() const { return autoTimeAnalyse_; }
  void SetAutoTimeAnalyse(bool on) { autoTimeAnalyse_ = on; }
  // The deepest outline level, from the last full analysis.
  int GetMaxOutlineLevel() const { return maxOutlineLevel_; }
  // From the last calculation.
  int GetPlanFinish() const { return data_.PlanFinish; }
  int GetMaxActualFinish() const { return data_.MaxActualFinish; }
  int GetMaxTargetFinish() const { return data_.MaxTargetFinish; }

  // For a plan copy on which a risk run's worker schedules its iterations:
  // whose loads after the first read only the changed records and whose
  // order is built once. The first full load keeps nothing for a later
  // one and the first calculation frees the sort lists of the order it
  // built and the pairing's lists, since a copy for every worker would
  // hold them for nothing; loads and builds after those keep them again.
  void SetRiskWorkerCopy() {
    loader_.KeepNoInputsAtNextFullLoad();
    releaseSortLists_ = true;
  }
  // For such a copy: the cost inputs its risk iterations hold after a
  // roll-up are `shared` (made from another copy loaded alike) wherever its
  // records hold the same, so that the copies do not each hold them.
  void ShareRiskCostInputs(std::shared_ptr<const CostRollUpInputs::Held> shared) {
    riskCostInputs_.ShareWith(std::move(shared));
  }
  const CostRollUpInputs& RiskCostInputs() const { return riskCostInputs_; }
  // While others schedule the run's iterations: the cost inputs held go,
  // and the next roll-up of an iteration rolls up every cost.
  void ReleaseRiskCostInputs() { riskCostInputs_.Release(); }
  // For such copies: the passes' order is sorted once for all of them
  // where their networks are the same (shared_pass_order.h).
  void ShareWorkerOrder(std::shared_ptr<SharedPassOrder> shared) { data_.order.shared = std::move(shared); }
  // Before the first load: the results its records hold, read by every
  // copy (ReadRecordedResults of one of them), kept while they are the same.
  void ShareRecordedResults(const SharedColumn<TaskResultValues>& results) { data_.recorded.Share(results); }
  // The results its records held at the last load, as it keeps them.
  const SharedColumn<TaskResultValues>& RecordedResults() const { return data_.recorded; }
  // For such copies: the copy's first load reads the columns of the
  // working data that `shared` holds from the first copy loaded, or offers
  // its own when it is the first (shared_worker_columns.h).
  void ShareWorkerColumns(std::shared_ptr<SharedWorkerColumns> shared) { workerColumns_ = std::move(shared); }
  // The next risk iteration resolves the tasks' calendar sets again.
  void InvalidateCalendarSets() { structureCurrent_ = false; }
  // The working arrays of the last calculation.
  const ScheduleData& Data() const { return data_; }
  const CalendarSetTable& CalendarSets() const { return sets_; }
  // How often the working storage had to grow; unchanged by an analysis
  // that allocated nothing.
  int GrowthCount() const { return loader_.GrowthCount() + sets_.GrowthCount(); }

 private:
  // The costs of a risk iteration (SetRiskCostsFromRecordsOnly).
  void RollUpRiskIterationCosts();
  // The sampled durations held apart from the records
  // (SetRiskIterationDuration): one held, put back into the working data
  // after a load, written into the records (and no longer held).
  void HoldDurationApart(int task, std::int32_t duration);
  void PutDurationsApartIntoWorkingData();
  void StoreDurationsApart();
  // `marksFollow`: the critical marking runs next and writes the link
  // floats, so the results are stored without them.
  // `keep`: a risk iteration that may keep its results in the working data.
  int Calculate(int mode, int showWarnings, bool riskIteration, bool marksFollow, bool keep = false);
  void Load(bool riskIteration);
  // Load, the first time with the worker columns (ShareWorkerColumns).
  void LoadSharingWorkerColumns(bool riskIteration);
  void LoadRecords(bool riskIteration);
  // StoreKeptResults without the durations held apart, which a load of a
  // risk iteration takes over the records' afterwards.
  void StoreWorkingResults();
  // Around the hammock calculation: before it, the summaries' actual dates
  // without their hammock children; after the results are stored, the
  // hammocks' actual dates and the summaries' with them.
  void PlaceHammocks(const ScheduleSettings& settings);
  void RollUpWithoutHammocks();
  void FinishHammocks();
  // `rollUpsOnly`: since the load and the store of its results only the
  // roll-ups wrote the records (which write the floats of the summaries,
  // monitor tasks and hammocks alone).
  void RunMarking(bool riskIteration, bool rollUpsOnly);
  // The risk iteration's marks from the working data's floats, nothing
  // written (no roll-up ran since the passes).
  void MarkKeptResults();

  ApplicationContext& context_;
  PlanRecords& records_;
  PlanCalendars& calendars_;
  TaskSplitTable& splits_;
  ScheduleSettings settings_;
  ScheduleSettings loadedSettings_;  // the settings of the last full load
  ITimeAnalysisEvents* events_ = nullptr;
  ITimeAnalysisServices* services_ = nullptr;

  ScheduleData data_;
  CalendarSetTable sets_;
  ScheduleDataLoader loader_;
  bool structureCurrent_ = false;
  RiskIterationChanges changes_;
  bool changesGiven_ = false;
  // The working data holds what the records hold, as the last risk
  // iteration left both.
  bool riskDataCurrent_ = false;
  // The last load read only the changed records.
  bool loadedChanges_ = false;
  bool keepRiskResults_ = false;
  bool riskCostsFromRecords_ = false;
  // SetRiskWorkerCopy: the next calculation frees the sort lists of an
  // order it built first, and the pairing's lists.
  bool releaseSortLists_ = false;
  // ShareWorkerColumns, until the next calculation's load.
  std::shared_ptr<SharedWorkerColumns> workerColumns_;
  CostRollUpInputs riskCostInputs_;
  // By task, the sampled durations held apart (kNoDurationApart: none),
  // and whether any task holds one.
  static constexpr std::int32_t kNoDurationApart = INT32_MIN;
  std::vector<std::int32_t> durationsApart_;
  bool durationsHeld_ = false;
  std::vector<int> riskCostChanges_;
  // The records lag the working data's results, marks and link floats.
  bool resultsKept_ = false;
  // The kept results' free floats are still to be computed.
  bool freeFloatsPending_ = false;

  // The working data is that of a full-mode calculation of the records (0:
  // not), counted so that the partial recalculation prepares once per
  // calculation; with the settings it ran with.
  int fullCalculation_ = 0;
  int fullCalculations_ = 0;
  int partialPrepared_ = 0;
  ScheduleSettings fullSettings_;
  PartialRecalculation partial_;
  std::vector<int> recalculated_;
  std::vector<int> recalculatedDates_;

  bool timeAnalysisPending_ = false;
  bool bulkRunActive_ = false;
  bool autoTimeAnalyse_ = true;
  int maxOutlineLevel_ = 0;
};

}  // namespace quel
