/*
 * Copies the plan values an iteration may change into flat arrays and writes them back on demand.
 * Tasks and links are found again by record index, sampled amounts by the place stored with them,
 * and unit costs by the order in which the resource table is walked. Save has to run before any
 * restore, and Matches repeats its walk and its skipping rules to compare instead of store. Put
 * defines what a restored task or link looks like, and the comparisons in Restore must agree with
 * it, or a changed record would be left as it is.
 */
#include "risk/sampling/iteration_snapshot.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/parallel_runs.h"
#include "model/records/plan_records.h"

namespace quel {

// Replaces whatever an earlier Save held. Assignments and sub-resource places that do not exist in
// the records are left out without an error, so the saved lists can be shorter than the lists
// passed in.
void IterationSnapshot::Save(const PlanRecords& records, std::span<const int> assignments,
                             std::span<const SubResourcePlace> subResources) {
  // Each task record lies in cache lines of its own: a large plan's are
  // read on several threads, each saved value in its task's place.
  constexpr std::size_t kTasksPerRun = 4096;
  // Sized in full before the parallel part, so each thread only fills slots of its own and the
  // array never grows while others write to it.
  tasks_.assign(static_cast<std::size_t>(records.GetTaskCount()), SavedTask{});
  ForEachRunInParallel(tasks_.size(), kTasksPerRun, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const CTask& task = *records.GetTask(static_cast<int>(t));
      tasks_[t] = SavedTask{task.RemainingDuration, task.SavedRemainingDuration, task.NudgeDate, task.SavedNudgeDate,
                            static_cast<std::uint8_t>(task.IgnoreTask ? 1 : 0)};
    }
  });
  // Restore and RestoreLinks read links_[l] for link l, so the table walk here has to visit the
  // links in index order.
  links_.clear();
  links_.reserve(static_cast<std::size_t>(records.GetLinkCount()));
  records.Links().ForEach(
      [this](const CLink& link) { links_.push_back(SavedLink{link.Lag, link.Ignore, link.LagType}); });

  assignments_.clear();
  // The index is stored with the amount because a missing assignment is skipped, after which a
  // position in the saved list no longer equals one in `assignments`. The entry field stays 0 and
  // is not used for assignments.
  for (const int a : assignments) {
    if (const CAssignment* assignment = records.TryGetAssignment(a)) assignments_.push_back({a, 0, assignment->Amount});
  }
  subResources_.clear();
  unitCosts_.clear();
  for (const SubResourcePlace& place : subResources) {
    const CResource* resource = records.TryGetResource(place.resource);
    // For a resource with 3 sub-resources, entries 0 to 2 are saved and entry 3 or -1 is passed
    // over. RestoreAmounts relies on this, as it checks the upper bound alone.
    if (resource == nullptr || place.entry < 0 || place.entry >= resource->SubResourceCount()) continue;
    subResources_.push_back(
        {place.resource, place.entry, resource->SubResources[static_cast<std::size_t>(place.entry)].Amount});
  }
  // Sub-resource values roll up into the resources' unit costs.
  if (!subResources_.empty()) {
    // Without a saved sub-resource the unit costs stay empty, which tells RestoreAmounts to leave
    // the resources' costs alone.
    unitCosts_.reserve(static_cast<std::size_t>(records.GetResourceCount()));
    records.Resources().ForEach([this](const CResource& resource) { unitCosts_.push_back(resource.UnitCost); });
  }
}

namespace {

// Whether `saved` holds one entry for each record of `table`, in its order,
// each the same as its record by `same`.
template <typename Table, typename Saved, typename Same>
bool EveryRecordAsSaved(const Table& table, const std::vector<Saved>& saved, Same same) {
  // The count goes on after a mismatch, and the bound is tested before the saved entry is read.
  // With 2 saved entries and 3 records the third record fails the bound; with 3 saved and 2
  // records the final comparison of 2 with 3 fails.
  bool all = true;
  std::size_t next = 0;
  table.ForEach([&](const auto& record) {
    all = all && next < saved.size() && same(saved[next], record);
    ++next;
  });
  return all && next == saved.size();
}

// Amounts match bit for bit, as a restore would write them.
bool SameSavedAmount(double saved, double now) {
  // Unlike ==, this tells 0.0 from -0.0 and lets a NaN match a NaN of the same bits.
  return std::bit_cast<std::uint64_t>(saved) == std::bit_cast<std::uint64_t>(now);
}

}  // namespace

// Goes from tasks to links, assignments, sub-resources and unit costs, and gives up at the first
// group that differs. The lists must name the same places in the same order as at Save: the same
// places in another order do not match.
bool IterationSnapshot::Matches(const PlanRecords& records, std::span<const int> assignments,
                                std::span<const SubResourcePlace> subResources) const {
  const bool tasksSame = EveryRecordAsSaved(records.Tasks(), tasks_, [](const SavedTask& saved, const CTask& task) {
    return saved.remainingDuration == task.RemainingDuration && saved.ignoreDuration == task.SavedRemainingDuration &&
           saved.nudgeDate == task.NudgeDate && saved.ignoreNudgeDate == task.SavedNudgeDate &&
           saved.ignore == (task.IgnoreTask ? 1 : 0);
  });
  const bool linksSame = tasksSame && EveryRecordAsSaved(records.Links(), links_, [](const SavedLink& saved,
                                                                                      const CLink& link) {
    return saved.lag == link.Lag && saved.ignore == link.Ignore && saved.lagType == link.LagType;
  });
  if (!linksSame) return false;
  std::size_t next = 0;
  for (const int a : assignments) {
    const CAssignment* assignment = records.TryGetAssignment(a);
    // Save left such an assignment out, so it must not use up a saved entry here.
    if (assignment == nullptr) continue;
    if (next >= assignments_.size() || assignments_[next].index != a ||
        !SameSavedAmount(assignments_[next].amount, assignment->Amount)) {
      return false;
    }
    ++next;
  }
  // Entries left over mean that Save found more assignments than exist now in this list.
  if (next != assignments_.size()) return false;
  next = 0;
  for (const SubResourcePlace& place : subResources) {
    const CResource* resource = records.TryGetResource(place.resource);
    if (resource == nullptr || place.entry < 0 || place.entry >= resource->SubResourceCount()) continue;
    // Null once the saved entries run out, so one more valid place in the list counts as a
    // difference.
    const SavedAmount* saved = next < subResources_.size() ? &subResources_[next] : nullptr;
    if (saved == nullptr || saved->index != place.resource || saved->entry != place.entry ||
        !SameSavedAmount(saved->amount, resource->SubResources[static_cast<std::size_t>(place.entry)].Amount)) {
      return false;
    }
    ++next;
  }
  if (next != subResources_.size()) return false;
  // Save keeps unit costs only beside sub-resource values, so with none of those there must be no
  // costs either.
  if (subResources_.empty()) return unitCosts_.empty();
  return EveryRecordAsSaved(records.Resources(), unitCosts_, [](double saved, const CResource& resource) {
    return SameSavedAmount(saved, resource.UnitCost);
  });
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
// Afterwards the snapshot holds no entries, so a restore finds no values to write and WasIgnored
// is false for every task.
void IterationSnapshot::Release() {
  std::vector<SavedTask>().swap(tasks_);
  std::vector<SavedLink>().swap(links_);
  std::vector<SavedAmount>().swap(assignments_);
  std::vector<SavedAmount>().swap(subResources_);
  std::vector<double>().swap(unitCosts_);
}

void IterationSnapshot::Put(const SavedTask& saved, CTask& task, bool restoreIgnoredTasks) {
  task.RemainingDuration = saved.remainingDuration;
  task.SavedRemainingDuration = saved.ignoreDuration;
  task.NudgeDate = saved.nudgeDate;
  task.SavedNudgeDate = saved.ignoreNudgeDate;
  task.IgnoreTask = saved.ignore != 0;
  // An ignored task saved with remaining duration 0 and ignore duration 480 comes back with 480
  // and its flag cleared when ignored tasks take part. Otherwise it comes back with 0 and stays
  // ignored.
  if (restoreIgnoredTasks && task.IgnoreTask) {
    task.RemainingDuration = saved.ignoreDuration;
    task.IgnoreTask = false;
  }
}

void IterationSnapshot::Put(const SavedLink& saved, CLink& link, bool restoreIgnoredTasks) {
  link.Lag = saved.lag;
  link.LagType = saved.lagType;
  link.Ignore = restoreIgnoredTasks ? std::int16_t{0} : saved.ignore;
}

// Must follow Put field by field. A field that Put writes but this does not compare would keep its
// value from the last iteration whenever the other fields happen to match.
bool IterationSnapshot::Holds(const SavedTask& saved, const CTask& task, bool restoreIgnoredTasks) {
  const bool putBack = restoreIgnoredTasks && saved.ignore != 0;
  return task.RemainingDuration == (putBack ? saved.ignoreDuration : saved.remainingDuration) &&
         task.SavedRemainingDuration == saved.ignoreDuration && task.NudgeDate == saved.nudgeDate &&
         task.SavedNudgeDate == saved.ignoreNudgeDate && task.IgnoreTask == (saved.ignore != 0 && !putBack);
}

void IterationSnapshot::Restore(PlanRecords& records, bool restoreIgnoredTasks) const {
  // Only the tasks whose values differ are written, so that records read
  // in place from those kept for a run's copies stay shared; every task is
  // stamped as written all the same.
  records.MarkAllTasksWritten();
  // Comparisons read through this const view, and only a record that differs is fetched through
  // `records` for writing.
  const PlanRecords& current = records;
  // The smaller count keeps both the table and the saved array in bounds should their sizes
  // differ.
  const int count = std::min(records.GetTaskCount(), static_cast<int>(tasks_.size()));
  for (int t = 0; t < count; ++t) {
    const SavedTask& saved = tasks_[static_cast<std::size_t>(t)];
    if (!Holds(saved, *current.GetTask(t), restoreIgnoredTasks)) Put(saved, *records.GetTask(t), restoreIgnoredTasks);
  }
  // So for the links.
  records.MarkAllLinksWritten();
  const int links = std::min(current.GetLinkCount(), static_cast<int>(links_.size()));
  for (int l = 0; l < links; ++l) {
    const SavedLink& saved = links_[static_cast<std::size_t>(l)];
    const CLink& link = *current.GetLink(l);
    // The flag as Put would write it, so a link that is ignored in the plan counts as different
    // when ignored links take part again.
    const std::int16_t ignore = restoreIgnoredTasks ? std::int16_t{0} : saved.ignore;
    if (link.Lag != saved.lag || link.LagType != saved.lagType || link.Ignore != ignore)
      Put(saved, *records.GetLink(l), restoreIgnoredTasks);
  }
  RestoreAmounts(records);
}

// Writes each named task without comparing first. A negative index turns into a huge unsigned
// value and fails the size test, and a repeated index just writes the same values again.
void IterationSnapshot::RestoreTasks(PlanRecords& records, bool restoreIgnoredTasks,
                                     std::span<const int> tasks) const {
  for (const int t : tasks) {
    CTask* task = static_cast<std::size_t>(t) < tasks_.size() ? records.TryGetTask(t) : nullptr;
    if (task != nullptr) Put(tasks_[static_cast<std::size_t>(t)], *task, restoreIgnoredTasks);
  }
}

// Leaves the nudge dates and the ignore flag alone. If the iteration switched the task off or on,
// RestoreTasks is needed, since a restored duration would otherwise stand beside a changed flag.
void IterationSnapshot::RestoreDurations(PlanRecords& records, bool restoreIgnoredTasks,
                                         std::span<const int> tasks) const {
  for (const int t : tasks) {
    CTask* task = static_cast<std::size_t>(t) < tasks_.size() ? records.TryGetTask(t) : nullptr;
    if (task == nullptr) continue;
    // As Put leaves them, the task's flag being already as Put leaves it.
    const SavedTask& saved = tasks_[static_cast<std::size_t>(t)];
    task->RemainingDuration =
        restoreIgnoredTasks && saved.ignore != 0 ? saved.ignoreDuration : saved.remainingDuration;
    task->SavedRemainingDuration = saved.ignoreDuration;
  }
}

void IterationSnapshot::RestoreLinks(PlanRecords& records, bool restoreIgnoredTasks,
                                     std::span<const int> links) const {
  for (const int l : links) {
    CLink* link = static_cast<std::size_t>(l) < links_.size() ? records.TryGetLink(l) : nullptr;
    if (link != nullptr) Put(links_[static_cast<std::size_t>(l)], *link, restoreIgnoredTasks);
  }
}

// Puts back the sampled inputs and also the unit costs rolled up from them, so no roll-up is
// needed after a restore. A place that appears twice was saved twice with the same amount, so the
// repeated write changes nothing.
void IterationSnapshot::RestoreAmounts(PlanRecords& records) const {
  for (const SavedAmount& saved : assignments_) {
    if (CAssignment* assignment = records.TryGetAssignment(saved.index)) assignment->Amount = saved.amount;
  }
  for (const SavedAmount& saved : subResources_) {
    CResource* resource = records.TryGetResource(saved.index);
    if (resource == nullptr || saved.entry >= resource->SubResourceCount()) continue;
    resource->SubResources[static_cast<std::size_t>(saved.entry)].Amount = saved.amount;
  }
  // Costs are matched to resources by position alone, in the walk order Save used. Resources past
  // the saved count keep their cost.
  std::size_t r = 0;
  if (!unitCosts_.empty()) {
    records.Resources().ForEach([&](CResource& resource) {
      if (r < unitCosts_.size()) resource.UnitCost = unitCosts_[r++];
    });
  }
}

}  // namespace quel
