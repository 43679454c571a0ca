#include "scheduling/analysis/summary_rollup_order.h"

#include <algorithm>

#include "model/records/plan_records.h"
#include "model/summaries/summary_rollup.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {

std::span<const std::int32_t> SummaryRollUpOrder::Order(std::span<const FixedTaskFields> fixed) {
  if (!changed_) return order_;
  changed_ = false;
  const std::size_t count = std::min(fixed.size(), summaries_.size());
  std::int32_t deepest = 0;
  for (std::size_t t = 0; t < count; ++t) deepest = std::max(deepest, fixed[t].OutlineLevel);
  order_.clear();
  for (std::size_t t = 0; t < count; ++t) {
    const std::int32_t level = fixed[t].OutlineLevel;
    if (summaries_[t] != 0 && level >= 0 && level < deepest) order_.push_back(static_cast<std::int32_t>(t));
  }
  // Each task once: no two entries compare equal, so the order is the same
  // whatever the sort's own order of work.
  std::sort(order_.begin(), order_.end(), [fixed](std::int32_t a, std::int32_t b) {
    const std::int32_t levelA = fixed[static_cast<std::size_t>(a)].OutlineLevel;
    const std::int32_t levelB = fixed[static_cast<std::size_t>(b)].OutlineLevel;
    return levelA != levelB ? levelA > levelB : a < b;
  });
  return order_;
}

void RollUpSummaryDates(PlanRecords& records, std::span<const std::int32_t> order, bool skipHammocks) {
  for (const std::int32_t summary : order) CalcSummaryDates(records, summary, false, skipHammocks);
}

void RollUpSummaryDates(PlanRecords& records, ScheduleData& data, std::span<const std::int32_t> order,
                        bool skipHammocks) {
  const int count = std::min(records.GetTaskCount(), data.TaskCount());
  // Read through a pointer taken again after each write (which may give
  // the working data a column of its own).
  const TaskInputFields* inputs = data.inputs.data();
  for (std::size_t o = 0; o < order.size(); ++o) {
    const std::int32_t summary = order[o];
    if (summary < 0 || summary >= count) continue;
    ScheduleTask& task = data.tasks[static_cast<std::size_t>(summary)];
    if (task.TaskType != kTaskSummary) continue;
    // The load keeps a link block outside the table empty and the entries
    // naming no task without their kind, as the records' child walk skips
    // them.
    SummaryActualDates dates;
    const ScheduleLink* entries = data.links.data() + data.Fixed(task).FirstLink + data.Fixed(task).PredecessorCount;
    for (int i = 0; i < data.Fixed(task).SuccessorCount; ++i) {
      if (entries[i].Kind != kLinkParentEntry) continue;
      const int child = entries[i].Task;
      const ScheduleTask& row = data.tasks[static_cast<std::size_t>(child)];
      if (row.TaskType != kTaskHammock) {
        const TaskInputFields& in = inputs[child];
        dates.AddChild(row.TaskType, in.ActualStart, in.ActualFinish);
      } else if (!skipHammocks) {
        const CTask& record = *records.GetTask(child);
        dates.AddChild(record.TaskType, record.ActualStart, record.ActualFinish);
      }
    }
    // The summary's row holds its record's actual dates (loaded from it, or
    // written into both by a roll-up), and the roll-up of a summary that
    // does not finish writes those alone: where they stay, the record is
    // left unread.
    const bool finishes = dates.children > 0 && dates.allFinished;
    if (!finishes && dates.start == inputs[summary].ActualStart && !task.IsFinished()) continue;
    CTask& record = *records.GetTask(summary);
    dates.ApplyTo(record);
    data.KeepActualDates(static_cast<std::size_t>(summary), record.ActualStart, record.ActualFinish);
    inputs = data.inputs.data();
  }
}

}  // namespace quel
