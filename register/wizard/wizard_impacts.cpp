/*
 * Turns a risk's assessed levels into duration and cost ranges for its task impacts.
 * ComputeImpactFromAssessment does one impact, and RecomputeRiskImpacts repeats it over the whole
 * risk so that each share follows the present number of tasks.
 */
#include "register/wizard/wizard_impacts.h"

#include "register/qualitative_risk.h"
#include "register/risk_pid.h"
#include "register/scoring/scale_cell_texts.h"
#include "register/window/register_options.h"

namespace quel {

namespace {

// The band of the level: its lower limit, and the next level's limit or,
// for the top level, the lower limit times the factor.
struct BandRange {
  double low = 0.0;
  double high = 0.0;
};

// With limits of 10 at level 2 and 20 at level 3, level 2 gives 10 to 20. A top level starting at
// 40 with a factor of 2 gives 40 to 80.
BandRange LevelBand(const CRiskScore& impactType, int level, double topFactor) {
  const int count = impactType.GetLevelCount();
  BandRange band{impactType.GetThresholdValue(level), impactType.GetThresholdValue(level + 1)};
  if (level >= count) band.high = band.low * topFactor;
  return band;
}

// A level out of range counts as level 0, so LevelBand never gets a negative one.
int AssessedLevel(const CQualitativeRisk& risk, const CRiskScore& impactType) {
  const int level = risk.PreMitigation.GetImpactLevel(impactType.name);
  return level < 0 || level > kRiskMaxLevels ? 0 : level;
}

}  // namespace

void ComputeImpactFromAssessment(CRiskImpact& impact, const CQualitativeRisk& risk, const CRiskPID& scheme,
                                 const RR2Options& options, int taskCount) {
  if (!options.AutoPopulateTaskImpacts) return;
  // Keeps the divisions below from dividing by zero.
  if (taskCount < 1) taskCount = 1;
  if (const CRiskScore* schedule = scheme.FindScoreByType(RiskScoreType::Schedule)) {
    const BandRange band = LevelBand(*schedule, AssessedLevel(risk, *schedule), options.MaxVHValue);
    const CBrenmoDoc* document = schedule->GetDocument();
    impact.DurMin = ScheduleValueToSubUnits(document, static_cast<int>(band.low));
    impact.DurMax = ScheduleValueToSubUnits(document, static_cast<int>(band.high));
    impact.DurLikely = (impact.DurMin + impact.DurMax) / 2;
    if (options.SpreadDurations) {
      impact.DurMin /= taskCount;
      impact.DurLikely /= taskCount;
      impact.DurMax /= taskCount;
    }
  }
  if (const CRiskScore* cost = scheme.FindScoreByType(RiskScoreType::Cost)) {
    const BandRange band = LevelBand(*cost, AssessedLevel(risk, *cost), options.MaxVHValue);
    impact.CostMin = band.low;
    impact.CostMax = band.high;
    // A band of 10000 to 20000 gives 15000 here; spread over 4 tasks the three values become 2500,
    // 3750 and 5000.
    impact.CostLikely = (band.low + band.high) / 2.0;
    if (options.SpreadCosts) {
      impact.CostMin /= taskCount;
      impact.CostLikely /= taskCount;
      impact.CostMax /= taskCount;
    }
  }
  // Has to come last, or the ranges above would overwrite what it sets.
  if (risk.Quantified) impact.TakeEnteredValues();
}

void RecomputeRiskImpacts(CQualitativeRisk& risk, const CRiskPID& scheme, const RR2Options& options) {
  const int tasks = static_cast<int>(risk.PreMitigation.TaskImpacts.size());
  for (CRiskImpact& impact : risk.PreMitigation.TaskImpacts) ComputeImpactFromAssessment(impact, risk, scheme, options, tasks);
}

}  // namespace quel
