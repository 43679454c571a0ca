// The cost figures of an enterprise activity on its task: its remaining,
// actual and baseline costs by category as cost user fields, and its
// remaining costs as assignments of the plan's cost resources.
#include <array>
#include <optional>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "exchange/enterprise/import/activity_fields.h"
#include "exchange/enterprise/import/activity_links/risk_input_rules.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/plan_units.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel::enterprise {
namespace {

constexpr int kCostFieldType = 7;

// Remaining, actual and baseline cost of one category; none where absent.
using CategoryCosts = std::array<std::optional<double>, 3>;

std::optional<double> CostFigure(double value) {
  return value == kAbsentDouble ? std::nullopt : std::optional<double>(value);
}

// A category's costs from its figures (ReadCostFigures): the second
// baseline where the first is absent.
CategoryCosts CategoryCostsOf(const std::array<double, 4>& figures) {
  CategoryCosts costs{CostFigure(figures[0]), CostFigure(figures[1]), CostFigure(figures[2])};
  if (!costs[2]) costs[2] = CostFigure(figures[3]);
  return costs;
}

void WriteCostField(CBrenmoDoc& plan, int task, unsigned int field, const std::optional<double>& value) {
  if (value)
    plan.SetTaskUserFieldTextByName(*plan.GetTask(task), LoadResString(field), kCostFieldType,
                                    plan.FormatDecimalTrimmed(*value), true);
}

}  // namespace

void CVantryJImport::ImportActivityCosts(const AnswerRecord& activity, const ActivityFields& read, int task,
                                         int remainingDuration, std::array<std::optional<double>, 4>& builtAmounts) {
  builtAmounts.fill(std::nullopt);
  if (resourceCosts_ != 1 && resourceCosts_ != 2) return;
  CBrenmoDoc& plan = *newPlan_;
  const std::string taskId = plan.GetTask(task)->ID;
  // ResourceCosts 1 uses the expenses alone: the other categories' figures
  // are not read.
  std::array<CategoryCosts, 4> costs;
  // The expense figures were read with the activity's other fields.
  for (std::size_t c = 0; c < kExpensesCategory && resourceCosts_ == 2; ++c)
    costs[c] = CategoryCostsOf(ReadCostFigures(activity, CostCategories()[c]));
  costs[kExpensesCategory] = CategoryCostsOf(read.expenseCosts);

  const auto addAssignment = [&](int c) {
    const CategoryCosts& cost = costs[static_cast<std::size_t>(c)];
    const int resource = costResourceIndexes_[CostCategories()[static_cast<std::size_t>(c)].costResourceSlot];
    if (!cost[0] || resource < 0) return;
    CAssignment assignment;
    plan.NewAssignmentFromDefaults(assignment, resource);
    assignment.Loading = GetCostDurationKind(taskId, c);
    assignment.Amount = assignment.Loading == kLoadingDurationDependent && remainingDuration != 0
                            ? *cost[0] / remainingDuration
                            : *cost[0];
    if (cost[1]) assignment.Actual = *cost[1];
    if (cost[2]) assignment.Budget = *cost[2];
    // The older interface keeps an empty cost; the newer leaves it out.
    const bool empty = assignment.Amount == 0.0 && assignment.Actual == 0.0 && assignment.Budget == 0.0;
    if (version_ == ImporterVersion::V6 && empty) return;
    plan.InsertAssignment(task, assignment, 0);
    builtAmounts[static_cast<std::size_t>(c)] = assignment.Amount;
  };

  // ResourceCosts 1 brings the activities' expenses only. The fields go in
  // measure by measure: the three remaining costs, then actual, then baseline.
  if (resourceCosts_ == 2) {
    for (std::size_t measure = 0; measure < 3; ++measure)
      for (std::size_t c = 0; c < kExpensesCategory; ++c)
        WriteCostField(plan, task, CostCategories()[c].costFields[measure], costs[c][measure]);
    for (int c = 0; c < kExpensesCategory; ++c) addAssignment(c);
  }
  const CategoryCosts& expenses = costs[kExpensesCategory];
  if (!expenses[0]) return;
  for (std::size_t measure = 0; measure < 3; ++measure)
    WriteCostField(plan, task, CostCategories()[kExpensesCategory].costFields[measure], expenses[measure]);
  addAssignment(kExpensesCategory);
}

void CVantryJImport::ImportActivityCostStep(const AnswerRecord& activity, const ActivityFields& read, int task) {
  CBrenmoDoc& plan = *newPlan_;
  // A hammock's duration follows its links later; its costs are spread
  // over the activity's own remaining duration, as read.
  int divisor = plan.GetTask(task)->RemainingDuration;
  if (plan.GetTask(task)->TaskType == kTaskHammock) {
    const double hours = read.remainingHours;
    divisor = hours == kAbsentDouble ? 0
                                     : HoursToPlanUnits(hours, plan.GetSubUnitsPerDay(),
                                                        plan.GetDates().Settings().m_dHoursPerDay);
  }
  if (version_ == ImporterVersion::V4) ApplyActivityTaskRiskInputs(activity, task);
  std::array<std::optional<double>, 4> built;
  ImportActivityCosts(activity, read, task, divisor, built);
  if (version_ == ImporterVersion::V4) ApplyActivityCostRiskInputs(activity, task, divisor, built);
}

}  // namespace quel::enterprise
