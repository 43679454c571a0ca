#pragma once
// Rules of the task field writer for assignments: the resource lists of
// fields 32, 53-56, 138 and 185, the summary-resource list of field 64, and
// values typed into the demand and resource-risk formulas of calculated
// columns (field 41).
#include "document/fields/task_field_writer.h"

namespace quel {

TaskFieldRuleEnd WriteAssignmentListField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteSummaryResourceField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteCalculatedValueField(TaskFieldWrite& write);

}  // namespace quel
