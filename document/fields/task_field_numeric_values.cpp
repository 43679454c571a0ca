// The numeric values of task fields: one rule per built-in field that has a
// number, kept in a table by field id; every other id reads a user field.
#include <array>
#include <cstddef>
#include <string>

#include "document/fields/task_field_values.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "risk/risk.h"

namespace quel {

namespace {

using NumericRule = double (*)(const TaskFieldValues& values, const CTask& task);

double Cost(const CTask& task, char kind) { return GetTaskCost(task, kind); }

// BCWP: the budget earned by the progress so far.
double EarnedValue(const CTask& task) { return task.PercentComplete * task.BudgetCost / 100.0; }
// BCWS: the budget the baseline plans to have spent by the data date.
double PlannedValue(const TaskFieldValues& values, const CTask& task) {
  // An expected 40 percent on a budget of 5000 gives 40 * 5000 / 100 = 2000.
  return values.GetPercentCompleteExpected(task) * task.BudgetCost / 100.0;
}

// The result is null when the plan has no risk list or the task's index is negative, so each rule
// below tests the pointer before it reads from it.
const CRisk* DurationRiskOf(const TaskFieldValues& values, const CTask& task) {
  return values.Sources().Risk(task.DurationRisk);
}

// A duration risk value read back from the field's plan-mode text, as whole
// sub-units on the task's calendar; 0 for an empty or refused text.
double RiskDurationFromText(const TaskFieldValues& values, int fieldId, const CTask& task) {
  // The two -1 arguments ask for plan mode, so the number is derived from the text shown in the
  // plan's own unit and decimals, and it carries whatever rounding that text has. Blank zero is
  // off here.
  const std::string text = values.Texts().GetTaskFieldText(fieldId, task, -1, -1, false, 0);
  if (text.empty()) return 0.0;
  // Parsing uses the periods of the task's own calendar. Day and week lengths can differ between
  // calendars, so reading the text with another calendar's periods could turn the same text into a
  // different number of sub-units.
  const TaskFieldReaderSources& sources = values.Sources();
  int subUnits = 0;
  sources.Durations().ParseDurationOnCalendar(subUnits, text, false, false, sources.CalendarPeriods(task.Calendar));
  return subUnits;
}

// A table slot is a plain function pointer and cannot carry a field id with it. The id is
// therefore a template argument, and each duration risk field gets a function of its own that
// passes its id on to the shared helper.
template <int FieldId>
double RiskDurationRule(const TaskFieldValues& values, const CTask& task) {
  return RiskDurationFromText(values, FieldId, task);
}

using NumericRuleTable = std::array<NumericRule, static_cast<std::size_t>(kBuiltInFieldCount)>;

// Fills one slot per field id with a lambda that captures nothing, because only such a lambda
// converts to a NumericRule pointer. Everything a rule needs must come from its two arguments.
// Setting the same id twice keeps the later rule without any warning.
NumericRuleTable MakeNumericRules() {
  using namespace task_field;
  // The braces set every slot to null. GetTaskNumericField takes null to mean that the id has no
  // rule, so without them it could call through an indeterminate pointer.
  NumericRuleTable rules{};
  // The index is not checked, so an id passed here must lie from 0 to kBuiltInFieldCount - 1.
  auto set = [&rules](int id, NumericRule rule) { rules[static_cast<std::size_t>(id)] = rule; };
  set(kOriginalDuration, [](const TaskFieldValues&, const CTask& t) -> double { return t.OriginalDuration; });
  set(kRemainingDuration, [](const TaskFieldValues&, const CTask& t) -> double {
    // Task types other than normal report the calculated duration. DurationFieldRule makes the
    // same choice for the text, and the two must stay alike or sorting would disagree with what is
    // shown.
    return t.TaskType == kTaskNormal ? t.RemainingDuration : t.CalculatedDuration;
  });
  set(kPercentComplete, [](const TaskFieldValues&, const CTask& t) { return t.PercentComplete; });
  set(kTotalStartFloat, [](const TaskFieldValues&, const CTask& t) -> double { return t.TotalStartFloat; });
  set(kTotalFinishFloat, [](const TaskFieldValues&, const CTask& t) -> double { return t.TotalFloat; });
  set(kFreeStartFloat, [](const TaskFieldValues&, const CTask& t) -> double { return t.FreeStartFloat; });
  set(kFreeFinishFloat, [](const TaskFieldValues&, const CTask& t) -> double { return t.FreeFloat; });
  set(kStartTaskIndicator,
      [](const TaskFieldValues& v, const CTask& t) { return v.GetTaskFlagField(kStartTaskIndicator, t) ? 1.0 : 0.0; });
  set(kFinishTaskIndicator,
      [](const TaskFieldValues& v, const CTask& t) { return v.GetTaskFlagField(kFinishTaskIndicator, t) ? 1.0 : 0.0; });
  set(kPriority, [](const TaskFieldValues&, const CTask& t) -> double { return t.Priority; });
  set(kSlippage, [](const TaskFieldValues& v, const CTask& t) -> double { return v.GetSlippage(t); });
  // Two ids share this one rule, as they do for the actual, total and variance rules below, so a
  // change to it changes both fields.
  const NumericRule budget = [](const TaskFieldValues&, const CTask& t) { return t.BudgetCost; };
  set(kBudgetCost, budget);
  set(kBudgetAtCompletion, budget);
  const NumericRule actual = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'a'); };
  set(kActualCost, actual);
  set(kAcwp, actual);
  set(kRemainingCost, [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'r'); });
  // Actual and remaining cost are added on each call: 300 and 700 give 1000.
  const NumericRule total = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'a') + Cost(t, 'r'); };
  set(kTotalCost, total);
  set(kEstimateAtCompletion, total);
  const NumericRule variance = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'b') - Cost(t, 't'); };
  set(kTotalCostVariance, variance);
  set(kVarianceAtCompletion, variance);
  set(kPercentCostVariance, [](const TaskFieldValues&, const CTask& t) {
    // Without a budget there is no percentage to form, and this test keeps the division below from
    // running with a zero divisor.
    if (t.BudgetCost == 0.0) return 0.0;
    // A budget of 1000 with costs of 600 and 500 gives (1000 - 1100) * 100 / 1000 = -10, so a
    // negative result means that the task costs more than its budget.
    return (t.BudgetCost - (Cost(t, 'a') + Cost(t, 'r'))) * 100.0 / t.BudgetCost;
  });
  set(kBcwp, [](const TaskFieldValues&, const CTask& t) { return EarnedValue(t); });
  set(kBcws, [](const TaskFieldValues& v, const CTask& t) { return PlannedValue(v, t); });
  set(kScheduledVariance, [](const TaskFieldValues& v, const CTask& t) { return EarnedValue(t) - PlannedValue(v, t); });
  set(kCostVariance, [](const TaskFieldValues&, const CTask& t) { return EarnedValue(t) - Cost(t, 'a'); });
  set(kEarnedCost, [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'e'); });
  set(kUseDurationDistribution, [](const TaskFieldValues& v, const CTask& t) {
    const CRisk* risk = DurationRiskOf(v, t);
    // The null test has to come first, since the switch is read through the pointer.
    return risk != nullptr && risk->m_bRiskOn != 0 ? 1.0 : 0.0;
  });
  set(kDurationDistribution, [](const TaskFieldValues& v, const CTask& t) -> double {
    const CRisk* risk = DurationRiskOf(v, t);
    // A task that is not normal, or has no duration risk, gives -1, which stays distinct from a
    // stored type of 0. The type is reported whether or not the risk is switched on.
    return t.TaskType == kTaskNormal && risk != nullptr ? risk->m_nType : -1;
  });
  set(kDurationMinimum, &RiskDurationRule<kDurationMinimum>);
  set(kDurationMaximum, &RiskDurationRule<kDurationMaximum>);
  set(kDurationStdDev, &RiskDurationRule<kDurationStdDev>);
  set(kDurationMostLikely, &RiskDurationRule<kDurationMostLikely>);
  set(kDurationMean, &RiskDurationRule<kDurationMean>);
  set(kCriticalityIndex, [](const TaskFieldValues&, const CTask& t) { return t.CriticalityIndex; });
  set(kDurationShape, [](const TaskFieldValues& v, const CTask& t) {
    // Like the duration risk values, the shape is read back from its plan-mode text, but as a
    // plain number and not as a duration.
    return v.Sources().numbers.ParseNumber(v.Texts().GetTaskFieldText(kDurationShape, t, -1, -1, false, 0), true);
  });
  set(kAlwaysCritical, [](const TaskFieldValues&, const CTask& t) { return t.AlwaysCritical ? 1.0 : 0.0; });
  set(kProjectNumber, [](const TaskFieldValues&, const CTask& t) -> double { return t.ProjectNumber; });
  set(kCrossProjectLinks,
      [](const TaskFieldValues&, const CTask& t) { return t.CrossProjectLinks.empty() ? 0.0 : 1.0; });
  set(kInterimRemainingDuration,
      [](const TaskFieldValues&, const CTask& t) -> double { return t.InterimRemainingDuration; });
  set(kMeanDuration, [](const TaskFieldValues&, const CTask& t) { return t.MeanDuration; });
  set(kDurationStdDeviation, [](const TaskFieldValues&, const CTask& t) { return t.DurationStdDeviation; });
  set(kDurationSensitivity, [](const TaskFieldValues&, const CTask& t) { return t.DurationSensitivity; });
  set(kMeanCost, [](const TaskFieldValues&, const CTask& t) { return t.MeanCost; });
  set(kCostStdDeviation, [](const TaskFieldValues&, const CTask& t) { return t.CostStdDeviation; });
  set(kCostSensitivity, [](const TaskFieldValues&, const CTask& t) { return t.CostSensitivity; });
  set(kDurationCruciality, [](const TaskFieldValues&, const CTask& t) { return t.DurationCruciality; });
  set(kPercentIterationsExisted, [](const TaskFieldValues&, const CTask& t) { return t.PercentageTaskExisted; });
  set(kScheduleSensitivityIndex, [](const TaskFieldValues&, const CTask& t) { return t.ScheduleSensitivityIndex; });
  set(kDurationStdDeviationElapsed,
      [](const TaskFieldValues&, const CTask& t) { return t.ElapsedDurationStdDeviation; });
  set(kMeanDurationElapsed, [](const TaskFieldValues&, const CTask& t) { return t.ElapsedMeanDuration; });
  // 1 when the text shows the yes-letter, so that filters, sorts and
  // formulas agree with what the user sees.
  set(kIgnoreTask, [](const TaskFieldValues&, const CTask& t) { return t.IgnoreTask || t.Excluded ? 1.0 : 0.0; });
  set(kBeenScheduled, [](const TaskFieldValues&, const CTask& t) { return t.ResourceScheduled ? 1.0 : 0.0; });
  set(kExpectedPercentComplete,
      [](const TaskFieldValues& v, const CTask& t) { return v.GetPercentCompleteExpected(t); });
  set(kTaskExistence, [](const TaskFieldValues& v, const CTask& t) {
    // Existence has an index of its own, separate from the duration risk. A task without such a
    // risk counts as certain to exist, hence 100 and not 0.
    const CRisk* risk = v.Sources().Risk(t.ExistenceRisk);
    return risk != nullptr ? risk->GetExistenceProbability() : 100.0;
  });
  set(kNumberOfSuspends, [](const TaskFieldValues&, const CTask& t) -> double { return t.SplitCount; });
  set(kSchedulingWarnings, [](const TaskFieldValues&, const CTask& t) -> double { return t.SchedulingWarnings; });
  set(kBaselineBudgetCost, [](const TaskFieldValues&, const CTask& t) { return t.BaselineBudgetCost; });
  set(kBookmarked, [](const TaskFieldValues&, const CTask& t) { return t.Bookmark ? 1.0 : 0.0; });
  return rules;
}

// The table is built on the first call and then shared by all readers. That works because the
// rules hold no state and receive the values object and the task on each call.
const NumericRuleTable& NumericRules() {
  static const NumericRuleTable rules = MakeNumericRules();
  return rules;
}

}  // namespace

// Looks for the two duration value ids first, then for a rule in the table, and leaves the rest to
// the user fields. Some rules read the field's text, while NumericFieldRule builds text from this
// number. A field must not do both, or the two calls would repeat without end.
double TaskFieldValues::GetTaskNumericField(int fieldId, const CTask& task) const {
  if (fieldId == kCalculatedDurationValueId) return task.CalculatedDuration;
  if (fieldId == kActualDurationValueId) return task.ActualDuration;
  // Both ends are tested before the cast, because a negative id would become a huge index.
  if (fieldId >= 0 && fieldId < kBuiltInFieldCount) {
    const NumericRule rule = NumericRules()[static_cast<std::size_t>(fieldId)];
    if (rule != nullptr) return rule(*this, task);
  }
  return UserFieldNumber(fieldId, task);
}

}  // namespace quel
