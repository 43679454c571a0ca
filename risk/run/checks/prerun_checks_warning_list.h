#pragma once
// What the "Risk Warnings" dialog does, apart from its window: four check
// boxes for the four switchable warnings and "Use these settings for all
// new plans". Opened for a plan it shows the plan's switches; opened
// without a plan it shows the profile's defaults for new plans and the
// "all new plans" box is ticked and cannot be cleared.
#include <array>
#include <string_view>

namespace quel {

class Profile;

inline constexpr std::string_view kRiskWarningsProfileSection = "RiskWarnings";

// One switchable warning: its code (risk_warning_mask.h), its profile key
// and its check box.
struct RiskWarningSwitch {
  int code;
  std::string_view profileKey;
  int checkBox;
};
inline constexpr std::array<RiskWarningSwitch, 4> kRiskWarningSwitches{{
    {6563, "MLNotSame", 1372},
    {6564, "OutOfRange", 1399},
    {6565, "TaskComplete", 1400},
    {6566, "PertShape", 1401},
}};
inline constexpr int kRiskWarningsDialog = 2276;
inline constexpr int kRiskWarningsAllNewPlansBox = 1402;
inline constexpr std::string_view kRiskWarningsHelpTopic = "R_warnings.html";

class RiskWarningListState {
 public:
  // Opened for a plan with its warning mask: the boxes show the plan's
  // switches, "all new plans" starts cleared and can be changed.
  static RiskWarningListState ForPlan(int warningMask);
  // Opened without a plan: the boxes show the profile's values (1 when
  // absent or without a profile); "all new plans" is ticked and fixed.
  static RiskWarningListState ForNewPlans(const Profile* profile);

  bool IsChecked(int index) const { return checked_.at(static_cast<std::size_t>(index)); }
  void SetChecked(int index, bool checked) { checked_.at(static_cast<std::size_t>(index)) = checked; }
  bool IsForAllNewPlans() const { return allNewPlans_; }
  bool CanChangeForAllNewPlans() const { return hasPlan_; }
  // Ignored while it cannot be changed.
  void SetForAllNewPlans(bool on);
  bool HasPlan() const { return hasPlan_; }

  // OK: the plan's mask with the four switches set from the boxes (the mask
  // as given without a plan), and, when "all new plans" is ticked, the boxes
  // written to the profile (when there is one).
  int Apply(int warningMask, Profile* profile) const;

 private:
  std::array<bool, 4> checked_{true, true, true, true};
  bool hasPlan_ = false;
  bool allNewPlans_ = true;
};

}  // namespace quel
