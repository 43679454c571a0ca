#pragma once
// Field rules of progress: percent complete (9), actual start and finish
// (12, 13), interim actual start and finish (115, 116) and the
// percent-complete method (108). Actual dates lie strictly before the
// plan's data date; accepted changes roll the dates up to the summaries and
// recompute the task's percent complete.
#include <string_view>

#include "document/fields/task_field_writer.h"

namespace quel {

// The profile place of the "no actual start" warning's choice: 0 means the
// user asked not to see it again.
inline constexpr std::string_view kNoActualStartWarningKey = "Warn_No_AS";

TaskFieldRuleEnd WritePercentCompleteField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteActualStartField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteActualFinishField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteInterimActualStartField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteInterimActualFinishField(TaskFieldWrite& write);
TaskFieldRuleEnd WritePercentCompleteMethodField(TaskFieldWrite& write);

}  // namespace quel
