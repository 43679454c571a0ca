#pragma once
// The scoring scheme of a plan's risk register: the five level sets, the
// probability scale, the impact types, the manageability, proximity and
// tolerance scales, the probability-impact matrix and the method that joins
// several impact types into one score. A new scheme holds the defaults.
//
// Scales link to the scheme's own level sets, so a scheme stays where it was
// made (no copies or moves; CopyFrom copies the content).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "core/colour_ref.h"
#include "register/risk_level.h"
#include "register/risk_score.h"

namespace quel {

class IPrompt;

enum class ScoreMethod { Highest = 0, ImpactAverage = 1, ScoreAverage = 2 };

// Impact type name to impact level, as a risk's assessment holds them.
using RiskImpactLevels = std::map<std::string, int, std::less<>>;

class CRiskPID {
 public:
  // The default scheme; its scales format through the document (none: plain
  // point numbers).
  explicit CRiskPID(const CBrenmoDoc* document = nullptr);
  CRiskPID(const CRiskPID&) = delete;
  CRiskPID& operator=(const CRiskPID&) = delete;
  virtual ~CRiskPID() = default;

  // The score of a probability level and the impact levels by type name,
  // weighted by the manageability and proximity levels when those scales
  // are in use; the impact grid position comes with it. Levels outside
  // 0..9 count as 0.
  int ScoreRisk(int probabilityLevel, const RiskImpactLevels& levelsByType, int& impactGridPosition,
                int manageabilityLevel, int proximityLevel) const;
  int ScoreToImpactLevel(int probabilityLevel, int score) const;
  int GetMatrixScore(int probabilityLevel, int impactLevel) const;
  void SetMatrixScore(int probabilityLevel, int impactLevel, int score);
  ColourRef GetToleranceColour(int score) const;

  int FindProbabilityLevel(double percent) const;
  int FindProbabilityLevelFromText(std::string_view text) const;
  double GetProbabilityMidpoint(int level) const;
  int FindCostLevel(double value) const;
  int FindScheduleLevel(double value) const;
  int FindCostLevelFromText(std::string_view text) const;
  int FindScheduleLevelFromText(std::string_view text) const;
  int FindImpactLevelByName(std::string_view text) const;
  int FindImpactLevelFromText(const CRiskScore* impactType, std::string_view text) const;
  int FindImpactLevel(std::string_view impactTypeName, std::string_view text) const;
  int FindProximityLevel(double days) const;
  int FindProximityLevelByName(std::string_view text) const;
  int FindManageabilityLevel(std::string_view text) const;

  // Exact name; null when absent. Pointers stay valid until the list changes.
  CRiskScore* FindImpactType(std::string_view name);
  const CRiskScore* FindImpactType(std::string_view name) const;
  // The probability scale for Probability, else the first impact type of
  // the type; null when absent.
  const CRiskScore* FindScoreByType(RiskScoreType type) const;
  std::string GetCostImpactName() const;
  std::string GetScheduleImpactName() const;

  void ClearImpactTypes() { impactTypes.clear(); }
  // A new impact type linked to the impacts level set, at the end.
  CRiskScore& AddImpactType(std::string_view name, RiskScoreType type);
  void LinkLevels();
  void CopyFrom(const CRiskPID& other);
  std::string GetScoreMethodName() const;
  void SetScoreMethodFromText(std::string_view text);
  int GetScoreMethod() const { return scoreMethod_; }
  void SetScoreMethod(ScoreMethod method) { scoreMethod_ = static_cast<int>(method); }

  // Inserts the `PID` element as the first child of the parent.
  void WriteXml(CXmlNodeWrapper& parent);
  void ReadXml(const CXmlNodeWrapper& pid);
  // The scheme file: root, `RiskRegister`, `PID`. A failure shows "Error,
  // file was not written" and answers false.
  bool SaveXmlFile(const std::filesystem::path& path, IPrompt& prompt);
  // Reads a scheme file; one that is no XML or lacks `RiskRegister` or
  // `PID` leaves the scheme as it was, shows "Error, the data was not
  // loaded." and answers false.
  bool LoadXmlFile(const std::filesystem::path& path, IPrompt& prompt);

  std::string source = "7.82";
  CRiskLevel probabilityLevels;
  CRiskLevel impactLevels;
  CRiskLevel manageabilityLevels;
  CRiskLevel proximityLevels;
  CRiskLevel toleranceLevels;
  CRiskScore probability;
  std::vector<CRiskScore> impactTypes;
  CRiskScore manageability;
  CRiskScore proximity;
  CRiskScore tolerance;

 private:
  void SetDefaults();
  int FindValueLevel(RiskScoreType type, double value) const;
  int FindValueLevelFromText(RiskScoreType type, std::string_view text) const;
  double ParseTextNumber(std::string_view text) const;

  const CBrenmoDoc* document_ = nullptr;
  int matrix_[kRiskLevelSlots][kRiskLevelSlots] = {};
  int scoreMethod_ = static_cast<int>(ScoreMethod::Highest);
};

}  // namespace quel
