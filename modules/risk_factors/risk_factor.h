#pragma once
// One risk factor: a named uncertainty with a duration range and a cost
// range in percent, a probability of occurring in an iteration, the
// sensitivities of the last analysis and the factor it is correlated to;
// plus what an analysis gathers about it iteration by iteration.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quel {
class CXmlDocumentWrapper;
class CXmlNodeWrapper;
}  // namespace quel

namespace quel::riskfactors {

class clsRiskFactor {
 public:
  double dblMin = 100;
  double dblML = 100;
  double dblMax = 100;
  double dblCostMin = 100;
  double dblCostML = 100;
  double dblCostMax = 100;
  double dblProb = 100;
  std::string strDescription = "unknown";
  std::string strID;
  double m_dCostSens = 100;
  double dblDurSens = 100;
  std::int32_t m_nCorrelatedTo = 0;
  double m_dCorRandom = 0;
  bool m_bApplyRisk = false;
  std::vector<double> m_colValuesC;
  std::vector<double> m_colValues;
  // How many tasks the analysis applies the factor to.
  std::size_t m_nTaskCount = 0;
  std::int32_t m_nSubResPos = 0;

  // Fills the record from a "RiskFactor" element. The range and the
  // probability must be there and be numbers: otherwise the record is left
  // as it was and the name of the element that failed is returned. Cost,
  // sensitivities and correlation fall back to their defaults.
  std::optional<std::string> LoadRiskFromXML(const CXmlNodeWrapper& node);
  // Appends the eleven value elements to the element.
  void SaveRiskToXML(CXmlNodeWrapper& node, CXmlDocumentWrapper& document) const;

  // Starts an analysis: no values, no tasks.
  void PrepObjForAnalysis();
  // A new iteration: not drawn, not applied.
  void ResetRisk();
  // With this iteration's sampled amounts (percent x 100) and m_dCorRandom
  // drawn: whether the factor occurs, and its first call of the iteration
  // records one value in each list.
  void ApplyRiskData(double sampledDurationAmount, double sampledCostAmount);
  void GetRiskImpact(double& dDurationImpact, double& dCostImpact) const;
  bool GetApplied() const { return m_bApplyRisk; }

 private:
  double m_dDurFactor = 1;
  double m_dCostFactor = 1;
  bool m_bRecorded = false;
};

// The text of a stored number without its "%" signs, read with the point
// (a lone comma, as older files wrote, counts as the point). False when it
// is no number.
bool ReadPercentText(const std::string& text, double& value);
// A number as the files keep it: the point, up to 15 significant digits.
std::string FormatStoredNumber(double value);

}  // namespace quel::riskfactors
