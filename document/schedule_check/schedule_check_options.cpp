#include "document/schedule_check/schedule_check_options.h"

#include "platform/profile/profile.h"

namespace quel {

const std::array<std::string_view, ScheduleCheckOptions::kKeyCount>& ScheduleCheckOptions::Keys() {
  static constexpr std::array<std::string_view, kKeyCount> keys = {
      "ChkConstraint",  "ChkOutOfSequence", "ChkNegativeLags", "ChkPosLags",       "CHkSFLinks",
      "ChkSummaryLinks", "ChkOpenEnded",    "ChkLackingPred",  "ChkLackingSucc",   "ChkIgnoreTasks",
      "ChkIgnoreLinkNumber", "ChkLagsLonger", "ChkLagLength",  "ChkLagsBetween",   "ChkFS",
      "ChkSS",          "ChkFF",            "ChkDurUncertainty", "ShapeNumber",    "BookMark",
      "IncludeRationale", "AddToPlan",      "LaunchPrevious",  "AllTasks",         "FullReport",
      "RationaleIndex"};
  return keys;
}

int& ScheduleCheckOptions::Value(int index) {
  int* fields[kKeyCount] = {&ChkConstraint,   &ChkOutOfSequence,    &ChkNegativeLags, &ChkPosLags,
                            &CHkSFLinks,      &ChkSummaryLinks,     &ChkOpenEnded,    &ChkLackingPred,
                            &ChkLackingSucc,  &ChkIgnoreTasks,      &ChkIgnoreLinkNumber, &ChkLagsLonger,
                            &ChkLagLength,    &ChkLagsBetween,      &ChkFS,           &ChkSS,
                            &ChkFF,           &ChkDurUncertainty,   &ShapeNumber,     &BookMark,
                            &IncludeRationale, &AddToPlan,          &LaunchPrevious,  &AllTasks,
                            &FullReport,      &RationaleIndex};
  return *fields[index];
}

int ScheduleCheckOptions::Value(int index) const { return const_cast<ScheduleCheckOptions*>(this)->Value(index); }

void ScheduleCheckOptions::Read(const Profile* profile, bool withDialogKeys) {
  *this = ScheduleCheckOptions{};
  if (profile == nullptr) return;
  const int count = withDialogKeys ? kKeyCount : kKeyCount - 1;
  for (int k = 0; k < count; ++k) Value(k) = profile->GetProfileInt(kScheduleCheckSection, Keys()[static_cast<std::size_t>(k)], Value(k));
}

bool ScheduleCheckOptions::Write(Profile& profile) const {
  bool written = true;
  for (int k = 0; k < kKeyCount; ++k) written = profile.WriteProfileInt(kScheduleCheckSection, Keys()[static_cast<std::size_t>(k)], Value(k)) && written;
  return written;
}

}  // namespace quel
