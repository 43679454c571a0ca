// The kept order of the passes: depth-first walks of the network that write
// down the steps each pass takes, once per change of the network, where the
// topological sort (pass_order_sort.cpp) cannot stand for them; the float
// pass's walk, when a float pass needs it.
//
// A walk depends only on the network (links, kinds, active marks, task
// types), never on dates, so its steps stand until the network changes. The
// passes then repeat the steps in the same order, with the dates of the
// analysis: the same results as walking every time, loops included.
//
// Without monitor tasks the backward walk is the float walk less the tasks
// that have no successors (the float walk enters them and leaves them at
// once; to the backward walk they are done from the start), so one walk
// writes the steps of both.
#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/successor_walk.h"

namespace quel {

namespace {

// Keeps the storage of a step list from one build to the next.
void StartSteps(std::vector<PassStep>& steps, std::size_t expected) {
  steps.clear();
  if (steps.capacity() < expected) steps.reserve(expected);
}

}  // namespace

void ScheduleCalculation::BuildOrder() {
  PassOrder& order = data_.order;
  if (!order.changedHalves.empty() || !order.changedTasks.empty()) {
    const bool mended = RepairOrder();
    order.changedHalves.clear();
    order.changedTasks.clear();
    if (mended) {
      order.current = true;
      ++order.repairs;
      return;
    }
  }
  order.hasMonitors = false;
  order.hammocks.clear();
  order.summaries.clear();
  for (int t = 0; t < data_.TaskCount(); ++t) {
    const ScheduleTask& task = data_.tasks[static_cast<std::size_t>(t)];
    if (task.TaskType == kTaskMonitor) order.hasMonitors = true;
    if (task.TaskType == kTaskHammock) order.hammocks.push_back(t);
    if (task.TaskType == kTaskSummary) order.summaries.push_back(t);
  }
  order.current = true;
  order.ranked = false;
  ++order.builds;
  order.walked = !SortOrder();
  if (!order.walked) return;
  RecordForwardWalk();
  order.backwardAgain.clear();
  if (order.hasMonitors) {
    RecordBackwardWalk(order.backward.Edit(), true);
    RecordBackwardWalk(order.backwardAgain, false);
    RecordFloatWalk(nullptr);
  } else {
    RecordFloatWalk(&order.backward.Edit());
  }
  order.floatsCurrent = true;
}

void ScheduleCalculation::PassLoopStep(const PassStep& step) {
  const auto half = static_cast<std::size_t>(kStepLoop - step.what);
  const ScheduleLink& link = data_.links[half];
  // A successor half the backward walk meets has its float reset.
  data_.linkFloats[half] = 0;
  NoteLoop(step.task, link.Task);
}

void ScheduleCalculation::RecordForwardWalk() {
  ReadyWalk();
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<std::int32_t>& stack = data_.stack;
  std::vector<PassStep>& steps = data_.order.forward.Edit();
  StartSteps(steps, links.size() + tasks.size());
  for (ScheduleTask& task : tasks) {
    const bool walked = task.TaskType != kTaskMonitor && task.Has(kTaskHasActivePredecessor);
    Cursor(task).pred = walked ? 0 : Fixed(task).PredecessorCount;
    Cursor(task).pushed = -1;
  }

  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskMonitor) continue;
    if (rootTask.TaskType == kTaskHammock) {
      Cursor(rootTask).pred = Fixed(rootTask).PredecessorCount;
      continue;
    }
    if (Cursor(rootTask).pred >= Fixed(rootTask).PredecessorCount) continue;

    stack.clear();
    int x = root;
    while (x >= 0) {
      ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
      WalkCursor& cursor = Cursor(task);
      int next = -1;
      bool startGiven = false;
      while (cursor.pred < Fixed(task).PredecessorCount) {
        const int half = Fixed(task).FirstLink + cursor.pred;
        const ScheduleLink& link = links[static_cast<std::size_t>(half)];
        if (link.Kind == kLinkChildEntry && GivesStartToWaitingChild(x)) {
          // A summary entered for a child's start has it: back to the child.
          startGiven = true;
          break;
        }
        PrefetchLinkTask(half + 1, Fixed(task).FirstLink + Fixed(task).PredecessorCount);
        if (!link.Active) {
          ++cursor.pred;
          continue;
        }
        const int p = link.Task;
        const ScheduleTask& predecessor = tasks[static_cast<std::size_t>(p)];
        const WalkCursor& predecessorCursor = Cursor(predecessor);
        // A summary busy with its children's links passes its present
        // dates on to them instead of waiting for them.
        if (predecessor.TaskType != kTaskHammock && predecessorCursor.pred < Fixed(predecessor).PredecessorCount &&
            !IsSummaryWaitingForChildren(predecessor, Fixed(predecessor), predecessorCursor, link, links)) {
          if (cursor.pushed == cursor.pred) {
            // Stuck on the same link a second time: the links loop.
            steps.push_back(PassStep{x, kStepLoop - half});
            ++cursor.pred;
            continue;
          }
          cursor.pushed = cursor.pred;
          stack.push_back(x);
          next = p;
          break;
        }
        steps.push_back(PassStep{x, half});
        ++cursor.pred;
      }
      if (next >= 0) {
        x = next;
        continue;
      }
      // Only a task that some active link reaches is placed by the pass;
      // the others keep the dates of the set-up pass.
      if (!startGiven && task.Has(kTaskHasActivePredecessor)) steps.push_back(PassStep{x, kStepLeave});
      x = -1;
      while (!stack.empty()) {
        const int top = stack.back();
        stack.pop_back();
        const ScheduleTask& waiting = tasks[static_cast<std::size_t>(top)];
        if (Cursor(waiting).pred < Fixed(waiting).PredecessorCount) {
          x = top;
          break;
        }
      }
    }
  }
}

void ScheduleCalculation::RecordBackwardWalk(std::vector<PassStep>& steps, bool monitorsDone) {
  ReadyWalk();
  std::vector<ScheduleTask>& tasks = data_.tasks;
  StartSteps(steps, data_.links.size() + tasks.size());
  for (ScheduleTask& task : tasks) {
    Cursor(task).succ = monitorsDone && task.TaskType == kTaskMonitor ? Fixed(task).SuccessorCount : 0;
    Cursor(task).pushed = -1;
  }
  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskMonitor) continue;
    if (rootTask.TaskType == kTaskHammock) {
      Cursor(rootTask).succ = Fixed(rootTask).SuccessorCount;
      continue;
    }
    if (Cursor(rootTask).succ >= Fixed(rootTask).SuccessorCount) continue;
    WalkSuccessors(
        root, [this](const ScheduleTask& t) { return Cursor(t).succ < Fixed(t).SuccessorCount; },
        [](int, ScheduleTask&) {}, [&](int x, int half) { steps.push_back(PassStep{x, half}); },
        [&](int x, ScheduleTask& task) {
          if (task.Has(kTaskHasActiveSuccessor)) steps.push_back(PassStep{x, kStepLeave});
        },
        [&](int x, int half) { steps.push_back(PassStep{x, kStepLoop - half}); });
  }
}

void ScheduleCalculation::RecordFloatWalk(std::vector<PassStep>* backward) {
  ReadyWalk();
  std::vector<ScheduleTask>& tasks = data_.tasks;
  std::vector<PassStep>& steps = data_.order.floats;
  StartSteps(steps, tasks.size() + tasks.size() / 4);
  if (backward != nullptr) StartSteps(*backward, data_.links.size() + tasks.size());
  // Loops are the same in both walks: a task without successors, which
  // only the float walk enters, pushes nothing.
  data_.order.floatLoops = 0;
  const auto loop = [&](int x, int half) {
    ++data_.order.floatLoops;
    steps.push_back(PassStep{x, kStepLoop - half});
    if (backward != nullptr) backward->push_back(PassStep{x, kStepLoop - half});
  };
  constexpr auto kWalkFlags = static_cast<std::uint8_t>(kTaskFloatDone | kTaskFloatStarted | kTaskEarlyRootFloats);
  for (ScheduleTask& task : tasks) {
    Cursor(task).succ = 0;
    Cursor(task).pushed = -1;
    task.EngineFlags &= static_cast<std::uint8_t>(~kWalkFlags);
  }

  const int count = data_.TaskCount();
  for (int root = 0; root < count; ++root) {
    ScheduleTask& rootTask = tasks[static_cast<std::size_t>(root)];
    if (rootTask.TaskType == kTaskHammock || rootTask.HasEngine(kTaskFloatDone)) continue;

    // A summary's floats come first so that its children can be limited by
    // them. A summary taken as a root keeps the ones it has before its
    // successors are done; one reached from a predecessor works them out
    // once its own successors and its parent are through, before its
    // children, and again once it is left.
    if (rootTask.TaskType == kTaskSummary && !rootTask.HasEngine(kTaskFloatStarted)) {
      steps.push_back(PassStep{root, kStepEarlyFloats});
      rootTask.EngineFlags |= kTaskFloatStarted | kTaskEarlyRootFloats;
    }
    WalkSuccessors(
        root, [](const ScheduleTask& t) { return !t.HasEngine(kTaskFloatDone); },
        [&](int x, ScheduleTask& task) {
          if (task.HasEngine(kTaskFloatStarted) || task.TaskType != kTaskSummary) return;
          task.EngineFlags |= kTaskFloatStarted;
          steps.push_back(PassStep{x, kStepEarlyFloats});
        },
        [&](int x, int half) {
          if (backward != nullptr) backward->push_back(PassStep{x, half});
        },
        [&](int x, ScheduleTask& task) {
          if (!task.HasEngine(kTaskEarlyRootFloats)) steps.push_back(PassStep{x, kStepLeave});
          task.EngineFlags |= kTaskFloatDone;
          // The backward walk never enters a task without successors.
          if (backward != nullptr && Fixed(task).SuccessorCount > 0 && task.Has(kTaskHasActiveSuccessor))
            backward->push_back(PassStep{x, kStepLeave});
        },
        loop);
  }
  for (ScheduleTask& task : tasks) task.EngineFlags &= static_cast<std::uint8_t>(~kWalkFlags);
}

}  // namespace quel
