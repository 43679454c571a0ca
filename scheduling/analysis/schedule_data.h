#pragma once
// The working data of one time analysis: every task's scheduling fields, the
// link halves, the split gaps and the traversal stacks, in plain arrays
// indexed like the plan's own tables (task i is task i of the plan; link
// half j is record j of the plan's link table). The calculation writes
// nothing else and reads only the calendar sets (calendar_set_table.h, read
// only) and the settings below, so a caller may hold several copies and run
// them apart.
//
// Dates are plan times (0 = none); durations, lags and floats are working
// periods. Field names follow the plan's task record (ScheduledStart and
// ScheduledFinish are the record's Start and Finish).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/records/link_record.h"
#include "model/fields/task_schedule_fields.h"
#include "scheduling/task_split_table.h"

namespace quel {

// What the calculation reads of the plan's settings.
struct ScheduleSettings {
  std::int32_t DataDate = 0;
  // Progress under retained logic; off: progress override.
  bool RetainedLogic = false;
  bool UseActualStartForSS = false;
  // 0 let tasks pushed at their finish stretch, 1 compress where the links
  // allow, 2 keep every task's duration (larger values count as 2).
  int MinimiseStretch = 1;
  // The lag calendar of links whose own code is 0, by link type: -1 none,
  // -2 the successor's calendars, -3 the predecessor's.
  int SSLinkCalType = -3;
  int SFLinkCalType = -3;
  int FSLinkCalType = -2;
  int FFLinkCalType = -2;
  // Links of this category meet their successors' scheduled dates in the
  // just-in-time dates.
  int LinkForJustInTime = 2;
  // 0 total start float, 1 total float, 2 longest path.
  int CriticalityMethod = 0;
  int CriticalFloat = 0;
  int VeryCriticalFloat = 0;
  // Inside a risk run the just-in-time dates are not computed.
  bool RiskAnalysisRunning = false;
  // A hammock with nothing at its finish side ends just before the data
  // date instead of at the plan finish.
  bool MinimiseHammocks = false;

  bool operator==(const ScheduleSettings&) const = default;
};

// Task input flags.
inline constexpr std::uint8_t kTaskIgnored = 0x01;
inline constexpr std::uint8_t kTaskAlwaysCritical = 0x02;
inline constexpr std::uint8_t kTaskCompressToFinish = 0x04;
inline constexpr std::uint8_t kTaskStretchedByHammock = 0x08;
inline constexpr std::uint8_t kTaskHasActivePredecessor = 0x10;
inline constexpr std::uint8_t kTaskHasActiveSuccessor = 0x20;
// A hammock's start (finish) side waits for another hammock (hammock pass).
inline constexpr std::uint8_t kTaskStartFedByHammock = 0x40;
inline constexpr std::uint8_t kTaskFinishFedByHammock = 0x80;

// What ScheduleTask::Progress says of a task's actual dates.
inline constexpr std::uint8_t kTaskStarted = 0x01;
inline constexpr std::uint8_t kTaskFinished = 0x02;

// Task engine flags.
inline constexpr std::uint8_t kTaskHasStartSuccessors = 0x01;
inline constexpr std::uint8_t kTaskHasFinishSuccessors = 0x02;
inline constexpr std::uint8_t kTaskFloatDone = 0x04;
inline constexpr std::uint8_t kTaskFloatStarted = 0x08;      // a summary has its floats for its children
inline constexpr std::uint8_t kTaskEarlyRootFloats = 0x10;   // a summary root's floats came first
inline constexpr std::uint8_t kTaskDurationsCleared = 0x20;  // a finished monitor: durations set to 0
// The hammock chain walk: the hammock is on the walk's stack, or placed.
inline constexpr std::uint8_t kTaskChainOpen = 0x40;
inline constexpr std::uint8_t kTaskChainDone = 0x80;

// What a risk iteration writes of a task, and the type it reads through
// every link beside them; the fields a pass reads of the task at the other
// end of a link come first. What only the loads write of a task lies apart
// (TaskInputFields, FixedTaskFields), so that the working data sets of
// plans loaded alike may read one column of them, what only the set-up,
// the project end, the just-in-time copy or the order's walks read
// (RareTaskFields), what only the walks write (WalkCursor), and the bounds
// of a dated constraint, which few tasks have (TaskBounds).
struct ScheduleTask {
  // ---- Read through links ------------------------------------------------
  std::int8_t TaskType = kTaskNormal;
  // The type the engine schedules by: TaskType, except that a normal task
  // with no remaining duration and no actual start is a finish milestone.
  std::int8_t SchedType = kTaskNormal;
  std::uint8_t Flags = 0;        // kTask... input flags
  std::uint8_t EngineFlags = 0;  // kTask... engine flags
  std::int32_t EarlyStart = 0;
  std::int32_t NudgeBound = 0;
  std::int32_t ScheduledStart = 0;
  std::int32_t ScheduledFinish = 0;
  std::int32_t LateStart = 0;
  std::int32_t LateFinish = 0;
  std::int32_t MandatoryStart = 0;  // fixed start from a "Must" constraint
  std::int32_t RemainingDuration = 0;

  // ---- Results -------------------------------------------------------------
  std::int32_t EarlyFinish = 0;
  std::int32_t TotalFloat = 0;
  std::int32_t TotalStartFloat = 0;
  std::int32_t CalculatedDuration = 0;
  std::int32_t SchedulingWarnings = 0;

  // ---- Engine working fields -------------------------------------------
  std::int32_t ParentSummary = -1;
  std::int8_t Critical = 0;  // 0, 1 critical, 2 very critical
  // The constraint that applies: 0 for an ignored task and for a dated
  // constraint (1 to 8) without a date.
  std::int8_t Constraint = kConstraintNone;
  // What the plain steps' test of a view where every period works reads of
  // the fixed fields, kept beside them by ScheduleData::KeepFixed: the
  // calendar set when below 64 and the task has no gaps, else kNoPlainSet.
  std::uint8_t PlainCalendarSet = 0;
  // Whether the task's inputs hold an actual start and an actual finish
  // (kTaskStarted, kTaskFinished), kept beside them by
  // ScheduleData::KeepInputs: the tests of most steps read no more of them.
  std::uint8_t Progress = 0;

  bool Has(std::uint8_t flag) const { return (Flags & flag) != 0; }
  bool HasEngine(std::uint8_t flag) const { return (EngineFlags & flag) != 0; }
  bool IsStarted() const { return (Progress & kTaskStarted) != 0; }
  bool IsFinished() const { return (Progress & kTaskFinished) != 0; }
};

static_assert(offsetof(ScheduleTask, RemainingDuration) + sizeof(std::int32_t) <= 64,
              "the fields read through links lie within 64 bytes");
static_assert(sizeof(ScheduleTask) <= 64, "each copy holds only what its iterations write");

// The task's fields that only the loads write (and the placing of the
// hammocks, whose actual dates are its results), indexed like the tasks:
// read in place from another working data set where the same
// (ScheduleData::inputs).
struct TaskInputFields {
  // A hammock's are results of its placing.
  std::int32_t ActualStart = 0;
  std::int32_t ActualFinish = 0;
  std::int8_t Stretch = 1;  // the stretch setting, 0 to 2

  bool operator==(const TaskInputFields&) const = default;
};

// The results of a task that no reader of a risk iteration's results
// takes (its free floats and elapsed duration, in the order of
// TaskResultValues), and which such an iteration therefore leaves to the
// store: they lie apart from the task (ScheduleData::deferred), so that
// working data whose calculations never work them out holds none.
struct DeferredTaskResults {
  std::int32_t FreeFloat = 0;
  std::int32_t FreeStartFloat = 0;
  std::int32_t ElapsedDuration = 0;

  bool operator==(const DeferredTaskResults&) const = default;
};

// The task's fields that only the loads write (and the edits of the link
// table), indexed like the tasks: read in place from another working data
// set where the same (ScheduleData::fixed).
inline constexpr std::uint8_t kNoPlainSet = 0xFF;

struct FixedTaskFields {
  std::int32_t FirstLink = 0;
  std::int32_t PredecessorCount = 0;
  std::int32_t SuccessorCount = 0;
  std::int32_t CalendarSet = 0;  // CalendarSetTable id of the task's calendars
  std::int32_t FirstGap = 0;  // the task's run of ScheduleData::gaps
  std::int32_t GapCount = 0;
  std::int32_t OutlineLevel = 0;  // as the last load of every record read it

  bool operator==(const FixedTaskFields&) const = default;
};

// The task's fields that no pass over the network reads, indexed like the
// tasks.
struct RareTaskFields {
  std::int32_t ConstraintDate = 0;
  std::int32_t NudgeDate = 0;
  std::int32_t TargetFinish = 0;  // baseline finish
  std::int32_t JustInTimeStart = 0;
  std::int32_t JustInTimeFinish = 0;

  bool operator==(const RareTaskFields&) const = default;
};

// What the walks that record the passes' order (and the hammocks' chain
// walk) keep of a task while they run: the next predecessor and successor
// half they look at, and the cursor at which a walk last put the task on
// its stack (meeting the task stuck at the same link again means the links
// loop). Only walks use them, so working data whose order is sorted, or
// read from another copy, holds none (ScheduleData::cursors).
struct WalkCursor {
  std::int32_t pred = 0;
  std::int32_t succ = 0;
  std::int32_t pushed = -1;
};

// The bounds a dated constraint (1 to 8) puts on its task, as the set-up
// pass works them out: the start-no-earlier-than and finish-no-later-than
// bounds, 0 none.
struct TaskBounds {
  std::int32_t task = 0;
  std::int32_t EarliestStart = 0;
  std::int32_t LatestFinish = 0;
};

inline bool HasDatedConstraint(std::int32_t constraint) {
  return constraint >= kConstraintStartOn && constraint <= kConstraintMustFinishOn;
}

// The lag calendar of a link half, resolved: a CalendarSetTable id (0 and
// up), or one of these.
inline constexpr std::int32_t kLagNoCalendar = -1;
inline constexpr std::int32_t kLagSuccessorCalendars = -2;
inline constexpr std::int32_t kLagPredecessorCalendars = -3;

// What the passes read of a link half; what they write of it, its float,
// lies apart (ScheduleData::linkFloats), so that working data sets of
// plans loaded alike may read one table of halves between them.
struct ScheduleLink {
  std::int32_t Task = 0;  // the task at the other end
  std::int32_t Lag = 0;
  std::int32_t LagSet = kLagNoCalendar;
  std::int32_t Twin = -1;  // the other half of the link, -1 when missing
  std::uint8_t Kind = 0;   // 0 SS, 1 SF, 2 FS, 3 FF, 4 and 7 hierarchy
  std::uint8_t Category = 0;
  bool Active = false;  // neither switched off nor ignored, and well formed
  // The lag calendar code after the plan default (-1, -2, -3 or n > 0), for
  // the link floats.
  std::int8_t LagCode = -1;

  bool operator==(const ScheduleLink&) const = default;
};

// A child needs only its summary's start (forward) or late finish
// (successor walks), which the summary has once its cursor stands on its
// entries naming its children: those close its lists. A summary reached
// through a link from one of its children while its cursor stands there is
// busy with them: the passes use it with its present dates instead of
// walking into it; and a summary the walks entered for a child waiting so
// goes back to that child as soon as its cursor gets there, instead of
// walking on into its children while the child waits: one of them may lead
// back to the child, which would look like a loop.
//
// Forward: the summary reached through a child's parent entry.
// `cursor` is the predecessor's walk cursor (WalkCursor).
inline bool IsSummaryWaitingForChildren(const ScheduleTask& predecessor, const FixedTaskFields& fixed,
                                        const WalkCursor& cursor, const ScheduleLink& link,
                                        const std::vector<ScheduleLink>& links) {
  return predecessor.TaskType == kTaskSummary && link.Kind == kLinkParentEntry &&
         cursor.pred < fixed.PredecessorCount &&
         links[static_cast<std::size_t>(fixed.FirstLink + cursor.pred)].Kind == kLinkChildEntry;
}

// Successor walks: the summary reached through a child's entry naming it.
inline bool IsSummaryBusyWithChildren(const ScheduleTask& successor, const FixedTaskFields& fixed,
                                      const WalkCursor& cursor, const ScheduleLink& link,
                                      const std::vector<ScheduleLink>& links) {
  return successor.TaskType == kTaskSummary && link.Kind == kLinkChildEntry &&
         cursor.succ < fixed.SuccessorCount &&
         links[static_cast<std::size_t>(fixed.FirstLink + fixed.PredecessorCount + cursor.succ)].Kind ==
             kLinkParentEntry;
}

// One step of a pass along the kept order: the task it works on and what it
// does there (a link half index: apply that link; or one of these).
struct PassStep {
  std::int32_t task = 0;
  std::int32_t what = 0;
};
// The task's dates (forward, backward) or floats with the "As late as
// possible" delay (float pass) once its links are through.
inline constexpr std::int32_t kStepLeave = -1;
// Float pass: a summary's floats before its children's.
inline constexpr std::int32_t kStepEarlyFloats = -2;
// A link closing a loop: `what` is kStepLoop - half; passed over, counted.
inline constexpr std::int32_t kStepLoop = -3;

// A column of the working data that may be read in place by several
// working data sets at once (copies of this one, or of plans loaded alike
// that took one column between them: the passes' order, SharedPassOrder;
// the results the records hold, ShareRecordedResults; the link halves and
// the rare and fixed task fields, SharedWorkerColumns); a write goes to a
// column of its own first (Edit, Keep), so the others keep reading theirs.
template <typename T>
class SharedColumn {
 public:
  SharedColumn() : values_(std::make_shared<std::vector<T>>()) {}

  const std::vector<T>& Values() const { return *values_; }
  operator const std::vector<T>&() const { return *values_; }
  const T* data() const { return values_->data(); }
  std::size_t size() const { return values_->size(); }
  std::size_t capacity() const { return values_->capacity(); }
  bool empty() const { return values_->empty(); }
  const T& operator[](std::size_t i) const { return (*values_)[i]; }
  typename std::vector<T>::const_iterator begin() const { return values_->begin(); }
  typename std::vector<T>::const_iterator end() const { return values_->end(); }

  // The column to write: this one's own, copied first while others read it.
  std::vector<T>& Edit() {
    if (values_.use_count() > 1) values_ = std::make_shared<std::vector<T>>(*values_);
    return *values_;
  }
  // Puts `value` at i unless it is there already, so that a column read
  // by others is copied only for a value of its own.
  const T& Keep(std::size_t i, const T value) {
    if (values_.use_count() > 1) {
      if ((*values_)[i] == value) return (*values_)[i];
      Edit();
    }
    (*values_)[i] = value;
    return (*values_)[i];
  }
  void resize(std::size_t n) {
    if (n != size()) Edit().resize(n);
  }
  // Reads `other`'s values in place from now on.
  void Share(const SharedColumn& other) { values_ = other.values_; }
  // Whether `other` reads the same column.
  bool SharesWith(const SharedColumn& other) const { return values_ == other.values_; }

 private:
  std::shared_ptr<std::vector<T>> values_;
};

using PassSteps = SharedColumn<PassStep>;

class SharedPassOrder;

// The order in which the passes work through the network, kept from one
// calculation to the next while the network is the same (the link blocks,
// the tasks the links name, whether they are active, the summaries'
// entries, the task types; not the logic kinds, which no order depends
// on): the steps of each pass in an order that puts every task after what
// it waits for, so that the passes are plain loops. A topological sort
// builds it; depth-first walks where the links loop or monitor tasks need
// walking (pass_order_sort.cpp). Built by the calculation when not
// current; the loader marks it stale when the network changed.
struct PassOrder {
  PassSteps forward;
  // From the cursors of the set-up pass (monitor tasks done).
  PassSteps backward;
  // After the just-in-time pass, every task's cursor reset; only plans with
  // monitor tasks walk otherwise than `backward`.
  std::vector<PassStep> backwardAgain;
  // Recorded when a float pass first needs them (floatsCurrent): the pass
  // works through the table where no "As late as possible" delay moves a
  // date.
  std::vector<PassStep> floats;
  // The loop steps among `floats`; without monitor tasks `backward` has the
  // same ones.
  std::int32_t floatLoops = 0;
  bool floatsCurrent = false;
  // The hammocks the forward pass meets, and the summaries, in task order.
  std::vector<std::int32_t> hammocks;
  std::vector<std::int32_t> summaries;
  bool hasMonitors = false;
  bool current = false;
  // The last build walked the network instead of sorting it.
  bool walked = false;
  // How often the order was built, and how often mended in place.
  std::int32_t builds = 0;
  std::int32_t repairs = 0;
  // While the order is not current: the link halves whose active mark alone
  // changed since it last was, and the tasks whose link blocks gained or
  // lost logic halves, when nothing else did; empty otherwise.
  std::vector<std::int32_t> changedHalves;
  std::vector<std::int32_t> changedTasks;
  // For the mend's searches, numbered at its first run after a build: by
  // step of `forward` and `backward`, the number of the run of one task's
  // steps it belongs to (non-decreasing; a task entering a pass shares the
  // number of the run before it); by task, the number of its first run, -1
  // where the pass has none.
  std::vector<std::int32_t> forwardRuns;
  std::vector<std::int32_t> backwardRuns;
  std::vector<std::int32_t> forwardRanks;
  std::vector<std::int32_t> backwardRanks;
  bool ranked = false;
  // Where working data sets of plans loaded alike (the copies of a risk
  // run) take one sorted order between them; null: none.
  std::shared_ptr<SharedPassOrder> shared;
  // The sort's working lists, kept for the next build.
  std::vector<std::uint8_t> sortShape;
  std::vector<std::int32_t> sortSplit;
  std::vector<std::int32_t> sortRows;
  std::vector<std::int32_t> sortPairs;
  std::vector<std::int32_t> sortEdges;
  std::vector<std::int32_t> sortFill;
  std::vector<std::int32_t> sortWaiting;
  std::vector<std::int32_t> sortReady;

  // Frees the sort's working lists: for an order that is not expected to
  // be built again (the next build allocates them anew).
  void ReleaseSortLists() {
    for (auto* list : {&sortSplit, &sortRows, &sortPairs, &sortEdges, &sortFill, &sortWaiting, &sortReady})
      std::vector<std::int32_t>().swap(*list);
    std::vector<std::uint8_t>().swap(sortShape);
  }
};

// The results the analysis writes into a task record, in the order of
// ScheduleTask's runs of them, the free floats after them (so that a load
// copies and a store compares them in a few wide steps).
struct TaskResultValues {
  std::int32_t EarlyStart = 0;
  std::int32_t ScheduledStart = 0;
  std::int32_t ScheduledFinish = 0;
  std::int32_t LateStart = 0;
  std::int32_t LateFinish = 0;
  std::int32_t EarlyFinish = 0;
  std::int32_t TotalFloat = 0;
  std::int32_t TotalStartFloat = 0;
  std::int32_t CalculatedDuration = 0;
  std::int32_t SchedulingWarnings = 0;
  std::int32_t FreeFloat = 0;
  std::int32_t FreeStartFloat = 0;
  std::int32_t ElapsedDuration = 0;
  std::int32_t JustInTimeStart = 0;
  std::int32_t JustInTimeFinish = 0;
  bool StretchedByHammock = false;

  bool operator==(const TaskResultValues&) const = default;
};

struct ScheduleData {
  std::vector<ScheduleTask> tasks;
  // Written by the loads alone: read in place from another copy where the
  // same, as `links` is.
  SharedColumn<FixedTaskFields> fixed;
  // The fixed fields of a task of `tasks`.
  const FixedTaskFields& Fixed(const ScheduleTask& task) const {
    return fixed[static_cast<std::size_t>(&task - tasks.data())];
  }
  // Written by the loads alone (and the placing of the hammocks): read in
  // place from another copy where the same, as `fixed` is.
  SharedColumn<TaskInputFields> inputs;
  // The inputs of a task of `tasks`.
  const TaskInputFields& Inputs(const ScheduleTask& task) const {
    return inputs[static_cast<std::size_t>(&task - tasks.data())];
  }
  // Gives task t these inputs, writing the column only where they differ,
  // and its progress marks.
  void KeepInputs(std::size_t t, const TaskInputFields& values) {
    // Most loads find them as they were.
    if (!(inputs[t] == values)) inputs.Keep(t, values);
    tasks[t].Progress = ProgressOf(values);
  }
  static std::uint8_t ProgressOf(const TaskInputFields& values) {
    return static_cast<std::uint8_t>((values.ActualStart != 0 ? kTaskStarted : 0) |
                                     (values.ActualFinish != 0 ? kTaskFinished : 0));
  }
  void KeepActualDates(std::size_t t, std::int32_t start, std::int32_t finish) {
    TaskInputFields values = inputs[t];
    values.ActualStart = start;
    values.ActualFinish = finish;
    KeepInputs(t, values);
  }
  // Gives task t these fixed fields, writing the column only where they
  // differ.
  void KeepFixed(std::size_t t, const FixedTaskFields& values) {
    fixed.Keep(t, values);
    tasks[t].PlainCalendarSet = values.GapCount == 0 && static_cast<std::uint32_t>(values.CalendarSet) < 64
                                    ? static_cast<std::uint8_t>(values.CalendarSet)
                                    : kNoPlainSet;
  }
  void KeepCalendarSet(std::size_t t, std::int32_t set) {
    FixedTaskFields values = fixed[t];
    values.CalendarSet = set;
    KeepFixed(t, values);
  }
  // Written by the loads and the walks alone (a risk iteration's passes
  // neither): read in place from another copy where the same.
  SharedColumn<RareTaskFields> rare;
  // Each task's results as its record held them at the last load: a store
  // that follows the load with nothing else writing the records in between
  // leaves alone the records whose results are the same.
  SharedColumn<TaskResultValues> recorded;
  // Each task's deferred results, once a calculation works them out: until
  // then the column is empty and they are those `recorded` holds (as the
  // loads read them). A risk run's copies, whose iterations leave them to
  // a store, never hold it.
  std::vector<DeferredTaskResults> deferred;
  static DeferredTaskResults DeferredOf(const TaskResultValues& results) {
    return {results.FreeFloat, results.FreeStartFloat, results.ElapsedDuration};
  }
  DeferredTaskResults DeferredAt(std::size_t t) const {
    if (!deferred.empty()) return deferred[t];
    return t < recorded.size() ? DeferredOf(recorded[t]) : DeferredTaskResults{};
  }
  // The column to write, one entry a task: made from `recorded` first.
  DeferredTaskResults* WriteDeferred() {
    if (deferred.size() != tasks.size()) {
      const std::size_t had = std::min(deferred.size(), tasks.size());
      deferred.resize(tasks.size());
      const TaskResultValues* const values = recorded.data();
      const std::size_t count = std::min(tasks.size(), recorded.size());
      for (std::size_t t = had; t < count; ++t) deferred[t] = DeferredOf(values[t]);
    }
    return deferred.data();
  }
  // A load read task t's results as `recorded` holds them.
  void ReadDeferred(std::size_t t, const TaskResultValues& results) {
    if (t < deferred.size()) deferred[t] = DeferredOf(results);
  }
  // The store's list of the tasks whose results it writes.
  std::vector<std::int32_t> storeList;
  // Written by the loads alone (a copy of a risk run's workers reads the
  // first copy's where its own would be the same: SharedWorkerColumns).
  SharedColumn<ScheduleLink> links;
  // By link half: the date the forward pass asks of the successor, then
  // the relative float.
  std::vector<std::int32_t> linkFloats;
  // Each link half's float as its record held it at the last load or link
  // float store, so that a store writes only the halves whose float moved.
  SharedColumn<std::int32_t> recordedLinkFloats;
  // The forward pass leaves in each link half's float the date it asked of
  // the successor; the link floats replace them. Computing them twice would
  // take floats for dates.
  bool linkFloatsComputed = false;
  // Every task's split gaps, sorted and merged; each task owns a run.
  std::vector<SplitPair> gaps;
  // Traversal stack (task indexes) and hammocks met by the forward pass.
  std::vector<std::int32_t> stack;
  // By task, the walks' cursors: sized by the first walk, set by each.
  std::vector<WalkCursor> cursors;
  std::vector<std::int32_t> hammocks;
  // The bounds of the tasks whose constraint has a date, in task order:
  // made by the set-up pass, read by the passes after it.
  std::vector<TaskBounds> bounds;
  // The bounds of a task of `tasks` (none without a dated constraint).
  TaskBounds BoundsOf(const ScheduleTask& task) const {
    if (!HasDatedConstraint(task.Constraint)) return {};
    const auto t = static_cast<std::int32_t>(&task - tasks.data());
    std::size_t low = 0;
    std::size_t high = bounds.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (bounds[middle].task < t) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low < bounds.size() && bounds[low].task == t ? bounds[low] : TaskBounds{};
  }
  // Hammocks fed through links by other hammocks, for the chain walk.
  std::vector<std::int32_t> hammockChains;
  // Frames of the longest-path walk of the critical marking.
  struct PathFrame {
    std::int32_t task = 0;
    std::int32_t next = 0;      // next predecessor link to look at
    std::int32_t summary = -1;  // remembered summary (type 4 link), -1 none
    std::int32_t leastFloat = 0;
    std::uint8_t phase = 0;  // 0 driving links, 1 least-float links
    bool found = false;
    bool anyFloat = false;
  };
  std::vector<PathFrame> pathStack;
  std::vector<std::uint8_t> visited;
  PassOrder order;

  // Results for the plan.
  std::int32_t PlanFinish = 0;
  std::int32_t MaxActualFinish = 0;
  std::int32_t MaxTargetFinish = 0;
  // Links passed over because they closed a loop in the last calculation,
  // and the first of them (the task whose link it is, the task it names).
  std::int32_t LoopLinks = 0;
  std::int32_t FirstLoopTask = -1;
  std::int32_t FirstLoopOther = -1;

  // The categories the link halves may have (a superset after loads of
  // changed records): whether a link may meet its successor's scheduled
  // dates in the just-in-time dates.
  std::uint64_t linkCategories[4] = {};
  void NoteLinkCategory(std::uint8_t category) { linkCategories[category >> 6] |= std::uint64_t{1} << (category & 63); }
  bool MayHaveLinkCategory(int category) const {
    return category >= 0 && category < 256 && (linkCategories[category >> 6] >> (category & 63) & 1) != 0;
  }

  int TaskCount() const { return static_cast<int>(tasks.size()); }
  // After a change of the links, their kinds or active marks, or the task
  // types made other than through the loader.
  void InvalidateOrder() {
    order.current = false;
    order.changedHalves.clear();
    order.changedTasks.clear();
  }
  int LinkCount() const { return static_cast<int>(links.size()); }

  // Each task's critical mark as its record held it at the last load or
  // mark store, as `recorded` holds its results.
  std::vector<std::int8_t> recordedCritical;
  // The records' change clock the last full load took as their reader
  // (PlanRecords::TakeChangeClock): the stores, which keep `recorded`,
  // `recordedCritical` and `recordedLinkFloats` in step with what they
  // write, write the records as that reader. 0: none taken.
  std::uint64_t recordsClock = 0;

  // Set by the owner of the working data right after a store of every
  // task's results (of every half's float) when it knows that nothing
  // writes them into the working data before its next load: each task's
  // working results but those of summaries, monitor tasks and hammocks
  // (which every load reads again) are then `recorded` (each half's Float
  // its `recordedLinkFloats`), and the load takes them so without comparing.
  // Every load clears both; so must whoever writes those fields in between.
  bool taskResultsAsRecorded = false;
  bool linkFloatsAsRecorded = false;
};

// The critical mark of a task under a float criticality method (0 or 1):
// 0, 1 critical, 2 very critical. Method 0 judges a task that has not
// started by its start float.
inline std::int8_t FloatCriticality(const ScheduleTask& task, const ScheduleSettings& settings) {
  if (task.TaskType == kTaskHammock || task.Has(kTaskStretchedByHammock) || task.IsFinished()) return 0;
  const int slack = settings.CriticalityMethod == 1 || task.IsStarted() ? task.TotalFloat : task.TotalStartFloat;
  if (slack < settings.VeryCriticalFloat) return 2;
  return slack <= settings.CriticalFloat ? 1 : 0;
}

// Start and finish milestones are the only milestones to the engine.
inline bool IsMilestoneSchedType(std::int32_t type) { return IsMilestoneTaskType(type); }

}  // namespace quel
