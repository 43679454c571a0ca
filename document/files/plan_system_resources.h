#pragma once
// A plan file keeps its five cost resources ("_COST", "_LABOR",
// "_NONLABOR", "_MATERIALS", "_EXPENSES") as ordinary records of its
// resource list; no index of them is stored. A plan read from a file finds
// them again by ID.
#include "document/default_cost_resources.h"

namespace quel {

class PlanRecords;

// The index of each of the five in the resource table, -1 for one the
// table lacks. IDs match exactly. Of several resources with the same ID the
// last one counts, as when each resource read takes over the role its ID
// names.
DefaultCostResourceIndexes FindSystemResources(const PlanRecords& records);

}  // namespace quel
