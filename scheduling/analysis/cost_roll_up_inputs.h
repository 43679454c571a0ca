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
#include <memory>
#include <utility>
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
  // The same, the memory of what was held given back too (for a holder
  // that rolls up nothing for a long while).
  void Release();

  // What Take holds, made once from one copy of a plan and read by the
  // inputs of every other copy loaded alike (the workers of a risk run),
  // which would each hold the same values otherwise.
  struct Held;
  static std::shared_ptr<const Held> HoldShared(const PlanRecords& records);
  // Take then holds `shared` in place of a copy of its own wherever the
  // records hold what it holds, bit for bit, and nothing of its own was
  // taken yet (so that no iteration frees and takes again). Null stops.
  void ShareWith(std::shared_ptr<const Held> shared) { shared_ = std::move(shared); }
  // The last Take holds the shared values.
  bool HoldsShared() const { return shared_ != nullptr && inputs_ == shared_.get(); }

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
  // The records' values into `held`.
  static void Fill(const PlanRecords& records, Held& held);
  // Whether the records hold what `held` holds, bit for bit.
  static bool Matches(const Held& held, const PlanRecords& records);

  // Whether each task is in at most one summary's children, that summary
  // the one it names as its parent, and a top-level task in none.
  static bool IsSoundTree(const PlanRecords& records);

  bool held_ = false;
  bool soundTree_ = false;
  // The records' change clock Take took as their reader.
  std::uint64_t heldClock_ = 0;
  std::shared_ptr<Held> own_;
  std::shared_ptr<const Held> shared_;
  // What the last Take holds: own_ or shared_; null before the first.
  const Held* inputs_ = nullptr;
};

struct CostRollUpInputs::Held {
  std::vector<TaskEntry> tasks;
  // Per assignment, the task whose own block holds it; -1: none.
  std::vector<std::int32_t> assignmentOwners;
  std::vector<CAssignment> assignments;
  std::vector<double> unitCosts;
};

}  // namespace quel
