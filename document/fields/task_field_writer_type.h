#pragma once
// Field rules of what kind of task a task is and where it hangs: field 4
// (Type of Task), the one-letter type words field 8 (Remaining Duration)
// also takes, field 5 (Calendar) and field 6 (Parent Task).
#include "document/fields/task_field_writer.h"

namespace quel {

// Type words are matched as prefixes of the task type names (string 7534)
// in the order Normal, Monitor, Hammock, Start Milestone ("M" too), Finish
// Milestone; each conversion goes through the model's task-type services.
// A summary is refused (edit error 3); a hammock that would close a loop as
// another type loses its logic links first (asked with showMessages).
TaskFieldRuleEnd WriteTaskTypeField(TaskFieldWrite& write);
// The calendar named by the text: "<No Calendar>" in any case, then exact,
// prefix, exact without case, prefix without case (the last match of the
// first pass that finds one). No match: 1 without a message.
TaskFieldRuleEnd WriteCalendarField(TaskFieldWrite& write);
// The parent task by ID (empty: top level) through the summary hierarchy.
TaskFieldRuleEnd WriteParentTaskField(TaskFieldWrite& write);

// Field 8 before its duration rule: the letters s, f, m, h and n (any case,
// exactly one letter) write field 4 with the type's name. True when the
// letter decided the write (its result in `end`); false when the text is to
// be read as a duration.
bool WriteRemainingDurationTypeWord(TaskFieldWrite& write, TaskFieldRuleEnd& end);

}  // namespace quel
