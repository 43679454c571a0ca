// Link floats and critical marks, after the passes.
#include <algorithm>
#include <climits>
#include <utility>

#include "tests/scheduling/analysis/reference/reference_calculation.h"

namespace quel {

int ReferenceCalculation::LinkFloatDuration(const WorkingTimeView& view, int from, int to, bool startExcluded,
                                           bool onTask) const {
  const int end = time_.End();
  if (from > end || (onTask && from < 0)) from = 0;
  if (to > end || (onTask && to < 0)) to = 0;
  // Start excluded: from+1..to; end excluded: from..to-1 (negative when to
  // comes first).
  return startExcluded ? CountWorking(view, from, to) : CountWorking(view, from - 1, to - 1);
}

void ReferenceCalculation::ComputeLinkFloats() {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  for (ScheduleTask& task : tasks) {
    if (Fixed(task).PredecessorCount == 0) continue;
    int start = In(task).ActualStart != 0 ? In(task).ActualStart : task.ScheduledStart;
    int finish = In(task).ActualFinish != 0 ? In(task).ActualFinish : task.ScheduledFinish;
    if (task.TaskType == kTaskNormal && task.RemainingDuration == 0) std::swap(start, finish);
    for (int i = 0; i < Fixed(task).PredecessorCount; ++i) {
      const ScheduleLink& link = links[static_cast<std::size_t>(Fixed(task).FirstLink + i)];
      // A switched-off or ignored link was not applied and has no date.
      if (!link.Active) continue;
      const ScheduleTask& predecessor = tasks[static_cast<std::size_t>(link.Task)];
      if (task.TaskType == kTaskHammock || predecessor.TaskType == kTaskHammock) {
        FloatOf(link) = 0;
      } else {
        const int asked = FloatOf(link);
        const int type =
            IsHierarchyLinkKind(link.Kind) ? link.Kind : AdjustedType(link.Kind, predecessor.TaskType, task.TaskType);
        const bool againstStart = type == kLinkStartToStart || type == kLinkFinishToStart || type == kLinkParentEntry;
        const int actual = againstStart ? start : finish;
        switch (link.LagCode) {
          case kLagNoCalendar:
            FloatOf(link) = actual - asked;
            break;
          case kLagSuccessorCalendars:
            FloatOf(link) = LinkFloatDuration(TaskView(task), asked, actual, !againstStart, true);
            break;
          case kLagPredecessorCalendars:
            FloatOf(link) = LinkFloatDuration(TaskView(predecessor), asked, actual, !againstStart, true);
            break;
          default:
            FloatOf(link) = LinkFloatDuration(SetView(link.LagSet), asked, actual, !againstStart, false);
            break;
        }
      }
      if (link.Twin >= 0) data_.linkFloats[static_cast<std::size_t>(link.Twin)] = FloatOf(link);
    }
  }
}

void ReferenceCalculation::MarkCriticalTasks(bool riskIteration) {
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
  for (ScheduleTask& task : tasks) {
    if (task.TaskType == kTaskHammock || task.Has(kTaskStretchedByHammock) || task.IsFinished()) {
      task.Critical = 0;
      continue;
    }
    // Method 0 judges a task that has not started by its start float.
    const int slack = method == 1 || task.IsStarted() ? task.TotalFloat : task.TotalStartFloat;
    if (slack < settings_.VeryCriticalFloat) {
      task.Critical = 2;
    } else if (slack <= settings_.CriticalFloat) {
      task.Critical = 1;
    } else {
      task.Critical = 0;
    }
  }
}

void ReferenceCalculation::MarkSummaryChainCritical(int summary) {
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

void ReferenceCalculation::MarkDrivingPath(int task) {
  data_.visited.assign(data_.tasks.size(), 0);
  WalkDrivingPath(task);
}

void ReferenceCalculation::WalkDrivingPath(int start) {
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
    const ScheduleLink& link = links[static_cast<std::size_t>(Fixed(task).FirstLink + frame.next++)];
    if (!link.Active) continue;
    const int predecessor = link.Task;
    const bool fromHammock = tasks[static_cast<std::size_t>(predecessor)].TaskType == kTaskHammock;
    if (frame.phase == 0) {
      if (link.Kind == kLinkParentEntry) frame.summary = predecessor;
      if (FloatOf(link) <= 0 && link.Kind != kLinkParentEntry && !fromHammock) {
        frame.found = true;
        const std::size_t before = frames.size();
        enter(predecessor);
        // No walk to wait for: mark the summary chain at once.
        if (frames.size() == before) markAfterChild = true;
      } else {
        frame.leastFloat = std::min(frame.leastFloat, FloatOf(link));
      }
    } else if (FloatOf(link) == frame.leastFloat && link.Kind != kLinkParentEntry && !fromHammock) {
      enter(predecessor);
    }
  }
}

}  // namespace quel
