/*
 * Keeps a bitwise copy of the inputs and results of a cost roll-up and tells later which tasks
 * differ from it. Take stores the copy right after a roll-up, either in the object's own storage
 * or by pointing at a shared one; Unchanged and Compare then read the records against it. Both
 * answer from the held copy only while the held flag is set, which Forget and Release clear.
 * Compare also relies on the change clock and on the tree check that Take recorded.
 */
#include "scheduling/analysis/cost_roll_up_inputs.h"

#include <cstring>

#include "model/records/plan_records.h"
#include "model/summaries/summary_children.h"

namespace quel {

namespace {

// Bit for bit, so that a NaN or a signed zero counts as the value it is.
template <typename T>
bool SameBits(const T& a, const T& b) {
  // memcmp also reads padding bytes, so a type compared here should have none or have it copied
  // along. TaskEntry has none: eight 32-bit integers fill 32 bytes ahead of the doubles.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Both sides of a comparison are built here, so a field added to TaskEntry must be filled here to
// be noticed. Fields not set keep their zero defaults and compare equal.
CostRollUpInputs::TaskEntry CostRollUpInputs::EntryOf(const PlanRecords& records, int task) {
  const CTask& record = *records.GetTask(task);
  TaskEntry entry;
  entry.type = record.TaskType;
  entry.firstAssignment = record.FirstAssignment;
  entry.assignmentCount = record.AssignmentCount;
  entry.firstLink = record.FirstLink;
  entry.predecessorCount = record.PredecessorCount;
  entry.successorCount = record.SuccessorCount;
  // Ignored gives 1, excluded 2, both together 3.
  entry.marks = (record.IgnoreTask ? 1 : 0) | (record.Excluded ? 2 : 0);
  entry.costs[0] = record.BudgetCost;
  entry.costs[1] = record.RemainingCost;
  entry.costs[2] = record.EarnedCost;
  entry.costs[3] = record.ActualCost;
  return entry;
}

// The size test comes first because the loops index the held vectors by the records' counts.
bool CostRollUpInputs::Matches(const Held& held, const PlanRecords& records) {
  const int tasks = records.GetTaskCount();
  const int assignments = records.GetAssignmentCount();
  const int resources = records.GetResourceCount();
  if (static_cast<std::size_t>(tasks) != held.tasks.size() ||
      static_cast<std::size_t>(assignments) != held.assignments.size() ||
      static_cast<std::size_t>(resources) != held.unitCosts.size())
    return false;
  for (int r = 0; r < resources; ++r)
    if (!SameBits(records.GetResource(r)->UnitCost, held.unitCosts[static_cast<std::size_t>(r)])) return false;
  for (int a = 0; a < assignments; ++a)
    if (!SameBits(*records.GetAssignment(a), held.assignments[static_cast<std::size_t>(a)])) return false;
  for (int t = 0; t < tasks; ++t)
    if (!SameBits(EntryOf(records, t), held.tasks[static_cast<std::size_t>(t)])) return false;
  return true;
}

// The flag is tested before the pointer is followed, since inputs_ is null before the first Take
// and after Release. Unlike Compare, this reads every record and does not consult the change
// clock.
bool CostRollUpInputs::Unchanged(const PlanRecords& records) const {
  return held_ && Matches(*inputs_, records);
}

// On kAll the list may hold a partial result, so it has meaning only with kTasks.
CostRollUpInputs::Change CostRollUpInputs::Compare(const PlanRecords& records, std::vector<int>& changed) const {
  changed.clear();
  if (!held_ || !soundTree_) return Change::kAll;
  const Held& held = *inputs_;
  const int tasks = records.GetTaskCount();
  const int assignments = records.GetAssignmentCount();
  const int resources = records.GetResourceCount();
  if (static_cast<std::size_t>(tasks) != held.tasks.size() || static_cast<std::size_t>(assignments) != held.assignments.size() ||
      static_cast<std::size_t>(resources) != held.unitCosts.size())
    return Change::kAll;
  // A unit cost is not traced to the tasks that use it, so one difference gives up on naming
  // tasks.
  for (int r = 0; r < resources; ++r)
    if (!SameBits(records.GetResource(r)->UnitCost, held.unitCosts[static_cast<std::size_t>(r)])) return Change::kAll;
  // An assignment marks its owner; the owners come out in task order
  // below, each once.
  std::vector<bool> marked;
  for (int a = 0; a < assignments; ++a) {
    const auto place = static_cast<std::size_t>(a);
    if (SameBits(*records.GetAssignment(a), held.assignments[place])) continue;
    if (held.assignmentOwners[place] < 0) return Change::kAll;
    // Allocated at the first changed assignment; an empty vector below means that no assignment
    // differs.
    if (marked.empty()) marked.assign(static_cast<std::size_t>(tasks), false);
    marked[static_cast<std::size_t>(held.assignmentOwners[place])] = true;
  }
  for (int t = 0; t < tasks; ++t) {
    const auto place = static_cast<std::size_t>(t);
    // A record nobody wrote since Take holds what it held.
    if (!records.IsTaskChangedSince(t, heldClock_)) {
      // The clock check covers the task's own record only; its assignments may still have changed.
      if (!marked.empty() && marked[place]) changed.push_back(t);
      // Integer division: with 5 tasks the limit is 2, so the third changed task gives kAll; with
      // 1 task the limit is 0, so a single change does.
      if (changed.size() > static_cast<std::size_t>(tasks) / 2) return Change::kAll;
      continue;
    }
    const TaskEntry now = EntryOf(records, t);
    const TaskEntry& was = held.tasks[place];
    // A record can be written and still end with its old values, so being written does not by
    // itself count as a change.
    if (SameBits(now, was)) {
      if (!marked.empty() && marked[place]) changed.push_back(t);
      if (changed.size() > static_cast<std::size_t>(tasks) / 2) return Change::kAll;
      continue;
    }
    // The blocks and the type shape the roll-up itself.
    if (now.type != was.type || now.firstAssignment != was.firstAssignment ||
        now.assignmentCount != was.assignmentCount || now.firstLink != was.firstLink ||
        now.predecessorCount != was.predecessorCount || now.successorCount != was.successorCount)
      return Change::kAll;
    changed.push_back(t);
    // Past half the tasks the whole roll-up costs less than finding them.
    if (changed.size() > static_cast<std::size_t>(tasks) / 2) return Change::kAll;
  }
  return changed.empty() ? Change::kNone : Change::kTasks;
}

bool CostRollUpInputs::IsSoundTree(const PlanRecords& records) {
  const int tasks = records.GetTaskCount();
  std::vector<std::int32_t> parents(static_cast<std::size_t>(tasks), -1);
  for (int t = 0; t < tasks; ++t) {
    bool sound = true;
    ForEachChildTask(records, *records.GetTask(t), [&](int child) {
      std::int32_t& parent = parents[static_cast<std::size_t>(child)];
      // A parent already set means the child was listed before, by another summary or twice by
      // this one.
      if (child == t || parent >= 0) sound = false;
      parent = t;
    });
    if (!sound) return false;
  }
  for (int t = 0; t < tasks; ++t) {
    const std::int32_t parent = parents[static_cast<std::size_t>(t)];
    const bool topLevel = records.GetTask(t)->SummaryLevel == 0;
    // A top-level task must have no lister and a parent index of exactly -1; a deeper task must
    // name the summary that lists it.
    if (topLevel != (parent < 0) || GetParentTaskIndex(records, t) != parent) return false;
  }
  // A loop of summaries would have no top-level task above it.
  for (int t = 0; t < tasks; ++t) {
    // Without a loop a task has at most tasks - 1 summaries above it. With 3 tasks, where 0 and 1
    // are each other's parent, the fourth step exceeds 3 and ends the walk.
    int steps = 0;
    for (int above = parents[static_cast<std::size_t>(t)]; above >= 0; above = parents[static_cast<std::size_t>(above)])
      if (++steps > tasks) return false;
  }
  return true;
}

void CostRollUpInputs::Fill(const PlanRecords& records, Held& held) {
  const int tasks = records.GetTaskCount();
  const int assignments = records.GetAssignmentCount();
  const int resources = records.GetResourceCount();
  held.tasks.resize(static_cast<std::size_t>(tasks));
  held.assignments.resize(static_cast<std::size_t>(assignments));
  held.unitCosts.resize(static_cast<std::size_t>(resources));
  for (int r = 0; r < resources; ++r) held.unitCosts[static_cast<std::size_t>(r)] = records.GetResource(r)->UnitCost;
  for (int a = 0; a < assignments; ++a) held.assignments[static_cast<std::size_t>(a)] = *records.GetAssignment(a);
  for (int t = 0; t < tasks; ++t) held.tasks[static_cast<std::size_t>(t)] = EntryOf(records, t);
  // Resets every owner, since the storage may carry those of an earlier Take.
  held.assignmentOwners.assign(static_cast<std::size_t>(assignments), -1);
  for (int t = 0; t < tasks; ++t) {
    const TaskEntry& entry = held.tasks[static_cast<std::size_t>(t)];
    // A block that does not fit the table claims nothing: with 10 assignments, first 8 and count 3
    // reach 11, so the rows keep -1 unless another task owns them, and a change there makes
    // Compare return kAll.
    if (entry.firstAssignment < 0 || entry.assignmentCount <= 0 ||
        entry.firstAssignment + entry.assignmentCount > assignments)
      continue;
    for (int a = entry.firstAssignment; a < entry.firstAssignment + entry.assignmentCount; ++a)
      held.assignmentOwners[static_cast<std::size_t>(a)] = t;
  }
}

std::shared_ptr<const CostRollUpInputs::Held> CostRollUpInputs::HoldShared(const PlanRecords& records) {
  auto held = std::make_shared<Held>();
  Fill(records, *held);
  return held;
}

void CostRollUpInputs::Take(const PlanRecords& records) {
  // Worked out before Fill, which may resize the very vector measured here.
  const bool sameTaskCount = held_ && inputs_->tasks.size() == static_cast<std::size_t>(records.GetTaskCount());
  // Taken before any record is read: a write from here on is seen by the
  // next Compare.
  heldClock_ = records.TakeChangeClock();
  // Once own_ exists the shared copy is no longer tried, until Release drops own_.
  if (own_ == nullptr && shared_ != nullptr && Matches(*shared_, records)) {
    inputs_ = shared_.get();
  } else {
    if (own_ == nullptr) own_ = std::make_shared<Held>();
    Fill(records, *own_);
    inputs_ = own_.get();
  }
  // The summary structure stays while inputs are held (a run refuses
  // edits, and a full analysis forgets them): it is looked at once.
  if (!sameTaskCount) soundTree_ = IsSoundTree(records);
  held_ = true;
}

// Leaves own_ in place, so the next Take refills the same storage.
void CostRollUpInputs::Forget() { held_ = false; }

// inputs_ is cleared because it may point into own_. shared_ stays, so a later Take can match it
// again.
void CostRollUpInputs::Release() {
  held_ = false;
  inputs_ = nullptr;
  own_.reset();
}

}  // namespace quel
