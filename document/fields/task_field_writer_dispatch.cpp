// Which rule writes which field id, and which fields leave the schedule
// alone. Ids without a rule here go to the user-field writer (the generic
// columns such as Text 1-5 are stored as user values); ids whose rules are
// not available are refused.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "document/fields/task_field_writer.h"
#include "document/fields/task_field_writer_dates.h"
#include "document/fields/task_field_writer_identity.h"
#include "document/fields/task_field_writer_links.h"
#include "document/fields/task_field_writer_progress.h"
#include "document/fields/task_field_writer_risks.h"
#include "document/fields/task_field_writer_type.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// Field 8: the type letters first, then the duration.
TaskFieldRuleEnd WriteRemainingDurationField(TaskFieldWrite& write) {
  TaskFieldRuleEnd end;
  if (WriteRemainingDurationTypeWord(write, end)) return end;
  return WriteRemainingDurationValue(write);
}

using RouteTable = std::array<TaskFieldRoute, static_cast<std::size_t>(kBuiltInFieldCount)>;

void Route(RouteTable& table, std::initializer_list<int> ids, TaskFieldRule rule) {
  for (const int id : ids) table[static_cast<std::size_t>(id)].rule = rule;
}

void RouteRange(RouteTable& table, int first, int last, TaskFieldRule rule) {
  for (int id = first; id <= last; ++id) table[static_cast<std::size_t>(id)].rule = rule;
}

RouteTable MakeRouteTable() {
  RouteTable table{};
  for (TaskFieldRoute& route : table) route.rule = &WriteUserFieldValue;

  // Identity, texts and flags.
  Route(table, {0}, &WriteTaskIdField);
  Route(table, {2, 3, 28, 29, 50, 73}, &WriteStoredTextField);
  Route(table, {30}, &WritePriorityField);
  Route(table, {113}, &WriteProjectNumberField);
  Route(table, {110}, &WriteAlwaysCriticalField);
  Route(table, {151}, &WriteIgnoreTaskField);
  Route(table, {190}, &WriteBookmarkField);
  Route(table, {199}, &WriteCanStretchField);
  Route(table, {186}, &WriteBaselineBudgetCostField);
  // Type, calendar and parent.
  Route(table, {4}, &WriteTaskTypeField);
  Route(table, {5}, &WriteCalendarField);
  Route(table, {6}, &WriteParentTaskField);
  Route(table, {8}, &WriteRemainingDurationField);
  // Progress.
  Route(table, {9}, &WritePercentCompleteField);
  Route(table, {12}, &WriteActualStartField);
  Route(table, {13}, &WriteActualFinishField);
  Route(table, {115}, &WriteInterimActualStartField);
  Route(table, {116}, &WriteInterimActualFinishField);
  Route(table, {108}, &WritePercentCompleteMethodField);
  // Durations, dates and constraints.
  Route(table, {7}, &WriteOriginalDurationField);
  Route(table, {117}, &WriteInterimRemainingDurationField);
  Route(table, {14, 109}, &WriteNudgedStartField);
  RouteRange(table, 15, 19, &RefuseComputedDateField);
  RouteRange(table, 22, 27, &RefuseComputedDateField);
  Route(table, {20}, &WriteBaselineStartField);
  Route(table, {21}, &WriteBaselineFinishField);
  Route(table, {183}, &WriteConstraintTypeField);
  Route(table, {184}, &WriteConstraintDateField);
  Route(table, {201}, &WriteJustInTimeStartField);
  Route(table, {202}, &WriteJustInTimeFinishField);
  Route(table, {159}, &WriteSuspendDatesField);
  Route(table, {160}, &WriteSuspendableField);
  Route(table, {161}, &WriteMaxSuspendsField);
  Route(table, {162}, &WriteMinWorkPeriodField);
  Route(table, {163}, &WriteMaxNonWorkPeriodField);

  // Not available yet: assignments (32, 53-56, 64, 138,
  // 185); calculated values (41).
  Route(table, {32, 53, 54, 55, 56, 64, 138, 185}, &RefuseUnavailableField);
  Route(table, {41}, &RefuseUnavailableField);
  // Link lists.
  Route(table, {51, 168}, &WritePredecessorListField);
  Route(table, {52}, &WriteSuccessorListField);
  // Risk inputs and outputs.
  Route(table, {100}, &WriteDurationFunctionField);
  Route(table, {101}, &WriteUseDurationRiskField);
  Route(table, {102}, &WriteDurationDistributionField);
  Route(table, {103, 104, 147}, &WriteDurationRangeField);
  Route(table, {105, 150}, &WriteDurationSpreadField);
  Route(table, {107}, &WriteDurationShapeField);
  Route(table, {172}, &WriteDurationCorrelationField);
  Route(table, {155}, &WriteBranchRiskField);
  Route(table, {156}, &WriteLinksRiskField);
  Route(table, {157, 158}, &WriteExistenceRiskField);
  Route(table, {191, 192, 193, 194}, &WriteRiskNotesField);
  Route(table, {197}, &WriteResourceRiskNotesField);
  Route(table, {106, 139, 140, 141, 142, 143, 144, 145, 146, 148, 149, 179}, &WriteRiskOutputField);

  // Fields that do not affect the schedule.
  for (const int id : {0, 2, 3, 20, 21, 28, 29, 30, 50, 55, 64, 73, 100, 101, 102, 103, 104, 105, 106, 107, 108, 138,
                       139, 140, 147, 150, 155, 156, 157, 158, 190, 191, 192, 193, 194, 197, 201, 202}) {
    table[static_cast<std::size_t>(id)].recalculateOff = true;
  }
  return table;
}

}  // namespace

const TaskFieldRoute& GetTaskFieldRoute(int fieldId) {
  static const RouteTable table = MakeRouteTable();
  static const TaskFieldRoute userFields{&WriteUserFieldValue, false};
  if (fieldId < 0 || fieldId >= kBuiltInFieldCount) return userFields;
  return table[static_cast<std::size_t>(fieldId)];
}

}  // namespace quel
