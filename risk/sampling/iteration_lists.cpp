/*
 * Sorts a plan's elements and its risks into flat lists, so that an iteration need not search for
 * them. One pass goes over tasks and resources and keeps the elements whose risk index leads to a
 * fitting risk; a second goes over the risks and resolves the links and tasks they name. Large
 * passes are cut into runs that fill private lists on several threads, and these are joined in run
 * order, so the result does not depend on which thread finishes first. The lists point to the
 * caller's risks, which must outlive them.
 */
#include "risk/sampling/iteration_lists.h"

#include <cstddef>
#include <vector>

#include "core/parallel_runs.h"

#include "model/records/plan_records.h"
#include "risk/sampling/iteration_link_twins.h"
#include "risk/risk.h"

namespace quel {

namespace {

// Probabilities here are percentages; a choice at or above this value needs no draw.
constexpr double kCertain = 100.0;

// The switched-on risk of the kind at a list position; null otherwise.
const CRisk* RiskAt(std::span<const CRisk* const> risks, int index, int kind) {
  if (index < 0 || static_cast<std::size_t>(index) >= risks.size()) return nullptr;
  const CRisk* risk = risks[static_cast<std::size_t>(index)];
  // The kind is compared because an element's index may lead to a risk of another kind: an
  // assignment that names a duration risk gets null and is not sampled.
  return risk != nullptr && risk->m_bRiskOn != 0 && risk->m_nKind == kind ? risk : nullptr;
}

bool HasPercentLagPredecessor(const PlanRecords& records, const CTask& task) {
  if (!records.IsLinkBlockInTable(task)) return false;
  // A task's predecessor entries come first in its link block, so the loop stops before the
  // successor entries. The block check above has to come first, since the indices are used without
  // a further test.
  for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    if (link.LagType == kLagAsPercent && !IsHierarchyLinkKind(link.Kind)) return true;
  }
  return false;
}

// The owner's predecessor entry naming the entry's task with its link type,
// and that entry's twin; false when either is missing.
bool FindLinkPair(const PlanRecords& records, const LinkTwinTable& twins, int owner, const CRiskLinkExist& entry,
                  LinkChoice& choice) {
  const CTask* task = records.TryGetTask(owner);
  if (task == nullptr || !records.IsLinkBlockInTable(*task)) return false;
  for (int i = task->FirstLink; i < task->FirstLink + task->PredecessorCount; ++i) {
    const CLink& link = *records.GetLink(i);
    // The first entry with this task and kind decides: if it has no twin the search ends with
    // false, and later duplicates are not tried. The choice's half and twin are written only on
    // success.
    if (link.Task != entry.m_nTask || link.Kind != entry.m_nLinkType) continue;
    const int twin = twins.Twin(i);
    if (twin < 0) return false;
    choice.half = i;
    choice.twin = twin;
    return true;
  }
  return false;
}

// Tasks first .. last - 1 into the task-ordered lists of `lists`.
void CollectTaskElements(const PlanRecords& records, std::span<const CRisk* const> risks, int first, int last,
                         RiskIterationLists& lists) {
  for (int t = first; t < last; ++t) {
    const CTask& task = *records.GetTask(t);
    // These tests are independent, so one task can enter several lists. Only the duration sample
    // depends on a normal task without an actual finish; percentage lags and assignments are
    // collected for tasks of any type.
    if (task.TaskType == kTaskSummary) lists.summaries.push_back(t);
    if (task.TaskType == kTaskNormal && task.ActualFinish == 0) {
      if (const CRisk* risk = RiskAt(risks, task.DurationRisk, kRiskKindDuration))
        lists.durations.push_back({t, risk, task.DurationRisk});
    }
    if (HasPercentLagPredecessor(records, task)) lists.percentLagTasks.push_back(t);
    if (task.AssignmentCount > 0 && records.IsAssignmentBlockInTable(task)) {
      for (int a = task.FirstAssignment; a < task.FirstAssignment + task.AssignmentCount; ++a) {
        // The assignment stores a position in the risk list, which is kept beside the pointer
        // because the iteration's sample is found by it.
        const int index = records.GetAssignment(a)->Risk;
        if (const CRisk* risk = RiskAt(risks, index, kRiskKindAssignment))
          lists.assignments.push_back({a, risk, index});
      }
    }
  }
}

template <typename T>
void AppendIterationList(std::vector<T>& to, const std::vector<T>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// The items of a large plan read on several threads in runs, each run's
// lists joined in item order: every task record and risk is a cache miss
// of its own.
constexpr std::size_t kItemsPerListRun = 4096;

void CollectElements(const PlanRecords& records, std::span<const CRisk* const> risks, RiskIterationLists& lists) {
  const auto taskCount = static_cast<std::size_t>(records.GetTaskCount());
  // Rounded up so that a partial run gets its lists too: 10000 tasks make 3 runs, the last with
  // 1808 tasks. The vector has its full size before the threads start and each run writes only its
  // own element, so no locking is needed.
  std::vector<RiskIterationLists> runs((taskCount + kItemsPerListRun - 1) / kItemsPerListRun);
  ForEachRunInParallel(taskCount, kItemsPerListRun, [&](std::size_t first, std::size_t last) {
    CollectTaskElements(records, risks, static_cast<int>(first), static_cast<int>(last),
                        runs[first / kItemsPerListRun]);
  });
  // Joining in run order restores the task order that a single pass would have given.
  for (const RiskIterationLists& run : runs) {
    AppendIterationList(lists.summaries, run.summaries);
    AppendIterationList(lists.durations, run.durations);
    AppendIterationList(lists.percentLagTasks, run.percentLagTasks);
    AppendIterationList(lists.assignments, run.assignments);
  }
  // Resources are read on the calling thread and go straight into the final list, in resource and
  // entry order.
  for (int r = 0; r < records.GetResourceCount(); ++r) {
    const CResource& resource = *records.GetResource(r);
    for (int e = 0; e < resource.SubResourceCount(); ++e) {
      const int code = resource.SubResources[static_cast<std::size_t>(e)].Code;
      if (const CRisk* risk = RiskAt(risks, code, kRiskKindSubResource))
        lists.subResources.push_back({r, e, risk, code});
    }
  }
}

// Risks first .. last - 1 into the risk-ordered lists of `lists`, their
// choices' first entries counted from the run's own first.
void CollectProbabilisticRun(const PlanRecords& records, std::span<const CRisk* const> risks,
                             const LinkTwinTable& twins, std::size_t first, std::size_t last,
                             RiskIterationLists& lists) {
  for (std::size_t position = first; position < last; ++position) {
    const CRisk* risk = risks[position];
    if (risk == nullptr || risk->m_bRiskOn == 0) continue;
    const int index = static_cast<int>(position);
    const int owner = risk->m_nTaskIndex;
    switch (risk->m_nKind) {
      case kRiskKindLinks: {
        if (!records.IsTaskIndex(owner)) break;
        // The entry's first is the number of choices collected so far in this run. Since one risk
        // is finished before the next begins, its choices lie together and first and count
        // describe them fully.
        ChoiceRisk entry{risk, index, owner, static_cast<int>(lists.linkChoices.size()), 0};
        for (const CRiskLinkExist& link : risk->m_lstLinkExist) {
          LinkChoice choice;
          // Links at 60, 100 and 30 percent leave two choices if both pairs are found.
          // FindLinkPair fills in the rest of the choice and leaves the probability as set here.
          choice.probability = link.m_dProbability;
          // Certain links and links deleted since are left alone.
          if (choice.probability >= kCertain || !FindLinkPair(records, twins, owner, link, choice)) continue;
          lists.linkChoices.push_back(choice);
          ++entry.count;
        }
        // Stored even when no choice was left, with a count of 0.
        lists.linkRisks.push_back(entry);
        break;
      }
      case kRiskKindBranch: {
        if (!records.IsTaskIndex(owner)) break;
        ChoiceRisk entry{risk, index, owner, static_cast<int>(lists.branchChoices.size()), 0};
        for (const CRiskTaskExist& target : risk->m_lstTaskExist) {
          // The target is checked here, so a branch choice that gets into the list names a task of
          // the plan.
          if (target.m_dProbability >= kCertain || !records.IsTaskIndex(target.m_nTask)) continue;
          lists.branchChoices.push_back({target.m_dProbability, target.m_nTask});
          ++entry.count;
        }
        lists.branchRisks.push_back(entry);
        break;
      }
      case kRiskKindExistence:
        // Unlike the choices above, an existence risk is listed at 100 percent too.
        if (!records.IsTaskIndex(owner) || risk->m_lstTaskExist.empty()) break;
        // A "same as" risk exists with the probability of its chain's root.
        lists.existence.push_back(ExistenceChoice{risk, index, owner, risk->GetExistenceProbability(),
                                                  risk->m_nProbabilityType == kRiskRemoveLinksToOtherTasks});
        break;
      // No owner is needed for a calendar risk, and its calendar index is not checked here.
      case kRiskKindCalendar: lists.calendarRisks.push_back(risk); break;
      default: break;
    }
  }
}

void CollectProbabilistic(const PlanRecords& records, std::span<const CRisk* const> risks,
                          const LinkTwinTable& twins, RiskIterationLists& lists) {
  std::vector<RiskIterationLists> runs((risks.size() + kItemsPerListRun - 1) / kItemsPerListRun);
  ForEachRunInParallel(risks.size(), kItemsPerListRun, [&](std::size_t first, std::size_t last) {
    CollectProbabilisticRun(records, risks, twins, first, last, runs[first / kItemsPerListRun]);
  });
  for (const RiskIterationLists& run : runs) {
    // The bases must be read before this run's choices are appended below. If 5 link choices are
    // already joined, an entry whose first is 2 within its run starts at 7 in the joined list.
    const auto linkBase = static_cast<int>(lists.linkChoices.size());
    const auto branchBase = static_cast<int>(lists.branchChoices.size());
    for (ChoiceRisk entry : run.linkRisks) {
      entry.first += linkBase;
      lists.linkRisks.push_back(entry);
    }
    for (ChoiceRisk entry : run.branchRisks) {
      entry.first += branchBase;
      lists.branchRisks.push_back(entry);
    }
    AppendIterationList(lists.linkChoices, run.linkChoices);
    AppendIterationList(lists.branchChoices, run.branchChoices);
    AppendIterationList(lists.existence, run.existence);
    AppendIterationList(lists.calendarRisks, run.calendarRisks);
  }
}

}  // namespace

std::vector<int> RiskIterationLists::AssignmentPlaces() const {
  std::vector<int> places;
  places.reserve(assignments.size());
  // Place i belongs to sample i, so the two lists can be walked side by side.
  for (const AssignmentSample& sample : assignments) places.push_back(sample.assignment);
  return places;
}

std::vector<IterationSnapshot::SubResourcePlace> RiskIterationLists::SubResourcePlaces() const {
  std::vector<IterationSnapshot::SubResourcePlace> places;
  places.reserve(subResources.size());
  // Kept in the order of subResources, for the same reason.
  for (const SubResourceSample& sample : subResources) places.push_back({sample.resource, sample.entry});
  return places;
}

// The twin table must have been built from these same records, since its answers are stored as
// link indices. Both passes only append, each to lists of its own.
RiskIterationLists BuildIterationLists(const PlanRecords& records, std::span<const CRisk* const> risks,
                                       const LinkTwinTable& twins) {
  RiskIterationLists lists;
  CollectElements(records, risks, lists);
  CollectProbabilistic(records, risks, twins, lists);
  return lists;
}

}  // namespace quel
