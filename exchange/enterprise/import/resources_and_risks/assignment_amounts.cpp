/*
 * Works out how an assignment is loaded and which quantity is stored with it, from the import
 * settings, the task and the optional numbers of the answer. AssignmentLoading comes first,
 * because AssignmentAmount depends on the loading finally in force. A missing input yields none
 * instead of zero, so the caller can keep its defaults; only the role's rate falls back to 0.
 */
#include "exchange/enterprise/import/resources_and_risks/assignment_amounts.h"

#include <array>
#include <string_view>

#include "exchange/enterprise/dialogs/import_settings_choice.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel::enterprise {
namespace {

// The cost-type setting of each "ResourceType": labor, nonlabor, material.
constexpr std::array<std::string_view, 3> kCostTypeSettings = {"LabourCostType", "NonLabourCostType",
                                                               "MaterialsCostType"};
constexpr int kDurationDependent = 0;
constexpr int kDurationIndependent = 1;
constexpr int kFollowDurationType = 2;
constexpr int kHourPlan = 24;
constexpr int kQuarterHourPlan = 96;

int CostTypeSetting(const ImportSettingsChoice& settings, int resourceType) {
  // A resource type outside the table, like a setting that was not stored, counts as duration
  // dependent and so ends in Normal loading.
  if (resourceType < 0 || resourceType >= static_cast<int>(kCostTypeSettings.size())) return kDurationDependent;
  const auto found = settings.values.find(kCostTypeSettings[static_cast<std::size_t>(resourceType)]);
  return found == settings.values.end() ? kDurationDependent : found->second.number;
}

// A quantity per hour as a quantity per plan period.
double PerPlanPeriod(double perHour, const AmountBasis& basis) {
  if (basis.subUnitsPerDay == kHourPlan) return perHour;
  if (basis.subUnitsPerDay == kQuarterHourPlan) return perHour / 4.0;
  // Two units an hour stay 2 in an hour plan, become 0.5 in a quarter-hour plan and 16 in a day
  // plan of eight hours.
  return perHour * basis.hoursPerDay;
}

}  // namespace

std::optional<int> AssignmentLoading(const ImportSettingsChoice& settings, int resourceType, const std::string& taskId,
                                     const std::unordered_map<std::string, int>& durationTypes) {
  switch (CostTypeSetting(settings, resourceType)) {
    case kDurationIndependent: return kLoadingSpread;
    case kFollowDurationType: {
      const auto found = durationTypes.find(taskId);
      if (found == durationTypes.end()) return std::nullopt;
      return found->second == 0 || found->second == 1 ? kLoadingNormal : kLoadingSpread;
    }
    default: return kLoadingNormal;
  }
}

double RoleCostPerUnit(const std::optional<double>& remainingCost, const std::optional<double>& remainingUnits) {
  // A cost without units (or units without a cost) gives no rate, rather
  // than one made of the absent number.
  if (!remainingCost || !remainingUnits || *remainingUnits == 0.0) return 0.0;
  return *remainingCost / *remainingUnits;
}

std::optional<double> AssignmentAmount(const CTask& task, int loading, const AssignmentUnits& units,
                                       const AmountBasis& basis) {
  if (loading == kLoadingSpread) return units.remaining;
  // These tasks offer no remaining duration to divide by, so the answer's hourly rate is used
  // instead of the total; the check also keeps the division below from meeting a zero.
  if (task.TaskType == kTaskHammock || task.RemainingDuration == 0) {
    if (basis.olderInterface && task.ActualStart != 0) return std::nullopt;
    if (!units.remainingPerHour) return std::nullopt;
    return PerPlanPeriod(*units.remainingPerHour, basis);
  }
  if (!units.remaining) return std::nullopt;
  // Spreads the total evenly over what is left: 40 units over 5 remaining periods give 8 per
  // period.
  return *units.remaining / task.RemainingDuration;
}

}  // namespace quel::enterprise
