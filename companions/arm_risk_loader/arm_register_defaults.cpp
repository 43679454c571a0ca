/*
 * Supplies the settings written around an export's rows and the arithmetic that rates them.
 * WriteDefaultPid picks the stored or built-in scheme, writes it to the text and hands back the
 * parsed thresholds, which the level setters then pass to LevelOf. ShapeFromLetter and
 * SetImpactMean work as a pair: the first produces shape names, the second chooses its formula by
 * their first letter. The functions keep no state between calls, so the caller carries the scheme
 * from one to the next.
 */
#include "companions/arm_risk_loader/arm_register_defaults.h"

#include <stdexcept>

#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "core/text.h"
#include "modules/risk_register_sections/register_sheet_readers.h"
#include "modules/risk_register_sections/register_text.h"

namespace quel::armloader {
namespace {

// The position of a name ties it to its text in kBuiltInPid, and WriteDefaultPid reads positions
// 5, 6 and 7 as thresholds. Inserting or reordering a name means changing both lists and those
// indexes.
constexpr std::string_view kPidEntries[] = {"PerfVH", "PerfH", "PerfM", "PerfL", "PerfVL", "Schedule",
                                            "Costs", "Probabilities", "PIScores", "ScoreWithImpactPerf",
                                            "ScoreWithImpactTime", "ScoreWithImpactCost", "Thresholds",
                                            "NumImpacts", "NumProbs", "RiskScoring"};
// One text per name above, in the same order. The schedule, cost and probability texts hold five
// tab-separated thresholds rising from VL to VH.
constexpr std::string_view kBuiltInPid[] = {
    "Failure to meet acceptance criteria",
    "Significant shortfall in meeting acceptance criteria",
    "Shortfall in meeting acceptance criteria",
    "Failure to meet more than one minor acceptance criteria",
    "Failure to meet a minor acceptance criteria",
    "0\t10\t20\t50\t150",
    "0.000000\t10000.000000\t50000.000000\t100000.000000\t500000.000000",
    "0.000000\t10.000000\t30.000000\t50.000000\t70.000000",
    "1\t1\t2\t4\t8\t2\t3\t6\t12\t24\t3\t5\t10\t20\t40\t4\t7\t14\t28\t56\t5\t9\t18\t36\t72",
    "1",
    "1",
    "1",
    "6\t24",
    "5",
    "5",
    "0",
};

}  // namespace

void WriteDefaultDetails(regsections::RegisterText& text) {
  text.Set("Details", "Currency", "£");
  text.Set("Details", "Title", "Risk Register");
  text.Set("Details", "Version", "2.2");
}

void WriteDefaultOptions(regsections::RegisterText& text) {
  const std::pair<const char*, const char*> entries[] = {
      {"rgbTarget", "9602507"}, {"rgbCurrent", "14871722"}, {"rgbOpportunity", "12561751"},
      {"rgbThreat", "5992447"}, {"CostsIncludeDur", "0"},   {"SpreadCosts", "1"},
      {"MaxVHValue", "2"},      {"DefaultShape", "1"},      {"InCludeRisksWithScoreNum", "0"},
      {"InCludeRisksWithScore", "0"}};
  for (const auto& [entry, value] : entries) text.Set("RiskOptions", entry, value);
}

void WriteDefaultScenarios(regsections::RegisterText& text) {
  text.Set("QuantData", "1", "Current Risk Plan");
  text.Set("QuantData", "2", "Target Risk Plan");
  text.Set("Scenario1", "bImpactsLinked", "1");
  text.Set("Scenario1", "LinkedTo", "Current");
  text.Set("Scenario2", "bImpactsLinked", "1");
  text.Set("Scenario2", "LinkedTo", "Target");
}

LevelScheme WriteDefaultPid(regsections::RegisterText& text, std::string_view registryBase) {
  const std::string key = std::string(registryBase) + "\\RiskPID";
  // "PerfH" alone decides for the whole scheme, so stored and built-in values are not mixed. If it
  // is filled but another value is missing, that one is taken as empty, and an empty threshold
  // text parses to zeros.
  const bool stored =
      !registryBase.empty() && !GetRegValue(RegistryRoot::CurrentUser, key, "PerfH", "").empty();
  std::string values[std::size(kPidEntries)];
  for (std::size_t i = 0; i < std::size(kPidEntries); ++i)
    values[i] = stored ? GetRegValue(RegistryRoot::CurrentUser, key, kPidEntries[i], "") : std::string(kBuiltInPid[i]);
  LevelScheme scheme;
  // Parsing comes before the Set loop, so a bad threshold throws before any "RiskPID" entry is
  // written.
  scheme.probability = ParseLevelThresholds(values[7]);
  scheme.cost = ParseLevelThresholds(values[6]);
  scheme.schedule = ParseLevelThresholds(values[5]);
  for (std::size_t i = 0; i < std::size(kPidEntries); ++i) text.Set("RiskPID", kPidEntries[i], values[i]);
  return scheme;
}

// Only a wholly empty text is excused; otherwise each of the five fields must read as a number.
// Fields count from 1 and the array from 0.
LevelThresholds ParseLevelThresholds(std::string_view text) {
  LevelThresholds thresholds{};
  if (text.empty()) return thresholds;
  for (int field = 1; field <= 5; ++field) {
    const std::string value = GetField(text, field, "\t");
    const std::optional<double> number = NumberOfText(value);
    if (!number) throw std::invalid_argument("the level threshold \"" + value + "\" is no number");
    thresholds[static_cast<std::size_t>(field - 1)] = *number;
  }
  return thresholds;
}

// Tests from the top down and expects rising thresholds. A value must exceed a threshold to reach
// its level: with 0, 10, 20, 50, 150 a value of 20 is "L", 21 is "M" and 0 is "N". Zeroed
// thresholds turn every positive value into "VH".
std::string LevelOf(double value, const LevelThresholds& t) {
  if (value > t[4]) return "VH";
  if (value > t[3]) return "H";
  if (value > t[2]) return "M";
  if (value > t[1]) return "L";
  if (value > t[0]) return "VL";
  return "N";
}

// One percentage serves both states, so the current and target probability levels come out equal.
void SetProbabilityLevel(QualRisk& risk, double percent, const LevelScheme& scheme) {
  risk.strProb = LevelOf(percent, scheme.probability);
  risk.strTargetProb = risk.strProb;
}

void SetCostLevel(QualRisk& risk, double value, int target, const LevelScheme& scheme) {
  (target == 0 ? risk.strCost : risk.strTargetCost) = LevelOf(value, scheme.cost);
}

void SetTimeLevel(QualRisk& risk, double value, int target, const LevelScheme& scheme) {
  (target == 0 ? risk.strTime : risk.strTargetTime) = LevelOf(value, scheme.schedule);
}

// The shape's first letter selects the formula, in either case. For 10, 20 and 60 a triangle gives
// 30, a BetaPert (10 + 80 + 60) / 6 = 25, a uniform 35 and a single value 20. "None", an empty
// shape and unknown letters give 0.
void SetImpactMean(QuantRiskImpact& impact, int dimension) {
  const bool duration = dimension == 0;
  const double minimum = regsections::LeadingNumber(duration ? impact.m_strMinDur : impact.m_strMinCost);
  const double likely = regsections::LeadingNumber(duration ? impact.m_strLikelyDur : impact.m_strLikelyCost);
  const double maximum = regsections::LeadingNumber(duration ? impact.m_strMaxDur : impact.m_strMaxCost);
  const std::string& shape = duration ? impact.m_strDurImpactShape : impact.m_strCostImpactShape;
  double mean = 0.0;
  // An empty shape is mapped to '\0' so that front() is not called on it. The cast to unsigned
  // char keeps toupper defined for characters beyond ASCII.
  switch (shape.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(shape.front())))) {
    case 'T': mean = (minimum + likely + maximum) / 3.0; break;
    case 'B': mean = (minimum + 4.0 * likely + maximum) / 6.0; break;
    case 'U': mean = (minimum + maximum) / 2.0; break;
    case 'S': mean = likely; break;
    default: break;
  }
  (duration ? impact.m_dDurMean : impact.m_dCostMean) = mean;
}

std::string ShapeFromLetter(std::string_view text) {
  // Trimming comes first so that a leading blank does not hide the letter: " t" still gives
  // "Triangle".
  const std::string trimmed = Trim(text);
  switch (trimmed.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed.front())))) {
    case 'S': return "Single Value";
    case 'T': return "Triangle";
    case 'B': return "BetaPert";
    case 'N': return "None";
    case 'U': return "Uniform";
    default: return {};
  }
}

}  // namespace quel::armloader
