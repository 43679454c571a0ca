#pragma once
// Pricing of one assignment for the import's cost resources.
#include <optional>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel::openplan {

struct OpenPlanModule;

// 0 "Labor", 1 "Material", 2 "Other Direct Costs", 3 "Sub Contract"; -1
// for a category that is not costed.
int CostCategoryIndex(const std::string& category);
// Sets the module's AssignmentCost to the first cost entry of the resource's
// name's cost per unit times the quantity; true for an entry of the normal
// kind, false for the other; nothing when no entry has the name.
std::optional<bool> GetResourceCost(OpenPlanModule& m, Dispatch& activity, const std::string& resourceName,
                                    double quantity);

}  // namespace quel::openplan
