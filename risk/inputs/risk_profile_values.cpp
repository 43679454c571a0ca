/*
 * Starts from the struct's defaults and passes each one as the fallback for its own key, so the
 * default numbers stand only in the struct; a null profile returns them unchanged.
 */
#include "risk/inputs/risk_profile_values.h"

#include "platform/profile/profile.h"

namespace quel {

RiskProfileValues ReadRiskProfileValues(const Profile* profile) {
  RiskProfileValues values;
  if (profile == nullptr) return values;
  values.numHitsBins = profile->GetProfileInt("Risk", "NumHitsBins", values.numHitsBins);
  values.updateMostLikely = profile->GetProfileInt("Risk", "UpdateMostLikely", values.updateMostLikely);
  values.enhanced1 = profile->GetProfileInt("Risk", "Enhanced1", values.enhanced1);
  values.enhanced2 = profile->GetProfileInt("Risk", "Enhanced2", values.enhanced2);
  return values;
}

}  // namespace quel
