#pragma once
// How an enterprise resource assignment is loaded in the plan and what
// quantity it loads: the import's cost-type setting for the assignment's
// resource type chooses Normal (a quantity per plan period) or Spread (the
// whole quantity), and the remaining units are turned into that form.
#include <optional>
#include <string>
#include <unordered_map>

namespace quel {
class CTask;
}

namespace quel::enterprise {

struct ImportSettingsChoice;

// The loading code for an assignment of "ResourceType" `resourceType` on
// the task of ID `taskId`; none keeps the default assignment's loading
// (the setting follows the activity's duration type and the activity has
// none recorded).
std::optional<int> AssignmentLoading(const ImportSettingsChoice& settings, int resourceType, const std::string& taskId,
                                     const std::unordered_map<std::string, int>& durationTypes);

// The answer's quantities of one assignment; absent values are none.
struct AssignmentUnits {
  std::optional<double> remaining;         // "RemainingUnits"
  std::optional<double> remainingPerHour;  // "RemainingUnitsPerTime"
};

// The rate a role takes from the first assignment naming it: remaining cost
// per remaining unit; 0 unless both are given and the units are not 0.
double RoleCostPerUnit(const std::optional<double>& remainingCost, const std::optional<double>& remainingUnits);

// What the plan keeps of a task and itself for the amount.
struct AmountBasis {
  int subUnitsPerDay = 1;
  double hoursPerDay = 8.0;
  // The older interface leaves the amount of a started hammock or
  // finished task to the default.
  bool olderInterface = false;
};

// The Amount of an assignment of the loading on the task; none keeps the
// default assignment's Amount.
std::optional<double> AssignmentAmount(const CTask& task, int loading, const AssignmentUnits& units,
                                       const AmountBasis& basis);

}  // namespace quel::enterprise
