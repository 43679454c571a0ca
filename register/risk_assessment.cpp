/*
 * Keeps the qualitative and quantitative views of an assessment, moves them to and from XML and
 * derives levels from quantities. GetMeanImpact sums the task impacts; WriteXml stores that sum,
 * and UpdateLevelsFromQuantities has the scheme turn it and the percentage into levels. Score is
 * carried along but not worked out here, so a caller that changes levels has to renew it. Reading
 * and copying add to the task impacts already held, so they need an empty assessment if the result
 * is to hold only the new ones.
 */
#include "register/risk_assessment.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/colour_text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_numbers.h"
#include "register/risk_score.h"
#include "register/string_ids.h"

namespace quel {

// The scheme decides what is written: a type without a level gets 0, and levels under names the
// scheme lacks are left out.
void WriteImpactLevels(CXmlNodeWrapper& parent, const CRiskPID& scheme, const RiskImpactLevels& levels) {
  CXmlNodeWrapper impacts = parent.AppendChildElement("Impacts");
  for (const CRiskScore& type : scheme.impactTypes) {
    CXmlNodeWrapper impact = impacts.AppendChildElement("Impact");
    impact.SetAttribute("Name", type.name);
    impact.SetChildText("Name", type.name);
    const auto found = levels.find(type.name);
    impact.SetChildInt("Value", found == levels.end() ? 0 : found->second);
  }
}

// Entries are merged in: names the file does not mention keep their level, and the last of two
// equal names wins.
void ReadImpactLevels(const CXmlNodeWrapper& impacts, RiskImpactLevels& levels) {
  if (!impacts.IsValid()) return;
  for (int i = 0; i < impacts.GetChildCount(); ++i) {
    const CXmlNodeWrapper impact = impacts.GetChildAt(i);
    if (impact.GetBaseName() != "Impact") continue;
    levels[impact.GetChildText("Name")] = impact.GetChildInt("Value", 0);
  }
}

void RiskAssessment::WriteXml(CXmlNodeWrapper& element, const CRiskPID& scheme, CBrenmoDoc& document) const {
  // The `Probability` below this element is the percentage; the one directly under the
  // assessment's element is the level.
  CXmlNodeWrapper quantitative = element.AppendChildElement("Quantitative");
  CXmlNodeWrapper impacts = quantitative.AppendChildElement("TaskImpacts");
  // The file keeps the newest-first form; the reader walks it backwards.
  for (const CRiskImpact& impact : TaskImpacts) {
    CXmlNodeWrapper taskImpact = impacts.InsertChildElement(0, "TaskImpact");
    impact.WriteXml(taskImpact, document);
  }
  for (const CRiskScore& type : scheme.impactTypes) {
    if (type.type == RiskScoreType::Cost) quantitative.SetChildText("MeanCost", RegisterPointText(GetMeanImpact(type, document)));
    if (type.type == RiskScoreType::Schedule) {
      quantitative.SetChildText("MeanSchedule", RegisterPointText(GetMeanImpact(type, document)));
    }
  }
  // A point number, so that a fraction and the unset -1 come back as they were.
  quantitative.SetChildText("Probability", RegisterPointText(ProbabilityPercent));
  WriteImpactLevels(element, scheme, ImpactLevels);
  element.SetChildInt("Probability", ProbabilityLevel);
  element.SetChildInt("Score", Score);
  // The colour, like the two means, is derived for the file; ReadXml does not read it.
  element.SetAttribute("Color", ColourToHexText(scheme.GetToleranceColour(Score)));
}

void RiskAssessment::ReadXml(const CXmlNodeWrapper& element, const CQualitativeRisk& owner) {
  ProbabilityLevel = element.GetChildInt("Probability", 0);
  ReadImpactLevels(element.FindNode("Impacts"), ImpactLevels);
  Score = element.GetChildInt("Score", 0);
  const CXmlNodeWrapper quantitative = element.FindNode("Quantitative");
  // Without this element the percentage and the task impacts stay as they were; with it, a missing
  // `Probability` reads as 0.
  if (!quantitative.IsValid()) return;
  ProbabilityPercent = ReadRegisterNumber(quantitative.GetChildText("Probability", "0"), &owner.Document());
  const CXmlNodeWrapper impacts = quantitative.FindNode("TaskImpacts");
  if (!impacts.IsValid()) return;
  const std::size_t first = TaskImpacts.size();
  for (int i = 0; i < impacts.GetChildCount(); ++i) {
    const CXmlNodeWrapper impact = impacts.GetChildAt(i);
    if (impact.GetBaseName() == "TaskImpact") TaskImpacts.emplace_back(impact, &owner);
  }
  // Only the new impacts are turned round: with A and B already held and a file listing D, C, the
  // result is A, B, C, D.
  std::reverse(TaskImpacts.begin() + static_cast<std::ptrdiff_t>(first), TaskImpacts.end());
}

double RiskAssessment::GetMeanImpact(const CRiskScore& impactType, CBrenmoDoc& document) const {
  const bool cost = impactType.type == RiskScoreType::Cost;
  if (!cost && impactType.type != RiskScoreType::Schedule) return 0.0;
  double sum = 0.0;
  for (const CRiskImpact& impact : TaskImpacts) {
    if (impact.FindTask(document) == nullptr) continue;
    sum += cost ? impact.GetMeanCost() : impact.GetMeanDuration();
  }
  return sum;
}

std::string RiskAssessment::GetMeanImpactText(const CRiskScore& impactType, CBrenmoDoc& document) const {
  const double sum = GetMeanImpact(impactType, document);
  if (impactType.type == RiskScoreType::Cost) return Format(LoadResString(kStrMeanImpact), document.FormatCost(sum));
  if (impactType.type == RiskScoreType::Schedule) {
    // The cast drops the fraction, so a mean of 90.7 is shown as 90.
    return Format(LoadResString(kStrMeanImpact), document.FormatDuration(static_cast<int>(sum), false));
  }
  return {};
}

void RiskAssessment::UpdateLevelsFromQuantities(const CRiskPID& scheme, CBrenmoDoc& document) {
  // -1 marks an unset percentage, and the level chosen before then stays.
  if (ProbabilityPercent != -1.0) ProbabilityLevel = scheme.FindProbabilityLevel(ProbabilityPercent);
  for (const CRiskScore& type : scheme.impactTypes) {
    // Cost and Schedule levels are overwritten even without task impacts, from a mean of 0; levels
    // of other types are kept.
    if (type.type == RiskScoreType::Cost) ImpactLevels[type.name] = scheme.FindCostLevel(GetMeanImpact(type, document));
    if (type.type == RiskScoreType::Schedule) {
      ImpactLevels[type.name] = scheme.FindScheduleLevel(GetMeanImpact(type, document));
    }
  }
}

std::string RiskAssessment::GetProbabilityText(CBrenmoDoc& document) const {
  return document.FormatDecimalTrimmed(ProbabilityPercent) + "%";
}

void RiskAssessment::SetProbabilityFromText(std::string_view text, const CBrenmoDoc& document) {
  // "-5" gives 0 and "150" gives 100, so no number typed here brings back the unset -1.
  ProbabilityPercent = std::clamp(document.ParseNumber(text, true), 0.0, 100.0);
}

std::string RiskAssessment::GetTaskIdsText() const {
  std::string text;
  // A task with two impacts appears twice.
  for (const CRiskImpact& impact : TaskImpacts) {
    if (!text.empty()) text += ',';
    text += impact.TaskID;
  }
  return text;
}

void RiskAssessment::CopyFrom(const RiskAssessment& other) {
  // Inserting a vector's own range into itself is undefined behaviour, so copying onto itself must
  // stop here.
  if (&other == this) return;
  ProbabilityLevel = other.ProbabilityLevel;
  ProbabilityPercent = other.ProbabilityPercent;
  Score = other.Score;
  // Levels are merged by name and impacts appended, while the single values above are replaced.
  for (const auto& [name, level] : other.ImpactLevels) ImpactLevels[name] = level;
  TaskImpacts.insert(TaskImpacts.end(), other.TaskImpacts.begin(), other.TaskImpacts.end());
}

int RiskAssessment::GetImpactLevel(std::string_view name) const {
  const auto found = ImpactLevels.find(name);
  return found == ImpactLevels.end() ? 0 : found->second;
}

}  // namespace quel
