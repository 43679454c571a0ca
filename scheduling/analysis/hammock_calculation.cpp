/*
 * Computes the dates of hammock tasks in three phases that Run drives over the shared
 * ScheduleData. The first dates each hammock from its links to other kinds of task and from its
 * parent summary, and may leave a placeholder on a side that just other hammocks feed. The second
 * walks the hammock-to-hammock links depth first and merges the feeding dates into those first
 * results. The third derives actual dates and elapsed time from the data date. Both of the first
 * two can widen parent summaries, and flags, cursors and the hammockChains list in ScheduleData
 * carry state between them, so the phases cannot be reordered.
 */
#include "scheduling/analysis/hammock_calculation.h"

#include <algorithm>
#include <climits>

namespace quel {

namespace {

// An actual date of 0 means none is recorded, and the scheduled date is then used.
int TaskStart(const ScheduleTask& task, const TaskInputFields& in) {
  return in.ActualStart != 0 ? in.ActualStart : task.ScheduledStart;
}
int TaskFinish(const ScheduleTask& task, const TaskInputFields& in) {
  return in.ActualFinish != 0 ? in.ActualFinish : task.ScheduledFinish;
}
// The finish a hammock's link reads of another task: a start milestone
// finishes just before it starts.
int LinkedFinish(const ScheduleTask& task, const TaskInputFields& in) {
  // A milestone scheduled at 10 reads as finishing at 9. Callers that place a start add 1 again,
  // so a hammock linked finish-to-start with no lag begins at 10, on the milestone itself and not
  // a period after it.
  if (in.ActualFinish != 0) return in.ActualFinish;
  return task.TaskType == kTaskStartMilestone ? task.ScheduledStart - 1 : task.ScheduledFinish;
}

// Whether a logic link of a summary holds the summary's start or finish;
// `arriving` for the summary's predecessor links.
bool HoldsStart(int kind, bool arriving) {
  // A link kind names the predecessor's side first and the successor's second. An arriving link
  // therefore holds the side named second, a leaving link the side named first.
  return kind == kLinkStartToStart || kind == (arriving ? kLinkFinishToStart : kLinkStartToFinish);
}
bool HoldsFinish(int kind, bool arriving) {
  return kind == kLinkFinishToFinish || kind == (arriving ? kLinkStartToFinish : kLinkFinishToStart);
}

}  // namespace

// Keeps references and no copies, so the data, the calendar sets and the settings must outlive
// this object.
HammockCalculation::HammockCalculation(ScheduleData& data, const CalendarSetTable& sets,
                                       const ScheduleSettings& settings)
    : data_(data), sets_(sets), time_(sets.Time()), settings_(settings) {}

int HammockCalculation::AddWorkingPeriods(const ScheduleTask& task, int t, std::int64_t n) const {
  const WorkingTimeView view = TaskView(task);
  const int end = time_.End();
  // Clamping before the walk keeps the + 1 and - 1 below from overflowing on extreme dates and
  // still lets a walk start just outside either end of the axis.
  const int from = std::clamp(t, -1, end);
  int flags = 0;
  int result = 0;
  if (n == 0) {
    result = time_.WalkForward(view, from, 1, flags);
  } else if (n > 0) {
    // Lags are 64-bit while the walk takes an int; a larger count is cut to INT_MAX.
    result = time_.WalkForward(view, from + 1, static_cast<int>(std::min<std::int64_t>(n, INT_MAX)), flags);
  } else {
    result = time_.WalkBackward(view, from - 1, static_cast<int>(std::min<std::int64_t>(-n, INT_MAX)), flags);
  }
  // Callers always get a period on the axis and no error. Two idioms build on this function: (x -
  // 1, 1) gives the first working period at or after x, and (x + 1, -1) the last one at or before
  // x.
  if ((flags & kWalkOverflow) != 0) return end - 1;
  if ((flags & kWalkUnderflow) != 0) return 0;
  return result;
}

int HammockCalculation::ParentOf(const ScheduleTask& task) const {
  // Just the predecessor part of the task's links is searched; it comes first in the block that
  // begins at FirstLink.
  for (int i = 0; i < Fixed(task).PredecessorCount; ++i) {
    const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
    if (link.Kind == kLinkParentEntry && link.Active) return link.Task;
  }
  return -1;
}

int HammockCalculation::WorkingDuration(const ScheduleTask& task, int from, int to) const {
  const int end = time_.End();
  // Dates off the axis count as 0, as durations between dates read them.
  const int a = from > end || from < 0 ? 0 : from;
  const int b = to > end || to < 0 ? 0 : to;
  const WorkingTimeView view = TaskView(task);
  // The count leaves out its first bound and includes its second, hence a - 1. With every period
  // working, 5 to 7 gives 3, 8 to 7 gives 0 and 10 to 7 gives -2 (periods 8 and 9). An empty span,
  // whose finish is start - 1, thus has duration 0.
  if (a <= b) return time_.CountWorking(view, a - 1, b);
  // Reversed: minus the periods strictly between them.
  return -time_.CountWorking(view, b, a - 1);
}

int HammockCalculation::SpanDuration(const ScheduleTask& task, int start, int finish) const {
  const int dataDate = settings_.DataDate;
  if (start < dataDate && finish < dataDate) return 0;
  // With the data date at 10 and every period working, a span from 5 to 14 counts 10 to 14, which
  // is 5 periods.
  const int from = finish > dataDate ? std::max(start, dataDate) : start;
  return WorkingDuration(task, from, finish);
}

void HammockCalculation::GetHammockLinkEnds(int task, bool& startLinked, bool& finishLinked) const {
  startLinked = false;
  finishLinked = false;
  int summary = ParentOf(data_.tasks[static_cast<std::size_t>(task)]);
  // A damaged outline that loops ends after as many steps as there are tasks.
  for (int steps = data_.TaskCount(); summary >= 0 && steps > 0 && !(startLinked && finishLinked); --steps) {
    const FixedTaskFields& record = data_.fixed[static_cast<std::size_t>(summary)];
    const int count = record.PredecessorCount + record.SuccessorCount;
    for (int i = 0; i < count; ++i) {
      const ScheduleLink& link = data_.links[static_cast<std::size_t>(record.FirstLink + i)];
      if (!link.Active || IsHierarchyLinkKind(link.Kind)) continue;
      // Predecessor links are stored first and successor links directly after them, so the index
      // alone tells an arriving link from a leaving one.
      const bool arriving = i < record.PredecessorCount;
      if (HoldsStart(link.Kind, arriving)) startLinked = true;
      if (HoldsFinish(link.Kind, arriving)) finishLinked = true;
    }
    summary = ParentOf(data_.tasks[static_cast<std::size_t>(summary)]);
  }
}

void HammockCalculation::StretchParentsForHammock(int task, bool startLinked, bool finishLinked) {
  int child = task;
  for (int steps = data_.TaskCount(); steps > 0; --steps) {
    const int p = ParentOf(data_.tasks[static_cast<std::size_t>(child)]);
    // Reaching the starting task again means the outline loops; stopping here keeps the hammock
    // from being widened as its own ancestor.
    if (p < 0 || p == task) return;
    // Each level is compared with the level just below it, already widened, so one overrun carries
    // up through the outline.
    const ScheduleTask& from = data_.tasks[static_cast<std::size_t>(child)];
    ScheduleTask& parent = data_.tasks[static_cast<std::size_t>(p)];
    const int start = TaskStart(from, data_.Inputs(from));
    const int finish = TaskFinish(from, data_.Inputs(from));
    bool moved = false;
    if (!startLinked && start < TaskStart(parent, data_.Inputs(parent))) {
      // The date is moved onto the parent's own working periods, so it can fall later than the
      // child's start when the parent does not work then.
      const int date = AddWorkingPeriods(parent, start - 1, 1);
      parent.EarlyStart = date;
      parent.ScheduledStart = date;
      parent.LateStart = date;
      moved = true;
    }
    if (!finishLinked && finish > TaskFinish(parent, data_.Inputs(parent))) {
      const int date = AddWorkingPeriods(parent, finish + 1, -1);
      parent.EarlyFinish = date;
      parent.ScheduledFinish = date;
      parent.LateFinish = date;
      moved = true;
    }
    if (moved) {
      // Both dates must be final here, because the duration is taken from the span they make.
      parent.CalculatedDuration = SpanDuration(parent, parent.ScheduledStart, parent.ScheduledFinish);
      parent.TotalFloat = 0;
      parent.TotalStartFloat = 0;
      DeferredTaskResults& results = data_.deferred[static_cast<std::size_t>(p)];
      results.FreeFloat = 0;
      results.FreeStartFloat = 0;
      parent.Flags |= kTaskStretchedByHammock;
    }
    child = p;
  }
}

void HammockCalculation::SetHammockDates(ScheduleTask& task, int start, int finish) const {
  task.EarlyStart = start;
  task.ScheduledStart = start;
  task.LateStart = start;
  task.EarlyFinish = finish;
  task.ScheduledFinish = finish;
  task.LateFinish = finish;
}

void HammockCalculation::PlaceHammock(int h) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(h)];
  data_.deferred[static_cast<std::size_t>(h)] = {};
  task.TotalStartFloat = 0;
  task.TotalFloat = 0;
  // Clears the actual dates, with 0 standing for none; SetActualDates sets them again once all
  // dates are final.
  data_.KeepActualDates(static_cast<std::size_t>(h), 0, 0);

  // Starting values for the min and max below: the start begins just past the plan's finish and
  // links pull it earlier, while the finish begins at 0 and links push it later.
  int start = data_.PlanFinish + 1;
  int finish = 0;
  // The Set flags record a date from a task that is not a hammock, the Fed flags a link from a
  // feeding hammock. A side can have both, and then it does not wait but is still adjusted by the
  // chain walk.
  bool startSet = false;
  bool finishSet = false;
  bool startFed = false;
  bool finishFed = false;
  int parent = -1;
  bool parentStartLinked = false;
  bool parentFinishLinked = false;

  const int count = Fixed(task).PredecessorCount + Fixed(task).SuccessorCount;
  for (int i = 0; i < count; ++i) {
    const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
    if (!link.Active) continue;
    const ScheduleTask& other = data_.tasks[static_cast<std::size_t>(link.Task)];
    if (other.Has(kTaskIgnored)) continue;
    const bool predecessorSide = i < Fixed(task).PredecessorCount;
    if (link.Kind == kLinkParentEntry) {
      if (predecessorSide && parent < 0) {
        parent = link.Task;
        GetHammockLinkEnds(h, parentStartLinked, parentFinishLinked);
      }
      continue;
    }
    if (IsHierarchyLinkKind(link.Kind)) continue;
    if (other.TaskType == kTaskHammock) {
      // Worked through by the chain walk once the feeding hammock is placed.
      if (predecessorSide) {
        if (link.Kind == kLinkStartToFinish || link.Kind == kLinkFinishToFinish) {
          finishFed = true;
        } else {
          startFed = true;
        }
      }
      continue;
    }
    // Offsets count in the working periods of the task whose date is being
    // placed: the hammock for its predecessors, the other task for its
    // successors (backwards from the other task's date).
    int type = link.Kind;
    const ScheduleTask* counted = &task;
    std::int64_t lag = link.Lag;
    if (predecessorSide) {
      if (type == kLinkStartToFinish) {
        type = kLinkFinishToStart;
      } else if (type == kLinkFinishToStart) {
        type = kLinkStartToFinish;
      }
    } else {
      counted = &other;
      lag = -lag;
    }
    switch (type) {
      case kLinkStartToStart:
        start = std::min(start, AddWorkingPeriods(*counted, TaskStart(other, data_.Inputs(other)), lag));
        startSet = true;
        break;
      case kLinkStartToFinish:
        // For a predecessor finishing at 9, lag 0 gives the first working period at or after 10,
        // and lag 2 gives 12 when all periods work.
        start = std::min(start, AddWorkingPeriods(*counted, LinkedFinish(other, data_.Inputs(other)) + 1, lag));
        startSet = true;
        break;
      case kLinkFinishToStart:
        // The extra - 1 ends the hammock before the other task starts. For a successor starting at
        // 20 with all periods working, lag 0 gives 19, and lag 3, negated above, gives 16.
        finish = std::max(finish, AddWorkingPeriods(*counted, TaskStart(other, data_.Inputs(other)), lag - 1));
        finishSet = true;
        break;
      default:
        finish = std::max(finish, AddWorkingPeriods(*counted, LinkedFinish(other, data_.Inputs(other)), lag));
        finishSet = true;
        break;
    }
  }

  const int dataDate = settings_.DataDate;
  const int end = time_.End();
  if (parent < 0) {
    if (!startSet) start = dataDate;
    if (!finishSet) finish = settings_.MinimiseHammocks ? AddWorkingPeriods(task, dataDate, -1) : data_.PlanFinish;
    // A finish of start - 1 is the form an empty hammock takes, and it counts as duration 0.
    if (finish < start) finish = start - 1;
  }
  // A side that only other hammocks give waits for the chain walk: the start
  // at the end of the axis, the finish at 0, so that every chained date
  // moves it.
  bool startWaits = !startSet && startFed;
  bool finishWaits = !finishSet && finishFed;
  if (startWaits) start = end;
  if (finishWaits) finish = 0;
  if (parent >= 0) {
    const ScheduleTask& summary = data_.tasks[static_cast<std::size_t>(parent)];
    const int summaryStart = TaskStart(summary, data_.Inputs(summary));
    const int summaryFinish = TaskFinish(summary, data_.Inputs(summary));
    // With no date from links the summary's start is taken. Otherwise the summary wins just when a
    // link holds its start and it begins later: links giving 5 and a summary at 8 yield 8 if held,
    // while an unheld summary is left to be widened to cover 5.
    if ((parentStartLinked || !startSet) && (!startSet || summaryStart > start)) {
      start = AddWorkingPeriods(task, summaryStart, 0);
      startWaits = false;
    }
    if ((parentFinishLinked || !finishSet) && (!finishSet || summaryFinish < finish)) {
      finish = AddWorkingPeriods(task, summaryFinish + 1, -1);
      finishWaits = false;
    }
    if (finish < start) finish = start - 1;
  }
  // A waiting start must stay exactly at the axis end. Snapping it would give end - 1, which
  // ApplyChainLinks would no longer recognise as a placeholder.
  if (!startWaits) start = AddWorkingPeriods(task, start - 1, 1);
  if (!finishWaits) finish = AddWorkingPeriods(task, finish + 1, -1);
  if (startWaits) task.Flags |= kTaskStartFedByHammock;
  if (finishWaits) task.Flags |= kTaskFinishFedByHammock;
  SetHammockDates(task, start, finish);
  task.CalculatedDuration = startWaits || finishWaits ? 0 : SpanDuration(task, start, finish);
  // Placeholders do no harm here: a start at the axis end is not earlier than the summary's, nor a
  // finish of 0 later.
  if (parent >= 0 && (!parentStartLinked || !parentFinishLinked))
    StretchParentsForHammock(h, parentStartLinked, parentFinishLinked);
  if (startFed || finishFed) data_.hammockChains.push_back(h);
}

void HammockCalculation::NoteLoop(int task, int other) {
  // Counts each looping link but remembers the tasks of the first one alone.
  if (data_.LoopLinks++ == 0) {
    data_.FirstLoopTask = task;
    data_.FirstLoopOther = other;
  }
}

void HammockCalculation::ApplyChainLinks(int s) {
  ScheduleTask& task = data_.tasks[static_cast<std::size_t>(s)];
  // Begins from what PlaceHammock stored, so dates from other tasks and from feeding hammocks
  // combine: the earliest start and the latest finish win.
  int start = task.ScheduledStart;
  int finish = task.ScheduledFinish;
  bool written = false;
  for (int i = 0; i < Fixed(task).PredecessorCount; ++i) {
    const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
    if (!link.Active || IsHierarchyLinkKind(link.Kind)) continue;
    const ScheduleTask& feeding = data_.tasks[static_cast<std::size_t>(link.Task)];
    if (feeding.TaskType != kTaskHammock || feeding.Has(kTaskIgnored)) continue;
    if (!feeding.HasEngine(kTaskChainDone)) {
      // Still waiting for this hammock: the links between them loop.
      NoteLoop(s, link.Task);
      continue;
    }
    // Lags count forwards on all four kinds, as on the links from other
    // tasks.
    const std::int64_t lag = link.Lag;
    switch (link.Kind) {
      case kLinkStartToStart:
        start = std::min(start, AddWorkingPeriods(task, feeding.ScheduledStart, lag));
        break;
      case kLinkFinishToStart:
        start = std::min(start, AddWorkingPeriods(task, feeding.ScheduledFinish + 1, lag));
        break;
      case kLinkStartToFinish:
        finish = std::max(finish, AddWorkingPeriods(task, feeding.ScheduledStart, lag - 1));
        break;
      default:
        finish = std::max(finish, AddWorkingPeriods(task, feeding.ScheduledFinish, lag));
        break;
    }
    written = true;
  }

  const int end = time_.End();
  const int dataDate = settings_.DataDate;
  // A side whose feeding links all looped takes the dates of a side
  // without links.
  if (task.Has(kTaskStartFedByHammock) && start >= end) {
    start = AddWorkingPeriods(task, dataDate - 1, 1);
    written = true;
  }
  if (task.Has(kTaskFinishFedByHammock) && finish <= 0) {
    const int limit = settings_.MinimiseHammocks ? AddWorkingPeriods(task, dataDate, -1) : data_.PlanFinish;
    finish = AddWorkingPeriods(task, limit + 1, -1);
    written = true;
  }
  task.Flags &= static_cast<std::uint8_t>(~(kTaskStartFedByHammock | kTaskFinishFedByHammock));
  // With nothing merged, the dates and duration from PlaceHammock stand. The waiting flags are
  // cleared before this return, so none outlives the walk.
  if (!written) return;

  if (finish < start) finish = start - 1;
  SetHammockDates(task, start, finish);
  // A later hammock in the walk that falls back on the plan finish reads this raised value.
  data_.PlanFinish = std::max(data_.PlanFinish, finish);
  bool startLinked = false;
  bool finishLinked = false;
  GetHammockLinkEnds(s, startLinked, finishLinked);
  if (!startLinked || !finishLinked) StretchParentsForHammock(s, startLinked, finishLinked);
  task.CalculatedDuration = SpanDuration(task, start, finish);
}

void HammockCalculation::ResolveChains() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  std::vector<std::int32_t>& stack = data_.stack;
  for (const int root : data_.hammockChains) {
    // A hammock may already have been finished as the feeder of an earlier root.
    if (tasks[static_cast<std::size_t>(root)].HasEngine(kTaskChainDone)) continue;
    stack.clear();
    stack.push_back(root);
    tasks[static_cast<std::size_t>(root)].EngineFlags |= kTaskChainOpen;
    data_.cursors[static_cast<std::size_t>(root)].pred = 0;
    // Depth first over the links from feeding hammocks: a hammock is placed
    // once every hammock that feeds it is.
    while (!stack.empty()) {
      const int x = stack.back();
      ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
      // The cursor lives outside the stack entry, so when a feeder is done the hammock resumes at
      // its next link and does not rescan. If A feeds B and B feeds C, root C stacks C, B, A and
      // they are merged as A, B, C.
      std::int32_t& cursor = data_.cursors[static_cast<std::size_t>(x)].pred;
      int next = -1;
      while (cursor < Fixed(task).PredecessorCount) {
        const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + cursor)];
        ++cursor;
        if (!link.Active || IsHierarchyLinkKind(link.Kind)) continue;
        const ScheduleTask& feeding = tasks[static_cast<std::size_t>(link.Task)];
        if (feeding.TaskType != kTaskHammock || feeding.Has(kTaskIgnored)) continue;
        // An open feeder is still on the stack, so following it would go round a loop. It is
        // passed over here, and ApplyChainLinks counts the link.
        if ((feeding.EngineFlags & (kTaskChainOpen | kTaskChainDone)) != 0) continue;
        next = link.Task;
        break;
      }
      if (next >= 0) {
        ScheduleTask& feeding = tasks[static_cast<std::size_t>(next)];
        feeding.EngineFlags |= kTaskChainOpen;
        data_.cursors[static_cast<std::size_t>(next)].pred = 0;
        stack.push_back(next);
        continue;
      }
      ApplyChainLinks(x);
      task.EngineFlags = static_cast<std::uint8_t>((task.EngineFlags & ~kTaskChainOpen) | kTaskChainDone);
      stack.pop_back();
    }
  }
}

void HammockCalculation::SetActualDates(ScheduleTask& task) const {
  const int dataDate = settings_.DataDate;
  // The index comes from the element's address, so the argument must be a reference into
  // data_.tasks and not a copy.
  const auto t = static_cast<std::size_t>(&task - data_.tasks.data());
  std::int32_t& elapsed = data_.deferred[t].ElapsedDuration;
  elapsed = 0;
  if (task.ScheduledStart <= 0 || task.ScheduledStart >= dataDate) {
    data_.KeepActualDates(t, 0, 0);
    return;
  }
  const int start = task.ScheduledStart;
  // With the data date at 10 and all periods working, a hammock from 4 to 8 gets both actual dates
  // and 5 elapsed periods. One from 4 to 14 gets just its start and 6 elapsed periods, 4 to 9.
  if (task.ScheduledFinish < dataDate) {
    data_.KeepActualDates(t, start, task.ScheduledFinish);
    elapsed = WorkingDuration(task, start, task.ScheduledFinish);
  } else {
    data_.KeepActualDates(t, start, 0);
    elapsed = WorkingDuration(task, start, dataDate - 1);
  }
}

void HammockCalculation::Run() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  // Placing a hammock gives it, and the summaries it stretches, no free floats.
  if (!data_.hammocks.empty()) data_.WriteDeferred();
  const std::size_t hammocks = data_.hammocks.size();
  if (data_.hammockChains.capacity() < hammocks) data_.hammockChains.reserve(hammocks);
  if (data_.stack.capacity() < hammocks + 1) data_.stack.reserve(hammocks + 1);
  if (!data_.hammocks.empty() && data_.cursors.size() != tasks.size()) data_.cursors.resize(tasks.size());
  data_.hammockChains.clear();
  // Covers every task, not just the hammocks, since the stretched mark sits on summaries.
  for (ScheduleTask& task : tasks)
    task.Flags &=
        static_cast<std::uint8_t>(~(kTaskStretchedByHammock | kTaskStartFedByHammock | kTaskFinishFedByHammock));
  // Marks left from an earlier run would make ResolveChains take these hammocks as already
  // finished.
  for (const int h : data_.hammocks)
    tasks[static_cast<std::size_t>(h)].EngineFlags &= static_cast<std::uint8_t>(~(kTaskChainOpen | kTaskChainDone));

  // Order matters: a summary widened for one hammock is read with its new dates by the next
  // hammock under it.
  for (const int h : data_.hammocks) PlaceHammock(h);
  ResolveChains();
  // Comes last because the chain walk can still move a hammock's dates, and TaskStart and
  // TaskFinish prefer actual dates to scheduled ones.
  for (const int h : data_.hammocks) SetActualDates(tasks[static_cast<std::size_t>(h)]);
}

}  // namespace quel
