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
struct FixedTaskFields;
struct ScheduleData;

// The outline levels are the working data's (FixedTaskFields::OutlineLevel,
// read in place by the copies of a risk run's workers); the order keeps
// whether each task is a summary.
class SummaryRollUpOrder {
 public:
  // Before the tasks of a table of `count` are noted. True when the kept
  // marks had to grow.
  bool Begin(std::size_t count) {
    if (summaries_.size() == count) return false;
    const bool grows = count > summaries_.capacity();
    summaries_.resize(count);
    changed_ = true;
    return grows;
  }
  // `levelMoved`: the task's outline level is not the one last noted.
  void Note(std::size_t index, std::int32_t taskType, bool levelMoved) {
    const auto summary = static_cast<std::uint8_t>(taskType == kTaskSummary);
    if (!levelMoved && summaries_[index] == summary) return;
    summaries_[index] = summary;
    changed_ = true;
  }
  // How many tasks were noted.
  std::size_t Size() const { return summaries_.size(); }
  // The summaries with a roll-up, for the tasks as last noted with these
  // levels: a summary at the plan's deepest level or below level 0 has
  // none.
  std::span<const std::int32_t> Order(std::span<const FixedTaskFields> fixed);

 private:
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
