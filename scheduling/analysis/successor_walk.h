/*
 * Walks depth first over the successor links with an explicit stack, so that, loops apart, a task
 * is left after the successors it waits for. Each task's cursor survives the visits: `succ` is the
 * link in hand, `pushed` the link for which the task last went on the stack.
 */
#pragma once
// The walk that orders the backward and float passes (declared with
// ScheduleCalculation::WalkSuccessors); included by the order's builder only.
#include "scheduling/analysis/schedule_calculation.h"

namespace quel {

template <typename Pending, typename Children, typename Apply, typename Leave, typename Loop>
void ScheduleCalculation::WalkSuccessors(int root, Pending pending, Children children, Apply apply, Leave leave,
                                         Loop loop) {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<std::int32_t>& stack = data_.stack;
  stack.clear();
  int x = root;
  while (x >= 0) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
    WalkCursor& cursor = Cursor(task);
    int next = -1;
    bool finishGiven = false;
    while (cursor.succ < Fixed(task).SuccessorCount) {
      const int half = Fixed(task).FirstLink + Fixed(task).PredecessorCount + cursor.succ;
      const ScheduleLink& link = links[static_cast<std::size_t>(half)];
      if (link.Kind == kLinkParentEntry) {
        children(x, task);
        if (GivesFinishToWaitingChild(x)) {
          // A summary entered for a child's late finish has it: back to
          // the child.
          finishGiven = true;
          // The summary is neither left nor pushed, and its cursor stays on this entry, so a later
          // visit resumes here and calls `children` again.
          break;
        }
      }
      PrefetchLinkTask(half + 1, Fixed(task).FirstLink + Fixed(task).PredecessorCount + Fixed(task).SuccessorCount);
      if (!link.Active) {
        ++cursor.succ;
        continue;
      }
      const int s = link.Task;
      const ScheduleTask& successor = tasks[static_cast<std::size_t>(s)];
      if (successor.TaskType != kTaskHammock && pending(successor) &&
          !IsSummaryBusyWithChildren(successor, Fixed(successor), Cursor(successor), link, links)) {
        // Back on the same link with the successor still pending means a loop. With links A to B
        // and B to A, A is pushed, then B, and A finds B still pending.
        if (cursor.pushed == cursor.succ) {
          loop(x, half);
          ++cursor.succ;
          continue;
        }
        cursor.pushed = cursor.succ;
        stack.push_back(x);
        next = s;
        break;
      }
      apply(x, half);
      ++cursor.succ;
    }
    if (next >= 0) {
      x = next;
      continue;
    }
    if (!finishGiven) leave(x, task);
    x = -1;
    while (!stack.empty()) {
      const int top = stack.back();
      stack.pop_back();
      // A task left further down a loop, as A above, is still on the stack and is dropped here.
      if (pending(tasks[static_cast<std::size_t>(top)])) {
        x = top;
        break;
      }
    }
  }
}

}  // namespace quel
