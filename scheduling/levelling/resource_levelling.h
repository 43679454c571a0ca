#pragma once
// Resource levelling: delays (and, where allowed, suspends) tasks so that no
// levelled resource is asked for more than its supply in any period from the
// data date on. Levelling never moves a task itself: it writes a delayed
// task's levelled start (NudgeDate) and suspensions (the split table), and
// lets the time analysis compute every date.
//
// A run works in cycles. Each cycle builds the demand of every levelled
// resource (placed tasks plus unplaced tasks at their current dates) and
// looks for the first overloaded period; when there is none the run is
// over. Otherwise the unplaced tasks are taken in priority order (a task's
// unplaced predecessors first) and placed at their dates while they fit;
// the first that does not fit is placed anyway when nothing placed overlaps
// it, suspended where its resources do not suffice when it may be split,
// or left unplaced; then every unplaced task that does not fit is delayed
// period by period, and the plan is recalculated.
//
// Sequence of a caller: BeginLevelling; optionally RemoveSplitsAfter with
// the data date; LevelResources once (or once per risk iteration);
// EndLevelling. Work data lives from BeginLevelling to EndLevelling; every
// run resets it.
//
// Safeguards keep the result sound where the plain cycle would not: a
// placed task whose dates the recalculation moved (because a task it
// depends on was delayed after it was placed) is taken back and placed
// again at its new dates, so the committed quantities always describe the
// dates the tasks have; a finished task carries no load. The selection
// looks for a task's unplaced predecessors only in earlier rows of the
// priority list, so a task can be placed while a predecessor of lower
// priority still waits; when a run takes back more placements than the
// plan has tasks, it starts again from the plan as it found it and looks
// for predecessors in every row. A cycle after which everything is as it
// was (the next would repeat it for ever) ends the run, and so does a
// bound of cycles, so no plan keeps a run going.
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "scheduling/levelling/levelling_fit_memory.h"
#include "scheduling/levelling/levelling_host.h"
#include "scheduling/levelling/levelling_options.h"
#include "scheduling/levelling/levelling_packed_sort.h"
#include "scheduling/levelling/levelling_priority.h"
#include "scheduling/levelling/levelling_profiles.h"
#include "scheduling/levelling/levelling_progress.h"
#include "scheduling/levelling/levelling_split_marks.h"
#include "scheduling/task_split_table.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/calendars/working_time.h"

namespace quel {

class PlanCalendars;
class PlanRecords;

class ResourceLeveller {
 public:
  // Task states.
  static constexpr std::uint32_t kPlaced = 1;
  static constexpr std::uint32_t kProvisional = 2;

  // Everything must outlive the leveller. `runs` is the split table's view
  // of the task records (the plan document, or RecordTaskSplitRuns).
  ResourceLeveller(PlanRecords& records, const PlanCalendars& calendars, TaskSplitTable& splits,
                   ITaskSplitRuns& runs, TimeAnalysis& analysis);
  ResourceLeveller(const ResourceLeveller&) = delete;
  ResourceLeveller& operator=(const ResourceLeveller&) = delete;

  // The plan's levelling settings; the caller keeps them current.
  LevellingOptions& Options() { return options_; }
  // Works out every cycle's demand over the whole plan and tests every
  // profile in every period of the delay step: the reference the faster
  // forms are compared with (same results).
  void SetWholePlanWalks(bool on) { wholePlanWalks_ = on; }
  // Calculates the whole plan after every cycle instead of carrying the
  // last calculation forward over the delayed tasks: the reference the
  // partial recalculation is compared with (same results).
  void SetWholeRecalculation(bool on) { wholeRecalculation_ = on; }
  // Not owned; null: the built-in priority, the headless host.
  void SetPriority(const ILevellingPriority* priority) { priority_ = priority; }
  void SetHost(ILevellingHost* host) { host_ = host; }

  // Prepares the work data when the plan has a resource and a task;
  // otherwise does nothing.
  void BeginLevelling();
  bool IsLevellingPrepared() const { return prepared_; }
  // One levelling run; with a window, progress and buttons go through it
  // (null: no window, nothing pumped). Prepares the work data itself when
  // BeginLevelling was not called. Returns 0.
  int LevelResources(ILevellingProgress* window);
  // Frees the work data.
  void EndLevelling();
  // Trims every task's splits at the date (splits from it on go, one
  // spanning it is cut there), in task order.
  void RemoveSplitsAfter(int date);

  // ---- Outcome of the last run ---------------------------------------------
  bool WasCancelled() const { return cancelled_; }
  int GetPlacedCount() const { return placedCount_; }
  int GetTaskTotal() const { return taskTotal_; }
  int GetCycleCount() const { return cycles_; }
  // How many of the run's recalculations carried the last calculation
  // forward instead of calculating the whole plan.
  int GetCarriedRecalculationCount() const { return carried_; }
  // How many placed tasks the recalculation moved and were placed again.
  int GetReleasedCount() const { return released_; }
  // The run started again looking for unplaced predecessors in every row.
  bool WasRestarted() const { return everyRow_; }
  // The run was ended because a cycle changed nothing (it would have
  // repeated for ever), not because the overloads were levelled.
  bool WasStalled() const { return stalled_; }
  std::uint32_t GetTaskState(int task) const {
    return task >= 0 && static_cast<std::size_t>(task) < states_.size() ? states_[static_cast<std::size_t>(task)] : 0;
  }

 private:
  // ---- Run (resource_levelling.cpp) -----------------------------------------
  void ResetWorkData();
  // The levelled starts, marks and splits as the run found them, to start
  // again from.
  void SavePlanBeforeRun();
  void RestorePlanBeforeRun();
  // Work data reset, fixed tasks placed, scan start and horizon back.
  void StartCycles();
  // Keeps the state the next cycle starts from; false when it is the same
  // as after the previous cycle.
  bool NoteCycleState();
  // The task's part of the cycle state (kCycleEntry values).
  void NoteTaskCycleState(int task, std::int32_t* entry) const;
  // Whether the placements in load order differ from those of the last
  // note, worked out only when asked (the rest of the state being the
  // same; false when not asked); either way the present ones become those
  // of the last note.
  bool NoteLoadOrderState(bool ask);
  // False when the run is to end (Cancel).
  bool PumpWindow(ILevellingProgress* window, bool& stepThrough, bool& paused);
  void ShowProgress(ILevellingProgress* window);
  void PlaceFixedTasks();
  void RebuildPriorityList();
  // The built-in priority's list kept between cycles
  // (resource_levelling_rows.cpp): a whole sort of listed_ into rows_
  // noting the keys, then the rows of the tasks whose keys or visibility changed
  // taken out and merged in again, giving the order the sort gives.
  void StartKeptPriorityList();
  void KeepPriorityList();
  // The same when most keys moved (with the project end).
  void KeepRowsInPlace();
  // The built-in priority's key of the task as the last calculation left it.
  std::uint64_t KeyOf(int task) const;
  // What the analysis is told of the tasks whose late dates and floats may
  // wait: with the kept built-in list, those of the unplaced tasks are read
  // from the analysis' working data and stored in the records later.
  std::span<const std::uint32_t> FloatsLater();
  // One pass over the priority list; false when the list is exhausted.
  bool RunPass();
  int SelectNextTask();
  void LoadProvisionally(int task);
  void SettleProvisionalTasks();
  bool AllChildrenPlaced(int summary);
  // ---- Delay step (resource_levelling_delay.cpp) ------------------------------
  void DelayUnplacedTasks();
  // Moves one unplaced task later until it fits or passes the horizon.
  void DelayTask(int task, const WorkingTime& time, bool remember);
  // Readies the per-period test of a task; false when it needs the full test.
  bool PrepareSlidingTest(int task, const WorkingTimeView& view);
  // The answers of the present step for the task's load on the view.
  void SelectSlideAnswers(const WorkingTimeView& view);
  // The task's load per profile in one working period into load; false when
  // it has Front or Back loads.
  bool ComputeSlideLoad(const CTask& record, double* load) const;
  bool PeriodTooFull(const WorkingTimeView& view, int period);
  // Bit p: levelled profile p is too full in the period without any load
  // (worked out once per delay step; the first kMaskedProfiles profiles).
  std::uint64_t OverfullWithoutLoad(int period);
  // The task fits at its present dates (same answer as TryPlaceTask).
  bool SlidingFits(int start, int finish, const WorkingTimeView& view, int& knownBad);
  // Grows the profiles' window over the periods a test at these dates reads.
  void EnsureSlidingWindow(int start, int finish);
  void Recalculate();
  // Stores the late dates and floats the recalculation let wait, of the
  // tasks no longer placed (of every task with `everyTask`), before
  // anything reads them.
  void CompleteWaitingFloats(bool everyTask);
  // The whole plan calculated; nothing written since.
  void CalculateWholePlan();
  // Releases placed tasks whose dates moved since they were placed.
  // `partial`: after a partial recalculation, which names the tasks it wrote.
  void ReleaseMovedTasks(bool partial);
  // State placed (counted once); with levelledMark the task's mark too.
  void MarkPlaced(int task, bool levelledMark);
  int ParentOf(int task) const { return parentOf_[static_cast<std::size_t>(task)]; }

  // ---- Demand (resource_levelling_demand.cpp) ---------------------------------
  // Latest finish of all tasks; the unplaced tasks that ask for something
  // (the whole-plan form: the demand of every period).
  void BuildDemand();
  void ReadDemandView(int task);
  // The first overloaded period from the scan start; false when none.
  bool FindFirstOverload();
  // The demand is worked out only as far as the search needs it.
  bool IsDemandWindowed() const;
  // The demand of the periods from..to: used plus the unplaced tasks' loads.
  void FillDemand(int from, int to);
  // The first period of from..to where some demand passes the supply;
  // INT_MAX when none.
  int FirstOverloadIn(int from, int to) const;

  // ---- Loads (resource_levelling_loads.cpp) ---------------------------------
  WorkingTimeView TaskView(int task) const;
  bool IsWorking(const WorkingTimeView& view, int period) const;
  // Resolves every resource's levelled profiles through its sub-resources.
  void ResolveResourceProfiles();
  // Calls add(profile, period, quantity) for the task's load at its dates.
  // Only periods in clipFrom..clipTo are visited.
  template <typename Add>
  void VisitLoad(int task, Add add, int clipFrom = INT_MIN, int clipTo = INT_MAX);
  // Adds factor times the task's load to the used (or demand) profiles.
  void AddLoad(int task, double factor, bool demand);
  // Adds the task's load in the periods from..to to the demand profiles
  // (which hold those periods).
  void AddDemandIn(int task, int from, int to);
  // Adds the task's load to the used profiles and notes it.
  void CommitLoad(int task);
  void NoteLoaded(int task);
  void TakeOffLoad(int task);
  // Algorithm of placing: test (and commit when asked).
  bool TryPlaceTask(int task, bool commit);
  void PlaceTask(int task, bool addLoad, bool mark);
  void ClipUsedToSupply(int task);
  // The task's load in one period against every levelled resource.
  bool FitsInPeriod(int task, const WorkingTimeView& view, int period, bool first, bool last);
  // Used profiles again from the placed tasks, in placement order.
  void RebuildUsedProfiles();
  // The same for the periods from..to alone (the loads elsewhere are as
  // they were): each period takes the same terms in the same order.
  void RebuildUsedProfilesIn(int from, int to);
  // The used profiles in the periods the task's load reaches may change.
  void NoteUsedChange(const CTask& record);
  // The periods the load and the clipping of a task at its present dates
  // reach: its start (the data date for a started task) to its finish.
  void LoadSpan(const CTask& record, int& from, int& to) const;
  // Drops the stale entries of loadOrder_.
  void CompactLoadOrder();
  // Lists loadOrder_'s entry at `position` under the blocks of periods its
  // span from..to reaches.
  void NoteLoadBlocks(std::int32_t position, int from, int to);
  // Lists every live entry again under its span's blocks.
  void RebuildLoadBlocks();
  // The task's live load entry goes: noted for the cycle state.
  void NoteLoadTakenOff(int task);
  bool IsNormalOrMilestone(int task) const;
  // Gathers the task's load into loadScratch_ over [loadFirst_, loadLast_].
  void GatherLoad(int task);
  bool HasAssignments(int task) const;

  // ---- Split search (resource_levelling_split.cpp) ----------------------------
  bool SplitTask(int task);
  // Marks the periods the task works and its gaps; returns the period the
  // search stopped at (the axis' last period when it ran out of it) and
  // the first period of the attempt that succeeded.
  int MarkSplitPeriods(int task, int& attemptFirst);
  // The levelled start (or, for a started task, the suspension from the
  // data date) at the first work period; returns that period.
  int ApplySplitStart(int task, int start, int attemptFirst);
  // Every gap between work periods up to `end` becomes a split; returns the
  // last period walked.
  int WriteSplitGaps(int task, int newStart, int end, int duration, int finish);

  struct ProfileShare {
    std::int32_t profile = 0;
    double factor = 1.0;
  };

  PlanRecords& records_;
  const PlanCalendars& calendars_;
  TaskSplitTable& splits_;
  ITaskSplitRuns& runs_;
  TimeAnalysis& analysis_;
  LevellingOptions options_;
  const ILevellingPriority* priority_ = nullptr;
  ILevellingHost* host_ = nullptr;
  DefaultLevellingPriority defaultPriority_;
  ILevellingHost defaultHost_;

  bool prepared_ = false;
  LevellingProfiles profiles_;
  // Per resource, its run of shares_: the levelled profiles a unit of it
  // loads (itself and its sub-resources, amounts multiplied down).
  std::vector<std::int32_t> shareStart_;
  std::vector<ProfileShare> shares_;
  std::vector<std::uint32_t> states_;
  LevellingSplitMarks splitMarks_;
  // The priority list: visible tasks in order, and each task's row (-1 hidden).
  std::vector<std::int32_t> rows_;
  std::vector<std::int32_t> rowOf_;
  std::vector<std::uint8_t> visible_;
  std::vector<int> listed_;  // scratch: the visible tasks in task order
  // The kept list: each task's key at the last list, whether it was
  // listed, the tasks whose results were written since (keys may differ).
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint8_t> wasVisible_;
  std::vector<std::int32_t> staleKeys_;
  // The tasks whose states changed since the last list, and scratch of the
  // tasks the kept list looks at again.
  std::vector<std::int32_t> listTouched_;
  std::vector<std::int32_t> listChanged_;
  // The tasks whose dates a carried-forward recalculation moved since the
  // last list (their keys may move unlike the others').
  std::vector<std::int32_t> listDated_;
  std::vector<std::uint8_t> staleMarks_;
  std::vector<std::int32_t> freshRows_;
  std::vector<std::int32_t> mergedRows_;
  std::vector<PackedRow> freshPacked_;
  std::vector<PackedRow> keptPacked_;
  bool keysKept_ = false;
  std::vector<std::int32_t> parentOf_;  // -1: no summary
  bool anyParent_ = false;
  // Tasks loaded provisionally since the last settling (may repeat).
  std::vector<std::int32_t> provisional_;
  // Per task: it takes part itself (not a summary, monitor or hammock).
  std::vector<std::uint8_t> normalOrMilestone_;
  // Per task, read from its record when the run starts (no run changes
  // them): kMaySplit, it may be split; kAssigned, it has assignments;
  // kStarted, it has an actual start.
  static constexpr std::uint8_t kMaySplit = 1;
  static constexpr std::uint8_t kAssigned = 2;
  static constexpr std::uint8_t kStarted = 4;
  std::vector<std::uint8_t> taskTraits_;
  // Per task, the levelled profiles its assignments load, as fit-memory
  // bits (profile p: bit p % 64).
  std::vector<std::uint64_t> profileBits_;
  std::uint64_t ProfileBits(int task) const { return profileBits_[static_cast<std::size_t>(task)]; }
  bool MaySplit(int task) const { return (taskTraits_[static_cast<std::size_t>(task)] & kMaySplit) != 0; }
  bool IsAssigned(int task) const { return (taskTraits_[static_cast<std::size_t>(task)] & kAssigned) != 0; }
  bool IsStarted(int task) const { return (taskTraits_[static_cast<std::size_t>(task)] & kStarted) != 0; }
  // The used profiles' bookkeeping: tasks in the order their load went in,
  // whether it is in, the dates it went in at, and whether the placement
  // clipped it to the supply.
  std::vector<std::int32_t> loadOrder_;
  std::vector<std::uint8_t> loaded_;
  std::vector<std::int32_t> loadStamp_;  // position of the task's live entry
  std::vector<std::uint8_t> clipped_;
  std::vector<std::int32_t> loadedStart_;
  std::vector<std::int32_t> loadedFinish_;
  // LoadSpan at the dates the load went in at.
  std::vector<std::int32_t> loadedFrom_;
  std::vector<std::int32_t> loadedTo_;
  // Per block of 1 << kLoadBlockShift periods, the positions in loadOrder_ of
  // the entries whose spans reach it (an entry may be listed more than once
  // or no longer reach the block; every live entry is listed under each
  // block its span reaches), so that the used quantities of a few periods
  // are worked out again from the loads that reach them alone.
  static constexpr int kLoadBlockShift = 6;
  std::vector<std::vector<std::int32_t>> loadBlocks_;
  std::vector<std::int32_t> loadGathered_;
  LevellingFitMemory fitMemory_;
  // Every task's dates, durations and progress as the records hold them,
  // so that the delay step passes over the tasks beyond the horizon, and
  // tests the others, without reading their records (written where the
  // step moves a task, noted again where the recalculation writes them).
  static constexpr std::uint8_t kNotedStarted = 1;   // it has an actual start
  static constexpr std::uint8_t kNotedFinished = 2;  // it has an actual finish
  static constexpr std::uint8_t kNotedNormal = 4;    // a normal task
  // Beside them, in the same line so that one read serves the step's test
  // of the task: what the sliding test keeps of its load (SlideEntry) and
  // the profiles its assignments load (ProfileBits).
  static constexpr std::int32_t kNoNotedView = -1;
  struct alignas(64) NotedTask {
    std::int32_t start = 0;
    std::int32_t finish = 0;
    std::int32_t calculatedDuration = 0;
    std::int32_t remainingDuration = 0;
    std::uint8_t progress = 0;
    std::uint8_t slideKind = 0;  // kSlideUnknown
    // The durations the slide load was worked out for.
    std::int32_t slideCalculatedDuration = 0;
    std::int32_t slideRemainingDuration = 0;
    // Its load per profile: slideLoadSets_ from slideLoadId * Count().
    std::int32_t slideLoadId = -1;
    // Its working time as the analysis' data holds it (TaskView), which
    // only a whole calculation changes; kNoNotedView while not noted.
    std::int32_t calendarSet = kNoNotedView;
    std::int32_t firstGap = 0;
    std::int32_t gapCount = 0;
    // Bit p: the load on profile p is not 0 (the first kMaskedProfiles).
    std::uint64_t slideLoadedMask = 0;
    std::uint64_t profileBits = 0;
  };
  void NoteTask(int task);
  std::vector<NotedTask> noted_;
  static_assert(sizeof(NotedTask) == 64, "one line per task");
  // Scratch of the delay step: bit r, the task of row r is tested.
  std::vector<std::uint64_t> delayRows_;
  // Bit t: task t is unplaced and takes part itself; kept from the states
  // through listTouched_ (every task again when not kept).
  std::vector<std::uint64_t> unplacedBits_;
  bool unplacedBitsKept_ = false;
  // The delay step's tasks that did not fit at its end, those that became
  // unplaced since, and scratch; with delayWalkAll_ every unplaced task is
  // looked at.
  std::vector<std::int32_t> delayPending_;
  std::vector<std::int32_t> delayAgain_;
  std::vector<std::int32_t> delayNext_;
  std::vector<std::uint8_t> delayMark_;
  bool delayWalkAll_ = true;
  void UpdateUnplacedTasks();
  void NoteStartsOfEveryTask();
  // The unplaced tasks that ask for something (demandIn_), listed under
  // the blocks of 1 << kDemandBlockShift periods their views reach: every one
  // under each block its view reaches, an entry repeated or stale (no
  // longer listed, or reaching the block no more) now and then, passed
  // over and dropped when its block is read; every list is made afresh
  // when the stale entries outgrow the listed tasks.
  static constexpr int kDemandBlockShift = 6;
  std::vector<std::vector<std::int32_t>> demandBlocks_;
  std::size_t demandBlockEntries_ = 0;
  std::size_t demandListedCount_ = 0;
  // Scratch: bit t, task t reaches the periods the demand works out.
  std::vector<std::uint64_t> demandGathered_;
  void NoteDemandBlocks(int task);
  // Drops the block's entries that no longer belong there.
  void PruneDemandBlock(std::size_t block);
  void RebuildDemandBlocks();
  // The demand's reading of each task's record, read again only where the
  // record was written since (demandTouched_; every record when
  // demandAllTouched_): its finish, whether its load asks for anything,
  // and the periods it may touch.
  struct DemandView {
    std::int32_t finish = 0;
    std::int32_t first = 0;
    std::int32_t last = -1;
    // Where its Normal loads start (the data date for a started task).
    std::int32_t loadStart = 0;
    bool asks = false;
  };
  // Per task, for the demand: what it adds in each working period it
  // covers when all its loads are Normal (kDemandTermsNormal), as the terms
  // VisitLoad adds there in its order (demandTerms_ from demandTermStart_);
  // other tasks go through VisitLoad (kDemandTermsOther); not yet looked at
  // (kDemandTermsUnknown). Assignments do not change during a run.
  static constexpr std::uint8_t kDemandTermsUnknown = 0;
  static constexpr std::uint8_t kDemandTermsNormal = 1;
  static constexpr std::uint8_t kDemandTermsOther = 2;
  struct DemandTerm {
    std::int32_t profile;
    double quantity;
  };
  std::vector<std::uint8_t> demandTermsKind_;
  std::vector<std::int32_t> demandTermStart_;
  std::vector<std::int32_t> demandTermCount_;
  std::vector<DemandTerm> demandTerms_;
  // Finds the task's terms once (sets its kind).
  void FindDemandTerms(int task);
  // Adds a kDemandTermsNormal task's terms to the demand (or used)
  // profiles over its working periods from loadStart to finish within
  // from..to.
  void AddNormalTermsIn(int task, int loadStart, int finish, int from, int to, bool demand);
  std::vector<DemandView> demandViews_;
  // The tasks whose records or states changed since the last demand.
  std::vector<std::int32_t> demandTouched_;
  bool demandAllTouched_ = true;
  // Kept between cycles: which tasks the demand holds, the latest finish
  // of any view and the last period any of them may touch.
  std::vector<std::uint8_t> demandIn_;
  std::int32_t viewFinishMax_ = 0;
  std::int32_t demandReach_ = -1;
  bool DemandListed(int task) const;
  // The task's state changed: noted for the cycle state and the demand.
  void NoteStateChanged(int task) {
    cycleTouched_.push_back(task);
    demandTouched_.push_back(task);
    laterTouched_.push_back(task);
    listTouched_.push_back(task);
  }
  // The run works out the demand as far as the search needs it (no level
  // supply below 0, which would make periods without load overloaded).
  bool windowedDemand_ = false;
  bool wholePlanWalks_ = false;
  // Scratch: a task's load per profile over [loadFirst_, loadLast_].
  std::vector<double> loadScratch_;
  std::vector<double> periodScratch_;
  std::vector<std::int32_t> stack_;
  // The delay step's per-period answers for one task: its load per profile
  // in a working period, and per period whether it is too full (valid where
  // the stamp is the current one).
  static constexpr std::size_t kMaskedProfiles = 64;
  static constexpr std::uint8_t kSlideUnknown = 0;
  static constexpr std::uint8_t kSlideWhole = 1;
  static constexpr std::uint8_t kSlideLoaded = 2;
  // The distinct slide loads of the run, Count() values each, numbered in
  // the order they were first met: tasks asking the same load share one
  // (bytes alike; found through an open-addressed table of their numbers,
  // -1 empty), so that the answers are found by the number.
  std::vector<double> slideLoadSets_;
  std::vector<std::int32_t> slideLoadSlots_;
  std::vector<double> slideLoadScratch_;
  // The number of the task's load as it is now.
  std::int32_t InternSlideLoad();
  const double* slideLoad_ = nullptr;
  std::int32_t slideLoadId_ = -1;
  std::uint64_t slideLoadedMask_ = 0;
  // Per-period answers of a delay step, shared by the tasks that ask the
  // same load per period on the same working time (valid where the stamp
  // is the set's present one).
  struct SlideAnswers {
    std::int32_t loadId = -1;
    bool loaded = false;
    const CalendarSetWords* set = nullptr;
    const SplitPair* gaps = nullptr;
    int gapCount = 0;
    // The delay step (overStamp_) the answers belong to; 0 none.
    std::uint32_t step = 0;
    // Per period its stamp and answer in one word (stamp * 2 + too full),
    // read at once; the stamp stays below kSlideStampEnd.
    std::vector<std::uint32_t> answerOf;
    std::uint32_t stamp = 0;
  };
  static constexpr std::size_t kSlideAnswerSets = 16;
  static constexpr std::uint32_t kSlideStampEnd = 0x80000000U;
  std::vector<SlideAnswers> slideAnswers_;
  // Per slide load, the set its answers went into last (-1 none): looked
  // at first.
  std::vector<std::int32_t> slideAnswersOfLoad_;
  SlideAnswers* slideAnswer_ = nullptr;
  std::size_t slideVictim_ = 0;
  // Per period, valid where the stamp is that of the present delay step.
  std::vector<std::uint32_t> overStampOf_;
  std::vector<std::uint64_t> overfull_;
  std::uint32_t overStamp_ = 0;
  bool slideLoaded_ = false;
  int loadFirst_ = 0;
  int loadLast_ = -1;

  int dataDate_ = 0;
  int axisLength_ = 0;
  int placedCount_ = 0;
  int taskTotal_ = 0;
  int listPosition_ = 0;
  int scanStart_ = 0;
  int horizon_ = 0;
  int latestFinish_ = 0;
  int cycles_ = 0;
  int released_ = 0;
  int carried_ = 0;
  bool cancelled_ = false;
  // Predecessors are looked for in every row of the priority list.
  bool everyRow_ = false;
  bool stalled_ = false;
  std::vector<std::int32_t> savedNudges_;
  std::vector<std::uint8_t> savedMarks_;
  std::vector<TaskSplitRun> savedRuns_;
  std::vector<SplitPair> savedSplits_;
  // The cycle state: per task, then the scan start, horizon and count.
  static constexpr std::size_t kCycleEntry = 6;
  std::vector<std::int32_t> cycleTasks_;
  std::vector<std::int32_t> cycleState_;
  // The placements of the last note without a copy: the end of loadOrder_
  // then, and the entries before it taken off since, by position (one
  // compaction's position being that of the first entry kept after it).
  struct TakenOffLoad {
    std::int32_t task;
    std::size_t position;
  };
  std::size_t cycleLoadEnd_ = 0;
  std::vector<TakenOffLoad> cycleTakenOff_;
  bool cycleLoadsNoted_ = false;
  // The tasks whose records or states the cycle wrote; while no whole
  // calculation ran (cycleTouchedOnly_) only they can differ.
  std::vector<std::int32_t> cycleTouched_;
  bool cycleTouchedOnly_ = false;
  std::vector<std::int32_t> scratchState_;
  std::vector<SplitPair> savedCycleSplits_;
  // The task dates are those of a calculation of the plan as it is now: no
  // levelled start, split or date was written since the last one.
  bool scheduleCurrent_ = false;
  // Since the last calculation only the levelled starts of these tasks
  // were written (splits or anything else: nudgesOnly_ false).
  std::vector<std::int32_t> nudged_;
  bool nudgesOnly_ = false;
  bool wholeRecalculation_ = false;
  // The last calculation was carried forward: the listed tasks' floats are
  // read from the analysis' working data (their records may wait).
  bool resultsInData_ = false;
  // Kept from the states: rewritten for the tasks whose states changed
  // since (every task when it is not of the plan's size).
  std::vector<std::uint32_t> floatsLater_;
  std::vector<std::int32_t> laterTouched_;
  // Counts the tasks whose states went back to unplaced; its value at the
  // last completion of the waiting floats.
  std::uint64_t unplacedAgain_ = 0;
  std::uint64_t unplacedAtCompletion_ = 0;
  ILevellingProgress* window_ = nullptr;
};

// Called per period by the tests and the demand: inline.
inline bool ResourceLeveller::IsWorking(const WorkingTimeView& view, int period) const {
  const WorkingTime& time = analysis_.CalendarSets().Time();
  if (period < 0 || period >= time.End()) return false;
  if (view.set != nullptr && ((time.Word(*view.set, period >> 6) >> (period & 63)) & 1U) != 0) return false;
  for (int g = 0; g < view.gapCount; ++g) {
    const SplitPair& gap = view.gaps[g];
    if (period <= gap.PauseDate) break;  // gaps are sorted
    if (period < gap.ResumeDate) return false;
  }
  return true;
}

}  // namespace quel
