#pragma once
// The mitigation work of the risks as tasks under one summary: committed
// actions in the pre-mitigated plan; every action not rejected (and not
// already done by a plan task), and the cost of responses without actions,
// in the post-mitigated plan.
#include "register/build/impacted_plan_state.h"

namespace quel {

class CRiskMitigationAction;

// Whether the action becomes a task of the plan (index 0 pre-mitigated).
bool IsActionInRiskPlan(const CRiskMitigationAction& action, bool postMitigated, bool namesPlanTask);
// Makes the summary and its tasks; a summary left without a child goes again.
void AddMitigationTasks(ImpactedPlanState& state);

}  // namespace quel
