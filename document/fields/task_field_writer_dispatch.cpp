// Which rule writes which field id, and which fields leave the schedule
// alone. Ids without a rule here go to the user-field writer (the generic
// columns such as Text 1-5 are stored as user values); ids whose rules are
// not available are refused.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "document/fields/task_field_writer.h"
#include "document/fields/task_field_writer_assignments.h"
#include "document/fields/task_field_writer_dates.h"
#include "document/fields/task_field_writer_identity.h"
#include "document/fields/task_field_writer_links.h"
#include "document/fields/task_field_writer_progress.h"
#include "document/fields/task_field_writer_risks.h"
#include "document/fields/task_field_writer_type.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

// Field 8: the type letters first, then the duration.
TaskFieldRuleEnd WriteRemainingDurationField(TaskFieldWrite& write) {
  TaskFieldRuleEnd end;
  // True means the text was a type word and end already holds the outcome. Only other texts are
  // read as a duration.
  if (WriteRemainingDurationTypeWord(write, end)) return end;
  return WriteRemainingDurationValue(write);
}

using RouteTable = std::array<TaskFieldRoute, static_cast<std::size_t>(kBuiltInFieldCount)>;

// Replaces the rule of each listed id and leaves its recalculateOff flag alone. The ids index the
// table unchecked, so each must lie from 0 to kBuiltInFieldCount - 1; if an id is routed twice,
// the later call wins.
void Route(RouteTable& table, std::initializer_list<int> ids, TaskFieldRule rule) {
  for (const int id : ids) table[static_cast<std::size_t>(id)].rule = rule;
}

// Both ends are included, and every id between them gets the rule. A new field id placed inside a
// routed range would therefore be caught by it without being named.
void RouteRange(RouteTable& table, int first, int last, TaskFieldRule rule) {
  for (int id = first; id <= last; ++id) table[static_cast<std::size_t>(id)].rule = rule;
}

// Builds the table in three steps whose order matters: every id first gets the user-field rule,
// the calls below then replace it for fields with a rule of their own, and the last loop marks the
// fields that leave the schedule alone. To add a field, route it here and decide separately
// whether it belongs in that last list.
RouteTable MakeRouteTable() {
  using namespace task_field;
  RouteTable table{};
  // This default must come before the specific routes, or it would overwrite them. It also means
  // that no entry is left without a rule to call.
  for (TaskFieldRoute& route : table) route.rule = &WriteUserFieldValue;

  // Identity, texts and flags.
  Route(table, {kId}, &WriteTaskIdField);
  // Several ids may share one rule because the rule can tell them apart by write.fieldId, as
  // WriteAssignmentListField does for its quantities.
  Route(table, {kDescription, kWbs, kObs, kComment, kNotes1, kNotes2}, &WriteStoredTextField);
  Route(table, {kPriority}, &WritePriorityField);
  Route(table, {kProjectNumber}, &WriteProjectNumberField);
  Route(table, {kAlwaysCritical}, &WriteAlwaysCriticalField);
  Route(table, {kIgnoreTask}, &WriteIgnoreTaskField);
  Route(table, {kBookmarked}, &WriteBookmarkField);
  Route(table, {kCanStretch}, &WriteCanStretchField);
  Route(table, {kBaselineBudgetCost}, &WriteBaselineBudgetCostField);
  // Type, calendar and parent.
  Route(table, {kTaskType}, &WriteTaskTypeField);
  Route(table, {kCalendar}, &WriteCalendarField);
  Route(table, {kParentTask}, &WriteParentTaskField);
  // Goes to the wrapper above and not straight to WriteRemainingDurationValue, which expects the
  // type words to be ruled out already.
  Route(table, {kRemainingDuration}, &WriteRemainingDurationField);
  // Progress.
  Route(table, {kPercentComplete}, &WritePercentCompleteField);
  Route(table, {kActualStart}, &WriteActualStartField);
  Route(table, {kActualFinish}, &WriteActualFinishField);
  Route(table, {kInterimActualStart}, &WriteInterimActualStartField);
  Route(table, {kInterimActualFinish}, &WriteInterimActualFinishField);
  Route(table, {kPercentCompleteMethod}, &WritePercentCompleteMethodField);
  // Durations, dates and constraints.
  Route(table, {kOriginalDuration}, &WriteOriginalDurationField);
  Route(table, {kInterimRemainingDuration}, &WriteInterimRemainingDurationField);
  // Typing a start date is the same act as typing a nudged date: both move the task by a nudge
  // instead of storing a start.
  Route(table, {kStart, kNudgedDate}, &WriteNudgedStartField);
  // The computed dates are split into two ranges because the baseline start and finish, which can
  // be typed, have ids between them.
  RouteRange(table, kFinish, kLateFinish, &RefuseComputedDateField);
  RouteRange(table, kTotalStartFloat, kFinishTaskIndicator, &RefuseComputedDateField);
  Route(table, {kBaselineStart}, &WriteBaselineStartField);
  Route(table, {kBaselineFinish}, &WriteBaselineFinishField);
  Route(table, {kConstraintType}, &WriteConstraintTypeField);
  Route(table, {kConstraintDate}, &WriteConstraintDateField);
  Route(table, {kJustInTimeStart}, &WriteJustInTimeStartField);
  Route(table, {kJustInTimeFinish}, &WriteJustInTimeFinishField);
  Route(table, {kSuspendDates}, &WriteSuspendDatesField);
  Route(table, {kSuspendable}, &WriteSuspendableField);
  Route(table, {kMaximumSuspends}, &WriteMaxSuspendsField);
  Route(table, {kMinimumWorkPeriod}, &WriteMinWorkPeriodField);
  Route(table, {kMaximumNonWorkPeriod}, &WriteMaxNonWorkPeriodField);

  // Assignments and calculated values.
  Route(table,
        {kAssignedUnits, kBudgetUnits, kRemainingUnits, kEarnedUnits, kActualUnits, kResourceFunctions,
         kResourceLoading},
        &WriteAssignmentListField);
  Route(table, {kSummaryResourceId}, &WriteSummaryResourceField);
  // One id serves all calculated columns. The rule needs the column's formula to know what is
  // being written, so the id alone does not decide the effect.
  Route(table, {kCalculatedValue}, &WriteCalculatedValueField);
  // Link lists.
  Route(table, {kPrecedingTasks, kLinkCategory}, &WritePredecessorListField);
  Route(table, {kSucceedingTasks}, &WriteSuccessorListField);
  // Risk inputs and outputs.
  Route(table, {kDurationFunction}, &WriteDurationFunctionField);
  Route(table, {kUseDurationDistribution}, &WriteUseDurationRiskField);
  Route(table, {kDurationDistribution}, &WriteDurationDistributionField);
  Route(table, {kDurationMinimum, kDurationMaximum, kDurationMostLikely}, &WriteDurationRangeField);
  Route(table, {kDurationStdDev, kDurationMean}, &WriteDurationSpreadField);
  Route(table, {kDurationShape}, &WriteDurationShapeField);
  Route(table, {kDurationCorrelation}, &WriteDurationCorrelationField);
  Route(table, {kProbabilisticBranch}, &WriteBranchRiskField);
  Route(table, {kProbabilisticLinks}, &WriteLinksRiskField);
  Route(table, {kTaskExistenceFunction, kTaskExistence}, &WriteExistenceRiskField);
  Route(table, {kDurationNotes, kTaskExistenceNotes, kProbabilisticBranchNotes, kProbabilisticLinksNotes},
        &WriteRiskNotesField);
  // Resource notes have a rule apart from the four other notes fields, so a change to
  // WriteRiskNotesField does not reach them.
  Route(table, {kResourceNotes}, &WriteResourceRiskNotesField);
  Route(table,
        {kCriticalityIndex, kMeanStart, kMeanFinish, kMeanDuration, kDurationStdDeviation, kDurationSensitivity,
         kMeanCost, kCostStdDeviation, kCostSensitivity, kDurationCruciality, kPercentIterationsExisted,
         kScheduleSensitivityIndex},
        &WriteRiskOutputField);

  // Fields that do not affect the schedule.
  const int unscheduledFields[] = {
      kId, kDescription, kWbs, kBaselineStart, kBaselineFinish, kObs, kComment, kPriority, kNotes1, kEarnedUnits,
      kSummaryResourceId, kNotes2, kDurationFunction, kUseDurationDistribution, kDurationDistribution, kDurationMinimum,
      kDurationMaximum, kDurationStdDev, kCriticalityIndex, kDurationShape, kPercentCompleteMethod, kResourceFunctions,
      kMeanStart, kMeanFinish, kDurationMostLikely, kDurationMean, kProbabilisticBranch, kProbabilisticLinks,
      kTaskExistenceFunction, kTaskExistence, kBookmarked, kDurationNotes, kTaskExistenceNotes,
      kProbabilisticBranchNotes, kProbabilisticLinksNotes, kResourceNotes, kJustInTimeStart, kJustInTimeFinish};
  // The flag belongs to the field and not to its rule. Earned units are listed here while
  // assigned, budget, remaining and actual units are not, although all five share
  // WriteAssignmentListField. A field missing from the list keeps the flag it started with.
  for (const int id : unscheduledFields) {
    table[static_cast<std::size_t>(id)].recalculateOff = true;
  }
  return table;
}

}  // namespace

// Gives the writer the rule and the recalculation flag for a field id. Any int may be passed: -1
// or kBuiltInFieldCount itself gets the user-field route, and the range test has to stand before
// the unchecked table access.
const TaskFieldRoute& GetTaskFieldRoute(int fieldId) {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference. The same is true of the user-field route below.
  static const RouteTable table = MakeRouteTable();
  static const TaskFieldRoute userFields{&WriteUserFieldValue, false};
  if (fieldId < 0 || fieldId >= kBuiltInFieldCount) return userFields;
  return table[static_cast<std::size_t>(fieldId)];
}

}  // namespace quel
