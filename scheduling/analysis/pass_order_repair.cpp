// The kept sorted order mended in place after link halves were switched on
// or off, or after a task's block gained or lost halves, instead of sorted
// again: in each pass a task's steps stand
// together (its active halves of that pass in block order, then its leave
// step), so a half's change touches only its owner's run of steps. A half
// switched off leaves the order one that still puts every task after what
// it waits for; a half switched on keeps it so while the task it names
// comes first already, and a task newly entering a pass goes just after
// the last task it waits for, where every task waiting for it comes later.
// Anything else (the named task coming later, summaries, hammocks) is
// sorted again.
#include <algorithm>

#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

namespace {

// One pass's steps with the numbers of their runs, which the mend keeps
// in step with every change it makes.
struct NumberedSteps {
  std::vector<PassStep>& steps;
  std::vector<std::int32_t>& runs;
  std::vector<std::int32_t>& ranks;

  // Numbers the runs of the steps as they stand; false for a step naming
  // no task.
  bool Number(int taskCount) {
    ranks.assign(static_cast<std::size_t>(taskCount), -1);
    runs.resize(steps.size());
    std::int32_t run = -1;
    std::int32_t last = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::int32_t task = steps[i].task;
      if (task != last) {
        if (task < 0 || task >= taskCount) return false;
        last = task;
        ++run;
        if (ranks[static_cast<std::size_t>(task)] < 0) ranks[static_cast<std::size_t>(task)] = run;
      }
      runs[i] = run;
    }
    return true;
  }

  // Where the steps of `task` begin, or the end: a binary search for the
  // runs of its number, then a look along them.
  std::vector<PassStep>::iterator Find(int task) const {
    const std::int32_t rank = ranks[static_cast<std::size_t>(task)];
    if (rank < 0) return steps.end();
    auto i = static_cast<std::size_t>(std::lower_bound(runs.begin(), runs.end(), rank) - runs.begin());
    for (; i < runs.size() && runs[i] == rank; ++i)
      if (steps[i].task == task) return steps.begin() + static_cast<std::ptrdiff_t>(i);
    return steps.end();
  }

  // The owner's run of `oldCount` steps at `at` becomes `fresh`.
  void Replace(int owner, std::size_t at, std::size_t oldCount, const std::vector<PassStep>& fresh) {
    const auto from = static_cast<std::ptrdiff_t>(at);
    const auto oldEnd = from + static_cast<std::ptrdiff_t>(oldCount);
    const auto newEnd = from + static_cast<std::ptrdiff_t>(fresh.size());
    if (fresh.size() > oldCount) {
      const std::size_t more = fresh.size() - oldCount;
      steps.insert(steps.begin() + oldEnd, more, PassStep{});
      runs.insert(runs.begin() + oldEnd, more, runs[at]);
    } else if (fresh.size() < oldCount) {
      steps.erase(steps.begin() + newEnd, steps.begin() + oldEnd);
      runs.erase(runs.begin() + newEnd, runs.begin() + oldEnd);
    }
    std::copy(fresh.begin(), fresh.end(), steps.begin() + from);
    if (fresh.empty()) ranks[static_cast<std::size_t>(owner)] = -1;
  }

  // The steps of a task entering the pass put at `at`.
  void Insert(int owner, std::size_t at, const std::vector<PassStep>& fresh) {
    const std::int32_t run = at > 0 ? runs[at - 1] : (runs.empty() ? 0 : runs.front());
    const auto place = static_cast<std::ptrdiff_t>(at);
    steps.insert(steps.begin() + place, fresh.begin(), fresh.end());
    runs.insert(runs.begin() + place, fresh.size(), run);
    ranks[static_cast<std::size_t>(owner)] = run;
  }
};

NumberedSteps StepsOf(PassOrder& order, bool forward) {
  return forward ? NumberedSteps{order.forward.Edit(), order.forwardRuns, order.forwardRanks}
                 : NumberedSteps{order.backward.Edit(), order.backwardRuns, order.backwardRanks};
}

bool MendableType(std::int8_t type) {
  return type != kTaskSummary && type != kTaskHammock && type != kTaskMonitor;
}

}  // namespace

bool ScheduleCalculation::RepairOrderHalf(int half) {
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  if (half < 0 || half >= data_.LinkCount()) return false;
  const ScheduleLink& link = links[static_cast<std::size_t>(half)];
  if (link.Twin < 0 || IsHierarchyLinkKind(link.Kind)) return false;
  const int owner = links[static_cast<std::size_t>(link.Twin)].Task;
  const int other = link.Task;
  // A link of a task to itself loops.
  if (owner < 0 || owner >= data_.TaskCount() || other < 0 || other >= data_.TaskCount() || owner == other)
    return false;
  const ScheduleTask& task = tasks[static_cast<std::size_t>(owner)];
  if (!MendableType(tasks[static_cast<std::size_t>(other)].TaskType)) return false;
  if (half < Fixed(task).FirstLink ||
      half >= Fixed(task).FirstLink + Fixed(task).PredecessorCount + Fixed(task).SuccessorCount)
    return false;
  // The forward pass works a task's predecessor halves, the backward pass
  // its successor halves.
  return RepairTaskSteps(owner, half < Fixed(task).FirstLink + Fixed(task).PredecessorCount, half);
}

bool ScheduleCalculation::RepairTaskSteps(int owner, bool forward, int checkedHalf) {
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  if (owner < 0 || owner >= data_.TaskCount()) return false;
  const ScheduleTask& task = tasks[static_cast<std::size_t>(owner)];
  if (!MendableType(task.TaskType)) return false;
  NumberedSteps numbered = StepsOf(data_.order, forward);
  std::vector<PassStep>& steps = numbered.steps;
  const int first = forward ? Fixed(task).FirstLink : Fixed(task).FirstLink + Fixed(task).PredecessorCount;
  const int count = forward ? Fixed(task).PredecessorCount : Fixed(task).SuccessorCount;
  const std::uint8_t leaveFlag = forward ? kTaskHasActivePredecessor : kTaskHasActiveSuccessor;

  // The owner's steps as the sort would give them now; the forward pass
  // works only tasks with an active predecessor.
  std::vector<PassStep> fresh;
  if (!forward || task.Has(kTaskHasActivePredecessor)) {
    for (int i = first; i < first + count; ++i)
      if (links[static_cast<std::size_t>(i)].Active) fresh.push_back(PassStep{owner, i});
    if (task.Has(leaveFlag)) fresh.push_back(PassStep{owner, kStepLeave});
  }

  const auto begin = numbered.Find(owner);
  if (begin == steps.end()) return fresh.empty() || PlaceEnteringTask(owner, forward, fresh);
  const auto end = std::find_if(begin, steps.end(), [owner](const PassStep& step) { return step.task != owner; });
  if (checkedHalf >= 0 && links[static_cast<std::size_t>(checkedHalf)].Active && !fresh.empty()) {
    // The named task must come first where the pass works it.
    const auto named = numbered.Find(links[static_cast<std::size_t>(checkedHalf)].Task);
    if (named != steps.end() && named > begin) return false;
  }
  numbered.Replace(owner, static_cast<std::size_t>(begin - steps.begin()), static_cast<std::size_t>(end - begin), fresh);
  return true;
}

bool ScheduleCalculation::PlaceEnteringTask(int owner, bool forward, const std::vector<PassStep>& fresh) {
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  NumberedSteps numbered = StepsOf(data_.order, forward);
  std::vector<PassStep>& steps = numbered.steps;
  const ScheduleTask& task = tasks[static_cast<std::size_t>(owner)];
  const int predecessors = Fixed(task).FirstLink;
  const int successors = Fixed(task).FirstLink + Fixed(task).PredecessorCount;
  // The tasks it waits for in this pass, and those waiting for it.
  const int waitedFirst = forward ? predecessors : successors;
  const int waitedCount = forward ? Fixed(task).PredecessorCount : Fixed(task).SuccessorCount;
  const int waitingFirst = forward ? successors : predecessors;
  const int waitingCount = forward ? Fixed(task).SuccessorCount : Fixed(task).PredecessorCount;
  // Just after the last of the steps it waits for.
  std::ptrdiff_t place = 0;
  for (int i = waitedFirst; i < waitedFirst + waitedCount; ++i) {
    const ScheduleLink& link = links[static_cast<std::size_t>(i)];
    if (!link.Active) continue;
    if (!MendableType(tasks[static_cast<std::size_t>(link.Task)].TaskType)) return false;
    const auto begin = numbered.Find(link.Task);
    if (begin == steps.end()) continue;
    const auto end = std::find_if(begin, steps.end(), [&](const PassStep& step) { return step.task != link.Task; });
    place = std::max(place, end - steps.begin());
  }
  for (int i = waitingFirst; i < waitingFirst + waitingCount; ++i) {
    const ScheduleLink& link = links[static_cast<std::size_t>(i)];
    if (!link.Active) continue;
    if (!MendableType(tasks[static_cast<std::size_t>(link.Task)].TaskType)) return false;
    if (numbered.Find(link.Task) - steps.begin() < place) return false;
  }
  numbered.Insert(owner, static_cast<std::size_t>(place), fresh);
  return true;
}

bool ScheduleCalculation::RepairOrder() {
  PassOrder& order = data_.order;
  if (order.walked || order.hasMonitors) return false;
  if (!order.ranked || order.forwardRanks.size() != data_.tasks.size() ||
      order.backwardRanks.size() != data_.tasks.size() || order.forwardRuns.size() != order.forward.size() ||
      order.backwardRuns.size() != order.backward.size()) {
    order.ranked = StepsOf(order, true).Number(data_.TaskCount()) && StepsOf(order, false).Number(data_.TaskCount());
    if (!order.ranked) return false;
  }
  for (const std::int32_t t : order.changedTasks)
    if (!RepairTaskSteps(t, true) || !RepairTaskSteps(t, false)) return false;
  for (const std::int32_t half : order.changedHalves)
    if (!RepairOrderHalf(half)) return false;
  order.backwardAgain.clear();
  order.floats.clear();
  order.floatLoops = 0;
  order.floatsCurrent = false;
  return true;
}

}  // namespace quel
