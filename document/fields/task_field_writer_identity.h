#pragma once
// Field rules of a task's identity, free texts and simple flags: the ID (0),
// the texts (2, 3, 28, 29, 50, 73), priority (30), project number (113),
// baseline budget cost (186) and the yes/no settings Always Critical (110),
// Ignore Task (151), Bookmarked (190) and Can Stretch (199).
#include <string_view>

#include "document/fields/task_field_writer.h"

namespace quel {

// Yes when the text's first character, upper-cased, is the first character
// of string 6521 ("Yes"); any other text, the empty text too, is No.
bool IsYesWord(std::string_view text);

TaskFieldRuleEnd WriteTaskIdField(TaskFieldWrite& write);
// Risks that name other tasks keep those tasks' IDs beside their indexes:
// after a rename every probabilistic risk's entries take their tasks'
// present IDs (in a bulk change of the plan, once at its end).
void CacheRiskEntryTaskIds(CBrenmoDoc& document);
TaskFieldRuleEnd WriteStoredTextField(TaskFieldWrite& write);
TaskFieldRuleEnd WritePriorityField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteProjectNumberField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteAlwaysCriticalField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteIgnoreTaskField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteBookmarkField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteCanStretchField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteBaselineBudgetCostField(TaskFieldWrite& write);

}  // namespace quel
