#include "model/links/imported_links.h"

#include <cstddef>
#include <vector>

#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {

bool ImportedLinkStaging::Add(const PlanRecords& records, int task, int otherTask, std::int32_t lag,
                              std::int32_t kind, bool successorSide, double lagPercent) {
  if (!records.IsTaskIndex(task) || !records.IsTaskIndex(otherTask) || task == otherTask) return false;
  const StagedHalf half{task, lag, otherTask, kind, lagPercent};
  return successorSide ? successors_.Append(half) : predecessors_.Append(half);
}

void ImportedLinkStaging::Clear() {
  predecessors_ = StagingTable();
  successors_ = StagingTable();
}

bool ImportedLinkStaging::Finish(PlanRecords& records, bool placeHierarchy) {
  const int taskCount = records.GetTaskCount();
  bool valid = records.GetLinkCount() == 0;
  auto check = [&](const StagedHalf& half) {
    valid = valid && half.task < taskCount && half.otherTask < taskCount;
  };
  predecessors_.ForEach(check);
  successors_.ForEach(check);
  if (!valid) {
    // The tasks keep no placeholder: what reads the plan next takes the
    // first-link index for a place in the table.
    records.Tasks().ForEach([](CTask& task) {
      if (task.FirstLink == kStagedFirstLink) task.FirstLink = 0;
    });
    Clear();
    return false;
  }

  // The kinds each side places in its second pass.
  auto placed = [placeHierarchy](const StagedHalf& half, bool successorSide) {
    return placeHierarchy || half.kind != (successorSide ? kLinkParentEntry : kLinkChildEntry);
  };

  // next[t]: where task t's next half goes, from running sums of the counts.
  std::vector<int> next(static_cast<std::size_t>(taskCount) + 1, 0);
  auto count = [&](bool successorSide) {
    return [&, successorSide](const StagedHalf& half) {
      if (placed(half, successorSide)) ++next[static_cast<std::size_t>(half.task) + 1];
    };
  };
  predecessors_.ForEach(count(false));
  successors_.ForEach(count(true));
  for (std::size_t t = 1; t < next.size(); ++t) next[t] += next[t - 1];
  const int total = next.back();

  for (int i = 0; i < total; ++i) records.AppendLinkRecord(records.GetDefaultLink());
  // A task that gets no link keeps an empty block at the table's start, not
  // the placeholder it was staged with.
  records.Tasks().ForEach([](CTask& task) {
    task.FirstLink = 0;
    task.PredecessorCount = 0;
    task.SuccessorCount = 0;
  });

  auto place = [&](bool successorSide, bool secondPass) {
    const std::int32_t lastKind = successorSide ? kLinkParentEntry : kLinkChildEntry;
    (successorSide ? successors_ : predecessors_).ForEach([&](const StagedHalf& half) {
      if ((half.kind == lastKind) != secondPass) return;
      const int at = next[static_cast<std::size_t>(half.task)]++;
      CLink& link = *records.GetLink(at);
      link = records.GetDefaultLink();
      link.Lag = half.lag;
      link.Task = half.otherTask;
      link.Kind = half.kind;
      link.LagPercent = half.lagPercent;
      if (half.lagPercent != 0.0) link.LagType = kLagAsPercent;
      CTask& task = *records.GetTask(half.task);
      if (task.PredecessorCount + task.SuccessorCount == 0) task.FirstLink = at;
      ++(successorSide ? task.SuccessorCount : task.PredecessorCount);
    });
  };
  place(false, false);
  if (placeHierarchy) place(false, true);
  place(true, false);
  if (placeHierarchy) place(true, true);

  Clear();
  return true;
}

}  // namespace quel
