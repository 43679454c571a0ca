// Which rule writes which field id, and which fields leave the schedule
// alone. Ids without a rule here go to the user-field writer (the generic
// columns such as Text 1-5 are stored as user values); ids whose rules are
// not available are refused.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "document/task_field_writer.h"
#include "document/task_field_writer_identity.h"
#include "document/task_field_writer_progress.h"
#include "document/task_field_writer_type.h"
#include "model/task_fields.h"

namespace {

// Field 8: the type letters first, then the duration.
TaskFieldRuleEnd WriteRemainingDurationField(TaskFieldWrite& write) {
  TaskFieldRuleEnd end;
  if (WriteRemainingDurationTypeWord(write, end)) return end;
  return RefuseUnavailableField(write);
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

  // Not available yet: durations, dates and constraints (7, 14-27, 109,
  // 117, 159-163, 183, 184, 201, 202); assignments (32, 53-56, 64, 138,
  // 185); calculated values (41); link lists (51, 52, 168); risk inputs and
  // outputs (100-107, 139-150, 155-158, 172, 179, 191-194, 197).
  Route(table, {7, 109, 117, 183, 184, 201, 202}, &RefuseUnavailableField);
  RouteRange(table, 14, 27, &RefuseUnavailableField);
  RouteRange(table, 159, 163, &RefuseUnavailableField);
  Route(table, {32, 53, 54, 55, 56, 64, 138, 185}, &RefuseUnavailableField);
  Route(table, {41}, &RefuseUnavailableField);
  Route(table, {51, 52, 168}, &RefuseUnavailableField);
  RouteRange(table, 100, 107, &RefuseUnavailableField);
  RouteRange(table, 139, 150, &RefuseUnavailableField);
  RouteRange(table, 155, 158, &RefuseUnavailableField);
  Route(table, {172, 179, 191, 192, 193, 194, 197}, &RefuseUnavailableField);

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
