#pragma once
// One scale of the scoring scheme: the probability scale, an impact type, or
// the tolerance, manageability or proximity scale. Per slot it holds a
// threshold value (the lower limit of the level), its text and a weight. The
// texts are formatted and parsed through the plan document the scale was
// given (costs in the plan's currency, durations in its units); without one
// they are plain point numbers.
#include <string>
#include <string_view>
#include <vector>
#include "register/risk_level.h"

namespace quel {

class CBrenmoDoc;
class CXmlNodeWrapper;

enum class RiskScoreType { Tolerance = 0, Probability = 1, Cost = 2, Schedule = 3, User = 4, Manageability = 5, Proximity = 6 };

class CRiskScore {
 public:
  explicit CRiskScore(const CBrenmoDoc* document = nullptr);
  virtual ~CRiskScore() = default;

  const CBrenmoDoc* GetDocument() const { return document_; }
  void SetLevels(const CRiskLevel* levels) { levels_ = levels; }
  const CRiskLevel* GetLevels() const { return levels_; }
  // The linked set's count; 0 without a set.
  int GetLevelCount() const { return levels_ ? levels_->GetCount() : 0; }

  // Setters ignore a slot outside 0..9.
  void SetThresholdValue(int slot, double value);
  void SetThresholdText(int slot, std::string_view text);
  double GetThresholdValue(int slot) const;
  // For display as FormatThresholdTexts writes it; for storage the plan's
  // plain number (free text for User and Manageability scales).
  std::string GetThresholdText(int slot, bool forDisplay) const;
  void FormatThresholdTexts();
  void ParseThresholdTexts();
  double GetWeight(int slot) const;
  void SetWeight(int slot, double weight);
  std::string GetWeightText(int slot) const;
  void SetWeightFromText(int slot, std::string_view text);

  std::string GetLevelDescription(int level) const;
  std::string GetFullLevelDescription(int level) const;
  // The full descriptions of levels n down to 0.
  void GetLevelDescriptions(std::vector<std::string>& descriptions) const;

  std::string GetTypeName() const;
  static std::string TypeName(RiskScoreType type);
  void SetTypeFromText(std::string_view text);

  // Every field but the plan document; the link to the level set is copied
  // as it stands (the scheme links its scales again).
  void CopyFrom(const CRiskScore& other);

  // Fills the element with the scale's content; an order below 0 leaves out
  // `Order`. Refreshes the display texts from the values.
  void WriteXml(CXmlNodeWrapper& element, int order);
  void ReadXml(const CXmlNodeWrapper& element);

  std::string name;
  bool useImpact = true;
  RiskScoreType type = RiskScoreType::User;

 private:
  bool HasFreeText() const { return type == RiskScoreType::User || type == RiskScoreType::Manageability; }
  double ParseValueText(std::string_view text) const;
  std::string PlainNumberText(double value) const;
  std::string DisplayText(double value, std::string_view text) const;

  const CBrenmoDoc* document_ = nullptr;
  const CRiskLevel* levels_ = nullptr;
  double thresholds_[kRiskLevelSlots] = {};
  std::string thresholdTexts_[kRiskLevelSlots];
  double weights_[kRiskLevelSlots] = {};
};

}  // namespace quel
