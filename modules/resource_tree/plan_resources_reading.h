#pragma once
// The plan's resources as the resource tree needs them, read through the
// automation objects: names, descriptions and sub-resource entries with
// their amounts in the user's number form and, for escalated amounts, each
// escalation date (the user's short date) with its value.
#include <string>
#include <vector>

#include "modules/resource_tree/resource_tree_model.h"
#include "platform/automation/dispatch.h"

namespace quel {
struct UserLocale;
}

namespace quel::restree {

std::vector<PlanResource> ReadPlanResources(Dispatch& plan, const UserLocale& locale);

// A date serial as day, month and year in the locale's order with "/".
std::string EscalationDateText(double serial, const UserLocale& locale);

}  // namespace quel::restree
