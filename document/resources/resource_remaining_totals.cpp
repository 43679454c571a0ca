// The plan-wide remaining quantity of every resource, counting the units
// reached through sub-resource lists, and the share of one resource inside
// another.
#include <algorithm>

#include "document/resources/resource_quantities.h"
#include "model/records/plan_records.h"
#include "model/resources/sub_resource_profiles.h"

namespace quel {

namespace {

// Deeper sub-resource nesting than this is taken as damaged data.
constexpr int kMaxDepth = 64;

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// A task of zero duration counts only if it is a milestone; ignored and excluded tasks never do.
bool CountsForTotals(const CTask& task) {
  return !task.IgnoreTask && !task.Excluded &&
         (task.CalculatedDuration != 0 || IsMilestoneTaskType(task.TaskType));
}

}  // namespace

// Walks the lists depth first, multiplying amounts on the way down: if A holds 2 of B and B holds
// 3 of C, A gets shares of 2 B and 6 C. A resource reached by two routes gets two shares, which
// the totals add up.
void ResourceQuantities::AddShares(int resource, double factor, int depth) {
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr || depth >= kMaxDepth) return;
  // A resource already on the path (a loop in damaged lists) is not
  // followed again.
  if (std::find(path_.begin(), path_.end(), resource) != path_.end()) return;
  path_.push_back(resource);
  for (const CSubResourceEntry& entry : record->SubResources) {
    if (!records_.IsResourceIndex(entry.Resource)) continue;
    const double product = factor * entry.Amount;
    // Recorded before the call below tests for a loop, so in A to B to A the second A is counted
    // once but not opened again.
    shares_.push_back(Share{entry.Resource, product});
    AddShares(entry.Resource, product, depth + 1);
  }
  // Taken off again so that another branch may still pass through this resource.
  path_.pop_back();
}

void ResourceQuantities::BuildShares() {
  const int resources = records_.GetResourceCount();
  shares_.clear();
  shareStart_.clear();
  for (int r = 0; r < resources; ++r) {
    shareStart_.push_back(static_cast<int>(shares_.size()));
    // Each resource holds one of itself, so an assignment's own resource needs no special case in
    // the totals.
    shares_.push_back(Share{r, 1.0});
    path_.clear();
    AddShares(r, 1.0, 0);
  }
  // The closing bound lets the last resource use shareStart_[r + 1] like the others.
  shareStart_.push_back(static_cast<int>(shares_.size()));
}

// Does the same walk as AddShares but adds straight to the totals, because the amounts depend on
// the period. The caller must clear path_ first.
void ResourceQuantities::AddProfiledRemaining(int resource, double quantity, int period, std::span<double> totals,
                                              int depth) {
  if (Size(resource) < totals.size()) totals[Size(resource)] += quantity;
  const CResource* record = records_.TryGetResource(resource);
  if (record == nullptr || depth >= kMaxDepth) return;
  if (std::find(path_.begin(), path_.end(), resource) != path_.end()) return;
  path_.push_back(resource);
  for (const CSubResourceEntry& entry : record->SubResources)
    if (records_.IsResourceIndex(entry.Resource))
      AddProfiledRemaining(entry.Resource, quantity * profiles_.GetSubResourceAmount(entry, period), period, totals,
                           depth + 1);
  path_.pop_back();
}

// Totals are overwritten, not added to, and are zero when there are no assignments.
void ResourceQuantities::GetResourceRemainingTotals(std::span<double> totals) {
  std::fill(totals.begin(), totals.end(), 0.0);
  const int resources = records_.GetResourceCount();
  const int assignments = records_.GetAssignmentCount();
  // Once per risk iteration: a plan without assignments is not walked.
  if (assignments == 0) return;
  // The period table is used only if its size fits the plan: 12 periods and 50 assignments need
  // 600 values. Otherwise the constant amounts apply.
  const bool profiled = ProfilesInUse() && periodQuantities_.size() ==
                                               Size(profiles_.GetPeriodCount()) * Size(assignments);
  // Rebuilt at every call, so changed sub-resource amounts are picked up.
  if (!profiled) BuildShares();
  const int count = records_.GetTaskCount();
  for (int t = 0; t < count; ++t) {
    const CTask& task = *records_.GetTask(t);
    if (!CountsForTotals(task)) continue;
    const int first = task.FirstAssignment;
    // A task whose assignment range leaves the table is skipped as a whole.
    if (first < 0 || first + task.AssignmentCount > assignments) continue;
    for (int a = first; a < first + task.AssignmentCount; ++a) {
      const CAssignment& assignment = *records_.GetAssignment(a);
      if (assignment.Resource < 0 || assignment.Resource >= resources) continue;
      if (profiled) {
        for (int p = 0; p < profiles_.GetPeriodCount(); ++p) {
          path_.clear();
          AddProfiledRemaining(assignment.Resource, GetAssignmentPeriodQuantity(a, p), p, totals, 0);
        }
        continue;
      }
      const Share* begin = shares_.data() + shareStart_[Size(assignment.Resource)];
      const Share* end = shares_.data() + shareStart_[Size(assignment.Resource) + 1];
      // With 10 of A remaining and shares of 1 A, 2 B and 6 C, this adds 10, 20 and 60. Resources
      // beyond a shorter span are passed over.
      for (const Share* share = begin; share != end; ++share)
        if (Size(share->resource) < totals.size()) totals[Size(share->resource)] += assignment.Remaining * share->factor;
    }
  }
}

// Adds to `share`, so the caller sets its starting value. The outer resource itself is not counted
// as a unit.
void ResourceQuantities::GetSubResourceShare(int outer, int wanted, double& share) const {
  // Walked with an explicit depth limit: a loop in damaged lists ends there.
  struct Walk {
    const PlanRecords& records;
    int wanted;
    double Share(int resource, int depth) const {
      const CResource* record = records.TryGetResource(resource);
      if (record == nullptr || depth >= kMaxDepth) return 0.0;
      double sum = 0.0;
      for (const CSubResourceEntry& entry : record->SubResources) {
        if (entry.Resource == wanted) sum += entry.Amount;
        const CResource* sub = records.TryGetResource(entry.Resource);
        // Direct holdings and those further down both count: with 2 B in A and 3 C in B, the share
        // of C in A is 2 x 3 = 6.
        if (sub != nullptr && !sub->SubResources.empty()) sum += entry.Amount * Share(entry.Resource, depth + 1);
      }
      return sum;
    }
  };
  share += Walk{records_, wanted}.Share(outer, 0);
}

}  // namespace quel
