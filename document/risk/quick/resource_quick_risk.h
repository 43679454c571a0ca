#pragma once
// The resource quick risk dialog's engine: its settings in the profile
// (section "Risk"), the resources it lists, the checks of its OK, and the
// pass that gives the assignments of the scope's tasks a quantity risk as
// one undo step.
#include <string>
#include <vector>

#include "document/risk/quick/duration_quick_risk.h"

namespace quel {

class CBrenmoDoc;
class Profile;

// The resource entry standing for every resource a task has assigned.
inline constexpr int kAllAssignedResources = -2;
inline constexpr int kResourceQuickRiskPercentMaximum = 99999;
// The spin buttons of the minimum and maximum step inside +-10000.
inline constexpr int kResourceQuickRiskSpinLimit = 10000;

struct ResourceQuickRiskSettings {
  int minimumPercent = 75;
  int mostLikelyPercent = 100;
  int maximumPercent = 125;
  // Position in ResourceQuickRiskTypes(); -1 the first.
  int distribution = -1;
};

// "QuickRiskResMinPercent", "QuickRiskResMLPercent",
// "QuickRiskResMaxPercent", "QuickRiskResDistribution".
ResourceQuickRiskSettings ReadResourceQuickRiskSettings(const Profile* profile);
void StoreResourceQuickRiskSettings(Profile* profile, const ResourceQuickRiskSettings& settings);

// One entry of the resource list: "ID, description" and the resource's
// index, or the all-resources entry with kAllAssignedResources.
struct QuickRiskResourceChoice {
  std::string text;
  int resource = kAllAssignedResources;
};
// The assignable resources sorted by their text without regard to case,
// after "<All assigned resources>" (symbols sort before letters and digits
// in the list, so it leads).
std::vector<QuickRiskResourceChoice> QuickRiskResourceChoices(const CBrenmoDoc& plan);

// OK's checks in the dialog's order: a resource, a distribution, then each
// percentage's number and range (0 to 99999), read into `settings`. An
// empty text when all pass.
std::string CheckResourceQuickRisk(bool resourceChosen, bool distributionChosen, const QuickRiskPercentTexts& texts,
                                   ResourceQuickRiskSettings& settings);

// For each task of the list: with kAllAssignedResources every assignment,
// otherwise each assignment of that resource, gets the quantity risk of the
// type (made when it has none) from the percentages of its quantity. A
// task with an assignment of a resource that is no longer in the plan is
// left alone. One "Quick Risk Resources" undo step holds an edit of field
// 138 per changed task; none when nothing changed. Returns the number of
// tasks changed.
int ApplyResourceQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, int resource, int type,
                           const ResourceQuickRiskSettings& settings);

}  // namespace quel
