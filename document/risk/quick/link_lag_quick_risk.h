#pragma once
// The percentage-lags quick risk dialog's engine: its settings in the
// profile (section "Risk") and the pass that changes the lags of every
// link of the scope's tasks as one undo step.
#include <vector>

namespace quel {

class CBrenmoDoc;
class Profile;

// The dialog's modes (CBrenmoDoc::ApplyQuickLinkLag).
enum QuickLinkLagMode : int {
  kQuickLagConvertToPercent = 0,  // fixed lags become percentages of the basis task
  kQuickLagMakePercent = 1,       // every lag becomes one percentage
  kQuickLagConvertToFixed = 2,    // percentage lags become fixed lags
};
// The spin buttons step inside +-10000.
inline constexpr int kQuickLinkLagSpinLimit = 10000;

struct LinkLagQuickRiskSettings {
  double percent = 0.0;
  int mode = kQuickLagConvertToPercent;
};

// "QuickLinkLag" holds the percentage times 100 as a whole number,
// "QuickLinkLagMode" the mode.
LinkLagQuickRiskSettings ReadLinkLagQuickRiskSettings(const Profile* profile);
void StoreLinkLagQuickRiskSettings(Profile* profile, const LinkLagQuickRiskSettings& settings);

// For each task of the list: its "Preceding Tasks" and "Succeeding Tasks"
// texts before and after ApplyQuickLinkLag go into one "Quick Risk Links"
// undo step, two edits per task whether or not its links changed; none for
// an empty list. Returns the number of tasks processed. The caller runs the
// plan's data-changed path afterwards.
int ApplyLinkLagQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, const LinkLagQuickRiskSettings& settings);

}  // namespace quel
