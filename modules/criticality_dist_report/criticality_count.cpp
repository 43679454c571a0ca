/*
 * Walks a plan's tasks once and tallies them into the counts, while CriticalityRangeOf decides the
 * range and whether a task is critical. Nothing is kept between calls.
 */
#include "modules/criticality_dist_report/criticality_count.h"

#include <charconv>
#include <string>

#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/criticality_dist_report/criticality_names.h"

namespace quel {
namespace {

// enmTaskType's normal task.
constexpr std::int32_t kNormalTaskType = 0;

// to_chars writes the shortest text that reads back as the same number, with a point whatever the
// locale; a failure gives an empty text.
std::string IndexText(double index) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, index);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

CriticalityCounts CountTasksByCriticality(Dispatch& tasks) {
  CriticalityCounts counts;
  ForEachMember(tasks, [&counts](Dispatch& task) {
    const std::int32_t type = GetLong(task, "TaskType");
    const double actualFinish = GetReal(*GetObjectValue(task, "Dates"), "ActualFinish");
    // Skipped tasks leave before their risk statistics are asked for. An actual finish above 0
    // marks a finished task.
    if (type != kNormalTaskType || actualFinish > 0) return;
    ++counts.incompleteNormal;
    const double index = GetReal(*GetObjectValue(task, "RiskStatistics"), "CriticalityIndex");
    const CriticalityRange range = CriticalityRangeOf(index);
    if (range.clamped)
      WriteModuleLog(std::string(kCriticalityModuleTitle) + ": task " + GetText(task, "ID") + " has the criticality index " +
                     IndexText(index) + ", outside 0 to 100; it counts in \"" + CriticalityRangeName(range.range) +
                     "\".");
    if (range.critical) ++counts.critical;
    // Ranges are numbered from 1 and the array from 0, so range 1 goes to element 0. A critical
    // task counts here as well as in the critical total.
    ++counts.ranges[static_cast<std::size_t>(range.range - 1)];
  });
  return counts;
}

}  // namespace quel
