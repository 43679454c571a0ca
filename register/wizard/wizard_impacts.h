#pragma once
// The task impact a risk's first assessment gives: the duration range from
// the band of its Schedule level, the cost range from the band of its Cost
// level (the top band reaching to its limit times the register's factor),
// shared over the risk's tasks when the register spreads impacts.
#include "register/risk_impact.h"

namespace quel {

class CQualitativeRisk;
class CRiskPID;
struct RR2Options;

// Sets the impact's ranges; `taskCount` is the number of tasks the ranges
// are shared by (1: the full values). Only when the register fills task
// impacts from the assessment.
void ComputeImpactFromAssessment(CRiskImpact& impact, const CQualitativeRisk& risk, const CRiskPID& scheme,
                                 const RR2Options& options, int taskCount);
// Every pre-mitigation impact of the risk again, shared over its number of
// tasks.
void RecomputeRiskImpacts(CQualitativeRisk& risk, const CRiskPID& scheme, const RR2Options& options);

}  // namespace quel
