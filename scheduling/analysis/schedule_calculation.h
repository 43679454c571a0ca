#pragma once
// The critical-path calculation of one plan on its working data
// (schedule_data.h): the set-up pass, the forward pass, the backward pass
// (with its just-in-time form), the float pass with the as-late-as-possible
// delay, and afterwards the link floats and critical marks.
//
// The calculation keeps no state between calls beyond the working data it
// is given: every pass resets what it uses, so a call without the set-up
// pass goes on from what the previous call left. The passes are plain loops
// over the order kept in the working data (ScheduleData::order, built here
// by depth-first walks on an explicit stack when it is not current); a link
// that closes a loop (possible only in a damaged plan) is found when the
// order is built, passed over by every pass that meets it, counted in
// ScheduleData::LoopLinks, and the calculation goes on. Nothing is
// allocated once the working data has reached its size.
#include <algorithm>
#include <cstdint>

#include "scheduling/calendars/calendar_set_table.h"
#include "scheduling/analysis/schedule_data.h"

#if defined(__GNUC__)
#define QUEL_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define QUEL_ALWAYS_INLINE inline
#endif

// A lambda kept inside the pass that calls it: left to itself the compiler
// may call it from the large pass loops, and a lambda of its own in a
// function built for several processors is compiled for the least of them.
#if defined(__GNUC__)
#define QUEL_ALWAYS_INLINE_LAMBDA __attribute__((always_inline))
#else
#define QUEL_ALWAYS_INLINE_LAMBDA
#endif

// Loops that count working periods on every task and link: a copy for
// processors with a population-count instruction beside the portable one,
// the copy chosen when the program loads. Clang (the fuzz build) keeps the
// portable copy alone: it names the chosen copy apart from the function, so
// callers in other sources that see the plain declaration would not link.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QUEL_PROCESSOR_CLONES [[gnu::target_clones("popcnt", "default")]]
#else
#define QUEL_PROCESSOR_CLONES
#endif

namespace quel {

// Mode bits of a calculation.
inline constexpr int kScheduleSetUp = 1;
inline constexpr int kScheduleForward = 2;
inline constexpr int kScheduleBackward = 4;    // just-in-time form first, outside risk runs
inline constexpr int kScheduleFloats = 8;      // and the as-late-as-possible re-run
inline constexpr int kScheduleNoRefresh = 16;  // read by the driver: no task-list refresh
inline constexpr int kScheduleFullMode = 15;
inline constexpr int kScheduleRiskMode = 31;

class ScheduleCalculation {
 public:
  // Works single tasks' steps again (partial_recalculation.h).
  friend class PartialRecalculation;

  ScheduleCalculation(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings);

  // Runs the passes of the mode. True when a calendar walk ran out of the
  // time axis (the tasks concerned carry warning bit 1 or 2).
  bool Run(int mode);

  // After the passes (and the summary roll-ups): link floats unless this is
  // a risk iteration under a float criticality method, then the critical
  // marks.
  void MarkCriticalTasks(bool riskIteration);
  // Every predecessor half's relative float from the date the forward pass
  // left in it, copied to its twin.
  void ComputeLinkFloats();
  // Marks the task and, through its driving links, its predecessors
  // critical (the longest path back from it).
  void MarkDrivingPath(int task);
  // Marks the summary and its ancestors critical.
  void MarkSummaryChainCritical(int summary);
  // Builds the passes' order of the working data now (Run builds it when it
  // is not current).
  void BuildOrder();
  // Lets a backward pass that computes the floats on its way leave the
  // deferred results (free floats, elapsed durations), which the readers
  // of a kept risk iteration do not take, for CompleteFreeFloats.
  void SetFreeFloatsLater(bool later) { freeFloatsLater_ = later; }
  // Whether the last Run left them so.
  bool FreeFloatsLeft() const { return freeFloatsLeft_; }
  // The deferred results such a Run left, from the dates it left (nothing
  // else changed since); on a calculation with the same data and settings.
  void CompleteFreeFloats();

 private:
  // The fixed fields of a task of the working data, whose tables keep their
  // places while a calculation lives.
  const FixedTaskFields& Fixed(const ScheduleTask& task) const { return fixedRows_[&task - taskRows_]; }
  // Its inputs, likewise.
  QUEL_ALWAYS_INLINE const TaskInputFields& In(const ScheduleTask& task) const { return inputRows_[&task - taskRows_]; }
  // The free floats of a task, once TakeFreeFloats gave the column.
  QUEL_ALWAYS_INLINE DeferredTaskResults& Deferred(const ScheduleTask& task) const {
    return deferredRows_[&task - taskRows_];
  }
  // Makes the working data's column of free floats (ScheduleData::deferred)
  // for the steps that write them.
  void TakeDeferred() {
    if (deferredRows_ == nullptr) deferredRows_ = data_.WriteDeferred();
  }
  // The walk cursors of a task of the working data, sized by ReadyWalk.
  WalkCursor& Cursor(const ScheduleTask& task) const {
    return data_.cursors[static_cast<std::size_t>(&task - taskRows_)];
  }
  // ---- Walks on the axis, warnings on the task they place -----------------
  // The views note whether every period works, so that each walk on them
  // tells plain arithmetic by one flag.
  WorkingTimeView TaskView(const ScheduleTask& task) const {
    const CalendarSetWords* set = sets_.Set(Fixed(task).CalendarSet);
    return WorkingTimeView{set, data_.gaps.data() + Fixed(task).FirstGap, Fixed(task).GapCount,
                           Fixed(task).GapCount == 0 && (set == nullptr || set->allWorking)};
  }
  WorkingTimeView SetView(int set) const {
    const CalendarSetWords* words = sets_.Set(set);
    return WorkingTimeView{words, nullptr, 0, words == nullptr || words->allWorking};
  }
  // A view of plain periods (a lag without calendar).
  static WorkingTimeView PlainView() { return WorkingTimeView{nullptr, nullptr, 0, true}; }
  // The calendars of a link's lag; false when it has none (plain periods).
  bool LagView(const ScheduleLink& link, const ScheduleTask& successor, const ScheduleTask& predecessor,
               WorkingTimeView& view) const {
    switch (link.LagSet) {
      case kLagNoCalendar:
        return false;
      case kLagSuccessorCalendars:
        view = SetView(Fixed(successor).CalendarSet);
        return true;
      case kLagPredecessorCalendars:
        view = SetView(Fixed(predecessor).CalendarSet);
        return true;
      default:
        view = SetView(link.LagSet);
        return true;
    }
  }
  // On a view where every period works and nothing is split, walks and
  // counts inside the axis are plain arithmetic, done here without a call;
  // the rest, the axis' edges included, is the calendar walks' own.
  static bool EveryPeriodWorks(const WorkingTimeView& view) { return view.everyPeriodWorks; }
  // Most walks of one period start on a working period of a calendar
  // without gaps (a date the passes placed before): that period itself,
  // told by one bit, without a walk.
  bool StartsOnWorkingPeriod(const WorkingTimeView& view, int t) const {
    return view.gapCount == 0 && view.set != nullptr && t > 0 && t < axisEnd_ && time_.Works(*view.set, t);
  }
  int WalkForward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
    if (n > 0 && EveryPeriodWorks(view)) {
      const int from = t < 0 ? 0 : t;
      if (from < axisEnd_ && n <= axisEnd_ - from) return from + n - 1;
    } else if (n == 1 && StartsOnWorkingPeriod(view, t)) {
      return t;
    }
    return WalkForwardOnCalendar(view, t, n, placed);
  }
  int WalkBackward(const WorkingTimeView& view, int t, int n, ScheduleTask& placed) {
    if (n > 0 && EveryPeriodWorks(view)) {
      const int from = t < axisEnd_ ? t : axisEnd_ - 1;
      if (from >= n) return from - n + 1;
    } else if (n == 1 && StartsOnWorkingPeriod(view, t)) {
      return t;
    }
    return WalkBackwardOnCalendar(view, t, n, placed);
  }
  QUEL_ALWAYS_INLINE int CountWorking(const WorkingTimeView& view, int a, int b) const {
    if (EveryPeriodWorks(view)) {
      const int last = axisEnd_ - 1;
      return std::clamp(b, -1, last) - std::clamp(a, -1, last);
    }
    return time_.CountWorking(view, a, b);
  }
  // The working periods up to and including b on a view without gaps:
  // there CountWorking(view, a, b) is WorkingUpTo(view, b) -
  // WorkingUpTo(view, a), so that spans measured from one date count it
  // once.
  QUEL_ALWAYS_INLINE int WorkingUpTo(const WorkingTimeView& view, int b) const {
    b = std::clamp(b, -1, axisEnd_ - 1);
    return EveryPeriodWorks(view) ? b + 1 : time_.WorkingBefore(view.set, b + 1);
  }
  int WalkForwardOnCalendar(const WorkingTimeView& view, int t, int n, ScheduleTask& placed);
  int WalkBackwardOnCalendar(const WorkingTimeView& view, int t, int n, ScheduleTask& placed);

  // ---- Set-up pass ---------------------------------------------------------
  // `initialDates`: each task's initial dates too (SetUpInitialDates).
  void SetUpConstraints(bool initialDates);
  void SetUpInitialDates();
  void SetUpInitialDates(ScheduleTask& task);
  // The same, inlined into the set-up pass (the per-task steps of the
  // passes are inlined where the passes run them; partial recalculation
  // calls the functions above).
  inline void SetUpInitialDatesInPass(ScheduleTask& task, const WorkingTimeView& view, const TaskBounds& bounds);

  // ---- The kept order (pass_order.cpp) ------------------------------------
  void RecordForwardWalk();
  // The backward pass's walk; `monitorsDone`: monitor tasks are not walked
  // (their cursors stand at the end, as the set-up pass leaves them).
  void RecordBackwardWalk(std::vector<PassStep>& steps, bool monitorsDone);
  // With `backward`, also the backward walk's steps (a plan without monitor
  // tasks).
  void RecordFloatWalk(std::vector<PassStep>* backward);
  // The forward and backward steps by a topological sort; false where the
  // walks must build the order (pass_order_sort.cpp).
  bool SortOrder();
  bool SortOrderSide(bool forward, std::vector<PassStep>& steps);
  // The kept sorted order mended for the tasks whose blocks changed and the
  // link halves whose active mark alone changed (PassOrder::changedTasks,
  // changedHalves); false where it cannot be
  // mended in place and must be built again (pass_order_repair.cpp).
  bool RepairOrder();
  bool RepairOrderHalf(int half);
  // The owner's steps of one pass rebuilt from its block as it is now;
  // false when the task named by `checkedHalf` (a half of that block
  // switched on or new, -1 none) comes later in the pass.
  bool RepairTaskSteps(int owner, bool forward, int checkedHalf = -1);
  bool PlaceEnteringTask(int owner, bool forward, const std::vector<PassStep>& fresh);
  // A loop step's bookkeeping, the same in every pass.
  void PassLoopStep(const PassStep& step);

  // ---- Forward pass ----------------------------------------------------------
  void ForwardPass();
  // The link half `half` of task x's predecessors.
  void ApplyForwardLink(int x, int half);
  // ApplyForwardLink for a finish-to-start link without lag between tasks
  // that link through their finish and start (most links of most plans),
  // where no spent lag can count: the period after the predecessor's
  // finish, with no walk. False, nothing done, for any other link.
  // `retained`: the settings' RetainedLogic, taken once per pass; `asked`:
  // the half's place in ScheduleData::linkFloats.
  bool ApplyPlainForwardLink(ScheduleTask& task, const ScheduleTask& predecessor, const ScheduleLink& link,
                             std::int32_t& asked, bool retained) const {
    if (link.Kind != kLinkFinishToStart || link.Lag != 0 || predecessor.SchedType == kTaskStartMilestone ||
        task.SchedType == kTaskFinishMilestone || (retained && predecessor.IsFinished()))
      return false;
    const int date = predecessor.ScheduledFinish + 1;
    task.EarlyStart = std::max(task.EarlyStart, date);
    asked = date;
    return true;
  }
  // ApplyForwardLink for a summary's entry naming its child (the child
  // starts no earlier than the summary) or a child's entry naming its
  // summary (the summary finishes no earlier than the child); false,
  // nothing done, for the other kinds.
  bool ApplyHierarchyForwardLink(ScheduleTask& task, const ScheduleTask& predecessor, const ScheduleLink& link,
                                 std::int32_t& asked) const {
    if (link.Kind == kLinkParentEntry) {
      const int base = std::max(predecessor.EarlyStart, predecessor.NudgeBound);
      asked = base;
      task.EarlyStart = std::max(task.EarlyStart, base);
      if (task.SchedType == kTaskFinishMilestone) task.EarlyFinish = std::max(task.EarlyFinish, base - 1);
      return true;
    }
    if (link.Kind != kLinkChildEntry) return false;
    const int base =
        predecessor.SchedType == kTaskStartMilestone ? predecessor.ScheduledStart : predecessor.ScheduledFinish;
    asked = base;
    // A fixed finish is not moved by links that push the finish (a summary's
    // fixed start does not fix its finish).
    const bool finishFixed = task.Constraint == kConstraintMustFinishOn ||
                             (task.Constraint == kConstraintMustStartOn && task.TaskType != kTaskSummary);
    if (!finishFixed) task.EarlyFinish = std::max(task.EarlyFinish, base);
    return true;
  }
  int ForwardPredecessorStart(const ScheduleTask& x, const ScheduleTask& p, bool startToFinish);
  void ComputeForwardDates(int x);
  inline void ComputeForwardDatesInPass(int x);
  void ComputeSummaryEarlyStart(ScheduleTask& x);

  // ---- Plain tasks of the forward and set-up passes ---------------------------
  // Bit s set: every period of calendar set s works (the empty set, 0,
  // among them), for the first 64 sets; taken once per pass. A set not
  // known (the table not built since a set was added) counts as not.
  std::uint64_t AllWorkingSets() const {
    std::uint64_t sets = 1;
    const int count = sets_.IsBuilt() ? std::min(sets_.SetCount(), 64) : 0;
    for (int s = 1; s < count; ++s)
      if (sets_.Set(s)->allWorking) sets |= std::uint64_t{1} << s;
    return sets;
  }
  // Whether the task's view works every period (TaskView(task)
  // .everyPeriodWorks), given AllWorkingSets().
  bool EveryPeriodWorksFor(const ScheduleTask& task, std::uint64_t allWorkingSets) const {
    if (task.PlainCalendarSet != kNoPlainSet) return ((allWorkingSets >> task.PlainCalendarSet) & 1u) != 0;
    const std::int32_t set = Fixed(task).CalendarSet;
    if (static_cast<std::uint32_t>(set) < 64) return ((allWorkingSets >> set) & 1u) != 0 && Fixed(task).GapCount == 0;
    const CalendarSetWords* const words = sets_.Set(set);
    return (words == nullptr || words->allWorking) && Fixed(task).GapCount == 0;
  }
  // The common task of a plain plan on a view where every period works: a
  // normal task with a duration, neither started nor fixed nor nudged, not
  // compressed to its finish. Its links from normal tasks and its leave
  // step are arithmetic there, done without the general steps' tests.
  inline bool IsPlainTaskForward(const ScheduleTask& task, std::uint64_t allWorkingSets) const;
  // The plain task's leave step, `early` its early start from its links;
  // false, nothing done, at the axis' edges (the general step then).
  inline bool PlaceTaskForward(ScheduleTask& task, int early) const;
  // The set-up of a task without constraint, progress or gaps, with a
  // predecessor, on a view where every period works, once its fields are
  // reset: its type and initial dates at the data date, as the general
  // set-up gives them. `dataDate` lies inside the axis, past its first
  // periods; false, nothing done, for any other task.
  inline bool SetUpPlainTask(ScheduleTask& task, int dataDate, std::uint64_t allWorkingSets) const;

  // ---- Backward pass ---------------------------------------------------------
  void BackwardPass(bool justInTime, const std::vector<PassStep>& steps);
  void SetInitialLateDates(ScheduleTask& x);
  // The per-task steps inlined into the pass take the task's view from it:
  // each step would build the same one again.
  inline void SetInitialLateDatesInPass(ScheduleTask& x, const WorkingTimeView& view);
  inline int InitialLateFinishInPass(ScheduleTask& x, const WorkingTimeView& view);
  // Tasks whose late start waits for their leave step (backward_pass.cpp):
  // whether the pass may leave any so, whether this one is, and its late
  // start there.
  bool LateStartsAtLeave() const;
  inline bool LateStartAtLeave(const ScheduleTask& x, const WorkingTimeView& view) const;
  inline void ComputeLateStartAtLeave(ScheduleTask& x, const WorkingTimeView& view);
  static constexpr std::int32_t kLateStartOpen = INT32_MAX;
  void ApplyBackwardLink(int x, const ScheduleLink& link, bool justInTime);
  // ApplyBackwardLink for a finish-to-start link without lag, as
  // ApplyPlainForwardLink takes them; false, nothing done, for the others.
  // `justInTimeCategory`: the links of the category that meet their
  // successors' scheduled dates in a just-in-time pass, -1 in another pass;
  // `usedScheduledDates` is set when this link did.
  bool ApplyPlainBackwardLink(ScheduleTask& task, const ScheduleTask& successor, const ScheduleLink& link,
                              bool retained, int justInTimeCategory, bool& usedScheduledDates) const {
    if (link.Kind != kLinkFinishToStart || link.Lag != 0 || task.SchedType == kTaskStartMilestone ||
        successor.SchedType == kTaskFinishMilestone || (retained && task.IsFinished()))
      return false;
    const bool scheduledDates = link.Category == justInTimeCategory;
    usedScheduledDates |= scheduledDates;
    task.LateFinish = std::min(task.LateFinish, (scheduledDates ? successor.ScheduledStart : successor.LateStart) - 1);
    if (task.TaskType == kTaskSummary) task.EngineFlags |= kTaskHasFinishSuccessors;
    return true;
  }
  // ApplyBackwardLink for a hierarchy half where it acts as a plain
  // start-to-start (summary to child) or finish-to-finish (child to
  // summary) link: no milestone end turns it, no spent lag can count (a
  // started summary under retained logic), no stretch rule moves the
  // successor's finish. False, nothing done, for any other half.
  inline bool ApplyHierarchyBackwardLink(int x, ScheduleTask& task, ScheduleTask& successor, const ScheduleLink& link,
                                         bool retained, int justInTimeCategory, bool& usedScheduledDates);
  // What a backward pass's links read of the settings, taken once per pass:
  // retained logic; with it the spent-lag rule of start-to-start links
  // (the actual start not used); the category of the links that meet their
  // successors' scheduled dates in a just-in-time pass, -1 in another pass.
  struct BackwardLinkRules {
    bool retained = false;
    bool spentLag = false;
    int justInTimeCategory = -1;
  };
  // ApplyBackwardLink for a link (not a hierarchy half) that is plain
  // arithmetic on its successor's date: any type but start-to-finish, a lag
  // without calendar or none, no spent-lag or stretch rule that walks.
  // False, nothing done, for the others.
  inline bool ApplyArithmeticBackwardLink(ScheduleTask& task, const ScheduleTask& successor, const ScheduleLink& link,
                                          const BackwardLinkRules& rules, bool& usedScheduledDates);
  void ComputeBackwardDates(ScheduleTask& x);
  inline void ComputeBackwardDatesInPass(ScheduleTask& x, const WorkingTimeView& view);
  // The latest date a link of type 0-3 allows its predecessor x, from the
  // successor's date `base` (start for SS and FS, finish for SF and FF).
  int BackwardRuleDate(int type, int base, int lag, bool lagCalendar, const WorkingTimeView& lagView, ScheduleTask& x);

  // ---- Successor walk (successor_walk.h) ------------------------------------------
  // The depth-first walk from `root` that orders the backward and float
  // passes: a task is left only after every successor it waits for
  // (pending, not a hammock, not a summary busy with its children) was
  // left. children(x) runs each time x's cursor stands on an entry naming
  // one of its children (the first time before any child is walked),
  // apply(x, half) for every active link whose successor it does not walk
  // into (hammocks included), loop(x, half) for an active link closing a
  // loop, leave(x) once x's links are through (a summary that goes back to
  // a waiting child is not left yet).
  template <typename Pending, typename Children, typename Apply, typename Leave, typename Loop>
  void WalkSuccessors(int root, Pending pending, Children children, Apply apply, Leave leave, Loop loop);

  // ---- Float pass --------------------------------------------------------------
  void FloatPass();
  // The free-float limits of a task's successor links: the least date its
  // start links allow and the least its finish links allow.
  struct FreeFloatBounds {
    std::int32_t limits[2] = {INT32_MAX, INT32_MAX};
    unsigned sides = 0;  // bit 0: a start link was taken, bit 1: a finish link
  };
  // The common task of a plain plan, on a view where every period works:
  // a normal task with a duration, neither started nor constrained nor a
  // summary's child, FS links without lag. Its links and its leave step
  // with the floats are arithmetic there, done without the general steps'
  // tests; false, nothing done, for any other (the general step then).
  inline bool ApplyPlainTaskBackwardLink(ScheduleTask& task, const ScheduleTask& successor, const ScheduleLink& link,
                                         int justInTimeCategory, bool retained, FreeFloatBounds* bounds);
  inline bool LeavePlainTaskWithFloats(ScheduleTask& task, const FreeFloatBounds& bounds);
  // The same task told at its first link step, given AllWorkingSets(): its
  // run of plain links is then taken in one loop, its late finish and
  // free-float limit in hand, and its leave step right after.
  inline bool IsPlainTaskBackward(const ScheduleTask& task, std::uint64_t allWorkingSets) const;
  // SetInitialLateDatesInPass, on a view where every period works, for a
  // normal task with a duration, neither started nor fixed nor always
  // critical: arithmetic inside the axis, `endBound` the project end or
  // the axis' last period where that comes first. False, nothing done, at
  // the axis' start or for any other task.
  inline bool SetPlainInitialLateDates(ScheduleTask& task, int endBound) const;
  // The leave step of such a task once its links are through: its late
  // dates from `lateFinish` and `startBound` (the latest late start its
  // links allow), its floats from them and `bounds`. After a run of plain
  // finish-to-start links alone the late start the links allow is open
  // (kLateStartOpen): the initial one is never earlier than the one the
  // late finish gives. False, nothing done, at the axis' start.
  inline bool PlaceTaskBackward(ScheduleTask& task, int lateFinish, int startBound, const FreeFloatBounds& bounds);
  // Whether an ordinary backward pass may compute the floats as it leaves
  // each task, the float pass then having nothing left to do: the floats
  // asked, no "As late as possible" delay, no monitor task, and a sorted
  // order (no loop).
  bool FloatsInBackwardPass() const;
  // In a plan with summaries: the task's floats from its own dates and
  // links, its parent's free floats left out; then, once every task has
  // them, the parents' taken in. False, nothing done, where a parent comes
  // after its child in the table.
  inline void ComputeOwnFloatsInPass(ScheduleTask& task, const WorkingTimeView& view,
                                     const FreeFloatBounds* bounds = nullptr);
  bool TakeParentFreeFloats();
  // FloatPass where no "As late as possible" delay moves a date and every
  // summary comes before its children in the table.
  void FloatPassInTableOrder();
  // `freeFloats` off: the total floats and calculated duration alone, the
  // deferred results (free floats, elapsed duration) left (no "As late as
  // possible" delay may read the free ones then).
  void ComputeFloats(int x, bool delayAsLateAsPossible, bool freeFloats = true);
  inline void ComputeFloatsInPass(int x, bool delayAsLateAsPossible, bool freeFloats);
  // The working periods of the task's progress up to the data date.
  inline int ElapsedDurationOf(const ScheduleTask& task, const WorkingTimeView& view, bool milestone) const;
  // The same given the task and its view; `bounds`: its successor links'
  // free-float limits, taken by the pass on its way (null: from its links).
  inline void ComputeFloatsInPass(ScheduleTask& task, const WorkingTimeView& view, bool delayAsLateAsPossible,
                                  bool freeFloats, const FreeFloatBounds* bounds = nullptr);
  // Takes in the free-float limit of one successor link (active, not a
  // hierarchy half, its successor not a hammock).
  inline void AddFreeFloatLimit(FreeFloatBounds& bounds, ScheduleTask& task, const ScheduleTask& successor,
                                const ScheduleLink& link);
  // The task's free floats from its own floats, its parent's and its
  // successors' scheduled dates, into `deferred` (Deferred(task)); returns
  // the parent, null when none.
  inline const ScheduleTask* ComputeFreeFloats(ScheduleTask& task, DeferredTaskResults& deferred,
                                               const WorkingTimeView& view, bool milestone);
  // The free floats; fromStart(date) and fromFinish(date) count the working
  // periods from the task's scheduled start and finish to the date.
  template <typename StartSpan, typename FinishSpan>
  inline const ScheduleTask* FreeFloatsOf(ScheduleTask& task, DeferredTaskResults& deferred, bool milestone,
                                          StartSpan fromStart, FinishSpan fromFinish,
                                          const FreeFloatBounds* bounds = nullptr);
  // The same, each span counted on its own (a view with gaps, or one where
  // every period works).
  inline const ScheduleTask* SpannedFreeFloats(ScheduleTask& task, DeferredTaskResults& deferred,
                                               const WorkingTimeView& view, bool milestone,
                                               const FreeFloatBounds* bounds = nullptr);
  // The same where the view has no gaps, given WorkingUpTo of the task's
  // scheduled start and finish.
  inline const ScheduleTask* ComputeFreeFloats(ScheduleTask& task, DeferredTaskResults& deferred,
                                               const WorkingTimeView& view, bool milestone, int startUpTo,
                                               int finishUpTo, const FreeFloatBounds* bounds = nullptr);
  // The latest date a successor link allows its predecessor, from the
  // successor's scheduled dates (no progress, stretch or just-in-time rules).
  int FreeFloatLimit(ScheduleTask& x, const ScheduleLink& link, int type);
  // Working periods between two dates as the link floats measure them: the
  // end excluded (startExcluded false) or the start excluded; dates after
  // the axis count as 0, and on a task's calendars negative ones too.
  inline int LinkFloatDuration(const WorkingTimeView& view, int from, int to, bool startExcluded, bool onTask) const;
  inline int LinkFloatEnd(int date, bool endExcluded) const;

  // ---- Critical marks ------------------------------------------------------------
  // The longest-path walk from a task, skipping tasks already walked since
  // ScheduleData::visited was cleared.
  void WalkDrivingPath(int start);

  // ---- Shared ----------------------------------------------------------------
  // A link's type 0-3 with the milestone ends applied (a start milestone
  // links through its start, a finish milestone through its finish).
  static int AdjustedType(int kind, std::int32_t predecessorType, std::int32_t successorType) {
    int type = kind & 3;
    if (predecessorType == kTaskStartMilestone) type &= ~2;
    if (predecessorType == kTaskFinishMilestone) type |= 2;
    if (successorType == kTaskStartMilestone) type &= ~1;
    if (successorType == kTaskFinishMilestone) type |= 1;
    return type;
  }
  void NoteLoop(int task, int other);
  // Whether the summary the walk stands on goes back to the child on top of
  // the stack: it waits for the summary's start (forward) or late finish
  // (successor walks), which the summary now has (schedule_data.h).
  bool GivesStartToWaitingChild(int summary) const;
  bool GivesFinishToWaitingChild(int summary) const;
  // Before a walk that records the order: the stack reserved, a cursor
  // for every task.
  void ReadyWalk();
  // Asks the cache for the task named by the link half at `index` when it
  // lies before `end`: traversals read it next.
  QUEL_ALWAYS_INLINE void PrefetchLinkTask(int index, int end) const {
#if defined(__GNUC__)
    if (index < end)
      __builtin_prefetch(&data_.tasks[static_cast<std::size_t>(data_.links[static_cast<std::size_t>(index)].Task)]);
#else
    (void)index;
    (void)end;
#endif
  }

  // The passes and the link floats ask nothing of the cache ahead: their
  // steps follow the table closely enough for the processor's own
  // prefetching, and looking ahead in the step list cost more than the
  // misses it saved, at 10,000 tasks as at 50,000.

  ScheduleData& data_;
  const ScheduleTask* const taskRows_;
  const FixedTaskFields* const fixedRows_;
  const TaskInputFields* const inputRows_;
  // Null until TakeFreeFloats.
  DeferredTaskResults* deferredRows_ = nullptr;
  const CalendarSetTable& sets_;
  const WorkingTime& time_;
  // time_.End(), read by every walk.
  const int axisEnd_;
  const ScheduleSettings& settings_;
  int walkFlags_ = 0;
  bool hasAsLateAsPossible_ = false;
  // The set-up pass ran in this calculation, so hasAsLateAsPossible_ and
  // parentAfterChild_ describe every task.
  bool setUpRan_ = false;
  // A backward pass gave a task a parent summary later in the table.
  bool parentAfterChild_ = false;
  // The latest scheduled finish of the tasks but the monitors, when the
  // float pass saw every task's final one (planFinishSeen_).
  std::int32_t latestFinish_ = 0;
  bool planFinishSeen_ = false;
  // The last backward pass applied a link through its successor's
  // scheduled dates (just-in-time form only).
  bool usedScheduledDates_ = false;
  // This calculation runs the float pass; and the last ordinary backward
  // pass computed every task's floats on its way (FloatsInBackwardPass).
  bool floatsAsked_ = false;
  bool floatsDone_ = false;
  bool freeFloatsLater_ = false;
  bool freeFloatsLeft_ = false;
  bool projectEndFixed_ = false;
  std::int32_t projectEnd_ = 0;
};

}  // namespace quel
