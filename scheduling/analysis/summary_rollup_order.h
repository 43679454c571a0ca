#pragma once
// The order in which the time analysis rolls the children's actual dates up
// into the summaries: deepest outline level first, table order within a
// level, as RollUpAllSummaryDates scans them. The loader notes every task's
// type and level while it reads the records anyway, and the order is made
// again only when one of them changed, so a roll-up visits the summaries
// alone instead of the whole table once per level.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/fields/task_schedule_fields.h"

namespace quel {

class PlanRecords;
struct ScheduleData;

class SummaryRollUpOrder {
 public:
  // Before the tasks of a table of `count` are noted. True when the kept
  // lists had to grow.
  bool Begin(std::size_t count) {
    if (levels_.size() == count) return false;
    const bool grows = count > levels_.capacity();
    levels_.resize(count);
    summaries_.resize(count);
    changed_ = true;
    return grows;
  }
  void Note(std::size_t index, std::int32_t taskType, std::int32_t level) {
    const auto summary = static_cast<std::uint8_t>(taskType == kTaskSummary);
    if (levels_[index] == level && summaries_[index] == summary) return;
    levels_[index] = level;
    summaries_[index] = summary;
    changed_ = true;
  }
  // The outline level noted last for the task at `index`, and how many
  // tasks were noted.
  std::int32_t Level(std::size_t index) const { return levels_[index]; }
  std::size_t Size() const { return levels_.size(); }
  // The summaries with a roll-up, for the tasks as last noted: a summary
  // at the plan's deepest level or below level 0 has none.
  std::span<const std::int32_t> Order();

 private:
  // By task, its outline level and whether it is a summary (every working
  // data set of a risk run's workers holds these: 5 bytes a task).
  std::vector<std::int32_t> levels_;
  std::vector<std::uint8_t> summaries_;
  std::vector<std::int32_t> order_;
  bool changed_ = true;
};

// Rolls up each summary of `order` from its children, in that order: the
// result of RollUpAllSummaryDates when `order` was noted from `records` as
// they are.
void RollUpSummaryDates(PlanRecords& records, std::span<const std::int32_t> order, bool skipHammocks);
// The same roll-up with the children read from the working data of the
// load that noted `order` (types and actual dates as loaded; a hammock's,
// which the load leaves out, from its record), each summary's dates written
// into its record and its working row: what RollUpSummaryDates followed by
// ReloadSummaryActualDates leaves, without a read of every child's record.
// Only while the records' links, types and actual dates are those the load
// read (the hammocks' excepted).
void RollUpSummaryDates(PlanRecords& records, ScheduleData& data, std::span<const std::int32_t> order,
                        bool skipHammocks);

}  // namespace quel
