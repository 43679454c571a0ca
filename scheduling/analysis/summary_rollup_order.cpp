#include "scheduling/analysis/summary_rollup_order.h"

#include <algorithm>

#include "model/summaries/summary_rollup.h"

namespace quel {

std::span<const std::int32_t> SummaryRollUpOrder::Order() {
  if (!changed_) return order_;
  changed_ = false;
  std::int32_t deepest = 0;
  for (const OutlineEntry& entry : outline_) deepest = std::max(deepest, entry.level);
  order_.clear();
  for (std::size_t t = 0; t < outline_.size(); ++t) {
    const OutlineEntry& entry = outline_[t];
    if (entry.summary && entry.level >= 0 && entry.level < deepest) order_.push_back(static_cast<std::int32_t>(t));
  }
  // Each task once: no two entries compare equal, so the order is the same
  // whatever the sort's own order of work.
  std::sort(order_.begin(), order_.end(), [this](std::int32_t a, std::int32_t b) {
    const std::int32_t levelA = outline_[static_cast<std::size_t>(a)].level;
    const std::int32_t levelB = outline_[static_cast<std::size_t>(b)].level;
    return levelA != levelB ? levelA > levelB : a < b;
  });
  return order_;
}

void RollUpSummaryDates(PlanRecords& records, std::span<const std::int32_t> order, bool skipHammocks) {
  for (const std::int32_t summary : order) CalcSummaryDates(records, summary, false, skipHammocks);
}

}  // namespace quel
