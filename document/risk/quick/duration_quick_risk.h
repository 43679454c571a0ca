#pragma once
// The duration page of the quick risk dialog: its settings in the profile
// (section "Risk"), the checks of its OK, and the pass that gives every
// eligible task of the scope a duration risk as one undo step.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class Profile;

inline constexpr int kDurationQuickRiskPercentMaximum = 10000;
inline constexpr int kDurationQuickRiskMaxPercentMaximum = 100000;
// The spin buttons step inside this range; typing may go beyond it.
inline constexpr int kQuickRiskSpinMaximum = 500;

struct DurationQuickRiskSettings {
  // Position in DurationQuickRiskTypes(); -1 none chosen.
  int distribution = 0;
  int minimumPercent = 75;
  int mostLikelyPercent = 100;
  int maximumPercent = 125;
  bool overwrite = false;
  std::string note;
};

// "QuickRiskDistribution", "QuickRiskMinPercent", "QuickRiskMLPercent",
// "QuickRiskMaxPercent", "QuickRiskOverWriteSimple", "QuickRiskDescription";
// the defaults without a profile.
DurationQuickRiskSettings ReadDurationQuickRiskSettings(const Profile* profile);

// The three percentage boxes' texts.
struct QuickRiskPercentTexts {
  std::string minimum;
  std::string mostLikely;
  std::string maximum;
};

// OK's checks in the dialog's order, reading the texts into `settings`:
// each box's number and range, then likely against minimum and maximum
// against likely. An empty text when all pass; otherwise the message, and
// `settings` may hold the values read before the failing one.
std::string CheckDurationQuickRisk(const QuickRiskPercentTexts& texts, DurationQuickRiskSettings& settings);
// Writes the percentages, the overwrite box and the note; the distribution
// only when one is chosen (false then, with the message to show).
bool StoreDurationQuickRiskSettings(Profile* profile, const DurationQuickRiskSettings& settings,
                                    std::string& message);

// Gives each eligible task (Normal, no actual finish, remaining duration
// above 0) the risk: a new one, or with `overwrite` its present one
// replaced. One "Quick Risk Durations" undo step holds an edit of field 100
// per task whose risk text changed; none when no task changed. Returns the
// number of tasks changed.
int ApplyDurationQuickRisk(CBrenmoDoc& plan, const std::vector<int>& tasks, const DurationQuickRiskSettings& settings);

}  // namespace quel
