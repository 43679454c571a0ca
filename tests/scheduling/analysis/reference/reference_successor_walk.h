/*
 * Walks depth-first from a root to its successors, so that a task is left only after its links are
 * handled. The passes supply the work as callables, while cursors and stack live in data_.
 */
#pragma once
// The walk shared by the reference backward and float passes.
#include "tests/scheduling/analysis/reference/reference_calculation.h"

namespace quel {

// The cursors are not reset here, so callers prepare them. The callables must not start another
// walk, which would clear the shared stack.
template <typename Pending, typename Children, typename Apply, typename Leave>
void ReferenceCalculation::WalkSuccessors(int root, Pending pending, Children children, Apply apply, Leave leave) {
  std::vector<ScheduleTask>& tasks = data_.tasks;
  const std::vector<ScheduleLink>& links = data_.links;
  std::vector<std::int32_t>& stack = data_.stack;
  stack.clear();
  int x = root;
  while (x >= 0) {
    ScheduleTask& task = tasks[static_cast<std::size_t>(x)];
    int next = -1;
    bool finishGiven = false;
    while (SuccCursor(task) < Fixed(task).SuccessorCount) {
      const int half = Fixed(task).FirstLink + Fixed(task).PredecessorCount + SuccCursor(task);
      const ScheduleLink& link = links[static_cast<std::size_t>(half)];
      if (link.Kind == kLinkParentEntry) {
        // Runs again whenever the walk returns to this link, since the cursor has not moved yet.
        children(x, task);
        if (GivesFinishToWaitingChild(x)) {
          // A summary entered for a child's late finish has it: back to
          // the child.
          finishGiven = true;
          break;
        }
      }
      PrefetchLinkTask(half + 1, Fixed(task).FirstLink + Fixed(task).PredecessorCount + Fixed(task).SuccessorCount);
      if (!link.Active) {
        ++SuccCursor(task);
        continue;
      }
      // Cleared first, so links to hammocks and links that close a loop end with zero.
      FloatOf(link) = 0;
      const int s = link.Task;
      const ScheduleTask& successor = tasks[static_cast<std::size_t>(s)];
      if (successor.TaskType == kTaskHammock) {
        ++SuccCursor(task);
        continue;
      }
      if (pending(successor) && !IsSummaryBusyWithChildren(successor, Fixed(successor), CursorOf(successor), link, links)) {
        // Meeting the same link twice while the successor is still pending means a loop; skipping
        // it lets the walk end.
        if (PushedCursor(task) == SuccCursor(task)) {
          NoteLoop(x, s);
          ++SuccCursor(task);
          continue;
        }
        PushedCursor(task) = SuccCursor(task);
        stack.push_back(x);
        next = s;
        break;
      }
      apply(x, link);
      ++SuccCursor(task);
    }
    if (next >= 0) {
      x = next;
      continue;
    }
    // Skipped when the summary only lent its finish, as its own links are not done.
    if (!finishGiven) leave(x, task);
    x = -1;
    while (!stack.empty()) {
      const int top = stack.back();
      stack.pop_back();
      if (pending(tasks[static_cast<std::size_t>(top)])) {
        x = top;
        break;
      }
    }
  }
}

}  // namespace quel
