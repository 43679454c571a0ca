// Filling impact ranges from the risk's scored levels, spreading them over
// the impacted tasks and keeping what the user entered by hand.
#include <algorithm>
#include <string>

#include "document/brenmo_doc.h"
#include "register/qualitative_risk.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

// The boundaries of one level; both stay 0 when the scheme has no score of the type.
struct ScaleRange {
  double low = 0.0;
  double high = 0.0;
};

// Level L of the type's scale covers boundary L to boundary L + 1; the top
// level has only its lower boundary and reaches the factor times it.
ScaleRange LevelRange(const CRiskPID& scheme, const CRiskScore* type, const CQualitativeRisk& risk, int plan,
                      double topFactor) {
  if (type == nullptr) return {};
  const int level = std::clamp(risk.GetImpactLevel(type->name, plan), 0, kRiskMaxLevels);
  const double low = type->GetThresholdValue(level);
  // With 5 levels, level 3 runs from threshold 3 to threshold 4, while level 5 runs from threshold
  // 5 to threshold 5 times topFactor.
  const bool top = level >= scheme.impactLevels.GetCount();
  return {low, top ? low * topFactor : type->GetThresholdValue(level + 1)};
}


}  // namespace

double QuantPercentNumber(std::string_view text, const CBrenmoDoc& document) {
  std::string number;
  for (const char c : text)
    if (c != '%') number += c;
  return document.ParseNumber(number, true);
}

// Overwrites one impact's ranges with those of the risk's schedule and cost levels in the plan.
// The count is the number of impacts that share them and matters only with a spread option on.
void CRiskRegisterQnt::RecalcImpact(CRiskImpact& impact, int plan, int count) {
  const RR2Options& options = dlg_.m_Options;
  const CQualitativeRisk* risk = impact.GetOwner();
  if (risk == nullptr || !options.AutoPopulateTaskImpacts) return;
  const CRiskPID& scheme = dlg_.m_PID;
  const ScaleRange schedule =
      LevelRange(scheme, scheme.FindScoreByType(RiskScoreType::Schedule), *risk, plan, options.MaxVHValue);
  const ScaleRange cost = LevelRange(scheme, scheme.FindScoreByType(RiskScoreType::Cost), *risk, plan, options.MaxVHValue);
  // Durations are whole numbers: the casts drop fractions first and the midpoint is cut again, so
  // 5 and 10 give 7.
  impact.DurMin = static_cast<int>(schedule.low);
  impact.DurMax = static_cast<int>(schedule.high);
  impact.DurLikely = (impact.DurMin + impact.DurMax) / 2;
  impact.CostMin = cost.low;
  impact.CostMax = cost.high;
  impact.CostLikely = (cost.low + cost.high) / 2.0;
  // A count of 0 would divide by zero below.
  const int n = std::max(1, count);
  if (options.SpreadCosts) {
    impact.CostMin /= n;
    impact.CostLikely /= n;
    impact.CostMax /= n;
  }
  if (options.SpreadDurations) {
    // Over 3 tasks, a range of 1, 1, 2 becomes 0, 1, 1: the minimum may fall to 0, the other two
    // are held at 1 or more.
    impact.DurMin /= n;
    impact.DurLikely = std::max(1, impact.DurLikely / n);
    impact.DurMax = std::max(1, impact.DurMax / n);
  }
  // The first calculation of a quantified risk seeds what it shows.
  if (risk->Quantified) impact.TakeEnteredValues();
  impact.NotQuantified = false;
}

void CRiskRegisterQnt::RecalcPlanImpacts(CQualitativeRisk* risk, int plan) {
  if (risk == nullptr) return;
  RiskAssessment& assessment = risk->Assessment(plan);
  // -1 marks a probability that is not set. ClearEnteredImpacts puts the mark back, and the next
  // calculation takes the midpoint again.
  if (assessment.ProbabilityPercent == -1.0) assessment.ProbabilityPercent = risk->GetProbabilityMidpoint(plan);
  // Each plan is split by its own count, so a risk may be shared by 2 tasks in one plan and by 3
  // in the other.
  const int count = static_cast<int>(assessment.TaskImpacts.size());
  for (CRiskImpact& impact : assessment.TaskImpacts) RecalcImpact(impact, plan, count);
}

void CRiskRegisterQnt::RecalcRiskImpacts(CQualitativeRisk* risk) {
  dlg_.Context().impactsAsPercent = dlg_.m_Options.ShowImpactsAsPercent;
  // Only plans 0 and 1 are calculated, even when more plans are listed.
  for (int plan = 0; plan < std::min(m_nRiskPlans, 2); ++plan) RecalcPlanImpacts(risk, plan);
}

void CRiskRegisterQnt::RecalcAllImpacts() {
  dlg_.Context().impactsAsPercent = dlg_.m_Options.ShowImpactsAsPercent;
  for (int plan = 0; plan < std::min(m_nRiskPlans, 2); ++plan)
    for (const auto& risk : dlg_.m_listRisks) RecalcPlanImpacts(risk.get(), plan);
}

// Puts the -1 marks back on the probability and the entered values. The calculated ranges stay
// until a recalculation, which this does not start.
void CRiskRegisterQnt::ClearEnteredImpacts(CQualitativeRisk* risk) {
  if (risk == nullptr) return;
  for (int plan = 0; plan < std::min(m_nRiskPlans, 2); ++plan) {
    RiskAssessment& assessment = risk->Assessment(plan);
    assessment.ProbabilityPercent = -1.0;
    for (CRiskImpact& impact : assessment.TaskImpacts) {
      impact.EnteredDurMin = impact.EnteredDurLikely = impact.EnteredDurMax = -1;
      impact.EnteredCostMin = impact.EnteredCostLikely = impact.EnteredCostMax = -1.0;
    }
  }
}

void CRiskRegisterQnt::SetPlanProbability(CQualitativeRisk* risk, std::string_view text, int plan) {
  if (risk == nullptr) return;
  const CRiskPID& scheme = dlg_.m_PID;
  RiskAssessment& assessment = risk->Assessment(plan);
  const int level = scheme.FindProbabilityLevelFromText(text);
  const double value = std::clamp(QuantPercentNumber(text, *dlg_.m_pDoc), 0.0, 100.0);
  // A nonzero number is kept as the percentage. At 0 the level found from the text decides
  // instead.
  if (value != 0.0) {
    assessment.ProbabilityPercent = value;
  } else {
    const double current = assessment.ProbabilityPercent == -1.0 ? risk->GetProbabilityMidpoint(plan)
                                                                  : assessment.ProbabilityPercent;
    // A percentage already inside the level is kept; only a change of level replaces it with the
    // midpoint. An unset -1 can remain here, and RecalcPlanImpacts fills it later.
    if (level != scheme.FindProbabilityLevel(current)) assessment.ProbabilityPercent = scheme.GetProbabilityMidpoint(level);
  }
  assessment.ProbabilityLevel = level;
  // An accepted risk has the same probability in both plans: plan 1 copies to plan 0, any other
  // plan to plan 1.
  if (risk->Response == kResponseAccept) {
    RiskAssessment& other = risk->Assessment(plan == 1 ? 0 : 1);
    other.ProbabilityPercent = assessment.ProbabilityPercent;
    other.ProbabilityLevel = assessment.ProbabilityLevel;
  }
}

}  // namespace quel
