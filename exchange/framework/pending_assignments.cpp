/*
 * Gathers imported assignments so that each task and resource pair ends up with one. Rows wait in
 * rows_, with indexOfPair_ giving the position of each pair, until Insert writes them as one
 * batch.
 */
#include "exchange/framework/pending_assignments.h"

#include <cmath>

#include "document/brenmo_doc.h"
#include "model/resources/assignment_batch.h"
#include "model/resources/plan_resources.h"

namespace quel {

PendingRow PendingAssignments::AddOrAccumulate(CBrenmoDoc& plan, int task, const CAssignment& assignment) {
  // The plan is asked first: a row that matches an assignment already there changes it at once and
  // never waits for Insert.
  if (CAssignment* existing = plan.FindTaskAssignment(task, assignment.Resource))
    return Accumulate(*existing, assignment) ? PendingRow::kMerged : PendingRow::kMergeOverflows;
  // The index stored is the position the row takes in the emplace_back below, so the two must stay
  // together.
  const auto [found, added] = indexOfPair_.try_emplace(Key(task, assignment.Resource), rows_.size());
  if (!added)
    return Accumulate(rows_[found->second].second, assignment) ? PendingRow::kMerged : PendingRow::kMergeOverflows;
  rows_.emplace_back(task, assignment);
  return PendingRow::kAdded;
}

void PendingAssignments::Insert(CBrenmoDoc& plan) {
  AssignmentBatch batch(plan.GetRecords(), plan.GetPlanResources());
  for (const auto& [task, assignment] : rows_) batch.InsertAssignment(task, assignment, kAssignmentGroupResources);
  batch.Commit();
  rows_.clear();
  indexOfPair_.clear();
}

// False, with `into` unchanged, when a sum is not finite: an endless
// quantity would poison every cost and total of the plan.
bool PendingAssignments::Accumulate(CAssignment& into, const CAssignment& from) {
  const double actual = into.Actual + from.Actual;
  const double amount = into.Amount + from.Amount;
  const double budget = into.Budget + from.Budget;
  const double remaining = into.Remaining + from.Remaining;
  if (!std::isfinite(actual) || !std::isfinite(amount) || !std::isfinite(budget) || !std::isfinite(remaining))
    return false;
  into.Actual = actual;
  into.Amount = amount;
  into.Budget = budget;
  into.Remaining = remaining;
  return true;
}

std::uint64_t PendingAssignments::Key(int task, int resource) {
  // The inner casts keep a negative number from spreading into the other half. Task 2 with
  // resource 5 gives 0x200000005.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(task)) << 32) | static_cast<std::uint32_t>(resource);
}

}  // namespace quel
