// The default scoring scheme.
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Row p - 1, column i - 1 holds the score of probability level p and impact level i; level 0 has
// no entry. Probability 3 with impact 5 reads row 2, column 4, which is 40. Scores never fall
// along a row or down a column, so a higher level never lowers the score.
constexpr int kDefaultRiskMatrix[kRiskMaxLevels][kRiskMaxLevels] = {
    {1, 1, 2, 4, 8, 16, 32, 64, 128},
    {2, 3, 6, 12, 24, 36, 72, 144, 288},
    {3, 5, 10, 20, 40, 80, 160, 320, 640},
    {4, 7, 14, 28, 56, 108, 216, 432, 864},
    {6, 12, 18, 36, 72, 144, 288, 566, 1132},
    {7, 14, 21, 42, 84, 168, 332, 664, 1328},
    {8, 16, 32, 64, 128, 256, 512, 1024, 2046},
    {9, 18, 36, 72, 144, 288, 566, 1132, 2264},
    {10, 20, 40, 80, 160, 320, 640, 1280, 2560},
};

// In this and the limit tables below, slot n holds the lower limit of level n, and slots 0 and 1
// are both 0. Here level 3 runs from 30 up to 50, the limit of level 4.
constexpr double kDefaultProbabilityLimits[kRiskLevelSlots] = {0, 0, 10, 30, 50, 70, 75, 80, 85, 90};
constexpr double kDefaultScheduleLimits[kRiskLevelSlots] = {0, 0, 5, 10, 20, 40, 50, 60, 70, 80};
constexpr double kDefaultCostLimits[kRiskLevelSlots] = {0,       0,       30000,   75000,   150000,
                                                        600000, 1200000, 2400000, 3600000, 7200000};
constexpr double kDefaultToleranceLimits[kRiskLevelSlots] = {0, 0, 5, 23, 35, 50, 70, 1000, 2000, 3500};

constexpr ColourRef kSchemeWhite = MakeRgb(0xFF, 0xFF, 0xFF);
constexpr ColourRef kSchemeGrey = MakeRgb(0x96, 0x96, 0x96);
constexpr ColourRef kSchemeGreen = MakeRgb(0x00, 0xFF, 0x00);
constexpr ColourRef kSchemeYellow = MakeRgb(0xFF, 0xFF, 0x00);
constexpr ColourRef kSchemeRed = MakeRgb(0xFF, 0x00, 0x00);

void SetSchemeLimits(CRiskScore& score, const double (&limits)[kRiskLevelSlots]) {
  for (int slot = 0; slot < kRiskLevelSlots; ++slot) score.SetThresholdValue(slot, limits[slot]);
}

// The '#' list of full names starts with the name of level 0, so the token index equals the level.
// Both arrays need four entries, for level 0 and the three levels above it.
void SetThreeLevels(CRiskLevel& levels, const char* const (&shortNames)[4], unsigned int fullNames,
                    const ColourRef (&colours)[4]) {
  levels.SetCount(3);
  const std::string names = LoadResString(fullNames);
  for (int level = 0; level <= 3; ++level) {
    levels.shortNames[level] = shortNames[level];
    levels.fullNames[level] = GetToken(names, level, U'#');
    levels.colours[level] = colours[level];
  }
}

}  // namespace

CRiskPID::CRiskPID(const CBrenmoDoc* document)
    : probability(document), manageability(document), proximity(document), tolerance(document), document_(document) {
  SetDefaults();
}

// Appends the impact types, so it expects an empty list, as the constructor gives. A scale's type
// has to be set before its limits, since SetThresholdValue formats the texts by type at once.
void CRiskPID::SetDefaults() {
  probabilityLevels.name = "Probability";
  impactLevels.name = "Impacts";
  manageabilityLevels.name = "Manageability";
  proximityLevels.name = "Proximity";
  toleranceLevels.name = "Tolerance";
  // Without a linked level set a scale skips its text formatting and parsing, so this precedes the
  // limits and texts set below.
  LinkLevels();

  probability.name = "Probability";
  probability.type = RiskScoreType::Probability;
  SetSchemeLimits(probability, kDefaultProbabilityLimits);

  SetSchemeLimits(AddImpactType(LoadResString(kStrScheduleImpact), RiskScoreType::Schedule), kDefaultScheduleLimits);
  SetSchemeLimits(AddImpactType(LoadResString(kStrCostImpact), RiskScoreType::Cost), kDefaultCostLimits);
  // The reference points into impactTypes, so no further AddImpactType may run while it is in use.
  CRiskScore& performance = AddImpactType(LoadResString(kStrPerformanceImpact), RiskScoreType::User);
  const std::string performanceTexts = LoadResString(kStrPerformanceTexts);
  for (int slot = 0; slot < kRiskLevelSlots; ++slot) {
    // Slots 0 to 5 take their own token; slots 6 to 9 share the seventh.
    performance.SetThresholdText(slot, GetToken(performanceTexts, slot < 6 ? slot : 6, U'#'));
  }

  SetThreeLevels(manageabilityLevels, {"N", "E", "M", "D"}, kStrManageabilityNames,
                 {kSchemeWhite, kSchemeGreen, kSchemeYellow, kSchemeRed});
  manageability.name = "Manageability";
  manageability.type = RiskScoreType::Manageability;
  manageability.useImpact = false;
  const std::string manageabilityTexts = LoadResString(kStrManageabilityTexts);
  const double manageabilityWeights[] = {1.1, 1.0, 0.9};
  for (int level = 1; level <= 3; ++level) {
    // This list has no entry for level 0, hence level - 1: level 2 takes token 1 and weight 1.0.
    manageability.SetThresholdText(level, GetToken(manageabilityTexts, level - 1, U'#'));
    manageability.SetWeight(level, manageabilityWeights[level - 1]);
  }

  SetThreeLevels(proximityLevels, {"N", "I", "M", "D"}, kStrProximityNames,
                 {kSchemeRed, kSchemeRed, kSchemeYellow, kSchemeGreen});
  proximity.name = "Proximity";
  proximity.type = RiskScoreType::Proximity;
  proximity.useImpact = false;
  const double proximityLimits[] = {0, 60, 180};
  const double proximityWeights[] = {1.0, 0.9, 0.8};
  // Level 2 starts at 60 with weight 0.9 and level 3 at 180 with 0.8; slots outside 1 to 3 keep
  // the 1.0 set by the CRiskScore constructor.
  for (int level = 1; level <= 3; ++level) {
    proximity.SetThresholdValue(level, proximityLimits[level - 1]);
    proximity.SetWeight(level, proximityWeights[level - 1]);
  }

  toleranceLevels.SetLevelNames(3);
  toleranceLevels.colours[0] = kSchemeGrey;
  toleranceLevels.colours[1] = kSchemeGreen;
  toleranceLevels.colours[2] = kSchemeYellow;
  toleranceLevels.colours[3] = kSchemeRed;
  tolerance.name = "Tolerance";
  tolerance.type = RiskScoreType::Tolerance;
  SetSchemeLimits(tolerance, kDefaultToleranceLimits);

  // Row and column 0 keep the 0 of the member's initialiser.
  for (int p = 1; p <= kRiskMaxLevels; ++p) {
    for (int i = 1; i <= kRiskMaxLevels; ++i) matrix_[p][i] = kDefaultRiskMatrix[p - 1][i - 1];
  }
}

}  // namespace quel
