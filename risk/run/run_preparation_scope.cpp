/*
 * Fills the two per-task mark vectors, duration and cost, that say which tasks a sensitivity
 * calculation covers. MarkSensitivityTasks clears both, resolves each measure's reference task and
 * then marks by scope. The predecessor, successor and child walks share one routine over the link
 * table and differ in the link block they scan and the entries they follow. A nonzero mark doubles
 * as the walk's visited flag, so marks left from an earlier use cut a walk short unless they are
 * cleared first.
 */
#include "risk/run/run_preparation_scope.h"

#include <cstddef>

#include "model/records/plan_records.h"

namespace quel {

namespace {

enum class Walk { kPredecessors, kSuccessors, kChildren };

// Whether the walk goes on through this link entry.
bool Follows(const PlanRecords& records, Walk walk, const CLink& link) {
  // Parent-to-child entries are looked for in the successor block, so the kind is what separates
  // them from logic links there.
  if (walk == Walk::kChildren) return link.Kind == kLinkParentEntry && records.IsTaskIndex(link.Task);
  if (link.Kind < kLinkStartToStart || link.Kind > kLinkFinishToFinish) return false;
  const CTask* other = records.TryGetTask(link.Task);
  // Only the far end of a link is tested, so a hammock passed as the start task is still marked
  // and walked from.
  return other != nullptr && other->TaskType != kTaskHammock;
}

// Marks the task and everything the walk reaches from it. A depth-first
// descent that stops at marked tasks; the explicit stack keeps long chains
// of logic off the call stack, and marking on the way in ends the walk even
// on a network with a loop.
void MarkReachable(const PlanRecords& records, SensitivityMarks& marks, int start, int mark, bool clearFirst,
                   Walk walk) {
  if (clearFirst) marks.SetAll(records.GetTaskCount(), mark, 0);
  // Without clearFirst, a start task that is already marked ends the call here and none of its
  // links are looked at.
  if (!records.IsTaskIndex(start) || marks.Get(start, mark) != 0) return;
  std::vector<int> stack{start};
  marks.Set(start, mark, 1);
  while (!stack.empty()) {
    const CTask& task = *records.GetTask(stack.back());
    stack.pop_back();
    // The task stays marked but is not expanded; the check has to precede the loop, which
    // dereferences GetLink unchecked.
    if (!records.IsLinkBlockInTable(task)) continue;
    // A task's links form one block, predecessors first. With FirstLink 10, PredecessorCount 3 and
    // SuccessorCount 2, predecessors are entries 10 to 12 and successors 13 and 14.
    const int first = walk == Walk::kPredecessors ? task.FirstLink : task.FirstLink + task.PredecessorCount;
    const int count = walk == Walk::kPredecessors ? task.PredecessorCount : task.SuccessorCount;
    for (int i = first; i < first + count; ++i) {
      const CLink& link = *records.GetLink(i);
      if (!Follows(records, walk, link) || marks.Get(link.Task, mark) != 0) continue;
      // Marked before the push, so a task reached through two links goes on the stack once.
      marks.Set(link.Task, mark, 1);
      stack.push_back(link.Task);
    }
  }
}

// The reference task of a scope that needs one; -1 (and the scope reset to
// all tasks) when the ID is empty or names no task.
int ResolveReference(const PlanRecords& records, const std::string& id, int& scope) {
  int index = -1;
  if (id.empty() || !records.FindTaskIndexById(id, index)) {
    scope = kSensitivityScopeAllTasks;
    return -1;
  }
  return index;
}

// Passes clearFirst as false because the caller has cleared the marks already; the default case
// ignores the reference, so -1 is fine there.
void MarkScope(const PlanRecords& records, SensitivityMarks& marks, int scope, int reference, int mark) {
  switch (scope) {
    case kSensitivityScopePredecessors: MarkLogicalPredecessors(records, marks, reference, mark, false); break;
    case kSensitivityScopeChildTasks: MarkChildTasks(records, marks, reference, mark, false); break;
    default: marks.SetAll(records.GetTaskCount(), mark, 1); break;
  }
}

}  // namespace

int SensitivityMarks::Slot(int mark) {
  if (mark == kSensitivityMarkDuration) return 0;
  if (mark == kSensitivityMarkCost) return 1;
  return -1;
}

int SensitivityMarks::Get(int task, int mark) const {
  const int slot = Slot(mark);
  if (slot < 0 || task < 0) return 0;
  const std::vector<std::uint16_t>& values = marks_[static_cast<std::size_t>(slot)];
  return static_cast<std::size_t>(task) < values.size() ? values[static_cast<std::size_t>(task)] : 0;
}

bool SensitivityMarks::Set(int task, int mark, int value) {
  const int slot = Slot(mark);
  if (slot < 0 || task < 0) return false;
  std::vector<std::uint16_t>& values = marks_[static_cast<std::size_t>(slot)];
  const auto at = static_cast<std::size_t>(task);
  // Tasks skipped over by the growth read 0: setting task 5 in an empty vector makes six entries.
  if (at >= values.size()) values.resize(at + 1, 0);
  values[at] = static_cast<std::uint16_t>(value);
  return true;
}

void SensitivityMarks::SetAll(int taskCount, int mark, int value) {
  const std::size_t count = taskCount > 0 ? static_cast<std::size_t>(taskCount) : 0;
  for (int which : {kSensitivityMarkDuration, kSensitivityMarkCost}) {
    if (mark != 0 && mark != which) continue;
    // Replaces the vector's size too, so entries at or above the count are dropped and read 0
    // afterwards.
    marks_[static_cast<std::size_t>(Slot(which))].assign(count, static_cast<std::uint16_t>(value));
  }
}

void MarkLogicalPredecessors(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst) {
  MarkReachable(records, marks, task, mark, clearFirst, Walk::kPredecessors);
}

void MarkLogicalSuccessors(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst) {
  MarkReachable(records, marks, task, mark, clearFirst, Walk::kSuccessors);
}

void MarkChildTasks(const PlanRecords& records, SensitivityMarks& marks, int task, int mark, bool clearFirst) {
  MarkReachable(records, marks, task, mark, clearFirst, Walk::kChildren);
}

void MarkSensitivityTasks(const PlanRecords& records, SensitivityMarks& marks, SensitivityScopeSettings& settings) {
  marks.SetAll(records.GetTaskCount(), 0, 0);
  // Resolving comes before marking because it may reset the scope that MarkScope then reads.
  const int durationTask = ResolveReference(records, settings.durationReferenceTask, settings.durationScope);
  const int costTask = ResolveReference(records, settings.costReferenceTask, settings.costScope);
  MarkScope(records, marks, settings.durationScope, durationTask, kSensitivityMarkDuration);
  MarkScope(records, marks, settings.costScope, costTask, kSensitivityMarkCost);
}

void MarkAllSensitivityTasks(const PlanRecords& records, SensitivityMarks& marks) {
  marks.SetAll(records.GetTaskCount(), 0, 1);
}

}  // namespace quel
