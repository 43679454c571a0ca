/*
 * Keeps the tasks in a flat array: Add appends in plan order, Finish sorts and leaves one task per
 * number, and Find searches by halving. Find needs Finish to have run, as the search relies on the
 * sorted order. The pointer it gives leads into the array and may not be kept across another Add
 * or Finish.
 */
#include "modules/sharepoint_risks/plan_task_map.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace quel::sharepoint {
namespace {

// The number a text gives when it is the number's own decimal writing:
// digits without leading zeros, a "-" before a negative one.
std::optional<std::int32_t> DecimalTaskNumber(std::string_view text) {
  const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  // Lets "0" through but refuses "007" and "-0", so each task number has just one accepted text.
  if (digits.empty() || (digits[0] == '0' && text.size() > 1)) return std::nullopt;
  std::int64_t number = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(number);
}

}  // namespace

void PlanTaskMap::Add(std::int32_t number, std::string id) {
  tasks_.push_back({number, static_cast<std::uint32_t>(tasks_.size()), std::move(id)});
}

std::vector<PlanTaskMap::LeftOut> PlanTaskMap::Finish() {
  // std::sort may reorder equals, so the order of adding breaks ties. Numbers 7, 3, 7 with IDs a,
  // b, c sort to b, a, c; then c is left out with a as its keptId.
  std::sort(tasks_.begin(), tasks_.end(),
            [](const Task& a, const Task& b) { return a.number != b.number ? a.number < b.number : a.order < b.order; });
  std::vector<std::pair<std::uint32_t, LeftOut>> left;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    if (kept > 0 && tasks_[kept - 1].number == tasks_[i].number) {
      left.push_back({tasks_[i].order, {std::move(tasks_[i].id), tasks_[i].number, tasks_[kept - 1].id}});
      continue;
    }
    // The test avoids moving a task onto itself, which could lose its ID.
    if (kept != i) tasks_[kept] = std::move(tasks_[i]);
    ++kept;
  }
  tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(kept), tasks_.end());
  std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<LeftOut> inOrder;
  inOrder.reserve(left.size());
  for (auto& [order, task] : left) inOrder.push_back(std::move(task));
  return inOrder;
}

const std::string* PlanTaskMap::Find(std::string_view number) const {
  const std::optional<std::int32_t> wanted = DecimalTaskNumber(number);
  if (!wanted) return nullptr;
  const auto found = std::lower_bound(tasks_.begin(), tasks_.end(), *wanted,
                                      [](const Task& task, std::int32_t n) { return task.number < n; });
  return found != tasks_.end() && found->number == *wanted ? &found->id : nullptr;
}

}  // namespace quel::sharepoint
