/*
 * Maps the report's checks to profile values through one table, which loading, saving and lookup
 * by name all walk, so a check is described in a single place. Load replaces missing or unusable
 * values, and Save writes the options back under the same names.
 */
#include "reports/summary/risk_summary_options.h"

#include "platform/profile/profile.h"

namespace quel {

namespace {

// An entry's position is its RiskSummaryCheck number, so the order must match the enum: entry 12,
// "CHK_DG_NPV", is kChkDgNpv. Only NPV and IRR start unchecked.
constexpr std::array<RiskSummaryCheckInfo, kRiskSummaryCheckCount> kRiskSummaryChecks{{
    {"CHK_RI_TU", true},     {"CHK_RI_TE", true},     {"CHK_RI_RU", true},     {"CHK_RI_PB", true},
    {"CHK_RI_PL", true},     {"CHK_RI_COR", true},    {"CHK_RI_TQR", true},    {"CHK_RI_PC", true},
    {"CHK_RI_RC", true},     {"CHK_RI_RE", true},     {"CHK_DG_Finish", true}, {"CHK_DG_Cost", true},
    {"CHK_DG_NPV", false},   {"CHK_DG_IRR", false},   {"CHK_TG_DURSEN", true}, {"CHK_TG_COST", true},
    {"CHK_TG_SSI", true},    {"CHK_TG_CRIT", true},   {"CHK_TG_CRUC", true},   {"CHK_RR_RS", true},
    {"CHK_RR_RM", true},     {"CHK_RR_DRI", true},    {"CHK_RR_ERI", true},    {"CHK_RR_RA", true},
    {"CHK_RR_MA", true},     {"CHK_RR_IT", true},     {"CHK_RR_RT", true},     {"CHK_RR_RT_DS", true},
    {"CHK_RR_RT_CS", true},
}};

}  // namespace

// Throws std::out_of_range for a number outside the table, including the -1 of a failed lookup.
const RiskSummaryCheckInfo& RiskSummaryCheckAt(int check) {
  return kRiskSummaryChecks.at(static_cast<std::size_t>(check));
}

int FindRiskSummaryCheck(std::string_view valueName) {
  for (std::size_t i = 0; i < kRiskSummaryChecks.size(); ++i)
    if (kRiskSummaryChecks[i].valueName == valueName) return static_cast<int>(i);
  return -1;
}

RiskSummaryOptions RiskSummaryOptions::Load(const Profile& profile) {
  RiskSummaryOptions options;
  for (std::size_t i = 0; i < kRiskSummaryChecks.size(); ++i) {
    const RiskSummaryCheckInfo& info = kRiskSummaryChecks[i];
    options.checks[i] = profile.GetProfileInt(kRiskSummarySection, info.valueName, info.defaultOn ? 1 : 0) != 0;
  }
  const int choice = profile.GetProfileInt(kRiskSummarySection, kRiskSummaryTaskChoiceKey, kRiskSummaryAllTasks);
  // A stored 2 is kept, while a stored 5 becomes kRiskSummaryNoTaskChoice. A missing value has
  // already become kRiskSummaryAllTasks.
  options.taskChoice =
      choice >= kRiskSummaryAllTasks && choice <= kRiskSummarySelectedTasks ? choice : kRiskSummaryNoTaskChoice;
  return options;
}

void RiskSummaryOptions::Save(Profile& profile) const {
  for (std::size_t i = 0; i < kRiskSummaryChecks.size(); ++i)
    profile.WriteProfileInt(kRiskSummarySection, kRiskSummaryChecks[i].valueName, checks[i] ? 1 : 0);
  // With no valid choice nothing is written, so the number already in the profile stays.
  if (taskChoice != kRiskSummaryNoTaskChoice)
    profile.WriteProfileInt(kRiskSummarySection, kRiskSummaryTaskChoiceKey, taskChoice);
}

}  // namespace quel
