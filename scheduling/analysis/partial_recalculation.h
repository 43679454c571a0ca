#pragma once
// Carries the working data of a full calculation forward after only some
// tasks' levelled starts (nudge dates) changed, instead of calculating the
// whole plan again: the forward pass is worked again only for the nudged
// tasks and, in the kept pass order, for the successors whose predecessors'
// dates moved (a task whose dates come out the same stops the walk); the
// late dates stay unless the project end (or an "Always critical" task)
// moved, when the backward pass runs again; the floats are worked again
// for the tasks whose dates moved and their predecessors. When the late
// dates moved, those of the tasks the caller reads only later and of
// nothing else wait, and so do their floats (which hang on the late dates
// alone, the durations beside them on the task's own dates, which did not
// move), until CompleteFloats or a Run that reads them.
//
// Most late dates follow the project end alone: a task not started, without
// a constraint, split gaps or a stretch, whose successors (through
// start-to-start, finish-to-start and finish-to-finish links with no lag or
// a positive lag on the same calendars) are all of that kind on the same
// calendars has its late dates a fixed number of working periods before
// the end. When the end moves, those late dates are looked up among the
// calendars' numbered working periods instead of walked back from the end,
// and the floats follow from them by a subtraction and from the limits the
// successors' scheduled dates set, which are kept while neither the task
// nor its successors move. Every other task is worked by the backward pass
// as before.
//
// The early, scheduled and late dates, floats and durations come out as a
// full calculation gives them. Not kept current: the just-in-time dates,
// the link halves' forward dates and the scheduling warnings (which only
// gather), all of which the next full analysis writes.
//
// Only plans whose order is a plain topological sort are carried forward:
// no summaries, hammocks, monitor tasks, "As late as possible" tasks or
// links that loop; Run answers false for the others, leaving the data as
// it was.
#include <cstdint>
#include <span>
#include <vector>

namespace quel {

class CalendarSetTable;
class PlanRecords;
class ScheduleCalculation;
struct ScheduleData;
struct ScheduleTask;
struct DeferredTaskResults;
struct ScheduleSettings;

class PartialRecalculation {
 public:
  // A `floatsLater` entry of a task whose late dates and floats the caller
  // reads now, from the working data: they are worked out as for a zero
  // entry, but while the task's dates stay they reach its record only when
  // the floats of every task are completed (CompleteFloats with no entries;
  // StoreWaitingResults) or a full calculation stores every result.
  static constexpr std::uint32_t kStoredLater = 0x80000000U;

  // Forgets what was prepared: the next Run prepares again from the data
  // (after every full calculation, which stores every result).
  void Invalidate() {
    prepared_ = false;
    waiting_.clear();
    unstored_.clear();
  }
  // Whether the plan of the data is of the kind carried forward (prepares
  // for it once after Invalidate).
  bool Supports(const ScheduleData& data) {
    if (!prepared_) Prepare(data);
    return supported_;
  }
  // The nudged tasks' new nudge dates must be in data.rare already. Fills
  // `touched` with every task whose results may have changed, the nudged
  // ones among them, each once, and `moved` with those whose early or
  // scheduled dates may have moved (the nudged ones and those the forward
  // pass moved). False (nothing done) when the plan is not of the kind
  // carried forward.
  // `floatsLater` (one entry a task, or none): a nonzero entry lets the
  // task's floats wait when they would all be worked again; a zero one
  // has them current afterwards.
  bool Run(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings,
           std::span<const int> nudged, std::span<const std::uint32_t> floatsLater, std::vector<int>& touched,
           std::vector<int>& moved);
  // Works out the floats that wait, of the tasks whose `floatsLater` entry
  // is zero now (every task when it is empty), and names them in `done`
  // (Run does the same for the entries it is given).
  void CompleteFloats(ScheduleData& data, const CalendarSetTable& sets, const ScheduleSettings& settings,
                      std::span<const std::uint32_t> floatsLater, std::vector<int>& done);
  // Stores the results of the last Run: the nudged tasks' whatever their
  // records hold, the other touched tasks' where they differ from what was
  // stored, except those of kStoredLater tasks whose dates stayed, which
  // wait.
  void StoreRunResults(ScheduleData& data, PlanRecords& records, std::span<const int> nudged,
                       std::span<const std::uint32_t> floatsLater, std::span<const int> touched);
  // Stores the results of the tasks CompleteFloats named in `done` whose
  // entry is not kStoredLater and, when `floatsLater` is empty, every result
  // a kStoredLater entry kept back.
  void StoreWaitingResults(ScheduleData& data, PlanRecords& records, std::span<const std::uint32_t> floatsLater,
                           std::span<const int> done);

 private:
  struct EndClass;
  bool Prepare(const ScheduleData& data);
  // The end the backward pass starts from and the latest scheduled finish.
  static std::int32_t EndOf(const ScheduleData& data, int task);
  void ScanEnds(const ScheduleData& data);
  // Works the task's forward steps again; true when a date its successors
  // read moved.
  bool Reforward(ScheduleCalculation& calculation, ScheduleData& data, int task);
  void Push(int task);
  int Pop();
  void Touch(int task);
  void TouchMovedAndPredecessors(const ScheduleData& data, std::span<const int> moved);
  void Wait(int task, std::uint8_t what);
  // Late dates worked for a set of tasks (lateTasks_, marked with
  // lateStamp_ in lateMark_).
  void NextStamp();
  void NewLateSet();
  void MarkLate(int task);
  // The late dates of the marked tasks: those that follow the end are
  // stepped, the others (closed over their successors, all of them or,
  // with `waitingOnly`, those whose late dates wait) walked.
  void ResolveLateDates(ScheduleCalculation& calculation, ScheduleData& data, bool waitingOnly);
  void WorkLateDates(ScheduleCalculation& calculation, ScheduleData& data);
  // Which tasks' late dates follow the project end, and on what calendars.
  void FindEndClasses(const ScheduleData& data);
  // The class with its anchor for the end as it stands (the working period
  // the late dates hang on, as a count of the working periods before it)
  // and its working periods; null when the end lies outside the axis.
  const EndClass* Anchored(ScheduleCalculation& calculation, int endClass) {
    EndClass& found = endClasses_[static_cast<std::size_t>(endClass)];
    if (found.end != projectEnd_) AnchorAgain(calculation, found);
    return found.anchored ? &found : nullptr;
  }
  void AnchorAgain(ScheduleCalculation& calculation, EndClass& found);
  // Steps the late dates of a task that follows the end to the end as it is
  // now; false (nothing changed) for the others and at the axis' edges.
  bool StepLateDates(ScheduleCalculation& calculation, ScheduleData& data, int task);
  // For every task read now and not yet marked: StepLateDates and
  // FloatsNow at once where its successor limits are kept (marked as
  // worked); the others are marked to be worked.
  void StepReadTasks(ScheduleCalculation& calculation, ScheduleData& data, std::span<const std::uint32_t> floatsLater);
  // The late dates of the class's task numbered `k` for its anchor; false
  // (nothing changed) past the axis' edges.
  bool StepFrom(const EndClass& found, ScheduleTask& task, std::size_t k) const;
  // The floats of a task that follows the end, from the anchor and its kept
  // limits and counts.
  void FloatsFrom(std::int32_t anchor, ScheduleTask& task, DeferredTaskResults& free, std::size_t k) const;
  // The task's floats now; a task that follows the end takes them from its
  // late dates and its successor limits, worked out once and kept until it
  // or a successor moves.
  void FloatsNow(ScheduleCalculation& calculation, ScheduleData& data, int task);
  void NoteWalked(ScheduleCalculation& calculation, const ScheduleData& data, int task);
  // The class's working periods in order, built once per calendar set.
  void FindWorkingDates(ScheduleCalculation& calculation, EndClass& found);
  // The waiting late dates of the asked tasks and of what they hang on,
  // passing each task worked to `note`.
  template <typename Note>
  void CompleteLateDates(ScheduleCalculation& calculation, ScheduleData& data, std::span<const int> asked, Note note);
  // Works out the waiting floats of the tasks whose entry is zero (all
  // with none), passing each task written to `note`.
  // asked_: the waiting tasks whose entry is zero or kStoredLater (every
  // waiting task with no entries).
  void FindAskedWaiting(std::span<const std::uint32_t> floatsLater);
  template <typename Note>
  void CompleteWaiting(ScheduleCalculation& calculation, ScheduleData& data, std::span<const std::uint32_t> floatsLater,
                       Note note);

  void StoreOrKeep(ScheduleData& data, PlanRecords& records, std::span<const std::uint32_t> floatsLater, int task,
                   bool datesStayed);
  static bool ReadNow(std::span<const std::uint32_t> floatsLater, std::size_t task) {
    return floatsLater.empty() || floatsLater[task] == 0 || floatsLater[task] == kStoredLater;
  }

  bool prepared_ = false;
  bool supported_ = false;
  // The tasks whose results were worked out but not stored (kStoredLater),
  // each once while unstoredMark_ is set.
  std::vector<std::int32_t> unstored_;
  std::vector<std::uint8_t> unstoredMark_;
  // Per task: its steps in the forward order (first, last), -1 when it has
  // none (the set-up places it).
  std::vector<std::int32_t> firstStep_;
  std::vector<std::int32_t> lastStep_;
  std::int32_t projectEnd_ = 0;
  std::int32_t latestFinish_ = 0;
  // The tasks waiting to be worked, by forward position: when every one
  // has a first step, bit i of queuedBits_ for the task whose first step
  // is i (taskAtStep_), no bit set in the words before queuedFrom_;
  // otherwise a heap until the unplacedQueued_ tasks without one are
  // taken, after which the rest go into the bits.
  bool Queued() const { return byBits_ ? queuedCount_ != 0 : !heap_.empty(); }
  std::vector<std::int32_t> heap_;
  std::vector<std::uint64_t> queuedBits_;
  std::vector<std::int32_t> taskAtStep_;
  std::size_t queuedFrom_ = 0;
  std::size_t queuedCount_ = 0;
  std::size_t unplacedQueued_ = 0;
  bool byBits_ = false;
  std::vector<std::uint32_t> queuedStamp_;
  std::vector<std::uint32_t> touchedStamp_;
  std::vector<std::uint32_t> movedStamp_;
  std::uint32_t stamp_ = 0;
  std::vector<int>* touched_ = nullptr;
  // Per task: kFloatsWait while its floats wait, kLateWait while its late
  // dates do too, kFloatsListed while it is in waiting_ (which may also
  // name tasks no longer waiting). Tasks whose late dates are current take
  // their successors' along.
  static constexpr std::uint8_t kFloatsWait = 1;
  static constexpr std::uint8_t kFloatsListed = 2;
  static constexpr std::uint8_t kLateWait = 4;
  std::vector<std::uint8_t> floatsState_;
  std::vector<std::int32_t> waiting_;
  std::vector<std::int32_t> asked_;
  std::vector<std::int32_t> lateTasks_;
  std::vector<std::uint32_t> lateMark_;
  // Of the marked tasks, those walked by the backward pass.
  std::vector<std::uint32_t> walkMark_;
  std::size_t walkCount_ = 0;
  std::uint32_t lateStamp_ = 0;
  // Per task: the class of tasks whose late dates follow the end on the
  // same calendars (-1 for a task that does not), how many working periods
  // its late start and finish lie before the class's anchor (kNoAnchor when
  // unknown), and, valid while limitsKept_ is set (cleared when it or a
  // successor moves), the limits its successors set on its free floats and
  // the working periods up to its scheduled start and finish.
  struct EndClass {
    std::int32_t set = 0;
    // 1 for start milestones, whose late finish hangs on the period before
    // the end.
    std::int32_t before = 0;
    std::int32_t end = -1;
    std::int32_t anchor = 0;
    bool anchored = false;
    // The class's working periods in order (null on a set where every
    // period works: the numbers are the periods), built when first needed.
    bool datesFound = false;
    const std::int32_t* dates = nullptr;
    std::int32_t dateCount = 0;
  };
  static constexpr std::int32_t kNoAnchor = INT32_MIN;
  std::vector<EndClass> endClasses_;
  std::vector<std::int32_t> endClass_;
  std::vector<std::int32_t> startDistance_;
  std::vector<std::int32_t> finishDistance_;
  std::vector<std::int32_t> freeLimit_;
  std::vector<std::int32_t> freeStartLimit_;
  std::vector<std::int32_t> startCount_;
  std::vector<std::int32_t> finishCount_;
  std::vector<std::uint8_t> limitsKept_;
  std::vector<std::vector<std::int32_t>> workingDates_;
  // Scratch of StepReadTasks: each class's Anchored answer, once asked.
  std::vector<const EndClass*> classAnchors_;
  std::vector<std::uint8_t> classAnchored_;
  // The late dates of the prepared calculation have no anchor noted yet.
  bool anchorsNoted_ = false;
};

}  // namespace quel
