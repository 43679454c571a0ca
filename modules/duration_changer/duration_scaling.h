#pragma once
// The rules of "Change Task Durations": the factor as the user typed it,
// the new remaining duration of one task, and the change over a plan.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel::durations {

// The percentage typed, read with the user's decimal symbol (and
// thousands separator); 0 for a text that is no finite number.
double FactorFromText(std::string_view text);

// The whole number nearest to remaining × factor + 0.001 (halves to the
// even neighbour); none when it does not fit a duration.
std::optional<std::int32_t> ScaledDuration(std::int32_t remaining, double factor);

// Every normal task whose calendar is named `calendar` (exactly) gets its
// remaining duration scaled by `factor` (1.2 for 120 %), with automatic
// time analysis off meanwhile; then analysis is on and the plan analysed
// once. A task the program refuses keeps its value; no failure stops the
// run.
void ScaleCalendarTasks(Dispatch& plan, const std::string& calendar, double factor);

}  // namespace quel::durations
