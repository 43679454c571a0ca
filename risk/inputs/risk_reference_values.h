#pragma once
// The deterministic value, the target value and the actual part of a result
// item, from the plan as it is now (after a run the plan is back at its
// deterministic values). With the plan's option to add actuals, durations,
// costs and resource quantities include the actual part.
#include "risk/results/risk_results_plan.h"
#include "risk/results/risk_results_types.h"

namespace quel {

// `task`: a task index for types 1 to 5, -1 for the whole plan; `resource`:
// a resource index for type 0. An item the plan does not have gives zeros.
RiskReferenceValues ComputeRiskReferenceValues(const IRiskResultsPlan& plan, int type, int task, int resource);

}  // namespace quel
