#pragma once
// What a plan's cost roll-up reads and writes, held as it stood after the
// last roll-up of a risk run, so that an iteration whose samples touched
// none of it need not add every task's costs again. The roll-up is a pure
// function of these fields: with all of them bit for bit as they were, a
// new roll-up would write exactly what the records already hold.
//
// Held: every task's type, ignore and exclusion marks, assignment and link
// blocks and four costs; every assignment whole; every resource's unit
// cost. The summary structure is not held: a run refuses edits, and no
// sample moves a task under another summary. Whether it is a sound tree
// (each task under at most one summary, the one it names, top-level tasks
// under none) is, so that the roll-up may redo only the subtrees of the
// tasks that changed and the summaries above them.
#include <cstdint>
#include <vector>

#include "model/records/assignment_record.h"

namespace quel {

class PlanRecords;

class CostRollUpInputs {
 public:
  // True when the records hold what Take held last (and Take ran since the
  // last Forget). Compares only.
  bool Unchanged(const PlanRecords& records) const;
  // The same, naming what changed: nothing, only the tasks put in
  // `changed` (their marks, costs or own assignments, in task order), or
  // more than tasks can tell (nothing held, the tables' sizes, a task's
  // type or blocks, a unit cost, an assignment outside every task's own
  // block, a summary structure that is not a sound tree) or more than half
  // the tasks.
  enum class Change { kNone, kTasks, kAll };
  Change Compare(const PlanRecords& records, std::vector<int>& changed) const;
  // Holds what the records hold now: call right after a roll-up.
  void Take(const PlanRecords& records);
  // Nothing held: the next Unchanged is false.
  void Forget();

 private:
  struct TaskEntry {
    std::int32_t type = 0;
    std::int32_t firstAssignment = 0;
    std::int32_t assignmentCount = 0;
    std::int32_t firstLink = 0;
    std::int32_t predecessorCount = 0;
    std::int32_t successorCount = 0;
    std::int32_t marks = 0;  // bit 0 ignored, bit 1 excluded
    std::int32_t unused = 0;
    double costs[4] = {0.0, 0.0, 0.0, 0.0};  // budget, remaining, earned, actual
  };
  static TaskEntry EntryOf(const PlanRecords& records, int task);

  // Whether each task is in at most one summary's children, that summary
  // the one it names as its parent, and a top-level task in none.
  static bool IsSoundTree(const PlanRecords& records);

  bool held_ = false;
  bool soundTree_ = false;
  // The records' change clock Take took as their reader.
  std::uint64_t heldClock_ = 0;
  std::vector<TaskEntry> tasks_;
  // Per assignment, the task whose own block holds it; -1: none.
  std::vector<std::int32_t> assignmentOwners_;
  std::vector<CAssignment> assignments_;
  std::vector<double> unitCosts_;
};

}  // namespace quel
