/*
 * Passes both questions to the one TaskWorkingTime it keeps, with split gaps counted as
 * non-working in either, so calendar sets are reused.
 */
#include "scheduling/calendars/task_working_sub_units.h"

namespace quel {

std::int32_t TaskWorkingSubUnits::Count(const CTask& task, std::int32_t first, std::int32_t second) {
  return time_.CountTaskWorkingSubUnits(sources_, task, first, second, true);
}

std::int32_t TaskWorkingSubUnits::Add(const CTask& task, std::int32_t date, std::int32_t n) {
  return time_.AddWorkingSubUnits(sources_, task, date, n);
}

}  // namespace quel
