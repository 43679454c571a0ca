/*
 * Loads four warning switches from a plan's mask or from the profile, and on Apply writes them
 * back to the mask, the profile or both, as hasPlan_ and allNewPlans_ decide.
 */
#include "risk/run/checks/prerun_checks_warning_list.h"

#include <cstddef>

#include "platform/profile/profile.h"
#include "risk/run/checks/risk_warning_mask.h"

namespace quel {

RiskWarningListState RiskWarningListState::ForPlan(int warningMask) {
  RiskWarningListState state;
  state.hasPlan_ = true;
  state.allNewPlans_ = false;
  for (std::size_t i = 0; i < kRiskWarningSwitches.size(); ++i)
    state.checked_[i] = IsRiskWarningOn(warningMask, kRiskWarningSwitches[i].code) != 0;
  return state;
}

RiskWarningListState RiskWarningListState::ForNewPlans(const Profile* profile) {
  // The member defaults already mean "no plan, all new plans", so only the boxes are filled in.
  RiskWarningListState state;
  for (std::size_t i = 0; i < kRiskWarningSwitches.size(); ++i) {
    const int value =
        profile == nullptr ? 1 : profile->GetProfileInt(kRiskWarningsProfileSection, kRiskWarningSwitches[i].profileKey, 1);
    // Any value but 0 counts as on; Apply would write it back as 1.
    state.checked_[i] = value != 0;
  }
  return state;
}

void RiskWarningListState::SetForAllNewPlans(bool on) {
  if (hasPlan_) allNewPlans_ = on;
}

int RiskWarningListState::Apply(int warningMask, Profile* profile) const {
  int mask = warningMask;
  for (std::size_t i = 0; i < kRiskWarningSwitches.size(); ++i) {
    // Each step starts from the mask the step before returned, so the four changes add up.
    if (hasPlan_) mask = SetRiskWarning(mask, kRiskWarningSwitches[i].code, checked_[i]);
    if (allNewPlans_ && profile != nullptr)
      profile->WriteProfileInt(kRiskWarningsProfileSection, kRiskWarningSwitches[i].profileKey, checked_[i] ? 1 : 0);
  }
  return mask;
}

}  // namespace quel
