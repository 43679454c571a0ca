#pragma once
// The core of an impacted risk plan: which tasks the risks hit, the frame
// each hit task becomes (a summary holding a base task with the task's own
// work), and one risk task per impact, linked by the risk's type, in series
// where asked, sharing the risk's occurrence and correlated with its other
// impacts.
#include "register/build/impacted_plan_state.h"

namespace quel {

class CRiskImpact;

// Marks the hit tasks and collects the unmapped risks and missing tasks.
void CheckImpactMappings(ImpactedPlanState& state);
// The frame of every hit task.
void BuildTaskFrames(ImpactedPlanState& state);
// The frame of the task at `base` (= `real` on entry); on return the
// indexes of its base task and its real task.
void BuildTaskFrame(ImpactedPlanState& state, int& base, int& real);
void AddRiskTasks(ImpactedPlanState& state);
// The risk task's duration and cost risk inputs from the impact.
void ApplyImpact(ImpactedPlanState& state, int riskTask, const CRiskImpact& impact, const CQualitativeRisk& risk);

}  // namespace quel
