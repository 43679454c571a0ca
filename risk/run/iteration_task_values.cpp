#include "risk/run/iteration_task_values.h"

#include <algorithm>
#include <bit>

namespace quel {

void IterationTaskValues::Prepare(std::size_t tasks, std::span<const double> usualCosts) {
  marks_.assign(tasks, 0);
  start_.assign(tasks, 0);
  finish_.assign(tasks, 0);
  duration_.assign(tasks, 0);
  costs_.clear();
  usual_ = usualCosts;
  ownCosts_ = false;
}

void IterationTaskValues::Set(std::size_t task, const TaskIterationValue& value) {
  marks_[task] = static_cast<std::uint8_t>((value.exists ? kExists : 0) | (value.critical ? kCritical : 0));
  start_[task] = value.start;
  finish_[task] = value.finish;
  duration_[task] = value.duration;
  if (!ownCosts_) {
    // Compared bit for bit: the sums must add the very value read.
    if (task < usual_.size() && std::bit_cast<std::uint64_t>(value.cost) == std::bit_cast<std::uint64_t>(usual_[task]))
      return;
    // The tasks before this one had their usual costs.
    ownCosts_ = true;
    costs_.resize(marks_.size());
    std::copy_n(usual_.begin(), std::min(task, usual_.size()), costs_.begin());
  }
  costs_[task] = value.cost;
}

TaskIterationValue IterationTaskValues::Get(std::size_t task) const {
  TaskIterationValue value;
  const std::uint8_t marks = marks_[task];
  if ((marks & kExists) == 0) return value;
  value.exists = true;
  value.critical = (marks & kCritical) != 0;
  value.start = start_[task];
  value.finish = finish_[task];
  value.duration = duration_[task];
  value.cost = ownCosts_ ? costs_[task] : usual_[task];
  return value;
}

}  // namespace quel
