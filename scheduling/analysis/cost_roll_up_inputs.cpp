#include "scheduling/analysis/cost_roll_up_inputs.h"

#include <cstring>

#include "model/records/plan_records.h"

namespace quel {

namespace {

// Bit for bit, so that a NaN or a signed zero counts as the value it is.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

CostRollUpInputs::TaskEntry CostRollUpInputs::EntryOf(const PlanRecords& records, int task) {
  const CTask& record = *records.GetTask(task);
  TaskEntry entry;
  entry.type = record.TaskType;
  entry.firstAssignment = record.FirstAssignment;
  entry.assignmentCount = record.AssignmentCount;
  entry.firstLink = record.FirstLink;
  entry.predecessorCount = record.PredecessorCount;
  entry.successorCount = record.SuccessorCount;
  entry.marks = (record.IgnoreTask ? 1 : 0) | (record.Excluded ? 2 : 0);
  entry.costs[0] = record.BudgetCost;
  entry.costs[1] = record.RemainingCost;
  entry.costs[2] = record.EarnedCost;
  entry.costs[3] = record.ActualCost;
  return entry;
}

bool CostRollUpInputs::Unchanged(const PlanRecords& records) const {
  if (!held_) return false;
  const int tasks = records.GetTaskCount();
  const int assignments = records.GetAssignmentCount();
  const int resources = records.GetResourceCount();
  if (static_cast<std::size_t>(tasks) != tasks_.size() || static_cast<std::size_t>(assignments) != assignments_.size() ||
      static_cast<std::size_t>(resources) != unitCosts_.size())
    return false;
  for (int r = 0; r < resources; ++r)
    if (!SameBits(records.GetResource(r)->UnitCost, unitCosts_[static_cast<std::size_t>(r)])) return false;
  for (int a = 0; a < assignments; ++a)
    if (!SameBits(*records.GetAssignment(a), assignments_[static_cast<std::size_t>(a)])) return false;
  for (int t = 0; t < tasks; ++t)
    if (!SameBits(EntryOf(records, t), tasks_[static_cast<std::size_t>(t)])) return false;
  return true;
}

void CostRollUpInputs::Take(const PlanRecords& records) {
  const int tasks = records.GetTaskCount();
  const int assignments = records.GetAssignmentCount();
  const int resources = records.GetResourceCount();
  tasks_.resize(static_cast<std::size_t>(tasks));
  assignments_.resize(static_cast<std::size_t>(assignments));
  unitCosts_.resize(static_cast<std::size_t>(resources));
  for (int r = 0; r < resources; ++r) unitCosts_[static_cast<std::size_t>(r)] = records.GetResource(r)->UnitCost;
  for (int a = 0; a < assignments; ++a) assignments_[static_cast<std::size_t>(a)] = *records.GetAssignment(a);
  for (int t = 0; t < tasks; ++t) tasks_[static_cast<std::size_t>(t)] = EntryOf(records, t);
  held_ = true;
}

void CostRollUpInputs::Forget() { held_ = false; }

}  // namespace quel
