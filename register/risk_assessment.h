#pragma once
// One assessment of a register risk, before or after mitigation: the
// qualitative view (probability level, impact level per impact type, score)
// and the quantitative view (a probability in percent and the impacts on
// plan tasks).
#include <string>
#include <string_view>
#include <vector>

#include "register/risk_impact.h"
#include "register/risk_pid.h"

namespace quel {

class CBrenmoDoc;
class CQualitativeRisk;
class CRiskScore;
class CXmlNodeWrapper;

class RiskAssessment {
 public:
  void WriteXml(CXmlNodeWrapper& element, const CRiskPID& scheme, CBrenmoDoc& document) const;
  // New impacts get the risk as their owner; they come back in the order
  // they had when written.
  void ReadXml(const CXmlNodeWrapper& element, const CQualitativeRisk& owner);

  // The summed mean impact of the impacts whose task is in the plan, for a
  // Cost or Schedule impact type; 0 for other types.
  double GetMeanImpact(const CRiskScore& impactType, CBrenmoDoc& document) const;
  std::string GetMeanImpactText(const CRiskScore& impactType, CBrenmoDoc& document) const;
  void UpdateLevelsFromQuantities(const CRiskPID& scheme, CBrenmoDoc& document);

  std::string GetProbabilityText(CBrenmoDoc& document) const;
  // Held within 0..100.
  void SetProbabilityFromText(std::string_view text, const CBrenmoDoc& document);
  // "A,B,C" in list order.
  std::string GetTaskIdsText() const;
  // Adds the other's levels and copies of its impacts to this one's.
  void CopyFrom(const RiskAssessment& other);
  int GetImpactLevel(std::string_view name) const;

  int ProbabilityLevel = 1;
  // -1: not set, the level's midpoint stands for it.
  double ProbabilityPercent = -1.0;
  RiskImpactLevels ImpactLevels;
  int Score = -1;
  int ImpactGridPos = 0;
  std::vector<CRiskImpact> TaskImpacts;
};

// Writes `Impacts` with one `Impact` per impact type of the scheme, in its
// order, and reads its `Impact` children by their `Name` element; actions
// share the form.
void WriteImpactLevels(CXmlNodeWrapper& parent, const CRiskPID& scheme, const RiskImpactLevels& levels);
void ReadImpactLevels(const CXmlNodeWrapper& impacts, RiskImpactLevels& levels);

}  // namespace quel
