// Link floats and critical marks, after the passes.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

QUEL_ALWAYS_INLINE int ScheduleCalculation::LinkFloatDuration(const WorkingTimeView& view, int from, int to,
                                                              bool startExcluded, bool onTask) const {
  const int end = axisEnd_;
  if (from > end || (onTask && from < 0)) from = 0;
  if (to > end || (onTask && to < 0)) to = 0;
  // Start excluded: from+1..to; end excluded: from..to-1 (negative when to
  // comes first).
  return startExcluded ? CountWorking(view, from, to) : CountWorking(view, from - 1, to - 1);
}

// LinkFloatDuration's end on a task's calendars as a date up to which
// WorkingUpTo counts: the period before it where the span excludes its end.
QUEL_ALWAYS_INLINE int ScheduleCalculation::LinkFloatEnd(int date, bool endExcluded) const {
  if (date > axisEnd_ || date < 0) date = 0;
  return endExcluded ? date - 1 : date;
}

namespace {

// A link half's kind, category, active mark and lag calendar code, read as
// one word: a logic half that is active and whose lag counts in plain
// periods or on the successor's calendars has the bits of the mask so.
static_assert(offsetof(ScheduleLink, Category) == offsetof(ScheduleLink, Kind) + 1 &&
              offsetof(ScheduleLink, Active) == offsetof(ScheduleLink, Kind) + 2 &&
              offsetof(ScheduleLink, LagCode) == offsetof(ScheduleLink, Kind) + 3 && sizeof(bool) == 1);
static_assert(kLagNoCalendar == -1 && kLagSuccessorCalendars == -2);
using HalfShapeBytes = std::array<std::uint8_t, 4>;
constexpr std::uint32_t kPlainHalfMask =
    std::bit_cast<std::uint32_t>(HalfShapeBytes{static_cast<std::uint8_t>(kLinkHierarchyBit), 0, 0xFF, 0xFE});
constexpr std::uint32_t kPlainHalfBits = std::bit_cast<std::uint32_t>(HalfShapeBytes{0, 0, 1, 0xFE});
// The kind's lowest bit: SF and FF measure against the successor's finish.
constexpr std::uint32_t kHalfKindParity = std::bit_cast<std::uint32_t>(HalfShapeBytes{1, 0, 0, 0});

std::uint32_t HalfShape(const ScheduleLink& link) {
  std::uint32_t shape = 0;
  std::memcpy(&shape, &link.Kind, sizeof shape);
  return shape;
}

}  // namespace

QUEL_PROCESSOR_CLONES void ScheduleCalculation::ComputeLinkFloats() {
  if (data_.linkFloatsComputed) return;
  data_.linkFloatsComputed = true;
  ScheduleTask* const taskData = data_.tasks.data();
  const ScheduleLink* const linkData = data_.links.data();
  std::int32_t* const floatData = data_.linkFloats.data();
  const int count = data_.TaskCount();
  const unsigned axisEnd = static_cast<unsigned>(axisEnd_);
  // A link from or to a hammock has no float. Without hammocks in the plan
  // no link needs the row of the task at its other end. A current order
  // lists them (the task types are as when it was built).
  bool hammocks = !data_.order.hammocks.empty();
  if (!data_.order.current)
    for (int t = 0; t < count; ++t) hammocks |= taskData[t].TaskType == kTaskHammock;

  // Any active half's float, from the date the forward pass asked of the
  // successor, its start and finish as the
  // links measure them, its view and, where it has no gaps (and not every
  // period works), the working periods up to its start and finish, counted
  // when a link first needs them (-1: not yet).
  const auto linkFloat = [&](const ScheduleTask& task, const WorkingTimeView& own, int& upToStart, int& upToFinish,
                             const ScheduleLink& link, int asked, int start, int finish) QUEL_ALWAYS_INLINE_LAMBDA {
    const std::int8_t taskType = task.TaskType;
    if (taskType == kTaskHammock || taskData[link.Task].TaskType == kTaskHammock) return 0;
    const bool ownEvery = EveryPeriodWorks(own);
    const int kind = link.Kind;
    // Whether a logic half measures against the task's start: its kind's
    // end at the successor, which a milestone end turns (the predecessor's
    // end does not count here); a hierarchy half by its kind alone.
    const bool againstStart =
        IsHierarchyLinkKind(kind)
            ? kind == kLinkParentEntry
            : taskType == kTaskStartMilestone || (taskType != kTaskFinishMilestone && (kind & 1) == 0);
    const int actual = againstStart ? start : finish;
    switch (link.LagCode) {
      case kLagNoCalendar:
        return actual - asked;
      case kLagSuccessorCalendars:
        if (ownEvery && static_cast<unsigned>(asked) < axisEnd && static_cast<unsigned>(actual) < axisEnd) {
          // Both dates inside the axis where every period works: either
          // end excluded, the span is the difference.
          return actual - asked;
        }
        if (own.gapCount == 0 && !ownEvery) {
          int& upTo = againstStart ? upToStart : upToFinish;
          if (upTo < 0) upTo = WorkingUpTo(own, LinkFloatEnd(actual, againstStart));
          return upTo - WorkingUpTo(own, LinkFloatEnd(asked, againstStart));
        }
        return LinkFloatDuration(own, asked, actual, !againstStart, true);
      case kLagPredecessorCalendars:
        return LinkFloatDuration(TaskView(taskData[link.Task]), asked, actual, !againstStart, true);
      default:
        return LinkFloatDuration(SetView(link.LagSet), asked, actual, !againstStart, false);
    }
  };
  // The task's halves from `from` on, each by the rules above: out of the
  // loop below, which most halves of most plans never leave.
  const auto otherHalves = [&](const ScheduleTask& task, int from, int start, int finish) QUEL_ALWAYS_INLINE_LAMBDA {
    const WorkingTimeView own = TaskView(task);
    int upToStart = -1;
    int upToFinish = -1;
    const ScheduleLink* const block = linkData + Fixed(task).FirstLink;
    std::int32_t* const floats = floatData + Fixed(task).FirstLink;
    const int predecessorCount = Fixed(task).PredecessorCount;
    for (int i = from; i < predecessorCount; ++i) {
      const ScheduleLink& link = block[i];
      // A switched-off or ignored link was not applied and has no date.
      if (!link.Active) continue;
      const int value = linkFloat(task, own, upToStart, upToFinish, link, floats[i], start, finish);
      floats[i] = value;
      if (link.Twin >= 0) floatData[link.Twin] = value;
    }
  };

  for (int t = 0; t < count; ++t) {
    const ScheduleTask& task = taskData[t];
    // The task's own fields, taken once: every half's float is stored as
    // the loop goes, which the compiler must otherwise assume may change them.
    const int predecessorCount = Fixed(task).PredecessorCount;
    if (predecessorCount == 0) continue;
    int start = In(task).ActualStart != 0 ? In(task).ActualStart : task.ScheduledStart;
    int finish = In(task).ActualFinish != 0 ? In(task).ActualFinish : task.ScheduledFinish;
    const std::int8_t taskType = task.TaskType;
    if (taskType == kTaskNormal && task.RemainingDuration == 0) std::swap(start, finish);
    // A logic half measures against the task's start or finish by the
    // parity of its kind (SS and FS the start), which a milestone turns.
    const bool startMilestone = taskType == kTaskStartMilestone;
    const bool finishMilestone = taskType == kTaskFinishMilestone;
    const int evenKindActual = startMilestone || !finishMilestone ? start : finish;
    const int oddKindActual = startMilestone ? start : finish;
    // Where every period of the task's calendars works and both dates lie
    // inside the axis, an active logic half with a lag of plain periods
    // or on the successor's calendars whose asked date lies inside the
    // axis too has the difference for float (most links): no other row is
    // read unless the plan has hammocks.
    const bool plain = taskType != kTaskHammock && TaskView(task).everyPeriodWorks &&
                       static_cast<unsigned>(start) < axisEnd && static_cast<unsigned>(finish) < axisEnd;
    const ScheduleLink* const block = linkData + Fixed(task).FirstLink;
    std::int32_t* const floats = floatData + Fixed(task).FirstLink;
    int i = 0;
    if (plain) {
      for (; i < predecessorCount; ++i) {
        const ScheduleLink& link = block[i];
        const std::uint32_t shape = HalfShape(link);
        const int asked = floats[i];
        if ((shape & kPlainHalfMask) != kPlainHalfBits || static_cast<unsigned>(asked) >= axisEnd ||
            (hammocks && taskData[link.Task].TaskType == kTaskHammock))
          break;
        const int value = ((shape & kHalfKindParity) != 0 ? oddKindActual : evenKindActual) - asked;
        floats[i] = value;
        if (link.Twin >= 0) floatData[link.Twin] = value;
      }
    }
    // From the first half that needs more, the task's other halves.
    if (i < predecessorCount) otherHalves(task, i, start, finish);
  }
}

void ScheduleCalculation::MarkCriticalTasks(bool riskIteration) {
  const int method = settings_.CriticalityMethod;
  if (!riskIteration || method == 2) ComputeLinkFloats();
  std::vector<ScheduleTask>& tasks = data_.tasks;
  if (method == 2) {
    for (ScheduleTask& task : tasks) task.Critical = 0;
    if (data_.visited.size() != tasks.size()) data_.visited.resize(tasks.size());
    std::fill(data_.visited.begin(), data_.visited.end(), std::uint8_t{0});
    if (data_.pathStack.capacity() < tasks.size() + 1) data_.pathStack.reserve(tasks.size() + 1);
    for (int t = 0; t < data_.TaskCount(); ++t) {
      const ScheduleTask& task = tasks[static_cast<std::size_t>(t)];
      if (task.TaskType == kTaskHammock) continue;
      const int finish = In(task).ActualFinish != 0 ? In(task).ActualFinish : task.ScheduledFinish;
      const int start = In(task).ActualStart != 0 ? In(task).ActualStart : task.ScheduledStart;
      if (finish == data_.PlanFinish || start == data_.PlanFinish) WalkDrivingPath(t);
    }
    return;
  }
  for (ScheduleTask& task : tasks) task.Critical = FloatCriticality(task, settings_);
}

void ScheduleCalculation::MarkSummaryChainCritical(int summary) {
  // Up the outline: each summary's parent is named by its type 4 link; a
  // damaged outline that loops ends at a summary already marked.
  int current = summary;
  while (current >= 0) {
    ScheduleTask& task = data_.tasks[static_cast<std::size_t>(current)];
    task.Critical = 1;
    int parent = -1;
    for (int i = 0; i < Fixed(task).PredecessorCount; ++i) {
      const ScheduleLink& link = data_.links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
      if (link.Kind == kLinkParentEntry && data_.tasks[static_cast<std::size_t>(link.Task)].Critical != 1) {
        parent = link.Task;
        break;
      }
    }
    current = parent;
  }
}

void ScheduleCalculation::MarkDrivingPath(int task) {
  data_.visited.assign(data_.tasks.size(), 0);
  WalkDrivingPath(task);
}

void ScheduleCalculation::WalkDrivingPath(int start) {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<ScheduleData::PathFrame>& frames = data_.pathStack;
  // Every task is entered at most once, so the frames never outgrow this.
  if (frames.capacity() < tasks.size() + 1) frames.reserve(tasks.size() + 1);
  // Entering a task marks it; a task already critical, or already walked in
  // this marking (the walk from it gives nothing new), ends the walk there.
  const auto enter = [&](int t) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(t)];
    if (task.Critical == 1 || data_.visited[static_cast<std::size_t>(t)] != 0) return;
    data_.visited[static_cast<std::size_t>(t)] = 1;
    if (task.TaskType == kTaskHammock || task.Has(kTaskStretchedByHammock)) {
      task.Critical = 0;
    } else if (!task.IsFinished()) {
      task.Critical = 1;  // a finished task is walked through, not marked
    }
    ScheduleData::PathFrame frame;
    frame.task = t;
    frame.leastFloat = INT_MAX;
    frames.push_back(frame);
  };

  frames.clear();
  enter(start);
  bool markAfterChild = false;  // the top frame waits to mark its summary chain
  while (!frames.empty()) {
    const std::size_t top = frames.size() - 1;
    if (markAfterChild) {
      markAfterChild = false;
      if (frames[top].summary >= 0) {
        const int summary = frames[top].summary;
        frames[top].summary = -1;
        MarkSummaryChainCritical(summary);
      }
    }
    ScheduleData::PathFrame& frame = frames[top];
    const ScheduleTask& task = tasks[static_cast<std::size_t>(frame.task)];
    if (frame.next >= Fixed(task).PredecessorCount) {
      if (frame.phase == 0 && !frame.found) {
        // No driving link: follow the links with the least float instead.
        frame.phase = 1;
        frame.next = 0;
        continue;
      }
      if (frame.phase == 1 && Fixed(task).PredecessorCount == 1 &&
          links[static_cast<std::size_t>(Fixed(task).FirstLink)].Kind == kLinkParentEntry)
        MarkSummaryChainCritical(links[static_cast<std::size_t>(Fixed(task).FirstLink)].Task);
      frames.pop_back();
      // The frame below was waiting for this walk to end.
      markAfterChild = !frames.empty() && frames.back().phase == 0;
      continue;
    }
    const auto half = static_cast<std::size_t>(Fixed(task).FirstLink + frame.next++);
    const ScheduleLink& link = links[half];
    if (!link.Active) continue;
    const std::int32_t linkFloat = data_.linkFloats[half];
    const int predecessor = link.Task;
    const bool fromHammock = tasks[static_cast<std::size_t>(predecessor)].TaskType == kTaskHammock;
    if (frame.phase == 0) {
      if (link.Kind == kLinkParentEntry) frame.summary = predecessor;
      if (linkFloat <= 0 && link.Kind != kLinkParentEntry && !fromHammock) {
        frame.found = true;
        const std::size_t before = frames.size();
        enter(predecessor);
        // No walk to wait for: mark the summary chain at once.
        if (frames.size() == before) markAfterChild = true;
      } else {
        frame.leastFloat = std::min(frame.leastFloat, linkFloat);
      }
    } else if (linkFloat == frame.leastFloat && link.Kind != kLinkParentEntry && !fromHammock) {
      enter(predecessor);
    }
  }
}

}  // namespace quel
