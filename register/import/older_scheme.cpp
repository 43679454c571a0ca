/*
 * Reads the scoring scheme out of an older text register and lays it over a scheme object.
 * ReadLegacyText sets the level counts first, then uses the same counts with MapLegacyLevel to
 * find the slot that each of the five older levels falls into. Matrix, limits, texts and use flags
 * follow, each lookup carrying the default for a missing key, and LinkLevels runs last over the
 * filled scheme.
 */
#include "register/import/older_scheme.h"

#include <charconv>
#include <string>

#include "core/text/ini_text.h"
#include "core/text/tokens.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kSchemeSection = "RiskPID";
constexpr int kOlderLevels = 5;
constexpr const char* kPerformanceKeys[kOlderLevels] = {"PerfVL", "PerfL", "PerfM", "PerfH", "PerfVH"};

std::string SchemeValue(std::string_view text, std::string_view key, std::string_view defaultValue) {
  return GetIniTextValue(text, kSchemeSection, key, defaultValue);
}

// The leading decimal number of the text; 0 when it has none.
double LeadingNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  double value = 0.0;
  // std::from_chars takes a minus sign but neither a plus sign nor leading blanks, so both are
  // stripped by hand. It also ignores the locale: the decimal point is a dot everywhere.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

int MapLegacyLevel(int level, int levelCount) {
  // One row per level count from 2 to 5, one column per older level. Level 4 on a three-level
  // scale reads kMap[1][3] and becomes 3.
  static constexpr int kMap[4][kOlderLevels] = {
      {1, 1, 2, 2, 2}, {1, 1, 2, 3, 3}, {1, 2, 3, 3, 4}, {1, 2, 3, 4, 5}};
  if (levelCount < 2 || levelCount > kOlderLevels || level < 1 || level > kOlderLevels) return 0;
  return kMap[levelCount - 2][level - 1];
}

void ReadLegacyText(CRiskPID& scheme, std::string_view registerText) {
  const int probabilityCount = ParseRegisterInt(SchemeValue(registerText, "NumProbs", "5"));
  const int impactCount = ParseRegisterInt(SchemeValue(registerText, "NumImpacts", "5"));
  scheme.probabilityLevels.SetLevelNames(probabilityCount);
  scheme.impactLevels.SetLevelNames(impactCount);

  // Clears the scores the scheme came with, so that a cell the loop below does not reach holds 0
  // and not an old value.
  for (int p = 1; p < kRiskLevelSlots; ++p)
    for (int i = 1; i < kRiskLevelSlots; ++i) scheme.SetMatrixScore(p, i, 0);
  const std::string scores = SchemeValue(
      registerText, "PIScores",
      "1\t1\t2\t4\t8\t2\t3\t6\t12\t24\t3\t5\t10\t20\t40\t4\t7\t14\t28\t56\t5\t9\t18\t36\t72");
  // The 25 scores run through the impacts of one probability before the next. k = 7 is older
  // probability 2 and impact 3, whose default score is 6.
  for (int k = 0; k < kOlderLevels * kOlderLevels; ++k) {
    const int row = MapLegacyLevel(k / kOlderLevels + 1, probabilityCount);
    const int column = MapLegacyLevel(k % kOlderLevels + 1, impactCount);
    // A count the older scales cannot map leaves no level to score.
    if (row == 0 || column == 0) continue;
    // On shorter scales several scores land in one cell and the last one stays. With three levels
    // each way, k = 0, 1, 5 and 6 all map to cell (1, 1), which ends with the score of k = 6.
    scheme.SetMatrixScore(row, column, ParseRegisterInt(GetToken(scores, k, U'\t')));
  }

  const std::string probabilities = SchemeValue(registerText, "Probabilities", "0\t10\t30\t50\t70");
  const std::string costs = SchemeValue(registerText, "Costs", "0\t10000\t50000\t100000\t500000");
  const std::string schedule = SchemeValue(registerText, "Schedule", "0\t10\t20\t50\t150");
  // The older form's impact types in the default scheme's order.
  CRiskScore* scheduleType = scheme.impactTypes.size() > 0 ? &scheme.impactTypes[0] : nullptr;
  // Null means the scheme has too few types, and the steps below then skip that type. The pointers
  // refer into impactTypes, so no type may be added or removed while they are in use.
  CRiskScore* costType = scheme.impactTypes.size() > 1 ? &scheme.impactTypes[1] : nullptr;
  CRiskScore* performanceType = scheme.impactTypes.size() > 2 ? &scheme.impactTypes[2] : nullptr;
  for (int level = 1; level <= kOlderLevels; ++level) {
    const int probabilitySlot = MapLegacyLevel(level, probabilityCount);
    const int impactSlot = MapLegacyLevel(level, impactCount);
    // Ascending order decides which limit survives on a shared slot: with three levels, slot 3
    // first gets the default 50 of level 4, then the 70 of level 5.
    scheme.probability.SetThresholdValue(probabilitySlot, LeadingNumber(GetToken(probabilities, level - 1, U'\t')));
    if (costType != nullptr) costType->SetThresholdText(impactSlot, GetToken(costs, level - 1, U'\t'));
    if (scheduleType != nullptr) scheduleType->SetThresholdText(impactSlot, GetToken(schedule, level - 1, U'\t'));
  }
  if (performanceType != nullptr) {
    // The defaults are the default scheme's own texts, read before any is
    // replaced.
    std::string texts[kOlderLevels];
    for (int level = 1; level <= kOlderLevels; ++level)
      texts[level - 1] = SchemeValue(registerText, kPerformanceKeys[level - 1],
                                     performanceType->GetThresholdText(level, false));
    for (int level = 1; level <= kOlderLevels; ++level)
      performanceType->SetThresholdText(MapLegacyLevel(level, impactCount), texts[level - 1]);
  }
  if (costType != nullptr) costType->useImpact = ParseRegisterInt(SchemeValue(registerText, "ScoreWithImpactCost", "1")) != 0;
  if (scheduleType != nullptr)
    scheduleType->useImpact = ParseRegisterInt(SchemeValue(registerText, "ScoreWithImpactTime", "1")) != 0;
  if (performanceType != nullptr)
    performanceType->useImpact = ParseRegisterInt(SchemeValue(registerText, "ScoreWithImpactPerf", "1")) != 0;
  scheme.LinkLevels();
}

}  // namespace quel
