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

// Where the steps of `task` begin, or the end.
std::vector<PassStep>::iterator FindTaskSteps(std::vector<PassStep>& steps, int task) {
  return std::find_if(steps.begin(), steps.end(), [task](const PassStep& step) { return step.task == task; });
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
  if (half < task.FirstLink || half >= task.FirstLink + task.PredecessorCount + task.SuccessorCount) return false;
  // The forward pass works a task's predecessor halves, the backward pass
  // its successor halves.
  return RepairTaskSteps(owner, half < task.FirstLink + task.PredecessorCount, half);
}

bool ScheduleCalculation::RepairTaskSteps(int owner, bool forward, int checkedHalf) {
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  if (owner < 0 || owner >= data_.TaskCount()) return false;
  const ScheduleTask& task = tasks[static_cast<std::size_t>(owner)];
  if (!MendableType(task.TaskType)) return false;
  std::vector<PassStep>& steps = forward ? data_.order.forward : data_.order.backward;
  const int first = forward ? task.FirstLink : task.FirstLink + task.PredecessorCount;
  const int count = forward ? task.PredecessorCount : task.SuccessorCount;
  const std::uint8_t leaveFlag = forward ? kTaskHasActivePredecessor : kTaskHasActiveSuccessor;

  // The owner's steps as the sort would give them now; the forward pass
  // works only tasks with an active predecessor.
  std::vector<PassStep> fresh;
  if (!forward || task.Has(kTaskHasActivePredecessor)) {
    for (int i = first; i < first + count; ++i)
      if (links[static_cast<std::size_t>(i)].Active) fresh.push_back(PassStep{owner, i});
    if (task.Has(leaveFlag)) fresh.push_back(PassStep{owner, kStepLeave});
  }

  const auto begin = FindTaskSteps(steps, owner);
  if (begin == steps.end()) return fresh.empty() || PlaceEnteringTask(owner, forward, fresh);
  const auto end = std::find_if(begin, steps.end(), [owner](const PassStep& step) { return step.task != owner; });
  if (checkedHalf >= 0 && links[static_cast<std::size_t>(checkedHalf)].Active && !fresh.empty()) {
    // The named task must come first where the pass works it.
    const auto named = FindTaskSteps(steps, links[static_cast<std::size_t>(checkedHalf)].Task);
    if (named != steps.end() && named > begin) return false;
  }
  const auto at = begin - steps.begin();
  const auto oldCount = end - begin;
  const auto newCount = static_cast<std::ptrdiff_t>(fresh.size());
  if (newCount > oldCount) {
    steps.insert(end, static_cast<std::size_t>(newCount - oldCount), PassStep{});
  } else if (newCount < oldCount) {
    steps.erase(begin + newCount, end);
  }
  std::copy(fresh.begin(), fresh.end(), steps.begin() + at);
  return true;
}

bool ScheduleCalculation::PlaceEnteringTask(int owner, bool forward, const std::vector<PassStep>& fresh) {
  const std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<PassStep>& steps = forward ? data_.order.forward : data_.order.backward;
  const ScheduleTask& task = tasks[static_cast<std::size_t>(owner)];
  const int predecessors = task.FirstLink;
  const int successors = task.FirstLink + task.PredecessorCount;
  // The tasks it waits for in this pass, and those waiting for it.
  const int waitedFirst = forward ? predecessors : successors;
  const int waitedCount = forward ? task.PredecessorCount : task.SuccessorCount;
  const int waitingFirst = forward ? successors : predecessors;
  const int waitingCount = forward ? task.SuccessorCount : task.PredecessorCount;
  // Just after the last of the steps it waits for.
  std::ptrdiff_t place = 0;
  for (int i = waitedFirst; i < waitedFirst + waitedCount; ++i) {
    const ScheduleLink& link = links[static_cast<std::size_t>(i)];
    if (!link.Active) continue;
    if (!MendableType(tasks[static_cast<std::size_t>(link.Task)].TaskType)) return false;
    const auto begin = FindTaskSteps(steps, link.Task);
    if (begin == steps.end()) continue;
    const auto end = std::find_if(begin, steps.end(), [&](const PassStep& step) { return step.task != link.Task; });
    place = std::max(place, end - steps.begin());
  }
  for (int i = waitingFirst; i < waitingFirst + waitingCount; ++i) {
    const ScheduleLink& link = links[static_cast<std::size_t>(i)];
    if (!link.Active) continue;
    if (!MendableType(tasks[static_cast<std::size_t>(link.Task)].TaskType)) return false;
    if (FindTaskSteps(steps, link.Task) - steps.begin() < place) return false;
  }
  steps.insert(steps.begin() + place, fresh.begin(), fresh.end());
  return true;
}

bool ScheduleCalculation::RepairOrder() {
  PassOrder& order = data_.order;
  if (order.walked || order.hasMonitors) return false;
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
