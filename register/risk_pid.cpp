// Scoring and the lookups of levels by value and by name.
#include "register/risk_pid.h"

#include <cctype>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "register/string_ids.h"

namespace quel {

// Combines the levels of the impact types in use into one matrix score, applies the manageability
// and proximity weights and reports the matching grid column through impactGridPosition.
int CRiskPID::ScoreRisk(int probabilityLevel, const RiskImpactLevels& levelsByType, int& impactGridPosition,
                        int manageabilityLevel, int proximityLevel) const {
  const int* row = matrix_[CheckedRiskLevel(probabilityLevel)];
  int highest = 0;
  double sum = 0.0;
  int counted = 0;
  for (const CRiskScore& impactType : impactTypes) {
    if (!impactType.useImpact) continue;
    const auto entry = levelsByType.find(impactType.name);
    // A type without an entry is left out of the average, while one rated 0 is counted and pulls
    // it down.
    if (entry == levelsByType.end()) continue;
    const int level = CheckedRiskLevel(entry->second);
    ++counted;
    // Take levels 1 and 4 on a row where levels 1, 3 and 4 score 5, 20 and 40. Highest looks up
    // level 4 and gives 40. ImpactAverage rounds 2.5 to level 3 and gives 20. The last branch
    // averages the scores, 22.5, and gives 23; it also takes any other method code.
    if (scoreMethod_ == static_cast<int>(ScoreMethod::Highest)) {
      if (level > highest) highest = level;
    } else if (scoreMethod_ == static_cast<int>(ScoreMethod::ImpactAverage)) {
      sum += level;
    } else {
      sum += row[level];
    }
  }
  double base = 0.0;
  // Avoids a division by zero when no impact type was counted; the score and the grid position are
  // then 0.
  if (counted > 0) {
    if (scoreMethod_ == static_cast<int>(ScoreMethod::Highest)) {
      base = row[highest];
    } else if (scoreMethod_ == static_cast<int>(ScoreMethod::ImpactAverage)) {
      base = row[CheckedRiskLevel(static_cast<int>(sum / counted + 0.5))];
    } else {
      base = static_cast<int>(sum / counted + 0.5);
    }
  }
  double weight = 1.0;
  if (manageability.useImpact) weight *= manageability.GetWeight(CheckedRiskLevel(manageabilityLevel));
  if (proximity.useImpact) weight *= proximity.GetWeight(CheckedRiskLevel(proximityLevel));
  // The weighted score is cut, not rounded: 23 with a weight of 0.5 gives 11.
  const int score = static_cast<int>(base * weight);
  // Taken from the weighted score, so the weights can move the risk to another column than its
  // impact levels alone would give.
  impactGridPosition = ScoreToImpactLevel(probabilityLevel, score);
  return score;
}

// Finds the column whose score is the last one not above the given score, which relies on scores
// that rise along the row. With 5, 10, 20, 40 and 80 in a five-level row, 23 lands in column 3 and
// 90 in column 5. A non-zero score below the first column's, such as 3, still gets column 1.
int CRiskPID::ScoreToImpactLevel(int probabilityLevel, int score) const {
  if (score == 0) return 0;
  const int* row = matrix_[CheckedRiskLevel(probabilityLevel)];
  if (score < row[1]) return 1;
  const int count = impactLevels.GetCount();
  for (int i = 1; i < count; ++i) {
    if (row[i] <= score && score < row[i + 1]) return i;
  }
  return count;
}

// A level outside 0..9 reads from row or column 0 instead of running past the matrix.
int CRiskPID::GetMatrixScore(int probabilityLevel, int impactLevel) const {
  return matrix_[CheckedRiskLevel(probabilityLevel)][CheckedRiskLevel(impactLevel)];
}

void CRiskPID::SetMatrixScore(int probabilityLevel, int impactLevel, int score) {
  // Row 0 and column 0 stand for no rating and cannot be set here. Levels out of range are
  // ignored, not turned into 0 as in GetMatrixScore, so a bad index cannot change another cell.
  if (probabilityLevel < 1 || probabilityLevel > kRiskMaxLevels || impactLevel < 1 || impactLevel > kRiskMaxLevels)
    return;
  matrix_[probabilityLevel][impactLevel] = score;
}

ColourRef CRiskPID::GetToleranceColour(int score) const {
  const int count = toleranceLevels.GetCount();
  for (int i = 0; i < count; ++i) {
    // Threshold i + 1 is the inclusive upper limit of colour slot i. With limits 10, 20 and 30 a
    // score of 10 takes slot 0, 11 takes slot 1, and 31 passes the last limit and takes slot 3.
    if (score <= tolerance.GetThresholdValue(i + 1)) return toleranceLevels.colours[i];
  }
  return toleranceLevels.colours[count];
}

int CRiskPID::FindProbabilityLevel(double percent) const {
  if (percent == 0.0) return 0;
  const int count = probabilityLevels.GetCount();
  for (int i = 1; i < count; ++i) {
    // The lower limit is outside the band and the upper one inside. With thresholds 0, 10 and 30
    // for levels 1 to 3, exactly 10 percent is level 1, 10.5 is level 2 and 31 is level 3.
    if (probability.GetThresholdValue(i) < percent && percent <= probability.GetThresholdValue(i + 1)) return i;
  }
  return count;
}

double CRiskPID::ParseTextNumber(std::string_view text) const {
  return document_ ? document_->ParseNumber(text, true) : ParseDoublePrefix(text);
}

int CRiskPID::FindProbabilityLevelFromText(std::string_view text) const {
  std::string number;
  for (const char c : text) {
    // The sign is removed for the number alone; the name lookup below gets the text as typed.
    if (c != '%') number += c;
  }
  const double percent = ParseTextNumber(number);
  const int byName = probabilityLevels.FindLevelByName(text, false);
  // A level name wins over a number. Without a name, "30%" goes on to the bands as 30, and a
  // number of 0 means no rating.
  if (byName != 0 || percent == 0.0) return byName;
  return FindProbabilityLevel(percent);
}

double CRiskPID::GetProbabilityMidpoint(int level) const {
  level = CheckedRiskLevel(level);
  const double lower = probability.GetThresholdValue(level);
  // The top level has no next threshold, so its band ends at 100: a lower limit of 70 gives a
  // midpoint of 85.
  const double upper = level >= probabilityLevels.GetCount() ? 100.0 : probability.GetThresholdValue(level + 1);
  return lower + (upper - lower) / 2.0;
}

int CRiskPID::FindValueLevel(RiskScoreType type, double value) const {
  if (value == 0.0) return 0;
  // A scheme without an impact type of this kind has no bands for it.
  const CRiskScore* score = FindScoreByType(type);
  if (!score) return 0;
  const int count = impactLevels.GetCount();
  for (int i = 0; i < count; ++i) {
    // Here the lower limit belongs to the band, the opposite of FindProbabilityLevel. With
    // thresholds 0, 100 and 500 on a two-level scale, 99 is level 0, 100 is level 1 and 500 is
    // level 2.
    if (score->GetThresholdValue(i) <= value && value < score->GetThresholdValue(i + 1)) return i;
  }
  return count;
}

int CRiskPID::FindCostLevel(double value) const { return FindValueLevel(RiskScoreType::Cost, value); }

int CRiskPID::FindScheduleLevel(double value) const { return FindValueLevel(RiskScoreType::Schedule, value); }

int CRiskPID::FindValueLevelFromText(RiskScoreType type, std::string_view text) const {
  // Without a document the number counts as 0, so just the name can give a level; ParseTextNumber
  // would still read the digits.
  const double value = document_ ? document_->ParseNumber(text, true) : 0.0;
  const int byValue = value != 0.0 ? FindValueLevel(type, value) : 0;
  const int byName = FindImpactLevelByName(text);
  // A short name takes priority over the band of the number. Result 0 from the name lookup means
  // no match or no rating, and then the number decides.
  return byName != 0 ? byName : byValue;
}

int CRiskPID::FindCostLevelFromText(std::string_view text) const {
  return FindValueLevelFromText(RiskScoreType::Cost, text);
}

int CRiskPID::FindScheduleLevelFromText(std::string_view text) const {
  return FindValueLevelFromText(RiskScoreType::Schedule, text);
}

int CRiskPID::FindImpactLevelByName(std::string_view text) const { return impactLevels.FindLevelByName(text, false); }

// Cost and schedule texts may be a number or a level name; for other types the name alone counts.
// A null type, which FindImpactLevel passes on for an unknown name, gives 0.
int CRiskPID::FindImpactLevelFromText(const CRiskScore* impactType, std::string_view text) const {
  if (!impactType) return 0;
  if (impactType->type == RiskScoreType::Cost) return FindCostLevelFromText(text);
  if (impactType->type == RiskScoreType::Schedule) return FindScheduleLevelFromText(text);
  return FindImpactLevelByName(text);
}

int CRiskPID::FindImpactLevel(std::string_view impactTypeName, std::string_view text) const {
  return FindImpactLevelFromText(FindImpactType(impactTypeName), text);
}

int CRiskPID::FindProximityLevel(double days) const {
  const int count = proximityLevels.GetCount();
  for (int i = 0; i < count; ++i) {
    // Zero days has no shortcut here, unlike a zero cost, and is placed by the thresholds like
    // other values.
    if (proximity.GetThresholdValue(i) <= days && days < proximity.GetThresholdValue(i + 1)) return i;
  }
  return count;
}

int CRiskPID::FindProximityLevelByName(std::string_view text) const { return proximityLevels.FindLevelByName(text, true); }

int CRiskPID::FindManageabilityLevel(std::string_view text) const {
  return manageabilityLevels.FindLevelByName(text, true);
}

// The match is exact, including case. The pointer leads into impactTypes and is no longer valid
// after CopyFrom has cleared that list.
CRiskScore* CRiskPID::FindImpactType(std::string_view name) {
  for (CRiskScore& impactType : impactTypes) {
    if (impactType.name == name) return &impactType;
  }
  return nullptr;
}

const CRiskScore* CRiskPID::FindImpactType(std::string_view name) const {
  // The cast is harmless because the other overload changes nothing, and the result is const
  // again.
  return const_cast<CRiskPID*>(this)->FindImpactType(name);
}

// Probability is kept apart from impactTypes and so is answered first. If two impact types share a
// kind, the first one in the list is used.
const CRiskScore* CRiskPID::FindScoreByType(RiskScoreType type) const {
  if (type == RiskScoreType::Probability) return &probability;
  for (const CRiskScore& impactType : impactTypes) {
    if (impactType.type == type) return &impactType;
  }
  return nullptr;
}

std::string CRiskPID::GetCostImpactName() const {
  const CRiskScore* score = FindScoreByType(RiskScoreType::Cost);
  return score ? score->name : LoadResString(kStrCostImpact);
}

std::string CRiskPID::GetScheduleImpactName() const {
  const CRiskScore* score = FindScoreByType(RiskScoreType::Schedule);
  return score ? score->name : LoadResString(kStrScheduleImpact);
}

CRiskScore& CRiskPID::AddImpactType(std::string_view name, RiskScoreType type) {
  CRiskScore& impactType = impactTypes.emplace_back(document_);
  impactType.name = std::string(name);
  impactType.type = type;
  // Links the new type to this object's impact levels at once, so LinkLevels need not be called
  // after an addition.
  impactType.SetLevels(&impactLevels);
  return impactType;
}

// The scores are given the addresses of this object's own level sets, so this has to run again
// whenever impactTypes is rebuilt.
void CRiskPID::LinkLevels() {
  probability.SetLevels(&probabilityLevels);
  for (CRiskScore& impactType : impactTypes) impactType.SetLevels(&impactLevels);
  manageability.SetLevels(&manageabilityLevels);
  proximity.SetLevels(&proximityLevels);
  tolerance.SetLevels(&toleranceLevels);
}

void CRiskPID::CopyFrom(const CRiskPID& other) {
  // Without this check a copy onto itself would clear the impact types before reading them.
  if (&other == this) return;
  source = other.source;
  scoreMethod_ = other.scoreMethod_;
  probabilityLevels.CopyLevels(other.probabilityLevels);
  impactLevels.CopyLevels(other.impactLevels);
  manageabilityLevels.CopyLevels(other.manageabilityLevels);
  proximityLevels.CopyLevels(other.proximityLevels);
  toleranceLevels.CopyLevels(other.toleranceLevels);
  probability.CopyFrom(other.probability);
  impactTypes.clear();
  // The new entries are built with this object's document, which CopyFrom does not take from the
  // other scheme.
  for (const CRiskScore& impactType : other.impactTypes) impactTypes.emplace_back(document_).CopyFrom(impactType);
  tolerance.CopyFrom(other.tolerance);
  manageability.CopyFrom(other.manageability);
  proximity.CopyFrom(other.proximity);
  for (int p = 0; p < kRiskLevelSlots; ++p) {
    for (int i = 0; i < kRiskLevelSlots; ++i) matrix_[p][i] = other.matrix_[p][i];
  }
  // Must come last: the impact types were just recreated and need this object's impact levels, not
  // those of the source.
  LinkLevels();
}

// SetScoreMethodFromText recognises the three names by their first letter; "unknown" matches none
// of them and would leave the method as it is.
std::string CRiskPID::GetScoreMethodName() const {
  switch (scoreMethod_) {
    case 0: return "Highest";
    case 1: return "ImpactAverage";
    case 2: return "ScoreAverage";
    default: return "unknown";
  }
}

void CRiskPID::SetScoreMethodFromText(std::string_view text) {
  // Empty text keeps the current method, as does an unrecognised first letter; the check also
  // protects the access to text[0].
  if (text.empty()) return;
  switch (std::tolower(static_cast<unsigned char>(text[0]))) {
    case 'h': scoreMethod_ = static_cast<int>(ScoreMethod::Highest); break;
    case 'i': scoreMethod_ = static_cast<int>(ScoreMethod::ImpactAverage); break;
    case 's': scoreMethod_ = static_cast<int>(ScoreMethod::ScoreAverage); break;
    default: break;
  }
}

}  // namespace quel
