#pragma once
// The register settings an ARM export does not carry: fixed details,
// options and two scenarios, the probability-impact scheme (the user's
// stored one or the built-in one), and the rules that turn percentages and
// three-point estimates into the level codes "VH" ... "N".
#include <array>
#include <string>
#include <string_view>

#include "modules/risk_register_sections/register_records.h"

namespace quel::regsections {
class RegisterText;
}

namespace quel::armloader {

using regsections::QualRisk;
using regsections::QuantRiskImpact;

// Thresholds of VL, L, M, H and VH.
using LevelThresholds = std::array<double, 5>;

struct LevelScheme {
  LevelThresholds probability{};
  LevelThresholds cost{};
  LevelThresholds schedule{};
};

void WriteDefaultDetails(regsections::RegisterText& text);
void WriteDefaultOptions(regsections::RegisterText& text);
void WriteDefaultScenarios(regsections::RegisterText& text);
// The scheme of the profile key `registryBase` + "\RiskPID" when its "PerfH"
// is not empty, else the built-in one, written into "RiskPID"; its
// thresholds returned. A threshold that is no number throws
// std::invalid_argument.
LevelScheme WriteDefaultPid(regsections::RegisterText& text, std::string_view registryBase);

// The five tab-separated thresholds of a scheme text; an empty text gives
// zeros. Numbers read with the point.
LevelThresholds ParseLevelThresholds(std::string_view text);
std::string LevelOf(double value, const LevelThresholds& thresholds);

void SetProbabilityLevel(QualRisk& risk, double percent, const LevelScheme& scheme);
// Target 0 sets the current level, 1 the target level.
void SetCostLevel(QualRisk& risk, double value, int target, const LevelScheme& scheme);
void SetTimeLevel(QualRisk& risk, double value, int target, const LevelScheme& scheme);
// Dimension 0: duration, 1: cost.
void SetImpactMean(QuantRiskImpact& impact, int dimension);
// "Single Value", "Triangle", "BetaPert", "None", "Uniform" by the first
// letter of the trimmed text; "" for any other.
std::string ShapeFromLetter(std::string_view text);

}  // namespace quel::armloader
