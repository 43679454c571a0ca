// The numeric values of task fields: one rule per built-in field that has a
// number, kept in a table by field id; every other id reads a user field.
#include <array>
#include <cstddef>
#include <string>

#include "document/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "risk/engine/risk.h"

namespace quel {

namespace {

using NumericRule = double (*)(const TaskFieldValues& values, const CTask& task);

double Cost(const CTask& task, char kind) { return GetTaskCost(task, kind); }

// BCWP: the budget earned by the progress so far.
double EarnedValue(const CTask& task) { return task.PercentComplete * task.BudgetCost / 100.0; }
// BCWS: the budget the baseline plans to have spent by the data date.
double PlannedValue(const TaskFieldValues& values, const CTask& task) {
  return values.GetPercentCompleteExpected(task) * task.BudgetCost / 100.0;
}

const CRisk* DurationRiskOf(const TaskFieldValues& values, const CTask& task) {
  return values.Sources().Risk(task.DurationRisk);
}

// A duration risk value read back from the field's plan-mode text, as whole
// sub-units on the task's calendar; 0 for an empty or refused text.
double RiskDurationFromText(const TaskFieldValues& values, int fieldId, const CTask& task) {
  const std::string text = values.Texts().GetTaskFieldText(fieldId, task, -1, -1, false, 0);
  if (text.empty()) return 0.0;
  const TaskFieldReaderSources& sources = values.Sources();
  int subUnits = 0;
  sources.Durations().ParseDurationOnCalendar(subUnits, text, false, false, sources.CalendarPeriods(task.Calendar));
  return subUnits;
}

template <int FieldId>
double RiskDurationRule(const TaskFieldValues& values, const CTask& task) {
  return RiskDurationFromText(values, FieldId, task);
}

using NumericRuleTable = std::array<NumericRule, static_cast<std::size_t>(kBuiltInFieldCount)>;

NumericRuleTable MakeNumericRules() {
  NumericRuleTable rules{};
  auto set = [&rules](int id, NumericRule rule) { rules[static_cast<std::size_t>(id)] = rule; };
  set(7, [](const TaskFieldValues&, const CTask& t) -> double { return t.OriginalDuration; });
  set(8, [](const TaskFieldValues&, const CTask& t) -> double {
    return t.TaskType == kTaskNormal ? t.RemainingDuration : t.CalculatedDuration;
  });
  set(9, [](const TaskFieldValues&, const CTask& t) { return t.PercentComplete; });
  set(22, [](const TaskFieldValues&, const CTask& t) -> double { return t.TotalStartFloat; });
  set(23, [](const TaskFieldValues&, const CTask& t) -> double { return t.TotalFloat; });
  set(24, [](const TaskFieldValues&, const CTask& t) -> double { return t.FreeStartFloat; });
  set(25, [](const TaskFieldValues&, const CTask& t) -> double { return t.FreeFloat; });
  set(26, [](const TaskFieldValues& v, const CTask& t) { return v.GetTaskFlagField(26, t) ? 1.0 : 0.0; });
  set(27, [](const TaskFieldValues& v, const CTask& t) { return v.GetTaskFlagField(27, t) ? 1.0 : 0.0; });
  set(30, [](const TaskFieldValues&, const CTask& t) -> double { return t.Priority; });
  set(33, [](const TaskFieldValues& v, const CTask& t) -> double { return v.GetSlippage(t); });
  const NumericRule budget = [](const TaskFieldValues&, const CTask& t) { return t.BudgetCost; };
  set(34, budget);
  set(47, budget);
  const NumericRule actual = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'a'); };
  set(35, actual);
  set(44, actual);
  set(36, [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'r'); });
  const NumericRule total = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'a') + Cost(t, 'r'); };
  set(37, total);
  set(48, total);
  const NumericRule variance = [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'b') - Cost(t, 't'); };
  set(38, variance);
  set(49, variance);
  set(39, [](const TaskFieldValues&, const CTask& t) {
    if (t.BudgetCost == 0.0) return 0.0;
    return (t.BudgetCost - (Cost(t, 'a') + Cost(t, 'r'))) * 100.0 / t.BudgetCost;
  });
  set(42, [](const TaskFieldValues&, const CTask& t) { return EarnedValue(t); });
  set(43, [](const TaskFieldValues& v, const CTask& t) { return PlannedValue(v, t); });
  set(45, [](const TaskFieldValues& v, const CTask& t) { return EarnedValue(t) - PlannedValue(v, t); });
  set(46, [](const TaskFieldValues&, const CTask& t) { return EarnedValue(t) - Cost(t, 'a'); });
  set(65, [](const TaskFieldValues&, const CTask& t) { return Cost(t, 'e'); });
  set(101, [](const TaskFieldValues& v, const CTask& t) {
    const CRisk* risk = DurationRiskOf(v, t);
    return risk != nullptr && risk->m_bRiskOn != 0 ? 1.0 : 0.0;
  });
  set(102, [](const TaskFieldValues& v, const CTask& t) -> double {
    const CRisk* risk = DurationRiskOf(v, t);
    return t.TaskType == kTaskNormal && risk != nullptr ? risk->m_nType : -1;
  });
  set(103, &RiskDurationRule<103>);
  set(104, &RiskDurationRule<104>);
  set(105, &RiskDurationRule<105>);
  set(147, &RiskDurationRule<147>);
  set(150, &RiskDurationRule<150>);
  set(106, [](const TaskFieldValues&, const CTask& t) { return t.CriticalityIndex; });
  set(107, [](const TaskFieldValues& v, const CTask& t) {
    return v.Sources().numbers.ParseNumber(v.Texts().GetTaskFieldText(107, t, -1, -1, false, 0), true);
  });
  set(110, [](const TaskFieldValues&, const CTask& t) { return t.AlwaysCritical ? 1.0 : 0.0; });
  set(113, [](const TaskFieldValues&, const CTask& t) -> double { return t.ProjectNumber; });
  set(114, [](const TaskFieldValues&, const CTask& t) { return t.CrossProjectLinks.empty() ? 0.0 : 1.0; });
  set(117, [](const TaskFieldValues&, const CTask& t) -> double { return t.InterimRemainingDuration; });
  set(141, [](const TaskFieldValues&, const CTask& t) { return t.MeanDuration; });
  set(142, [](const TaskFieldValues&, const CTask& t) { return t.DurationStdDeviation; });
  set(143, [](const TaskFieldValues&, const CTask& t) { return t.DurationSensitivity; });
  set(144, [](const TaskFieldValues&, const CTask& t) { return t.MeanCost; });
  set(145, [](const TaskFieldValues&, const CTask& t) { return t.CostStdDeviation; });
  set(146, [](const TaskFieldValues&, const CTask& t) { return t.CostSensitivity; });
  set(148, [](const TaskFieldValues&, const CTask& t) { return t.DurationCruciality; });
  set(149, [](const TaskFieldValues&, const CTask& t) { return t.PercentageTaskExisted; });
  set(179, [](const TaskFieldValues&, const CTask& t) { return t.ScheduleSensitivityIndex; });
  set(180, [](const TaskFieldValues&, const CTask& t) { return t.ElapsedDurationStdDeviation; });
  set(181, [](const TaskFieldValues&, const CTask& t) { return t.ElapsedMeanDuration; });
  // 1 when the text shows the yes-letter, so that filters, sorts and
  // formulas agree with what the user sees.
  set(151, [](const TaskFieldValues&, const CTask& t) { return t.IgnoreTask || t.Excluded ? 1.0 : 0.0; });
  set(153, [](const TaskFieldValues&, const CTask& t) { return t.ResourceScheduled ? 1.0 : 0.0; });
  set(154, [](const TaskFieldValues& v, const CTask& t) { return v.GetPercentCompleteExpected(t); });
  set(158, [](const TaskFieldValues& v, const CTask& t) {
    const CRisk* risk = v.Sources().Risk(t.ExistenceRisk);
    return risk != nullptr ? risk->GetExistenceProbability() : 100.0;
  });
  set(164, [](const TaskFieldValues&, const CTask& t) -> double { return t.SplitCount; });
  set(182, [](const TaskFieldValues&, const CTask& t) -> double { return t.SchedulingWarnings; });
  set(186, [](const TaskFieldValues&, const CTask& t) { return t.BaselineBudgetCost; });
  set(190, [](const TaskFieldValues&, const CTask& t) { return t.Bookmark ? 1.0 : 0.0; });
  return rules;
}

const NumericRuleTable& NumericRules() {
  static const NumericRuleTable rules = MakeNumericRules();
  return rules;
}

}  // namespace

double TaskFieldValues::GetTaskNumericField(int fieldId, const CTask& task) const {
  if (fieldId == kCalculatedDurationValueId) return task.CalculatedDuration;
  if (fieldId == kActualDurationValueId) return task.ActualDuration;
  if (fieldId >= 0 && fieldId < kBuiltInFieldCount) {
    const NumericRule rule = NumericRules()[static_cast<std::size_t>(fieldId)];
    if (rule != nullptr) return rule(*this, task);
  }
  return UserFieldNumber(fieldId, task);
}

}  // namespace quel
