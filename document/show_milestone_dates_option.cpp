#include "document/show_milestone_dates_option.h"

#include <string>

#include "core/text.h"
#include "platform/profile/profile.h"

namespace quel {

bool ReadShowMilestoneDatesOption(const Profile* profile) {
  if (profile == nullptr) return false;
  return EqualsNoCase(profile->GetProfileString(kShowMilestoneDatesSection, kShowMilestoneDatesKey, "FALSE"),
                      "TRUE");
}

bool WriteShowMilestoneDatesOption(Profile* profile, bool show) {
  if (profile == nullptr) return false;
  return profile->WriteProfileString(kShowMilestoneDatesSection, kShowMilestoneDatesKey, show ? "TRUE" : "FALSE");
}

}  // namespace quel
