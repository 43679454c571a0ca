#pragma once
// Field rules of a task's risk inputs and of the risk outputs the analysis
// writes into the task.
//
// Inputs: the duration risk by its parts (function 100, use switch 101,
// distribution 102, minimum 103, maximum 104, most likely 147, standard
// deviation 105, mean 150, shape 107, correlation 172), the probabilistic
// branch (155) and links (156), the existence risk (157, 158) and the risk
// notes (191-194, 197). A rule creates the risk a value needs, switches its
// distribution type when the type lacks the parameter written, and deletes
// the risk for the empty text where that is the field's meaning. A text the
// risk model refuses leaves the task and its risks as they were.
//
// Outputs (106, 139-146, 148, 149, 179) are stored as typed so that
// importers and undo can restore them.
#include "document/fields/task_field_writer.h"

namespace quel {

TaskFieldRuleEnd WriteDurationFunctionField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteUseDurationRiskField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteDurationDistributionField(TaskFieldWrite& write);
// Minimum (103), maximum (104) and most likely (147): duration texts.
TaskFieldRuleEnd WriteDurationRangeField(TaskFieldWrite& write);
// Standard deviation (105) and mean (150) of a Normal or Lognormal risk.
TaskFieldRuleEnd WriteDurationSpreadField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteDurationShapeField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteDurationCorrelationField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteBranchRiskField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteLinksRiskField(TaskFieldWrite& write);
// Existence function (157) and existence (158).
TaskFieldRuleEnd WriteExistenceRiskField(TaskFieldWrite& write);
// Notes of the duration (191), existence (192), branch (193) and links
// (194) risks.
TaskFieldRuleEnd WriteRiskNotesField(TaskFieldWrite& write);
TaskFieldRuleEnd WriteResourceRiskNotesField(TaskFieldWrite& write);

// The outputs: numbers (106, 141-146, 148, 149, 179) and the mean start
// and finish dates (139, 140).
TaskFieldRuleEnd WriteRiskOutputField(TaskFieldWrite& write);

}  // namespace quel
